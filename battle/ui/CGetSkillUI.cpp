/*
 * Shows one reward on an animated card and writes it into the profile when OK is pressed. init
 * checks that the reward has a database record, stores its kind and id, and builds the nodes with
 * placeholder texts. setUpdate(true) fills the card from that record and starts the sound, the
 * bounce and the light; the wings follow from a callback at the end of the bounce. The OK handler
 * grants by kind, hides the popup and hands the won battle to the running CGameCore. Nothing is
 * written to the profile before OK.
 */
#include "battle/ui/CGetSkillUI.h"

#include "battle/BattleData.h"
#include "battle/CGameCore.h"
#include "battle/ui/BattlePopupBackdrop.h"
#include "data/CStaticDB.h"
#include "data/st_Skill_Info.h"
#include "data/st_Spider_DB.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <initializer_list>
#include <string>

namespace {

constexpr unsigned kLevelUpSound = 24;
// Becomes the popup's own origin, so the wings' places and the card, which is given no position,
// are relative to this point.
const engine::Point kPopupPlace(480.0f, 320.0f);
constexpr bool kFlush = true;

// The wings beside the card and their opening turn.
constexpr const char* kWingFrame = "GetSkillBG.png";
const engine::Point kLeftWingPlace(-131.0f, -192.0f);
const engine::Point kRightWingPlace(131.0f, -192.0f);
constexpr float kWingTurnTime = 0.1f;
constexpr float kWingTurn = 4.0f;

// The card and its content, placed on the card.
constexpr float kCardStartScale = 0.1f;
constexpr const char* kFont = "ArialRoundedMTBold";
constexpr unsigned kTitleColors = 1;
const engine::Point kTitlePlace(171.0f, 325.0f);
const engine::Point kLightPlace(171.0f, 250.0f);
const engine::Point kIconPlace(171.0f, 245.0f);
const engine::Point kOkPlace(171.0f, 43.0f);
const engine::Point kNamePlace(171.0f, 183.0f);
const engine::Point kDescPlace(175.0f, 103.0f);
const engine::Size kDescBox(200.0f, 100.0f);

// The card's bounce, then the pause before the wings open.
constexpr float kCardGrowTime = 0.2f;
constexpr float kCardStepTime = 0.1f;
constexpr float kBeforeWings = 0.1f;

// The light's turn and pulse.
constexpr float kLightTurnTime = 1.0f;
constexpr float kLightTurn = 80.0f;
constexpr float kLightPulseTime = 0.5f;

// The icons and titles of the rewards.
constexpr unsigned kLastSkill = 8;
constexpr float kSkillIconScale = 0.83f;
constexpr float kSpiderIconScale = 0.9f;
constexpr const char* kNewSkillTitle = "获得新技能";
constexpr const char* kNewItemTitle = "获得新道具";
constexpr const char* kNewSpiderTitle = "获得新宠物";

// The granted item that is equipped at once.
constexpr unsigned kEquippedGrant = 9;

// The spider that a grant makes usable and puts into the first pet slot.
constexpr unsigned kFirstSpider = 1;
constexpr unsigned kFirstPetSlot = 1;

}  // namespace

CGetSkillUI* CGetSkillUI::create(unsigned kind, unsigned id) {
    return engine::create(new CGetSkillUI(), kind, id);
}

bool CGetSkillUI::init(unsigned kind, unsigned id) {
    engine::log("CGetSkillUI::init");
    // The record is checked before the backdrop is added, so an unknown reward fails without
    // anything being built for it.
    if (!CKXUpdateLayer::init() || !_hasRecord(kind, id) || !addPopupBackdrop(this)) {
        return false;
    }
    setPosition(kPopupPlace);
    // Only the backdrop has been added so far, so this loop must stay ahead of the wings and the
    // card or it would move them too. With the popup at (480, 320), a place of (-480, -320) brings
    // the backdrop back to the parent's origin.
    for (engine::Node* backdrop : getChildren()) {
        backdrop->setPosition(-kPopupPlace);
    }
    m_iId = id;
    m_iKind = kind;
    return _initWings() && _initCard();
}

// A popup for a reward the database does not know would show nothing to take;
// the records past the items are the spiders' weapons, which no stage grants.
bool CGetSkillUI::_hasRecord(unsigned kind, unsigned id) {
    const CStaticDB* db = GetStaticDB();
    if (kind == kKindSkill) {
        st_Skill_Info skill;
        return id <= CPlayer::kSkillIds && db->readSkillInfo(skill, id);
    }
    st_Spider_DB spider;
    // Any other kind, such as 2, fails the comparison and the database is not asked.
    return kind == kKindSpider && db->readSpiderInfo(spider, id);
}

