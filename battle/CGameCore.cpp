/*
 * Runs one battle from loading to outcome. update() builds the battle's children in numbered steps
 * spread over frames, and _finishLoading() then leads to a dialogue or straight to enterFight().
 * From there updateFight() ticks once a second and hands the counted second to the events and the
 * flies. victory() and defeated() end the battle behind the shared flag m_bBattleOver, while
 * endlessVictory() keeps it running and swaps in the next wave. The stage record m_stStage feeds
 * the loading steps, so changes to it for the endless mode have to be made before those steps run.
 */
#include "battle/CGameCore.h"

#include "battle/BattleData.h"
#include "battle/CCheeseLayer.h"
#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CIntroduce.h"
#include "battle/CLoading.h"
#include "battle/events/CEventMg.h"
#include "battle/flies/CFlyEffectMg.h"
#include "battle/skills/CFalseCheesesMg.h"
#include "battle/skills/CSkillLayer.h"
#include "battle/spiders/CSpiderLayer.h"
#include "battle/ui/CDefeatedUI.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CGetSkillUI.h"
#include "battle/ui/CPauseUI.h"
#include "battle/ui/CStageProgressInfo.h"
#include "battle/ui/CTreasureChest.h"
#include "battle/ui/CVictoryUI.h"
#include "data/CStaticDB.h"
#include "data/st_Endless_Fly_DB.h"
#include "data/st_Endless_Stage_DB.h"
#include "data/st_Small_Game_Open.h"
#include "engine/CallFuncND.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/CGuide.h"
#include "frame/CStateCenter.h"
#include "frame/GameFlowEnums.h"
#include "menus/CAchievementMg.h"
#include "menus/CGetAchievementLayer.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLayer.h"

#include <algorithm>
#include <set>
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
constexpr unsigned kIntroduceAfterVictory = 2;
// Revives of a battle.
constexpr int kReviveCount = 3;
// Every profile write of the outcome is flushed at once.
constexpr bool kFlush = true;
// The mini-games that a stage's clear may open.
constexpr unsigned kMiniGames = 4;
// The endless layouts 0 to 19.
constexpr std::uint32_t kEndlessLayouts = 20;
// Cake health of a fresh endless run, in per cent.
constexpr unsigned kFullHealthPercent = 100;
// The skills of the two-skill passes 1 to 4, each with nothing else of 1 to 8.
const std::set<unsigned> kTwoSkillPasses[] = {{2, 3}, {1, 3}, {3, 6}, {3, 4}};
// The skills that keep a wave from the no-harm pass.
constexpr unsigned kHarmfulSkills[] = {1, 2, 4, 6, 8};

// The background change between endless layouts: the new picture comes in from
// above while the old one leaves below, and the old one goes a little later.
const engine::Point kBackgroundEntry(0.0f, 640.0f);
const engine::Point kBackgroundExit(0.0f, -640.0f);
constexpr float kBackgroundSlide = 1.0f;
// Counted from the end of the slide, so the old picture is removed 1.2 s after the change begins.
constexpr float kBackgroundSwapDelay = 0.2f;

// Screen tips, in red.
const char* const kNewMiniGameTip = "恭喜您开启了新的小游戏";
const char* const kRevivedTip = "复活成功";
const engine::Color3B kTipRed(255, 0, 0);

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
// Shared by the achievement layer and the guide's shield, far above the dialogue at 32 and the
// guide at 33.
constexpr int kZTopmost = 16383;

// _loadData() asks this about the step that comes next, after the counter has moved on.
bool isJoinedStep(std::uint8_t step) {
    return std::find(std::begin(kJoinedSteps), std::end(kJoinedSteps), step) != std::end(kJoinedSteps);
}

std::string backgroundFrame(unsigned background) {
    return "FightScene_" + std::to_string(background) + ".png";
}

// The battle layer running() told last; null or a battle layer alive.
CGameCore* knownCore = nullptr;

void showScreenTip(const char* text) {
    if (CStateCenter* overlay = CGameManager::Instance()->getStateCenter()) {
        overlay->setScreenTip(text, kTipRed);
    }
}

}  // namespace

CGameCore::CGameCore() = default;

CGameCore::~CGameCore() {
    // running() may have learned a newer battle layer since, so only this layer's own link is
    // cleared.
    if (knownCore == this) {
        knownCore = nullptr;
    }
}

CGameCore* CGameCore::create() {
    return engine::create(new CGameCore());
}

