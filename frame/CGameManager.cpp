/*
 * Switches the game from screen to screen and carries what the screens share. runScene records the
 * new state, asks that state's maker for a layer, has _runThisScene put it into a scene with the
 * overlay and the border mask, and has _showScene hand that scene to the director; the music
 * follows last. Messages between nodes pass straight through to the bus. Statistics events are
 * first translated from an id and a number into a name and a label, and pairs without a
 * translation are dropped. Deleting the manager also takes down the database, the profile and the
 * registered singletons.
 */
#include "frame/CGameManager.h"

#include "base/GameClock.h"
#include "base/GameRandom.h"
#include "data/CStaticDB.h"
#include "engine/Director.h"
#include "engine/EngineReset.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "frame/CStateCenter.h"
#include "frame/GameEventBridge.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "widgets/CKXResolution.h"
#include "widgets/CKXScreenMask.h"

#include <cstdio>
#include <optional>

namespace {

// Every transition effect lasts this long.
constexpr float kTransitionSeconds = 0.5f;
// The overlay is the running scene's child with this tag.
constexpr int kStateCenterTag = 100;

// Guards the per-state arrays, which are indexed by state - 1: states 1 to 10 use entries 0 to 9.
bool isSceneState(std::int32_t state) {
    return state >= 1 && state <= CGameManager::kSceneCount;
}

// The music track a screen starts; the logo and the loading scene start none.
E_BGMUSIC musicTrackOf(std::int32_t state) {
    // Both range tests depend on the numeric order of the screen states, so a state added inside a
    // range gets that range's track.
    if (state >= E_SCENE_LOGIN && state <= E_SCENE_ITEM_SELECT) {
        return E_BGMUSIC_LOGIN;
    }
    if (state >= E_SCENE_GAME && state <= E_SCENE_CORPSE_GAME) {
        return E_BGMUSIC_GAME;
    }
    // For this value runScene makes no music call at all, so it neither starts nor stops a track.
    return E_BGMUSIC_NONE;
}

struct TransitionEffect {
    engine::TransitionKind kind;
    engine::TransitionOrientation orientation;
};

// The engine's effect of a transition value; none for 0 and 42 and above. The two
// values that name no effect (9 and 19) cross-fade, as the game does everywhere.
std::optional<TransitionEffect> effectOf(std::int32_t transition) {
    using K = engine::TransitionKind;
    using O = engine::TransitionOrientation;
    // The transition value is the row index, so rows must keep their places: 20 picks FlipX with
    // Orientation0. A row inserted in the middle would change the effect of every later value.
    static const TransitionEffect kEffects[] = {
        {K::CrossFade, O::Default},  // 0: unused, no transition
        {K::JumpZoom, O::Default},
        {K::RadialCounterClockwise, O::Default},
        {K::RadialClockwise, O::Default},
        {K::ProgressHorizontal, O::Default},
        {K::ProgressVertical, O::Default},
        {K::ProgressInOut, O::Default},
        {K::ProgressOutIn, O::Default},
        {K::CrossFade, O::Default},
        {K::CrossFade, O::Default},  // 9
        {K::CrossFade, O::Default},
        {K::FadeTopRight, O::Default},
        {K::FadeBottomLeft, O::Default},
        {K::FadeUp, O::Default},
        {K::FadeDown, O::Default},
        {K::TurnOffTiles, O::Default},
        {K::SplitRows, O::Default},
        {K::SplitColumns, O::Default},
        {K::FadeColour, O::Default},
        {K::CrossFade, O::Default},  // 19
        {K::FlipX, O::Orientation0},
        {K::FlipX, O::Orientation1},
        {K::FlipY, O::Orientation0},
        {K::FlipY, O::Orientation1},
        {K::FlipAngular, O::Orientation0},
        {K::FlipAngular, O::Orientation1},
        {K::ZoomFlipX, O::Orientation0},
        {K::ZoomFlipX, O::Default},
        {K::ZoomFlipY, O::Orientation0},
        {K::ZoomFlipY, O::Orientation1},
        {K::ZoomFlipAngular, O::Orientation0},
        {K::ZoomFlipAngular, O::Orientation1},
        {K::ShrinkGrow, O::Default},
        {K::RotoZoom, O::Default},
        {K::MoveInLeft, O::Default},
        {K::MoveInRight, O::Default},
        {K::MoveInTop, O::Default},
        {K::MoveInBottom, O::Default},
        {K::SlideInLeft, O::Default},
        {K::SlideInRight, O::Default},
        {K::SlideInTop, O::Default},
        {K::SlideInBottom, O::Default},
    };
    constexpr std::int32_t kCount = static_cast<std::int32_t>(sizeof(kEffects) / sizeof(kEffects[0]));
    // Negative values are turned away here too, before the value is used as an index.
    if (transition <= E_TRANSITION_NONE || transition >= kCount) {
        return std::nullopt;
    }
    return kEffects[transition];
}

std::string formatNumber(const char* format, std::uint32_t number) {
    char text[64];
    // The cast makes the argument match the %d in the formats. A text longer than 63 bytes would
    // be cut, not overrun the buffer.
    std::snprintf(text, sizeof text, format, static_cast<int>(number));
    return text;
}

// Stage and achievement events are bucketed in tens: 0..10 -> 10, 11..20 -> 20, ... 100.
std::optional<std::string> tensBucketName(const char* prefix, std::uint32_t number) {
    if (number > 100) {
        return std::nullopt;
    }
    // Adding 9 before the integer division rounds up: 11 gives 20 / 10 * 10 = 20, and 20 gives 29
    // / 10 * 10 = 20. The separate case is needed for 0, which the formula would leave at 0.
    const std::uint32_t bucket = number <= 10 ? 10 : (number + 9) / 10 * 10;
    return std::string(prefix) + std::to_string(bucket);
}

bool isPackPrice(std::uint32_t number) {
    return number == 2 || number == 5 || number == 10;
}

struct StatisticsEvent {
    std::string name;
    std::string label;
};

// The host event of a pack purchase row: sent for the row's one price only.
std::optional<StatisticsEvent> packEvent(const char* name, const char* labelFormat, std::uint32_t price,
                                         std::uint32_t number) {
    // The id already implies a price, and the number must agree with it: the 5 row called with 10
    // yields no event.
    if (number != price) {
        return std::nullopt;
    }
    return StatisticsEvent{name, formatNumber(labelFormat, number)};
}

// The host event of a row that takes any pack price.
std::optional<StatisticsEvent> anyPackEvent(const char* name, const char* labelFormat, std::uint32_t number) {
    if (!isPackPrice(number)) {
        return std::nullopt;
    }
    return StatisticsEvent{name, formatNumber(labelFormat, number)};
}

// An empty result means that nothing is sent. That covers unknown ids, stage and achievement
// numbers above 100, and pack prices a row does not take.
std::optional<StatisticsEvent> statisticsEventOf(std::uint32_t eventId, std::uint32_t number) {
    switch (eventId) {
    case E_EVENT_STAGE_PASSED: {
        // The label keeps the exact number while the name carries only its bucket: stage 37 is
        // sent as Classsic_40 with 37 in the label.
        const std::string label = formatNumber("第%d关通过", number);
        const auto name = tensBucketName("Classsic_", number);
        return name ? std::optional<StatisticsEvent>(StatisticsEvent{*name, label}) : std::nullopt;
    }
    case E_EVENT_ACHIEVEMENT_TAKEN: {
        const std::string label = formatNumber("第%d个成就", number);
        const auto name = tensBucketName("Achieves_", number);
        return name ? std::optional<StatisticsEvent>(StatisticsEvent{*name, label}) : std::nullopt;
    }
    case E_EVENT_PAY_NUM: return anyPackEvent("Pay_Num", "支付%d块", number);
    // The gold, cake and diamond rows share the name Pay_Currency, so only the label tells the
    // currencies apart.
    case E_EVENT_PAY_CURRENCY_GOLD: return anyPackEvent("Pay_Currency", "Gold金币%d块", number);
    case E_EVENT_PAY_GOLD_2: return packEvent("Pay_Gold_2", "Gold金币%d块", 2, number);
    case E_EVENT_PAY_GOLD_5: return packEvent("Pay_Gold_5", "Gold金币%d块", 5, number);
    case E_EVENT_PAY_GOLD_10: return packEvent("Pay_Gold_10", "Gold金币%d块", 10, number);
    case E_EVENT_PAY_CURRENCY_CAKE: return anyPackEvent("Pay_Currency", "Cake奶酪%d块", number);
    case E_EVENT_PAY_CHEESE_2: return packEvent("Pay_Cheese_2", "Cake奶酪%d块", 2, number);
    case E_EVENT_PAY_CHEESE_5: return packEvent("Pay_Cheese_5", "Cake奶酪%d块", 5, number);
    case E_EVENT_PAY_CHEESE_10: return packEvent("Pay_Cheese_10", "Cake奶酪%d块", 10, number);
    case E_EVENT_PAY_CURRENCY_DIAMOND: return anyPackEvent("Pay_Currency", "Diamond钻石%d块", number);
    case E_EVENT_PAY_DIAMOND_2: return packEvent("Pay_Diamond_2", "Diamond钻石%d块", 2, number);
    case E_EVENT_PAY_DIAMOND_5: return packEvent("Pay_Diamond_5", "Diamond钻石%d块", 5, number);
    case E_EVENT_PAY_DIAMOND_10: return packEvent("Pay_Diamond_10", "Diamond钻石%d块", 10, number);
    // This row ignores the number, so any value sends the same event.
    case E_EVENT_ITEM_WITH_DIAMONDS: return StatisticsEvent{"Item", "钻石使用道具次数"};
    default: return std::nullopt;
    }
}

}  // namespace