bool CGetSkillUI::_initWings() {
    m_pLeftBG = engine::Sprite::createWithSpriteFrameName(kWingFrame);
    m_pRightBG = engine::Sprite::createWithSpriteFrameName(kWingFrame);
    if (m_pLeftBG == nullptr || m_pRightBG == nullptr) {
        return false;
    }
    // Each wing is anchored at its outer lower corner, (0, 0) on the left and (1, 0) on the right,
    // so its later turn swings about that corner.
    m_pLeftBG->setAnchorPoint(engine::Point(0.0f, 0.0f));
    m_pLeftBG->setPosition(kLeftWingPlace);
    m_pRightBG->setAnchorPoint(engine::Point(1.0f, 0.0f));
    m_pRightBG->setPosition(kRightWingPlace);
    for (engine::Sprite* wing : {m_pLeftBG, m_pRightBG}) {
        // Kept out of sight until the card has settled; _callFunc shows them.
        wing->setVisible(false);
        addChild(wing);
    }
    return true;
}

bool CGetSkillUI::_initCard() {
    m_pCard = engine::Sprite::createWithSpriteFrameName("GetSkill.png");
    m_pTitleLabel = CKXLabelTTF::create("total", kFont, 24.0f);
    m_pLight = engine::Sprite::createWithSpriteFrameName("Effect_Rotation.png");
    // Starts without a picture; _updateInfo gives it the reward's frame when the popup is shown.
    m_pIcon = engine::Sprite::create();
    CKXButton* ok = CKXButton::createWithSpriteFrameName("OK.png");
    m_pNameLabel = CKXLabelTTF::create("技能", kFont, 30.0f);
    m_pDescLabel = CKXLabelTTF::create("技能介绍", kFont, 20.0f, kDescBox, engine::TextHAlignment::Left);
    if (m_pCard == nullptr || m_pTitleLabel == nullptr || m_pLight == nullptr || m_pIcon == nullptr || ok == nullptr ||
        m_pNameLabel == nullptr || m_pDescLabel == nullptr) {
        return false;
    }
    // The first step of the bounce grows the card from this scale.
    m_pCard->setScale(kCardStartScale);
    addChild(m_pCard);

    SetKXLabelTTFColor(m_pTitleLabel, kTitleColors);
    m_pTitleLabel->setPosition(kTitlePlace);
    m_pLight->setPosition(kLightPlace);
    m_pIcon->setPosition(kIconPlace);
    ok->setPosition(kOkPlace);
    ok->setDelegate(this);
    ok->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CGetSkillUI::OnOkBtnClicked));
    m_pNameLabel->setPosition(kNamePlace);
    m_pDescLabel->setPosition(kDescPlace);
    // The list type is spelled out because the parts have different pointer types, from which no
    // common type is deduced. The order matters too: the light goes in before the icon and so lies
    // behind it. As children of the card, all parts grow and bounce with it.
    for (engine::Node* part :
         std::initializer_list<engine::Node*>{m_pTitleLabel, m_pLight, m_pIcon, ok, m_pNameLabel, m_pDescLabel}) {
        m_pCard->addChild(part);
    }
    return true;
}

void CGetSkillUI::setUpdate(bool update) {
    if (!update) {
        StopAudioEffect(kLevelUpSound);
        // The light's action repeats for ever and has to be stopped explicitly, while the card's
        // bounce ends by itself.
        m_pLight->stopAllActions();
        return;
    }
    // Must come before the level-up sound starts, or it would silence that as well.
    StopAllEffects();
    PlayAudioEffect(kLevelUpSound, false);
    _updateInfo();
    _actionGetSkill();
    _actionLight();
}

void CGetSkillUI::_updateInfo() {
    const CStaticDB* db = GetStaticDB();
    std::string name;
    std::string description;
    if (m_iKind == kKindSkill) {
        st_Skill_Info skill;
        // The result is not tested, since init has already refused a reward whose record cannot be
        // read.
        db->readSkillInfo(skill, m_iId);
        name = skill.name;
        description = skill.describe;
        // Id 3 gets the skill title, id 9 the item title; both take their picture from the same
        // Icon_Skill_ series.
        m_pTitleLabel->setString(m_iId >= 1 && m_iId <= kLastSkill ? kNewSkillTitle : kNewItemTitle);
        SetSpriteDisplayFrame(m_pIcon, "Icon_Skill_" + std::to_string(m_iId) + ".png");
        m_pIcon->setScale(kSkillIconScale);
    } else {
        st_Spider_DB spider;
        db->readSpiderInfo(spider, m_iId);
        name = spider.name;
        description = spider.describe;
        m_pTitleLabel->setString(kNewSpiderTitle);
        SetSpriteDisplayFrame(m_pIcon, "Icon_Spider_" + std::to_string(m_iId) + ".png");
        m_pIcon->setScale(kSpiderIconScale);
    }
    m_pNameLabel->setString(name);
    m_pDescLabel->setString(description);
}