// The battle objects ask for the battle layer many times a frame: the layer of
// the battle scene is told by its type once and then known by its link, which
// its destructor clears, so that the asks after the first cost no type test.
CGameCore* CGameCore::running() {
    // Asks for an existing manager only; without one there is no battle layer and the answer is
    // null.
    const CGameManager* manager = CGameManager::existingInstance();
    engine::Layer* layer = manager != nullptr ? manager->getSceneLayer(E_SCENE_GAME) : nullptr;
    if (layer == nullptr) {
        return nullptr;
    }
    if (layer == knownCore) {
        return knownCore;
    }
    // A layer of another type gives null and is not remembered, so the next ask tests it again.
    CGameCore* core = dynamic_cast<CGameCore*>(layer);
    if (core != nullptr) {
        knownCore = core;
    }
    return core;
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
    // Has to follow the reading of the stage record, because it overwrites that record's
    // background and cheese positions.
    _initEndless();
    return true;
}

// Draws a layout and writes its background and cheese positions into m_stStage, from where
// _loadCheeses() and _finishLoading() later take them. Outside the endless mode the stage record
// stays as it was read.
void CGameCore::_initEndless() {
    if (!CGameManager::Instance()->m_bOpenEndless) {
        return;
    }
    const CStaticDB* db = GetStaticDB();
    m_iEndlessLayout = db->randEndlessStages();
    st_Endless_Fly_DB layout;
    db->readEndlessFlyDB(m_iEndlessLayout, CPlayer::Instance()->getEndlessCount(), layout);
    m_stStage.task.background = static_cast<int>(layout.background);
    // The shorter list decides: with 5 positions and 3 cheeses the last 2 positions go unused, and
    // with 2 positions the third cheese keeps its own.
    const std::size_t moved = std::min(layout.cheesePositions.size(), m_stStage.cheeses.size());
    for (std::size_t i = 0; i < moved; ++i) {
        m_stStage.cheeses[i].position = layout.cheesePositions[i];
    }
}

// Puts the loading back to its first step and starts the per-frame update. The two message
// registrations made here are undone in onExit(), so the pair must stay matched.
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
    // Added after the step, so the frame in which the sum passes the minimum does not finish the
    // loading yet; the next one does.
    m_fLoadTime += dt;
}

// Runs one step a frame, or two when the following one is a joined step: step 4 takes 5 along and
// step 15 takes 16. Without failures the 16 steps take 14 frames. The counter moves only after a
// success, so a failed step is tried again in the next frame.
bool CGameCore::_loadData() {
    // The counter stands at 17 once everything is made; from then on each frame only waits for the
    // minimum loading time.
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
    // When the joined step fails, the counter already points at it, so the next frame repeats this
    // step alone and not the one before it.
    if (!_runLoadStep()) {
        return false;
    }
    ++m_iLoadStep;
    return true;
}

// Numbers without a case, 9 and 12, succeed at once and merely use up a frame. A new step can take
// one of them without shifting the others.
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

// Hides the child before adding it, so it cannot appear over the loading screen or the fight until
// something shows it.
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

// The cheese records already carry the endless layout's positions here, since init() put them in
// before the first step.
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
    // Stars on the stage mean it was cleared before: no popup is made, m_pGetSkillUI stays null
    // and the step still succeeds.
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
    // With both grants the member ends on the spider's popup; the skill's popup is then held only
    // as a child of this layer.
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

// The one loading step besides the empty ones that hides nothing: this layer is added visible and
// shows its content through _showAchievements().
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
    // The target goes in as the kill total, but on a hold-out stage updateFight() reads the same
    // number as seconds to survive.
    m_pFlyLayer = CFlyLayer::create(m_stStage.flyGroups, static_cast<unsigned>(task.kind), task.target);
    if (m_pFlyLayer == nullptr) {
        return false;
    }
    _addHidden(m_pFlyLayer, kZFlies);
    return true;
}

// With no spider equipped the step succeeds and leaves m_pSpiderLayer null, which is why
// enterFight() tests that pointer and not the others.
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

// Pet slots are numbered from 1, and a spider id of 0 stands for an empty slot.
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
    // The members are set only after both objects exist, so a failure leaves nothing half set and
    // the step can be repeated.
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

