/*
 * Fills a popup with the next level of one skill and sells that level for gold. The skill's number
 * and the level last drawn are kept in fields, and the pictures, texts and price follow from those
 * two and the static records. The buy handler reads the level from the profile again instead of
 * using the one drawn. Showing the popup and buying also drive the tutorial of the running skill
 * screen, which may be null.
 */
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
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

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
    m_iSkill = skill;
    if (!CKXUpdateLayer::init() ||
        !_initUpgradePanel("升    级", "Gold.png", "升级描述", kxlayer_selector(CSkillLvUpUI::OnLvUpBtnClicked))) {
        return false;
    }
    // The level's frame lies over the skill's picture.
    m_pLevelFrame = engine::Sprite::create();
    if (m_pLevelFrame == nullptr) {
        return false;
    }
    m_pLevelFrame->setPosition(110.0f, 140.0f);
    getPanel()->addChild(m_pLevelFrame);
    _updateInfo();
    return true;
}

void CSkillLvUpUI::setSkillType(unsigned skill) {
    if (skill == 0) {
        return;
    }
    // The level is compared as well as the skill, because a purchase raises it while the skill
    // stays the same.
    if (skill == m_iSkill && CPlayer::Instance()->getSkillLvUp(skill) == m_iLevelShown) {
        return;
    }
    m_iSkill = skill;
    _updateInfo();
}

void CSkillLvUpUI::_updateInfo() {
    const unsigned level = CPlayer::Instance()->getSkillLvUp(m_iSkill);
    // Levels 1 to 5 have a next step; any other level leaves the popup as it was.
    if (level < 1 || level >= kTopLevel) {
        return;
    }
    st_Skill_Info skill;
    CStaticDB::m_pThis->readSkillInfo(skill, m_iSkill);
    m_iLevelShown = level;
    getTitle()->setString(skill.name + "（升级）");
    SetSpriteDisplayFrame(getIcon(), numbered("Icon_Skill_", m_iSkill));
    // The frame shows the level on sale, while the step record counts from 0: at level 3 the frame
    // is SkillIcon_EffectLv_4.png, the price gold[2] and the text nextText[2].
    SetSpriteDisplayFrame(m_pLevelFrame, numbered("SkillIcon_EffectLv_", level + 1));
    getPrice()->setString(std::to_string(_price()));
    getDescribe()->setString(stepsOf(m_iSkill).nextText[level - 1]);
}

unsigned CSkillLvUpUI::_price() const {
    if (m_iLevelShown < 1 || m_iLevelShown >= kTopLevel) {
        return 0;
    }
    return stepsOf(m_iSkill).gold[m_iLevelShown - 1];
}

void CSkillLvUpUI::setUpdate(bool update) {
    CUpgradePopup::setUpdate(update);
    if (!update) {
        return;
    }
    CSkillSelectMain* screen = CSkillSelectMain::running();
    // The move sets the step to 1, so opening the popup again does not repeat it.
    if (screen != nullptr && screen->getGuideId() == kLevelUpGuide && screen->getGuideStep() == 0) {
        screen->moveGuide5ToPopupButton();
    }
}

void CSkillLvUpUI::OnGoldMsg(unsigned /*arg*/) {
    _showAffordable(CPlayer::Instance()->getGold() >= _price());
}

bool CSkillLvUpUI::_holdsTouches() const {
    return _levelUpGuideRuns();
}

void CSkillLvUpUI::OnLvUpBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    setShow(false);
    CPlayer* player = CPlayer::Instance();
    const unsigned level = player->getSkillLvUp(m_iSkill);
    if (level == 0 || level >= kTopLevel) {
        return;
    }
    // Indexed with the level before the purchase: gold[level - 1] is the cost of going from level
    // to level + 1.
    const unsigned price = stepsOf(m_iSkill).gold[level - 1];
    CSkillSelectMain* screen = CSkillSelectMain::running();
    if (player->getGold() < price) {
        // Without the gold the tutorial's purchase cannot be made, so the tutorial ends here at
        // whatever step it is.
        if (screen != nullptr && screen->getGuideId() == kLevelUpGuide) {
            screen->clearGuideData();
        }
        openLoadoutShop();
        showLoadoutTip("您的金币不足");
        return;
    }
    // From here on the gold covers the price, so the subtraction below cannot fall under zero.
    PlayAudioEffect(kUpgradeSound, false);
    player->setSkillLvUp(m_iSkill, level + 1, true);
    player->setGameScore(player->getGameScore() + CStaticDB::m_pThis->getScoreBySkillLvUp(level), true);
    player->setGold(player->getGold() - price, true);
    showLoadoutTip("升级成功");
    CAchievementMg::Instance()->achieveJudgeSkillLvUp();
    if (screen == nullptr) {
        return;
    }
    screen->showNewAchievements();
    if (screen->getGuideId() == kLevelUpGuide && screen->getGuideStep() == 1) {
        screen->clearGuideData();
    }
}