CGameManager* CGameManager::m_pThis = nullptr;

CGameManager* CGameManager::Instance() {
    // A call after destroyInstance makes a new manager, and both reset registrations run again
    // with it.
    if (m_pThis == nullptr) {
        m_pThis = new CGameManager();
        engine::registerGameReset(&CGameManager::destroyInstance);
        engine::registerGameReset(&forgetHostEventState);
    }
    return m_pThis;
}

void CGameManager::destroyInstance() {
    // The pointer is cleared only after the destructor has finished, so a teardown that calls
    // Instance() meanwhile gets this manager and does not create a second one.
    delete m_pThis;
    m_pThis = nullptr;
}

// The makers are copied, so the wiring has to be complete before the first Instance() call; a
// maker installed in the hooks later does not reach this manager.
CGameManager::CGameManager() : m_vSceneCreators(CGameHooks::sceneCreators()) {}

CGameManager::~CGameManager() {
    // Deleted through the raw pointer, so a database that was never made is not created just to be
    // destroyed. The teardowns run below, when the database and profile are gone, but while the
    // layer table and the bus still hold their contents.
    delete CStaticDB::m_pThis;
    CStaticDB::m_pThis = nullptr;
    CPlayer::destroyInstance();
    CGameHooks::runSingletonTeardowns();
    m_vSceneLayers.fill(nullptr);
    m_tMsgBus.clear();
    UnloadMusic();
}

