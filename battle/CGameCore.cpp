#include "battle/CGameCore.h"

#include "battle/BattleData.h"
#include "battle/CCheeseLayer.h"
#include "battle/CCoreAchieve.h"
#include "battle/CDefeatedUI.h"
#include "battle/CEventMg.h"
#include "battle/CFightUI.h"
#include "battle/CFlyLayer.h"
#include "battle/CGetSkillUI.h"
#include "battle/CIntroduce.h"
#include "battle/CLoading.h"
#include "battle/CPauseUI.h"
#include "battle/CStageProgressInfo.h"
#include "battle/CVictoryUI.h"
#include "battle/flies/CFlyEffectMg.h"
#include "battle/skills/CSkillLayer.h"
#include "battle/spiders/CSpiderLayer.h"
#include "data/CStaticDB.h"
#include "data/st_Endless_Fly_DB.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/CGuide.h"
#include "frame/GameFlowEnums.h"
#include "menus/CGetAchievementLayer.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLayer.h"

#include <algorithm>
#include <string>

namespace {

// Battle states.
constexpr std::uint32_t kStateLoading = 1;
constexpr std::uint32_t kStateDialogue = 2;
constexpr std::uint32_t kStateFight = 3;

// The last loading step; the finish comes after it.
constexpr std::uint8_t kLastLoadStep = 16;
// The steps that run in the frame of the step before them.
constexpr std::uint8_t kJoinedSteps[] = {5, 16};
// The loading screen shows for longer than this.
constexpr float kMinLoadTime = 3.0f;

// The hold-out task: survive for the target's seconds.
constexpr int kTaskHoldOut = 3;
// The keep-cakes task: kill every fly keeping the cakes alive.
constexpr int kTaskKeepCakes = 5;
// Dialogue types of enterIntroduce.
constexpr unsigned kIntroduceBeforeFight = 1;
// Revives of a battle.
constexpr int kReviveCount = 3;

// Z orders of the battle's children.
constexpr int kZBackground = 0;
constexpr int kZCheeses = 9;
constexpr int kZFlies = 16;
constexpr int kZSpiders = 17;
constexpr int kZFightUI = 25;
constexpr int kZPauseUI = 26;
constexpr int kZGetSkillUI = 27;
constexpr int kZVictoryUI = 28;
constexpr int kZDefeatedUI = 29;
constexpr int kZLoading = 31;
constexpr int kZIntroduce = 32;
constexpr int kZGuide = 33;
constexpr int kZTopmost = 16383;

bool isJoinedStep(std::uint8_t step) {
    return std::find(std::begin(kJoinedSteps), std::end(kJoinedSteps), step) != std::end(kJoinedSteps);
}

}  // namespace

CGameCore::CGameCore() = default;

CGameCore::~CGameCore() = default;

CGameCore* CGameCore::create() {
    return engine::create(new CGameCore());
}