// Swaps the loading screen for the background and leaves the loading state through one of two
// ways. The step counter is already past the last step here, which enterFight() requires.
void CGameCore::_finishLoading() {
    removeChild(m_pLoading, true);
    m_pLoading = nullptr;
    m_iBackground = static_cast<std::uint32_t>(m_stStage.task.background);
    m_pBackground = engine::Sprite::createWithSpriteFrameName(backgroundFrame(m_iBackground));
    // A missing picture does not stop the battle; m_pBackground stays null and _backgroundEvents()
    // then does nothing.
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
    // The state has left loading by now, so update() would only return; the fight runs on its own
    // one-second schedule.
    unscheduleUpdate();
}

// Used before the fight and after a victory; the type has to be set before the dialogue is shown.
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
    // Holds the waves already cleared: a profile at wave 1 gives 0, one at wave 6 gives 5.
    // endlessVictory() keeps the same meaning.
    m_pCoreAchieve->m_iEndlessWave = CPlayer::Instance()->getEndlessCount() - 1;
    m_fRestTime = 0.0f;
    return true;
}

// Called once a second. m_iFightTicks counts every call, while m_iFightTime stands still during
// either stop and after a hold-out stage's time is up; spawns and events follow m_iFightTime.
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
        // With a target of 90 the ninetieth counted second sets m_bTimeUp. Later calls return at
        // the top, so the ash clearing is started once and no more flies are released.
        if (static_cast<unsigned>(m_iFightTime) >= task.target) {
            m_bTimeUp = true;
            m_pFlyLayer->clearFlyInAshes();
            return;
        }
    }
    // The break between endless waves. With a pause of 3 the first two calls leave 2 and 1 and
    // return; the third reaches 0, sets the clock back and carries on with second 0 of the new
    // wave. A fraction below 0 ends the break just the same.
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

// The time stop and the action stop are separate flags sharing one pair of messages. The off
// message goes out only when both are down: with both set, lifting one posts nothing and lifting
// the other posts it.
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

// Ends a tutorial under way when the battle is decided. The guide is null until the last loading
// step has run.
void CGameCore::clearGuideData() {
    if (m_pGuide != nullptr) {
        m_pGuide->setShow(false);
    }
    m_iGuideId = 0;
    m_iGuideStep = 0;
}

void CGameCore::victory() {
    // The first outcome wins: a later victory or defeat is ignored until revive() lowers the flag.
    if (m_bBattleOver) {
        return;
    }
    m_bBattleOver = true;
    clearGuideData();
    _workOutStars();
    _postGameMsg(E_GAME_MSG_PAUSE);
    // The profile answers no stars for the stages of the second set, so each of
    // their clears counts as a first one; none of them grants or opens anything.
    if (CPlayer::Instance()->getFinishedStars(CGameManager::Instance()->m_uStageNum) == 0) {
        if (_grantsSomethingNew()) {
            // Returns without finishVictory(), so the statistics, the achievements and the victory
            // window wait until that is called after the dialogue. The mini-game check is skipped
            // on this way.
            enterIntroduce(kIntroduceAfterVictory);
            return;
        }
        _markOpenedMiniGame();
    }
    finishVictory();
}

// Picks the star rule by task: keep-cakes stages are rated by their cheeses, the other kinds by
// the general rule. There is nothing to rate before enterFight() has made m_pCoreAchieve.
void CGameCore::_workOutStars() {
    if (m_pCoreAchieve == nullptr) {
        return;
    }
    if (m_stStage.task.kind == kTaskKeepCakes) {
        m_pCoreAchieve->updateCheeseNumsFinishedStars();
    } else {
        m_pCoreAchieve->updateFinishedStars();
    }
}

// A grant of 0 means none. A spider already unlocked or a skill with a level above 0 is not new,
// so such a stage goes straight to the victory window.
bool CGameCore::_grantsSomethingNew() const {
    const st_Stage_Task& task = m_stStage.task;
    const CPlayer* player = CPlayer::Instance();
    if (task.grantSpider != 0 && !player->isSpiderUnlocked(task.grantSpider)) {
        return true;
    }
    return task.grantSkill != 0 && player->getSkillLvUp(task.grantSkill) == 0;
}

// Looks for the first mini-game whose record names this stage. The tip depends on the game being
// closed until now, but the victory window is told of the game either way.
void CGameCore::_markOpenedMiniGame() {
    const unsigned stage = CGameManager::Instance()->m_uStageNum;
    for (unsigned game = 1; game <= kMiniGames; ++game) {
        st_Small_Game_Open record;
        if (!GetStaticDB()->readSmallGameOpenInfo(record, game) || record.stage != stage) {
            continue;
        }
        if (!CPlayer::Instance()->isOpenGame(game)) {
            showScreenTip(kNewMiniGameTip);
        }
        m_pVictoryUI->setNextStage(true, game);
        return;
    }
}

