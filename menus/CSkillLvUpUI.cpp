#include "menus/CSkillLvUpUI.h"

#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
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

#include <string>

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr unsigned kClickSound = 18;
constexpr unsigned kUpgradeSound = 24;
constexpr unsigned kTopLevel = 6;
constexpr unsigned kLevelUpGuide = 5;

std::string numbered(const char* base, unsigned n) {
    return base + std::to_string(n) + ".png";
}

// The level-up step record of the skill; empty for an unknown skill.
st_Skill_LvUp stepsOf(unsigned skill) {
    st_Skill_LvUp steps;
    CStaticDB::m_pThis->readSkillLvUp(steps, skill);
    return steps;
}

}  // namespace

CSkillLvUpUI* CSkillLvUpUI::create(unsigned skill) {
    return engine::create(new CSkillLvUpUI(), skill);
}

bool CSkillLvUpUI::init(unsigned skill) {
    engine::log("CSkillLvUpUI::init");
    if (!CKXUpdateLayer::init() || !_initPanel("CommonBG_1.png")) {
        return false;
    }
    m_iSkill = skill;
    m_pTitle = CKXLabelTTF::create("升    级", kFont, 42.0f);
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("FontBG.png");
    engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName("Gold.png");
    m_pPrice = CKXLabelTTF::create("100", kFont, 36.0f);
    m_pIcon = engine::Sprite::create();
    m_pLevelFrame = engine::Sprite::create();
    m_pDescribe = CKXLabelTTF::create("升级描述", kFont, 25.0f, engine::Size(200.0f, 130.0f),
                                      engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    m_pLvUpBtn = CKXJumpButton::createWithSpriteFrameName("JumpBtnBG.png", "LvUp_Normal.png", "LvUp_Selected.png");
    if (m_pTitle == nullptr || plate == nullptr || gold == nullptr || m_pPrice == nullptr || m_pIcon == nullptr ||
        m_pLevelFrame == nullptr || m_pDescribe == nullptr || m_pLvUpBtn == nullptr) {
        return false;
    }
    engine::Sprite* panel = getPanel();
    SetKXLabelTTFColor(m_pTitle, 1);
    m_pTitle->setPosition(230.0f, 250.0f);
    panel->addChild(m_pTitle);
    plate->setPosition(150.0f, 50.0f);
    panel->addChild(plate);
    gold->setPosition(7.0f, 25.0f);
    plate->addChild(gold);
    SetKXLabelTTFColor(m_pPrice, 1);
    m_pPrice->setPosition(105.0f, 23.0f);
    plate->addChild(m_pPrice);
    m_pIcon->setPosition(110.0f, 140.0f);
    panel->addChild(m_pIcon);
    m_pLevelFrame->setPosition(110.0f, 140.0f);
    panel->addChild(m_pLevelFrame);
    m_pDescribe->setPosition(300.0f, 165.0f);
    panel->addChild(m_pDescribe);
    m_pLvUpBtn->setPosition(360.0f, 65.0f);
    m_pLvUpBtn->setDelegate(this);
    m_pLvUpBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillLvUpUI::OnLvUpBtnClicked));
    panel->addChild(m_pLvUpBtn);
    _updateInfo();
    return true;
}

void CSkillLvUpUI::setSkillType(unsigned skill) {
    if (skill == 0) {
        return;
    }
    if (skill == m_iSkill && CPlayer::Instance()->getSkillLvUp(skill) == m_iLevelShown) {
        return;
    }
    m_iSkill = skill;
    _updateInfo();
}

void CSkillLvUpUI::_updateInfo() {
    const unsigned level = CPlayer::Instance()->getSkillLvUp(m_iSkill);
    if (level < 1 || level >= kTopLevel) {
        return;
    }
    st_Skill_Info skill;
    CStaticDB::m_pThis->readSkillInfo(skill, m_iSkill);
    m_iLevelShown = level;
    m_pTitle->setString(skill.name + "（升级）");
    SetSpriteDisplayFrame(m_pIcon, numbered("Icon_Skill_", m_iSkill));
    SetSpriteDisplayFrame(m_pLevelFrame, numbered("SkillIcon_EffectLv_", level + 1));
    m_pPrice->setString(std::to_string(_price()));
    m_pDescribe->setString(stepsOf(m_iSkill).nextText[level - 1]);
}

unsigned CSkillLvUpUI::_price() const {
    if (m_iLevelShown < 1 || m_iLevelShown >= kTopLevel) {
        return 0;
    }
    return stepsOf(m_iSkill).gold[m_iLevelShown - 1];
}

void CSkillLvUpUI::setUpdate(bool update) {
    CPlayer* player = CPlayer::Instance();
    if (!update) {
        _restPanel();
        player->removeMsgFunction(E_PLAYER_MSG_GOLD, this);
        return;
    }
    _springPanel(1.2f, {1.0f, 1.15f, 1.05f, 1.1f});
    OnGoldMsg(0);
    player->registerMsgFunction(E_PLAYER_MSG_GOLD, this, &CSkillLvUpUI::OnGoldMsg);
    CSkillSelectMain* screen = CSkillSelectMain::running();
    if (screen != nullptr && screen->getGuideId() == kLevelUpGuide && screen->getGuideStep() == 0) {
        screen->moveGuide5ToPopupButton();
    }
}

void CSkillLvUpUI::OnGoldMsg(unsigned /*arg*/) {
    const bool affordable = CPlayer::Instance()->getGold() >= _price();
    m_pLvUpBtn->setJump(affordable);
    SetKXLabelTTFColor(m_pPrice, affordable ? 1 : 2);
}

bool CSkillLvUpUI::onTouchBegan(engine::Touch* touch) {
    if (!isReallyVisible(this)) {
        return false;
    }
    const CSkillSelectMain* screen = CSkillSelectMain::running();
    if (screen != nullptr && screen->getGuideId() == kLevelUpGuide) {
        return false;
    }
    if (_isOnPanel(touch)) {
        return false;
    }
    setShow(false);
    return true;
}

void CSkillLvUpUI::OnLvUpBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    setShow(false);
    CPlayer* player = CPlayer::Instance();
    const unsigned level = player->getSkillLvUp(m_iSkill);
    if (level == 0 || level >= kTopLevel) {
        return;
    }
    const unsigned price = stepsOf(m_iSkill).gold[level - 1];
    CSkillSelectMain* screen = CSkillSelectMain::running();
    if (player->getGold() < price) {
        if (screen != nullptr && screen->getGuideId() == kLevelUpGuide) {
            screen->clearGuideData();
        }
        openLoadoutShop();
        showLoadoutTip("您的金币不足");
        return;
    }
    PlayAudioEffect(kUpgradeSound, false);
    player->setSkillLvUp(m_iSkill, level + 1, true);
    player->setGameScore(player->getGameScore() + CStaticDB::m_pThis->getScoreBySkillLvUp(level), true);
    player->setGold(player->getGold() - price, true);
    showLoadoutTip("升级成功");
    CAchievementMg::Instance()->achieveJudgeSkillLvUp();
    if (screen == nullptr) {
        return;
    }
    screen->getAwardLayer()->showAchievement();
    screen->updateGameInfo();
    screen->addCreateAchievements();
    if (screen->getGuideId() == kLevelUpGuide && screen->getGuideStep() == 1) {
        screen->clearGuideData();
    }
}