void CGetSkillUI::_actionGetSkill() {
    // The bounce swings less each time, 1.2, 0.8, 1.1, 0.9, and settles at 1.0. Growth, four steps
    // and the pause take 0.2 + 4 * 0.1 + 0.1 = 0.7 s, after which the callback opens the wings.
    m_pCard->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kCardGrowTime, 1.2f), engine::ScaleTo::create(kCardStepTime, 0.8f),
        engine::ScaleTo::create(kCardStepTime, 1.1f), engine::ScaleTo::create(kCardStepTime, 0.9f),
        engine::ScaleTo::create(kCardStepTime, 1.0f), engine::DelayTime::create(kBeforeWings),
        engine::CallFunc::create(this, callfunc_selector(CGetSkillUI::_callFunc))));
}

void CGetSkillUI::_callFunc() {
    m_pLeftBG->setVisible(true);
    m_pRightBG->setVisible(true);
    // The two turns mirror each other, -4 degrees on the left and 4 on the right.
    m_pLeftBG->runAction(engine::RotateBy::create(kWingTurnTime, -kWingTurn));
    m_pRightBG->runAction(engine::RotateBy::create(kWingTurnTime, kWingTurn));
}

void CGetSkillUI::_actionLight() {
    // The turn lasts 1 s and the two pulse steps 0.5 s each, so both halves of a round end
    // together and neither waits for the other. The turn is relative, so each round goes on 80
    // degrees from where the last one stopped.
    m_pLight->runAction(engine::RepeatForever::create(
        engine::Spawn::create(engine::RotateBy::create(kLightTurnTime, kLightTurn),
                              engine::Sequence::create(engine::ScaleTo::create(kLightPulseTime, 1.1f),
                                                       engine::ScaleTo::create(kLightPulseTime, 0.6f)))));
}

void CGetSkillUI::OnOkBtnClicked(CKXLayer* /*sender*/) {
    if (m_iKind == kKindSkill) {
        _grantSkill();
    } else {
        _grantSpider();
    }
    // The grant is already in the profile and this popup is hidden before the victory sequence
    // starts, as that opens popups of its own.
    setShow(false);
    CGameCore* core = CGameCore::running();
    // Without a running battle the reward is still granted; only the victory sequence is left out.
    if (core != nullptr) {
        core->finishVictory();
    }
}

void CGetSkillUI::_grantSkill() const {
    CPlayer* player = CPlayer::Instance();
    // A level other than 0 means the reward is already owned. Leaving here keeps the score from
    // being paid twice and an item's stock from being overwritten.
    if (player->getSkillLvUp(m_iId) != 0) {
        return;
    }
    // Level 1 is also the mark of ownership tested above, so items receive it as well as skills.
    player->setSkillLvUp(m_iId, 1, kFlush);
    const CStaticDB* db = GetStaticDB();
    const bool skill = m_iId <= kLastSkill;
    player->setGameScore(player->getGameScore() + (skill ? db->getScoreByGetSkill() : db->getScoreByGetItem()), kFlush);
    if (skill) {
        return;
    }
    // Only items get this far. The stock is passed as the new value, not added to the old one, and
    // a charge of 0 leaves the saved progress alone. Id 9 is equipped as well, replacing the item
    // equipped before.
    const CPlayer::ItemGrant item = CPlayer::itemGrant(m_iId);
    player->setItemUseNums(m_iId, item.stock, kFlush);
    if (item.charge != 0) {
        player->setItemSaveProgress(m_iId, item.charge, kFlush);
    }
    if (m_iId == kEquippedGrant) {
        player->setEquipItem(m_iId, kFlush);
    }
}

void CGetSkillUI::_grantSpider() const {
    CPlayer* player = CPlayer::Instance();
    // The loop does not look at m_iId: a reward of any spider unlocks all of them, from 1 to
    // kSpiders.
    for (unsigned spider = 1; spider <= CPlayer::kSpiders; ++spider) {
        player->setSpiderUnlocked(spider, true, kFlush);
    }
    // Being unlocked and being usable are separate marks. A reward of spider 2, for example, ends
    // here with no spider made usable, no slot changed and no score added.
    if (m_iId != kFirstSpider) {
        return;
    }
    player->setSpiderCanUse(kFirstSpider, true, kFlush);
    player->setEquipSpider(kFirstPetSlot, kFirstSpider, kFlush);
    player->setGameScore(player->getGameScore() + GetStaticDB()->getScoreByGetSpider(kFirstSpider), kFlush);
}
