/*
 * Runs one talent's row in the loadout: icon, name, rank pictures, the gold price of the next
 * level and the upgrade button. init builds the parts and writes a first price; setUpdate then
 * refreshes the row and subscribes it to the profile's gold, level and effect messages. The level
 * handler redraws ranks and price, while the gold handler decides whether the button hops. Clicks
 * change no talent data here: they pass the talent to the running screen, which opens the
 * description or the upgrade.
 */
#include "menus/CSkillIntensifyCeil.h"

#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/Sprite.h"
#include "frame/KXAudio.h"
#include "menus/CIntensifyTip.h"
#include "menus/CSkillDescribe.h"
#include "menus/CSkillSelectMain.h"
#include "menus/LoadoutEffects.h"
#include "profile/CPlayer.h"
#include "profile/E_PLAYER_MSG.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXJumpButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr unsigned kClickSound = 18;
const engine::Point kIconPlace(150.0f, 66.0f);

}  // namespace

CSkillIntensifyCeil* CSkillIntensifyCeil::create(unsigned talent) {
    return engine::create(new CSkillIntensifyCeil(), talent);
}

bool CSkillIntensifyCeil::init(unsigned talent) {
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_iTalent = talent;
    st_Skill_Intensify record;
    CStaticDB::m_pThis->readSkillIntensify(record, talent);
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("SkillLvIntensifyBG.png");
    // The lock is only a starting picture; the talent's own frame replaces it below, once the null
    // checks have passed.
    m_pIcon = engine::Sprite::createWithSpriteFrameName("Lock.png");
    m_pSparkle = engine::Sprite::createWithSpriteFrameName("Effect_LvUp_1.png");
    m_pName = CKXLabelTTF::create("name", kFont, 36.0f);
    CKXButton* question = CKXButton::createWithSpriteFrameName("Question.png");
    m_pUpgradeBtn = CKXJumpButton::createWithSpriteFrameName("JumpBtnBG.png", "LvUp_Normal.png", "LvUp_Selected.png");
    if (background == nullptr || m_pIcon == nullptr || m_pSparkle == nullptr || m_pName == nullptr ||
        question == nullptr || m_pUpgradeBtn == nullptr) {
        return false;
    }
    background->setAnchorPoint(engine::Point(0.0f, 0.0f));
    addChild(background);
    SetSpriteDisplayFrame(m_pIcon, "Icon_Intensify_" + std::to_string(talent) + ".png");
    m_pIcon->setPosition(kIconPlace);
    addChild(m_pIcon);
    m_pSparkle->setPosition(kIconPlace);
    // Invisible until OnIntensifyEffectMsg runs the sparkle for this talent.
    m_pSparkle->setOpacity(0);
    addChild(m_pSparkle);
    m_pName->setString(record.name);
    m_pName->setPosition(450.0f, 100.0f);
    addChild(m_pName);
    question->setPosition(710.0f, 68.0f);
    question->setDelegate(this);
    question->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillIntensifyCeil::OnIntroductionClicked));
    addChild(question);
    m_pUpgradeBtn->setPosition(837.0f, 82.0f);
    m_pUpgradeBtn->setDelegate(this);
    m_pUpgradeBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillIntensifyCeil::OnIntensifyClicked));
    addChild(m_pUpgradeBtn);
    return _initPriceAndRanks();
}

bool CSkillIntensifyCeil::_initPriceAndRanks() {
    m_pPricePlate = engine::Sprite::createWithSpriteFrameName("FontBG_Small.png");
    m_pPrice = CKXLabelTTF::create("100", kFont, 30.0f);
    engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName("Gold.png");
    m_pMaxSign = engine::Sprite::createWithSpriteFrameName("Max.png");
    if (m_pPricePlate == nullptr || m_pPrice == nullptr || gold == nullptr || m_pMaxSign == nullptr) {
        return false;
    }
    m_pPricePlate->setPosition(830.0f, 28.0f);
    addChild(m_pPricePlate);
    m_pPrice->setPosition(54.0f, 17.0f);
    // A child of the plate, like the gold picture, so both vanish with it at the top level.
    m_pPricePlate->addChild(m_pPrice);
    gold->setScale(0.8f);
    gold->setPosition(0.0f, 18.0f);
    m_pPricePlate->addChild(gold);
    m_pMaxSign->setPosition(820.0f, 65.0f);
    m_pMaxSign->setVisible(false);
    addChild(m_pMaxSign);
    for (unsigned i = 0; i < kRankIcons; ++i) {
        // Made empty and hidden, since the pictures depend on the level; _showRanks gives them
        // their frames.
        engine::Sprite* rank = engine::Sprite::create();
        if (rank == nullptr) {
            return false;
        }
        // Icons stand 75 apart, so the first three are at x 300, 375 and 450.
        rank->setPosition(300.0f + 75.0f * static_cast<float>(i), 40.0f);
        rank->setScale(0.7f);
        rank->setVisible(false);
        addChild(rank);
        m_pRankIcons[i] = rank;
    }
    // Needed for a talent still at level 0: OnSkillIntensifyMsg returns early for it and would
    // leave the placeholder 100 standing.
    m_pPrice->setString(std::to_string(_nextPrice()));
    return true;
}