void CGameCore::finishVictory() {
    if (m_pCoreAchieve != nullptr) {
        m_pCoreAchieve->statistics();
    }
    CAchievementMg::Instance()->achieveJudgeVictory();
    _showAchievements();
    m_pVictoryUI->setShow(true);
}

// Closes one endless wave and sets up the next without pausing the battle or raising
// m_bBattleOver. The wave count and the layout have to be updated before the readEndless calls,
// because those load the next wave from them.
void CGameCore::endlessVictory() {
    CPlayer* player = CPlayer::Instance();
    CTreasureChest* chest = m_pFightUI->m_pTreasureChest;
    unsigned gold = 0;
    if (chest != nullptr) {
        chest->openTreasureChest();
        // Without a chest the gold stays 0 and the additions below change nothing.
        gold = chest->m_iRewardGold;
    }
    player->setGold(player->getGold() + gold, kFlush);
    m_pCoreAchieve->addGold(gold);
    if (CFalseCheesesMg* decoys = m_pSkillLayer->m_pFalseCheesesMg.get()) {
        decoys->alseCheeseAllBomb();
    }

    // Takes the count before it is raised: after clearing wave 5 this holds 5, the profile moves
    // on to 6, and the record follows if it was below 6.
    m_pCoreAchieve->m_iEndlessWave = player->getEndlessCount();
    const unsigned wave = player->getEndlessCount() + 1;
    player->setEndlessCount(wave, kFlush);
    if (player->getEndlessCountMax() < wave) {
        player->setEndlessCountMax(wave, kFlush);
    }
    m_iEndlessLayout = _drawNextLayout(m_iEndlessLayout);

    const CStaticDB* db = GetStaticDB();
    st_Endless_Stage_DB endless;
    db->readEndlessInfo(endless);
    st_Endless_Fly_DB layout;
    db->readEndlessFlyDB(m_iEndlessLayout, wave, layout);
    // Starts the break that updateFight() counts down before it releases anything of the new wave.
    m_fRestTime = endless.pause;
    m_pEventMg->readEndlessEvent();
    m_pFlyLayer->readEndlessFlyGroups();
    m_pFightUI->m_pStageProgressInfo->readEndlessFlyToPro();
    _backgroundEvents(layout.background);
    m_pCheeseLayer->setAllCheeseJumpToTarget(layout.cheesePositions);
    _setCheesePos(layout.cheesePositions);

    // Comes before the achievement judging, so the passes earned in this wave are already recorded
    // when it runs.
    _judgeWavePasses();
    CAchievementMg::Instance()->achieveJudgeDefeated();
    _showAchievements();
}

// Never gives the same layout twice running. Drawing 7 while on 7 gives 8, and drawing 19 while on
// 19 wraps to 0.
std::uint32_t CGameCore::_drawNextLayout(std::uint32_t current) {
    const std::uint32_t drawn = GetStaticDB()->randEndlessStages();
    if (drawn != current) {
        return drawn;
    }
    return drawn + 1 < kEndlessLayouts ? drawn + 1 : 0;
}

// Compares the skills used in the wave with the pass lists. The match is exact: skills 2 and 3
// earn pass 1, but 2, 3 and 5 earn none.
void CGameCore::_judgeWavePasses() {
    CCoreAchieve& achieve = *m_pCoreAchieve;
    std::set<unsigned> used;
    for (unsigned skill = 1; skill <= CCoreAchieve::kWaveSkills; ++skill) {
        if (achieve.m_bWaveSkillUsed[skill - 1]) {
            used.insert(skill);
        }
    }
    // kPasses must not exceed the number of sets in kTwoSkillPasses, which it indexes from 0 while
    // the passes count from 1.
    for (unsigned pass = 1; pass <= CCoreAchieve::kPasses; ++pass) {
        if (used == kTwoSkillPasses[pass - 1]) {
            achieve.setUseTwoSkillPass(pass, true);
            CPlayer::Instance()->setUseTwoSkillPass(pass, true, kFlush);
        }
    }
    const bool harmed = std::any_of(std::begin(kHarmfulSkills), std::end(kHarmfulSkills),
                                    [&used](unsigned skill) { return used.count(skill) != 0; });
    // A wave without any skill also earns this, as does one with only 3, 5 or 7. Each two-skill
    // set contains a harmful skill, so one wave cannot earn both kinds. The flag is not lowered
    // here for later waves.
    if (!harmed) {
        achieve.m_bNoHarmPass = true;
    }
    // Each wave is judged on its own, so the marks must be gone before the next one starts.
    achieve.m_bWaveSkillUsed.fill(false);
}