bool CGameManager::init() {
    engine::log("CGameManager::init");
    // The seed has a resolution of one second, so two starts at the same clock second get the same
    // seed.
    gameRandom().srand48(static_cast<long>(gameClock().nowSeconds()));
    if (!_loadInitUIPlist()) {
        return false;
    }
    LoadMusic();
    // These are the two tracks musicTrackOf can return, preloaded before any screen asks for them.
    PreloadBackgroundMusic(E_BGMUSIC_LOGIN);
    PreloadBackgroundMusic(E_BGMUSIC_GAME);
    // The cross-fade only shows if a scene is already running; otherwise _showScene starts the
    // logo directly.
    runScene(E_SCENE_LOGO, E_TRANSITION_CROSS_FADE);
    return true;
}

bool CGameManager::_loadInitUIPlist() {
    engine::log("CGameManager::_loadInitUIPlist");
    return true;
}

void CGameManager::runScene(std::int32_t state, std::int32_t transition) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    // Running the current screen again restarts it: the old screen's nodes leave,
    // and drop their subscriptions, before the new layer is built.
    if (state == m_iCurrState && running != nullptr) {
        // The overlay and the mask leave along with the screen's layer, so getStateCenter finds no
        // overlay while the new layer is being built.
        running->removeAllChildren();
    }
    // Set before the maker runs, so code called during construction already sees the new state. It
    // also keeps this value when one of the checks below returns early.
    m_iCurrState = state;
    if (!isSceneState(state)) {
        engine::log("[Error][CGameManager::runScene] no screen state %d", state);
        return;
    }
    // A screen built for this state must not see the previous one's layer, which
    // may already be gone.
    m_vSceneLayers[state - 1] = nullptr;
    const SceneLayerCreator creator = m_vSceneCreators[state - 1];
    if (creator == nullptr) {
        engine::log("[Error][CGameManager::runScene] screen of state %d is not built into the game", state);
        return;
    }
    engine::Layer* layer = creator();
    if (layer == nullptr) {
        engine::log("[Error][CGameManager::runScene] screen of state %d could not be created", state);
        return;
    }
    // Filled only once the maker has returned. Until then getSceneLayer gives null for this state,
    // and callers reached during construction must expect that.
    m_vSceneLayers[state - 1] = layer;
    // The logo gets neither the centring nor the overlay and mask; each other state gets all of
    // them.
    const bool decorated = state != E_SCENE_LOGO;
    _runThisScene(layer, transition, decorated, decorated);
    const E_BGMUSIC track = musicTrackOf(state);
    if (track != E_BGMUSIC_NONE) {
        PlayBGMusic(track, true);
    }
}

