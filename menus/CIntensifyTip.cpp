#include "menus/CIntensifyTip.h"

#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/CAchievementMg.h"
#include "menus/CGetAchievementLayer.h"
#include "menus/CSkillSelectMain.h"
#include "menus/LoadoutTip.h"
#include "profile/CPlayer.h"
#include "profile/E_PLAYER_MSG.h"
#include "widgets/CKXJumpButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr unsigned kClickSound = 18;
constexpr unsigned kUpgradeSound = 24;
constexpr unsigned kLevelUpGuide = 5;

std::string numbered(const char* base, unsigned n) {
    return base + std::to_string(n) + ".png";
}

// The award layer of the item loadout while it lives, else null.
CGetAchievementLayer* itemLoadoutAwardLayer() {
    const engine::Layer* screen = CGameManager::Instance()->getSceneLayer(E_SCENE_ITEM_SELECT);
    if (screen == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : screen->getChildren()) {
        if (auto* layer = dynamic_cast<CGetAchievementLayer*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

}  // namespace

CIntensifyTip* CIntensifyTip::create(unsigned kind) {
    return engine::create(new CIntensifyTip(), kind);
}

bool CIntensifyTip::init(unsigned kind) {
    engine::log("CIntensifyTip::init");
    if (!CKXUpdateLayer::init() || !_initPanel("CommonBG_1.png")) {
        return false;
    }
    m_iKind = kind;
    m_pTitle = CKXLabelTTF::create("title", kFont, 42.0f);
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("FontBG.png");
    m_pCurrencyIcon = engine::Sprite::create();
    m_pPrice = CKXLabelTTF::create("100", kFont, 36.0f);
    m_pIcon = engine::Sprite::create();
    m_pDescribe = CKXLabelTTF::create("Describe", kFont, 25.0f, engine::Size(200.0f, 130.0f),
                                      engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    m_pLvUpBtn = CKXJumpButton::createWithSpriteFrameName("JumpBtnBG.png", "LvUp_Normal.png", "LvUp_Selected.png");
    if (m_pTitle == nullptr || plate == nullptr || m_pCurrencyIcon == nullptr || m_pPrice == nullptr ||
        m_pIcon == nullptr || m_pDescribe == nullptr || m_pLvUpBtn == nullptr) {
        return false;
    }
    engine::Sprite* panel = getPanel();
    SetKXLabelTTFColor(m_pTitle, 1);
    m_pTitle->setPosition(230.0f, 250.0f);
    panel->addChild(m_pTitle);
    plate->setPosition(150.0f, 50.0f);
    panel->addChild(plate);
    m_pCurrencyIcon->setPosition(7.0f, 25.0f);
    plate->addChild(m_pCurrencyIcon);
    SetKXLabelTTFColor(m_pPrice, 1);
    m_pPrice->setPosition(105.0f, 23.0f);
    plate->addChild(m_pPrice);
    m_pIcon->setPosition(110.0f, 140.0f);
    panel->addChild(m_pIcon);
    m_pDescribe->setPosition(300.0f, 165.0f);
    panel->addChild(m_pDescribe);
    m_pLvUpBtn->setPosition(360.0f, 65.0f);
    m_pLvUpBtn->setDelegate(this);
    m_pLvUpBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CIntensifyTip::OnIntensifyBtnClicked));
    panel->addChild(m_pLvUpBtn);
    return true;
}

void CIntensifyTip::setType(unsigned id) {
    if (id == 0 || (id == m_iTarget && _level() == m_iLevelShown)) {
        return;
    }
    m_iTarget = id;
    _updateInfo();
}

unsigned CIntensifyTip::_level() const {
    const CPlayer* player = CPlayer::Instance();
    return m_iKind == kKindTalent ? player->getSkillIntensifyLv(m_iTarget) : player->getSpiderIntensifyLv(m_iTarget);
}

unsigned CIntensifyTip::_price() const {
    const CStaticDB* db = CStaticDB::m_pThis;
    const unsigned next = _level() + 1;
    return m_iKind == kKindTalent ? db->getSkillIntensifyGold(m_iTarget, next)
                                  : db->getSpiderIntensifyCake(m_iTarget, next);
}

unsigned CIntensifyTip::_funds() const {
    const CPlayer* player = CPlayer::Instance();
    return m_iKind == kKindTalent ? player->getGold() : player->getCake();
}

bool CIntensifyTip::_canUpgrade() const {
    if (m_iTarget == 0) {
        return false;
    }
    if (m_iKind == kKindTalent) {
        return _level() < kTopLevel;
    }
    const unsigned top = std::min(kTopLevel, CStaticDB::m_pThis->getSpiderMaxLv(m_iTarget));
    return CPlayer::Instance()->isSpiderCanUse(m_iTarget) && _level() < top;
}

void CIntensifyTip::_updateInfo() {
    const unsigned level = _level();
    if (m_iTarget == 0 || level >= kTopLevel) {
        return;
    }
    m_iLevelShown = level;
    const CStaticDB* db = CStaticDB::m_pThis;
    m_pPrice->setString(std::to_string(_price()));
    if (m_iKind == kKindTalent) {
        st_Skill_Intensify talent;
        db->readSkillIntensify(talent, m_iTarget);
        m_pTitle->setString(talent.name);
        SetSpriteDisplayFrame(m_pIcon, numbered("Icon_Intensify_", m_iTarget));
        SetSpriteDisplayFrame(m_pCurrencyIcon, "Gold.png");
        m_pDescribe->setString(talent.effectText);
        return;
    }
    st_Spider_DB pet;
    db->readSpiderInfo(pet, m_iTarget);
    m_pTitle->setString(pet.name);
    SetSpriteDisplayFrame(m_pIcon, numbered("Icon_Spider_", m_iTarget));
    SetSpriteDisplayFrame(m_pCurrencyIcon, "Cheese.png");
    m_pDescribe->setString(db->getSpiderIntensityResume(m_iTarget, level + 1));
}

void CIntensifyTip::setUpdate(bool update) {
    CPlayer* player = CPlayer::Instance();
    if (!update) {
        _restPanel();
        player->removeMsgFunction(E_PLAYER_MSG_GOLD, this);
        return;
    }
    _actionLvUpBG();
    OnGoldMsg(0);
    player->registerMsgFunction(E_PLAYER_MSG_GOLD, this, &CIntensifyTip::OnGoldMsg);
}

void CIntensifyTip::_actionLvUpBG() {
    _springPanel(1.2f, {1.0f, 1.15f, 1.05f, 1.1f});
}

void CIntensifyTip::OnGoldMsg(unsigned /*arg*/) {
    if (m_iKind == kKindPet && !_canUpgrade()) {
        return;
    }
    const bool affordable = _funds() >= _price();
    m_pLvUpBtn->setJump(affordable);
    SetKXLabelTTFColor(m_pPrice, affordable ? 1 : 2);
}

bool CIntensifyTip::onTouchBegan(engine::Touch* touch) {
    if (!isReallyVisible(this)) {
        return false;
    }
    const CSkillSelectMain* screen = CSkillSelectMain::running();
    if (m_iKind == kKindTalent && screen != nullptr && screen->getGuideId() == kLevelUpGuide) {
        return false;
    }
    if (_isOnPanel(touch)) {
        return false;
    }
    setShow(false);
    return true;
}

void CIntensifyTip::OnIntensifyBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (!_canUpgrade()) {
        return;
    }
    const unsigned level = _level();
    if (m_iKind == kKindTalent) {
        _buyTalentLevel(level);
    } else {
        _buyPetLevel(level);
    }
    setShow(false);
}