CGameCore* CGameCore::running() {
    const CGameManager* manager = CGameManager::existingInstance();
    if (manager == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CGameCore*>(manager->getSceneLayer(E_SCENE_GAME));
}

// The battle layer is not yet reachable through the game manager here: only the
// stage record, the loading screen and the endless layout are touched.
bool CGameCore::init() {
    engine::log("CGameCore::init");
    if (!engine::Layer::init() || !ReadCurrentStage(m_stStage)) {
        return false;
    }
    m_pLoading = CLoading::create();
    if (m_pLoading == nullptr) {
        return false;
    }
    addChild(m_pLoading, kZLoading);
    _initEndless();
    return true;
}

void CGameCore::_initEndless() {
    if (!CGameManager::Instance()->m_bOpenEndless) {
        return;
    }
    const CStaticDB* db = GetStaticDB();
    m_iEndlessLayout = db->randEndlessStages();
    st_Endless_Fly_DB layout;
    db->readEndlessFlyDB(m_iEndlessLayout, CPlayer::Instance()->getEndlessCount(), layout);
    m_stStage.task.background = static_cast<int>(layout.background);
    const std::size_t moved = std::min(layout.cheesePositions.size(), m_stStage.cheeses.size());
    for (std::size_t i = 0; i < moved; ++i) {
        m_stStage.cheeses[i].position = layout.cheesePositions[i];
    }
}

void CGameCore::onEnter() {
    engine::Layer::onEnter();
    m_iState = kStateLoading;
    m_iLoadStep = 1;
    m_fLoadTime = 0.0f;
    scheduleUpdate();
    CGameManager* manager = CGameManager::Instance();
    manager->registerMsgFunction(E_GAME_MSG_PAUSE, this, &CGameCore::OnGameMsgPause);
    manager->registerMsgFunction(E_GAME_MSG_RESUME, this, &CGameCore::OnGameMsgResume);
}

void CGameCore::onExit() {
    if (CGameManager* manager = CGameManager::existingInstance()) {
        manager->removeMsgFunction(E_GAME_MSG_PAUSE, this);
        manager->removeMsgFunction(E_GAME_MSG_RESUME, this);
    }
    engine::Layer::onExit();
}

void CGameCore::update(float dt) {
    if (m_iState != kStateLoading) {
        return;
    }
    _loadData();
    m_fLoadTime += dt;
}

bool CGameCore::_loadData() {
    if (m_iLoadStep > kLastLoadStep) {
        if (m_fLoadTime > kMinLoadTime) {
            _finishLoading();
        }
        return true;
    }
    if (!_runLoadStep()) {
        return false;
    }
    ++m_iLoadStep;
    if (!isJoinedStep(m_iLoadStep)) {
        return true;
    }
    if (!_runLoadStep()) {
        return false;
    }
    ++m_iLoadStep;
    return true;
}

bool CGameCore::_runLoadStep() {
    switch (m_iLoadStep) {
    case 1: return _loadIntroduce();
    case 2: return _loadCheeses();
    case 3: return _loadFightUI();
    case 4: return _loadPauseUI();
    case 5: return _loadGetSkillUI();
    case 6: return _loadVictoryUI();
    case 7: return _loadDefeatedUI();
    case 8: return _loadAchievementLayer();
    case 10: return _loadEventMg();
    case 11: return _loadFlyEffectMg();
    case 13: return _loadFlyLayer();
    case 14: return _loadSpiderLayer();
    case 15: return _loadSkillLayer();
    case 16: return _loadGuide();
    default: return true;
    }
}

void CGameCore::_addHidden(engine::Node* child, int z) {
    child->setVisible(false);
    addChild(child, z);
}

bool CGameCore::_loadIntroduce() {
    m_pIntroduce = CIntroduce::create();
    if (m_pIntroduce == nullptr) {
        return false;
    }
    _addHidden(m_pIntroduce, kZIntroduce);
    return true;
}

bool CGameCore::_loadCheeses() {
    const st_Stage_Task& task = m_stStage.task;
    m_pCheeseLayer =
        CCheeseLayer::create(m_stStage.cheeses, static_cast<unsigned>(task.kind), static_cast<unsigned>(task.keep));
    if (m_pCheeseLayer == nullptr) {
        return false;
    }
    _addHidden(m_pCheeseLayer, kZCheeses);
    return true;
}

bool CGameCore::_loadFightUI() {
    m_pFightUI = CFightUI::create();
    if (m_pFightUI == nullptr) {
        return false;
    }
    _addHidden(m_pFightUI, kZFightUI);
    return true;
}

bool CGameCore::_loadPauseUI() {
    m_pPauseUI = CPauseUI::create();
    if (m_pPauseUI == nullptr) {
        return false;
    }
    _addHidden(m_pPauseUI, kZPauseUI);
    return true;
}

// A stage never cleared gets the popups of what its first clear grants: the skill
// or item, then the spider. When the second cannot be made the first goes too, so
// the retry in the next frame starts from nothing.
bool CGameCore::_loadGetSkillUI() {
    const st_Stage_Task& task = m_stStage.task;
    if (CPlayer::Instance()->getFinishedStars(CGameManager::Instance()->m_uStageNum) != 0) {
        return true;
    }
    CGetSkillUI* skillPopup = nullptr;
    if (task.grantSkill != 0) {
        skillPopup = CGetSkillUI::create(CGetSkillUI::kKindSkill, task.grantSkill);
        if (skillPopup == nullptr) {
            return false;
        }
        _addHidden(skillPopup, kZGetSkillUI);
        m_pGetSkillUI = skillPopup;
    }
    if (task.grantSpider == 0) {
        return true;
    }
    CGetSkillUI* spiderPopup = CGetSkillUI::create(CGetSkillUI::kKindSpider, task.grantSpider);
    if (spiderPopup == nullptr) {
        if (skillPopup != nullptr) {
            removeChild(skillPopup, true);
        }
        m_pGetSkillUI = nullptr;
        return false;
    }
    _addHidden(spiderPopup, kZGetSkillUI);
    m_pGetSkillUI = spiderPopup;
    return true;
}

bool CGameCore::_loadVictoryUI() {
    m_pVictoryUI = CVictoryUI::create();
    if (m_pVictoryUI == nullptr) {
        return false;
    }
    _addHidden(m_pVictoryUI, kZVictoryUI);
    return true;
}

bool CGameCore::_loadDefeatedUI() {
    m_pDefeatedUI = CDefeatedUI::create();
    if (m_pDefeatedUI == nullptr) {
        return false;
    }
    _addHidden(m_pDefeatedUI, kZDefeatedUI);
    return true;
}

bool CGameCore::_loadAchievementLayer() {
    m_pGetAchievementLayer = CGetAchievementLayer::create();
    if (m_pGetAchievementLayer == nullptr) {
        return false;
    }
    addChild(m_pGetAchievementLayer, kZTopmost);
    return true;
}

bool CGameCore::_loadEventMg() {
    m_pEventMg = CEventMg::create(m_stStage.events);
    if (m_pEventMg == nullptr) {
        return false;
    }
    _addHidden(m_pEventMg, kZBackground);
    return true;
}

bool CGameCore::_loadFlyEffectMg() {
    m_pFlyEffectMg = CFlyEffectMg::create();
    if (m_pFlyEffectMg == nullptr) {
        return false;
    }
    _addHidden(m_pFlyEffectMg, kZBackground);
    return true;
}

bool CGameCore::_loadFlyLayer() {
    const st_Stage_Task& task = m_stStage.task;
    m_pFlyLayer = CFlyLayer::create(m_stStage.flyGroups, static_cast<unsigned>(task.kind), task.target);
    if (m_pFlyLayer == nullptr) {
        return false;
    }
    _addHidden(m_pFlyLayer, kZFlies);
    return true;
}

bool CGameCore::_loadSpiderLayer() {
    if (!_hasEquippedSpider()) {
        return true;
    }
    m_pSpiderLayer = CSpiderLayer::create();
    if (m_pSpiderLayer == nullptr) {
        return false;
    }
    _addHidden(m_pSpiderLayer, kZSpiders);
    return true;
}

bool CGameCore::_hasEquippedSpider() {
    const CPlayer* player = CPlayer::Instance();
    for (unsigned slot = 1; slot <= CPlayer::kPetSlots; ++slot) {
        if (player->getEquipSpider(slot) != 0) {
            return true;
        }
    }
    return false;
}

bool CGameCore::_loadSkillLayer() {
    m_pSkillLayer = CSkillLayer::create();
    if (m_pSkillLayer == nullptr) {
        return false;
    }
    _addHidden(m_pSkillLayer, kZBackground);
    return true;
}

// The overlay and its shield come together or not at all.
bool CGameCore::_loadGuide() {
    CGuide* guide = CGuide::create(E_GUIDE_TYPE_TAP, engine::Point(), engine::Point());
    CKXLayer* shield = CKXLayer::create();
    if (guide == nullptr || shield == nullptr) {
        return false;
    }
    m_pGuide = guide;
    _addHidden(m_pGuide, kZGuide);
    m_pGuideShield = shield;
    m_pGuideShield->setShield(true);
    _addHidden(m_pGuideShield, kZTopmost);
    return true;
}

void CGameCore::_finishLoading() {
    removeChild(m_pLoading, true);
    m_pLoading = nullptr;
    m_iBackground = static_cast<std::uint32_t>(m_stStage.task.background);
    m_pBackground = engine::Sprite::createWithSpriteFrameName("FightScene_" + std::to_string(m_iBackground) + ".png");
    if (m_pBackground != nullptr) {
        m_pBackground->setAnchorPoint(engine::Point(0.0f, 0.0f));
        m_pBackground->setPosition(0.0f, 0.0f);
        addChild(m_pBackground, kZBackground);
    }
    if (m_stStage.task.dialogueBefore.empty()) {
        enterFight();
    } else {
        enterIntroduce(kIntroduceBeforeFight);
    }
    unscheduleUpdate();
}

void CGameCore::enterIntroduce(unsigned type) {
    m_iState = kStateDialogue;
    m_pIntroduce->setIntroduceType(type);
    m_pIntroduce->setShow(true);
}

// The fight starts once, and only after the loading has made every object.
bool CGameCore::enterFight() {
    if (m_iState == kStateFight || m_iLoadStep <= kLastLoadStep) {
        return false;
    }
    m_iState = kStateFight;
    m_iFightTicks = 0;
    m_iFightTime = 0;
    m_iReviveCount = kReviveCount;
    m_bTimeStop = false;
    m_bActionStop = false;
    schedule(schedule_selector(CGameCore::updateFight), 1.0f);

    m_pFightUI->setShow(true);
    m_pEventMg->start();
    m_pFlyEffectMg->setVisible(true);
    m_pCheeseLayer->start();
    m_pFlyLayer->start();
    if (m_pSpiderLayer != nullptr) {
        m_pSpiderLayer->start();
    }
    m_pSkillLayer->start();

    m_pCoreAchieve = std::make_unique<CCoreAchieve>();
    m_pCoreAchieve->m_iEndlessWave = CPlayer::Instance()->getEndlessCount() - 1;
    m_fRestTime = 0.0f;
    return true;
}

void CGameCore::updateFight(float /*dt*/) {
    ++m_iFightTicks;
    if (m_bTimeStop || m_bActionStop || m_bTimeUp) {
        return;
    }
    ++m_iFightTime;
    engine::log("Fight time is %d", m_iFightTime);
    const st_Stage_Task& task = m_stStage.task;
    if (task.kind == kTaskHoldOut) {
        m_pFightUI->m_pStageProgressInfo->setFinishedProgress(static_cast<unsigned>(m_iFightTime));
        if (static_cast<unsigned>(m_iFightTime) >= task.target) {
            m_bTimeUp = true;
            m_pFlyLayer->clearFlyInAshes();
            return;
        }
    }
    if (m_fRestTime > 0.0f) {
        m_fRestTime -= 1.0f;
        if (m_fRestTime > 0.0f) {
            return;
        }
        m_fRestTime = 0.0f;
        m_iFightTime = 0;
    }
    const auto second = static_cast<unsigned>(m_iFightTime);
    m_pEventMg->updatePlayEvent(second);
    m_pFlyLayer->updateSentFlies(second);
    m_pCoreAchieve->coreTimer(1.0f);
}

void CGameCore::OnGameMsgPause(unsigned /*value*/) {
    pauseSchedulerAndActions();
}

void CGameCore::OnGameMsgResume(unsigned /*value*/) {
    resumeSchedulerAndActions();
}

void CGameCore::setTimeStop(bool stop) {
    m_bTimeStop = stop;
    if (stop) {
        _postGameMsg(E_GAME_MSG_TIME_STOP_ON);
    } else if (!m_bActionStop) {
        _postGameMsg(E_GAME_MSG_TIME_STOP_OFF);
    }
}

void CGameCore::setActionStop(bool stop) {
    m_bActionStop = stop;
    if (stop) {
        _postGameMsg(E_GAME_MSG_TIME_STOP_ON);
    } else if (!m_bTimeStop) {
        _postGameMsg(E_GAME_MSG_TIME_STOP_OFF);
    }
}

engine::Node* CGameCore::getPauseUI() const {
    return m_pPauseUI;
}

void CGameCore::clearGuideData() {
    if (m_pGuide != nullptr) {
        m_pGuide->setShow(false);
    }
    m_iGuideId = 0;
    m_iGuideStep = 0;
}

void CGameCore::victory() {
    if (m_bBattleOver) {
        return;
    }
    m_bBattleOver = true;
    clearGuideData();
    if (m_pCoreAchieve != nullptr) {
        if (m_stStage.task.kind == kTaskKeepCakes) {
            m_pCoreAchieve->updateCheeseNumsFinishedStars();
        } else {
            m_pCoreAchieve->updateFinishedStars();
        }
    }
    _postGameMsg(E_GAME_MSG_PAUSE);
}

void CGameCore::endlessVictory() {}

void CGameCore::defeated() {
    if (m_bBattleOver) {
        return;
    }
    m_bBattleOver = true;
    clearGuideData();
    _postGameMsg(E_GAME_MSG_PAUSE);
}

engine::Node* CGameCore::getChildLayer(unsigned tag) const {
    return getChildByTag(static_cast<int>(tag));
}

void CGameCore::_postGameMsg(std::uint16_t msgId) {
    if (CGameManager* manager = CGameManager::existingInstance()) {
        manager->callMsgFunction(msgId, 0);
    }
}