bool CGameManager::_runThisScene(engine::Layer* layer, std::int32_t transition, bool center, bool overlay) {
    if (layer == nullptr) {
        return false;
    }
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) {
        return false;
    }
    const CKXResolution* resolution = CKXResolution::Instance();
    if (center) {
        resolution->centerMainLayer(layer);
    }
    // The order values stack the scene: the screen at -1 lies below the overlay and the mask, both
    // at 1. An overlay or mask that cannot be created is only logged, and the screen still runs
    // without it.
    scene->addChild(layer, -1);
    if (overlay) {
        if (CStateCenter* stateCenter = CStateCenter::create()) {
            if (center) {
                resolution->centerMainLayer(stateCenter);
            }
            scene->addChild(stateCenter, 1, kStateCenterTag);
        } else {
            engine::log("[Error][CGameManager::_runThisScene] overlay could not be created");
        }
        // The mask covers the whole window, so it is not centred.
        if (CKXScreenMask* mask = CKXScreenMask::create()) {
            scene->addChild(mask, 1);
        } else {
            engine::log("[Error][CGameManager::_runThisScene] border mask could not be created");
        }
    }
    _showScene(scene, transition);
    return true;
}

void CGameManager::_showScene(engine::Scene* scene, std::int32_t transition) {
    engine::Director* director = engine::Director::getInstance();
    // The very first scene starts the director without a transition.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
        return;
    }
    const auto effect = effectOf(transition);
    if (!effect) {
        director->replaceScene(scene);
        return;
    }
    engine::TransitionScene* wrapped =
        engine::TransitionScene::create(effect->kind, kTransitionSeconds, scene, effect->orientation);
    // If the transition cannot be created, the bare scene is shown, so the screen change still
    // takes place. The cast gives both branches the same pointer type.
    director->replaceScene(wrapped != nullptr ? static_cast<engine::Scene*>(wrapped) : scene);
}

CStateCenter* CGameManager::getStateCenter() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr) {
        return nullptr;
    }
    // During a transition the running scene is the wrapper, not the scene that holds the overlay,
    // so the tag lookup finds nothing. The cast also yields null for a child of another class.
    return dynamic_cast<CStateCenter*>(running->getChildByTag(kStateCenterTag));
}

void CGameManager::registerMsgFunction(std::uint16_t msgId, engine::Node* target, SEL_KXMsgHandler func) {
    m_tMsgBus.registerMsgFunction(msgId, target, func);
}

void CGameManager::removeMsgFunction(std::uint16_t msgId, engine::Node* target) {
    m_tMsgBus.removeMsgFunction(msgId, target);
}

void CGameManager::callMsgFunction(std::uint16_t msgId, std::uint32_t value) {
    m_tMsgBus.callMsgFunction(msgId, value);
}

// The text argument is unused; the label is built from the id and number alone.
void CGameManager::setEventMsg(std::uint32_t eventId, const std::string&, std::uint32_t number) {
    const auto event = statisticsEventOf(eventId, number);
    if (!event) {
        return;
    }
    // Both pointers refer to strings owned by the local event, so they are valid only until this
    // method returns.
    gameEventMsg(event->name.c_str(), event->label.c_str());
}

void CGameManager::setOpenEndless(bool open) {
    // Switching the flag off leaves m_uStageNum alone: after endless play it stays 0 until a
    // campaign stage is written to it.
    m_bOpenEndless = open;
    if (open) {
        m_uStageNum = 0;
    }
}

void CGameManager::updateRefreshTime() {
    if (m_iRefreshTime > 0) {
        --m_iRefreshTime;
    }
}

// The new maker is used from the next runScene of that state; the layer already made stays.
// Passing null makes runScene report the screen as not built in.
void CGameManager::setSceneCreator(std::int32_t state, SceneLayerCreator creator) {
    if (isSceneState(state)) {
        m_vSceneCreators[state - 1] = creator;
    }
}

SceneLayerCreator CGameManager::getSceneCreator(std::int32_t state) const {
    return isSceneState(state) ? m_vSceneCreators[state - 1] : nullptr;
}