void CIntensifyTip::_buyTalentLevel(unsigned level) {
    CPlayer* player = CPlayer::Instance();
    const unsigned price = _price();
    if (player->getGold() < price) {
        openLoadoutShop();
        showLoadoutTip("您的金币不足");
        return;
    }
    PlayAudioEffect(kUpgradeSound, false);
    player->setSkillIntensifyLv(m_iTarget, level + 1, true);
    player->setGameScore(player->getGameScore() + CStaticDB::m_pThis->getScoreBySkillIntensify(level + 1), true);
    player->setGold(player->getGold() - price, true);
    showLoadoutTip("强化成功");
    CAchievementMg::Instance()->achieveJudgeSkillIntenSify();
    CSkillSelectMain* screen = CSkillSelectMain::running();
    if (screen == nullptr) {
        return;
    }
    screen->getAwardLayer()->showAchievement();
    screen->updateGameInfo();
    screen->addCreateAchievements();
}

void CIntensifyTip::_buyPetLevel(unsigned level) {
    CPlayer* player = CPlayer::Instance();
    const unsigned price = _price();
    if (player->getCake() < price) {
        openLoadoutShop();
        showLoadoutTip("您的蛋糕不足");
        return;
    }
    PlayAudioEffect(kUpgradeSound, false);
    player->setSpiderIntensifyLv(m_iTarget, level + 1, true);
    player->setGameScore(player->getGameScore() + CStaticDB::m_pThis->getScoreBySpiderIntensify(m_iTarget, level + 1),
                         true);
    player->setCake(player->getCake() - price, true);
    showLoadoutTip("强化成功");
    CAchievementMg::Instance()->achieveJudgeSpiderIntenSify();
    if (CGetAchievementLayer* awards = itemLoadoutAwardLayer()) {
        awards->showAchievement();
    }
}