void CGameCore::_backgroundEvents(unsigned background) {
    // Background 0 keeps the current picture.
    if (background == 0 || m_pBackground == nullptr) {
        return;
    }
    engine::Sprite* next = engine::Sprite::createWithSpriteFrameName(backgroundFrame(background));
    if (next == nullptr) {
        return;
    }
    next->setAnchorPoint(engine::Point(0.0f, 0.0f));
    next->setPosition(kBackgroundEntry);
    addChild(next, kZBackground);
    next->runAction(engine::MoveTo::create(kBackgroundSlide, engine::Point(0.0f, 0.0f)));
    // Both pictures move 640 down in the same second, so they pass as one strip. m_pBackground
    // still links the old one until the callback, while m_iBackground changes at once.
    m_pBackground->runAction(engine::Sequence::create(
        engine::MoveTo::create(kBackgroundSlide, kBackgroundExit), engine::DelayTime::create(kBackgroundSwapDelay),
        engine::CallFuncND::create(this, callfuncND_selector(CGameCore::_OnBackgroundEventsEnd), next)));
    m_iBackground = background;
}

// The node is the old picture that ran the sequence, and the data is the new one, passed as an
// engine::Sprite pointer and cast back to that same type.
void CGameCore::_OnBackgroundEventsEnd(engine::Node* node, void* data) {
    removeChild(node, true);
    m_pBackground = static_cast<engine::Sprite*>(data);
}

// Brings the stage record in line with the new layout, then hands the whole list to the cheese
// layer. Cheeses beyond the given points keep their positions.
void CGameCore::_setCheesePos(const std::vector<engine::Point>& points) {
    const std::size_t moved = std::min(points.size(), m_stStage.cheeses.size());
    for (std::size_t i = 0; i < moved; ++i) {
        m_stStage.cheeses[i].position = points[i];
    }
    m_pCheeseLayer->setCheeseInfo(m_stStage.cheeses);
}

// Shows the defeat window and pauses the battle. In the endless mode it also puts the saved run
// back to its start, wave 1 with full cake health.
void CGameCore::defeated() {
    if (m_bBattleOver) {
        return;
    }
    m_bBattleOver = true;
    clearGuideData();
    _postGameMsg(E_GAME_MSG_PAUSE);
    m_pDefeatedUI->setShow(true);
    if (!CGameManager::Instance()->m_bOpenEndless) {
        return;
    }
    CPlayer* player = CPlayer::Instance();
    // Must be read before the next write: after a defeat on wave 12 this keeps 12 while the
    // profile already says 1.
    m_iReviveWave = player->getEndlessCount();
    player->setEndlessCount(1, kFlush);
    player->setEndlessCheeseHpRatio(kFullHealthPercent, kFlush);
}

// Undoes the outcome flag and the pause set by defeated(), so the fight clock goes on from where
// it stood. The revive count stops at 0 and does not decide whether the revive runs.
void CGameCore::revive() {
    m_bBattleOver = false;
    if (m_iReviveCount > 0) {
        --m_iReviveCount;
    }
    _postGameMsg(E_GAME_MSG_RESUME);
    showScreenTip(kRevivedTip);
    m_pCheeseLayer->initCheese();
    m_pCheeseLayer->cheeseStart();
    m_pFlyLayer->revive();
    // The cheeses were set up again above, so the progress display needs their new live number.
    if (m_stStage.task.kind == kTaskKeepCakes) {
        m_pFightUI->m_pStageProgressInfo->setFinishedProgress(m_pCheeseLayer->m_iLiveCheeseNums);
    }
}

void CGameCore::_showAchievements() {
    if (m_pGetAchievementLayer != nullptr) {
        m_pGetAchievementLayer->showAchievement();
    }
}

engine::Node* CGameCore::getChildLayer(unsigned tag) const {
    return getChildByTag(static_cast<int>(tag));
}

// Sends a battle-wide message with the value 0; without a game manager it is dropped.
void CGameCore::_postGameMsg(std::uint16_t msgId) {
    if (CGameManager* manager = CGameManager::existingInstance()) {
        manager->callMsgFunction(msgId, 0);
    }
}
