/*
 * Sells the next level of a talent or a pet. The kind set at creation decides which level, price
 * and purse the small helpers read, and they ask the profile and the static database anew at each
 * call. The screen sets a target, which fills the panel; the button then checks that a level is
 * left, runs the purchase for the kind and closes the popup. A purchase writes the profile first,
 * then judges achievements and has the new ones shown.
 */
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
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <string>

namespace {

constexpr unsigned kClickSound = 18;
constexpr unsigned kUpgradeSound = 24;

std::string numbered(const char* base, unsigned n) {
    return base + std::to_string(n) + ".png";
}

// The award layer of the item loadout while it lives, else null.
CGetAchievementLayer* itemLoadoutAwardLayer() {
    const engine::Layer* screen = CGameManager::Instance()->getSceneLayer(E_SCENE_ITEM_SELECT);
    if (screen == nullptr) {
        return nullptr;
    }
    // The layer is found by its type among the screen's direct children, so one nested deeper is
    // not seen; the first match wins.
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
    m_iKind = kind;
    return CKXUpdateLayer::init() &&
           _initUpgradePanel("title", nullptr, "Describe", kxlayer_selector(CIntensifyTip::OnIntensifyBtnClicked));
}

void CIntensifyTip::setType(unsigned id) {
    // The level counts as well as the id: with pet 2 shown at level 3, setType(2) does nothing
    // until the level changes, and then it fills the texts anew.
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
    // The price belongs to the level being bought: at level 3 it is the price of level 4.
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
    // The lower of the two limits holds: a pet with a maximum of 40 stops at 40, one with 60 stops
    // at 55.
    const unsigned top = std::min(kTopLevel, CStaticDB::m_pThis->getSpiderMaxLv(m_iTarget));
    return CPlayer::Instance()->isSpiderCanUse(m_iTarget) && _level() < top;
}

void CIntensifyTip::_updateInfo() {
    const unsigned level = _level();
    // With no target, or no level left to describe, the texts keep what they held.
    if (m_iTarget == 0 || level >= kTopLevel) {
        return;
    }
    m_iLevelShown = level;
    const CStaticDB* db = CStaticDB::m_pThis;
    getPrice()->setString(std::to_string(_price()));
    if (m_iKind == kKindTalent) {
        st_Skill_Intensify talent;
        db->readSkillIntensify(talent, m_iTarget);
        getTitle()->setString(talent.name);
        SetSpriteDisplayFrame(getIcon(), numbered("Icon_Intensify_", m_iTarget));
        SetSpriteDisplayFrame(getCurrencyIcon(), "Gold.png");
        getDescribe()->setString(talent.effectText);
        return;
    }
    st_Spider_DB pet;
    db->readSpiderInfo(pet, m_iTarget);
    getTitle()->setString(pet.name);
    SetSpriteDisplayFrame(getIcon(), numbered("Icon_Spider_", m_iTarget));
    SetSpriteDisplayFrame(getCurrencyIcon(), "Cheese.png");
    getDescribe()->setString(db->getSpiderIntensityResume(m_iTarget, level + 1));
}

void CIntensifyTip::OnGoldMsg(unsigned /*arg*/) {
    // With no pet set, or one that can take no further level, the button and the price stay as
    // they are.
    if (m_iKind == kKindPet && !_canUpgrade()) {
        return;
    }
    _showAffordable(_funds() >= _price());
}

bool CIntensifyTip::_holdsTouches() const {
    return m_iKind == kKindTalent && _levelUpGuideRuns();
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
    // Taken before the level rises, because _price() reads the profile: at level 3 it gives the
    // price of level 4 here, but that of level 5 after setSkillIntensifyLv.
    const unsigned price = _price();
    // A shortfall leaves before anything is written, which also keeps the subtraction below from
    // falling under zero.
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
    // Judged after the level, score and gold are written; the screen then shows what the judge
    // queued.
    CAchievementMg::Instance()->achieveJudgeSkillIntenSify();
    if (CSkillSelectMain* screen = CSkillSelectMain::running()) {
        screen->showNewAchievements();
    }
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
    // A pet's score depends on the pet and the level reached; for a talent the level alone
    // decides.
    player->setGameScore(player->getGameScore() + CStaticDB::m_pThis->getScoreBySpiderIntensify(m_iTarget, level + 1),
                         true);
    player->setCake(player->getCake() - price, true);
    showLoadoutTip("强化成功");
    CAchievementMg::Instance()->achieveJudgeSpiderIntenSify();
    // With no item loadout alive the popups are skipped, and the purchase stands all the same.
    if (CGetAchievementLayer* awards = itemLoadoutAwardLayer()) {
        awards->showAchievement();
    }
}