unsigned CSkillIntensifyCeil::_nextPrice() const {
    const unsigned level = CPlayer::Instance()->getSkillIntensifyLv(m_iTalent);
    // The price is looked up by the level to be reached: a talent at level 0 asks for level 1, one
    // at level 2 for level 3.
    return CStaticDB::m_pThis->getSkillIntensifyGold(m_iTalent, level + 1);
}

void CSkillIntensifyCeil::setUpdate(bool update) {
    CPlayer* player = CPlayer::Instance();
    if (!update) {
        // Must name the same three messages as the registrations below, or the profile would go on
        // calling a row that has stopped updating.
        player->removeMsgFunction(E_PLAYER_MSG_GOLD, this);
        player->removeMsgFunction(E_PLAYER_MSG_TALENT_LEVEL, this);
        player->removeMsgFunction(E_PLAYER_MSG_TALENT_EFFECT, this);
        return;
    }
    // Refreshes by hand before subscribing, so changes made while the row was not listening show
    // up. The row passes its own talent to get through the level handler's filter.
    OnGoldMsg(0);
    OnSkillIntensifyMsg(m_iTalent);
    player->registerMsgFunction(E_PLAYER_MSG_GOLD, this, &CSkillIntensifyCeil::OnGoldMsg);
    player->registerMsgFunction(E_PLAYER_MSG_TALENT_LEVEL, this, &CSkillIntensifyCeil::OnSkillIntensifyMsg);
    player->registerMsgFunction(E_PLAYER_MSG_TALENT_EFFECT, this, &CSkillIntensifyCeil::OnIntensifyEffectMsg);
}

void CSkillIntensifyCeil::OnSkillIntensifyMsg(unsigned talent) {
    const unsigned level = CPlayer::Instance()->getSkillIntensifyLv(m_iTalent);
    // Messages about other talents are dropped. At level 0 there are no ranks to show, and the
    // state left by init is already right.
    if (talent != m_iTalent || level < 1) {
        return;
    }
    _showRanks(level);
    const bool top = level >= CIntensifyTip::kTopLevel;
    m_pPricePlate->setVisible(!top);
    m_pMaxSign->setVisible(top);
    m_pUpgradeBtn->setShow(!top);
    if (!top) {
        m_pPrice->setString(std::to_string(_nextPrice()));
    }
}

void CSkillIntensifyCeil::_showRanks(unsigned level) {
    // All icons are hidden first, because a higher level may need fewer pictures than the one
    // before.
    for (engine::Sprite* rank : m_pRankIcons) {
        rank->setVisible(false);
    }
    st_Intensify_Pic picture;
    // Entries count from 0, so level 1 reads entry 0. The level must be at least 1, as the
    // unsigned subtraction would wrap at 0; the caller checks this.
    CStaticDB::m_pThis->readIntensifyPic(picture, level - 1);
    unsigned next = 0;
    // next is shared by the three calls below, so each kind of picture continues where the last
    // one stopped. One sun and two moons fill icon 0 and then icons 1 and 2. Pictures beyond
    // kRankIcons are left out rather than written past the array.
    const auto frame = [this, &next](unsigned count, const char* name) {
        for (unsigned i = 0; i < count && next < kRankIcons; ++i, ++next) {
            SetSpriteDisplayFrame(m_pRankIcons[next], name);
            m_pRankIcons[next]->setVisible(true);
        }
    };
    // The order of these calls is the order on screen, from left to right: suns, moons, stars.
    frame(picture.suns, "Sun.png");
    frame(picture.moons, "Moon.png");
    frame(picture.stars, "Star.png");
}

void CSkillIntensifyCeil::OnGoldMsg(unsigned /*arg*/) {
    const unsigned price = _nextPrice();
    // Gold equal to the price counts as enough. The hop and the price colour follow the same test,
    // so they agree.
    const bool affordable = CPlayer::Instance()->getGold() >= price;
    m_pUpgradeBtn->setJump(affordable);
    SetKXLabelTTFColor(m_pPrice, affordable ? 1 : 2);
}

void CSkillIntensifyCeil::OnIntensifyEffectMsg(unsigned talent) {
    // The message names the talent that was raised, so only that row sparkles.
    if (talent == m_iTalent) {
        runLevelUpSparkle(m_pSparkle, 0.0f, 0.1f);
    }
}

void CSkillIntensifyCeil::OnIntroductionClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (CSkillSelectMain* screen = CSkillSelectMain::running()) {
        screen->openSkillDescribe(CSkillDescribe::kKindTalent, m_iTalent);
    }
}

void CSkillIntensifyCeil::OnIntensifyClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    // Nothing opens when no loadout screen is running; the click is still heard.
    if (CSkillSelectMain* screen = CSkillSelectMain::running()) {
        screen->openSkillIntensify(m_iTalent);
    }
}
