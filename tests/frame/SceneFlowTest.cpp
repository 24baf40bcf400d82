/*
 * Checks how CGameManager::runScene turns a state number into a running scene: what nodes the
 * scene holds, when a transition wraps it, what stays when a screen cannot be made, and which
 * music plays. The fixture registers makers that all lead to makeScreen, which builds a
 * ProbeScreen and notes in g_log what it saw at that moment. Tests call runScene, usually through
 * show, then compare g_log and the manager's pointers with the director's running scene. Time
 * passes only when a test steps or advances it, so a check made right after runScene sees what
 * that call did by itself.
 */
#include "FrameTestSupport.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/TransitionScene.h"
#include "engine/testing/Harness.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/KXAudio.h"
#include "widgets/CKXResolution.h"
#include "widgets/CKXScreenMask.h"
#include "widgets/CKXTip.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using frame_test::ProbeScreen;

// What the screen makers saw, for checks from inside a screen's creation.
struct MakerLog {
    // Weak references, so the log keeps no screen alive and a test can see one destroyed: its
    // entry then reads null.
    std::vector<engine::Weak<ProbeScreen>> made;
    // Works once: makeScreen clears it when it returns null, so the creation after that succeeds
    // again.
    bool failNext = false;
    // Read while a screen is being made.
    bool layerPointerWasNull = true;
    // Exit count at the latest creation, or -1 while no maker has run.
    int exitsAtCreate = -1;
};
// Global because the makers are free functions and cannot reach the fixture. SetUp replaces it, so
// nothing carries over from the test before.
MakerLog g_log;

// Common body of the makers. It records the manager's pointer and the exit count before it builds
// anything, so the notes describe the moment just before the new screen exists, also when the
// creation is told to fail.
engine::Layer* makeScreen(std::int32_t state) {
    CGameManager* manager = CGameManager::Instance();
    // Once false it stays false, so one creation that still found an old pointer is not hidden by
    // later good ones.
    g_log.layerPointerWasNull = g_log.layerPointerWasNull && manager->getSceneLayer(state) == nullptr;
    g_log.exitsAtCreate = ProbeScreen::exitCount();
    if (g_log.failNext) {
        g_log.failNext = false;
        return nullptr;
    }
    ProbeScreen* screen = ProbeScreen::create();
    g_log.made.emplace_back(screen);
    return screen;
}

// A maker takes no argument, so the state is fixed as a template argument: makeStateScreen<8>
// calls makeScreen(8).
template <std::int32_t State>
engine::Layer* makeStateScreen() {
    return makeScreen(State);
}

class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        // Must come before CKXResolution::init, which works out the offsets from the frame. 16:9
        // is wider than the layout area, so the horizontal offset is not zero and a centred node
        // can be told from one left at the origin.
        harness_.setFrameSize(1280, 720);
        g_log = MakerLog{};
        CKXResolution::Instance()->init();
        LoadMusic();
        // Fetched after the reset, so it is the instance this test goes on to use.
        manager_ = CGameManager::Instance();
        // Makers cover states 1 and 3 to 10. A test that runs state 2 has to register its own.
        manager_->setSceneCreator(1, &makeStateScreen<1>);
        manager_->setSceneCreator(3, &makeStateScreen<3>);
        manager_->setSceneCreator(4, &makeStateScreen<4>);
        manager_->setSceneCreator(5, &makeStateScreen<5>);
        manager_->setSceneCreator(6, &makeStateScreen<6>);
        manager_->setSceneCreator(7, &makeStateScreen<7>);
        manager_->setSceneCreator(8, &makeStateScreen<8>);
        manager_->setSceneCreator(9, &makeStateScreen<9>);
        manager_->setSceneCreator(10, &makeStateScreen<10>);
    }
    void TearDown() override { engine::testing::resetAll(); }

    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }

    // Runs a screen and lets its transition finish.
    void show(std::int32_t state, std::int32_t transition = E_TRANSITION_CROSS_FADE) {
        manager_->runScene(state, transition);
        // Longer than the 0.5 second transition, so the new scene itself is running afterwards,
        // not the transition around it.
        engine::testing::advance(0.6);
    }

    engine::testing::Harness harness_;
    CGameManager* manager_ = nullptr;
};

// Fixes the makeup of an ordinary screen's scene: the indexes give the order of the children, and
// the overlay and mask share z-order 1, so only the index shows that the mask comes after the
// overlay.
TEST_F(SceneFlowTest, ScreenSceneHoldsCentredLayerThenOverlayThenMask) {
    show(E_SCENE_LOGIN);
    engine::Scene* scene = running();
    ASSERT_NE(scene, nullptr);
    const auto& children = scene->getChildren();
    // Stops the test on a wrong count, because the lines below index the list.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], g_log.made.back().get());
    EXPECT_EQ(children[0]->getZOrder(), -1);
    auto* overlay = dynamic_cast<CStateCenter*>(children[1]);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getZOrder(), 1);
    EXPECT_EQ(overlay->getTag(), 100);
    ASSERT_NE(dynamic_cast<CKXScreenMask*>(children[2]), nullptr);
    EXPECT_EQ(children[2]->getZOrder(), 1);
    // The screen and the overlay sit on the centred area; the mask covers the window.
    const float offsetX = CKXResolution::Instance()->getOffsetX();
    EXPECT_NEAR(children[0]->getPositionX(), offsetX, 1e-3);
    EXPECT_NEAR(children[1]->getPositionX(), offsetX, 1e-3);
    EXPECT_EQ(children[2]->getPosition(), engine::Point(0, 0));
    // The manager has to hand out the very nodes in the scene, not others of the same type.
    EXPECT_EQ(manager_->getStateCenter(), overlay);
    EXPECT_EQ(manager_->getSceneLayer(E_SCENE_LOGIN), children[0]);
}

// The logo's scene gets neither overlay nor mask, and its layer stays at the origin although this
// frame has a horizontal offset.
TEST_F(SceneFlowTest, LogoSceneIsBareAndHasNoOverlay) {
    show(E_SCENE_LOGO);
    engine::Scene* scene = running();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_EQ(scene->getChildren()[0]->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(manager_->getStateCenter(), nullptr);
}

// With no scene running there is nothing to fade from, so the requested cross-fade is dropped. The
// second call gets a TransitionScene that runs for half a second, and the overlay is available
// once it has ended.
TEST_F(SceneFlowTest, FirstSceneStartsAtOnceAndLaterOnesGoThroughTheirTransition) {
    manager_->runScene(E_SCENE_LOGIN, E_TRANSITION_CROSS_FADE);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(running()), nullptr);

    manager_->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
    // The scene change takes effect on the next frame, so one step is needed before looking.
    engine::testing::step();
    auto* transition = dynamic_cast<engine::TransitionScene*>(running());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getKind(), engine::TransitionKind::CrossFade);
    EXPECT_FLOAT_EQ(transition->getDuration(), 0.5f);
    EXPECT_EQ(manager_->getStateCenter(), nullptr) << "no overlay while the transition runs";
    engine::testing::advance(0.5);
    EXPECT_EQ(dynamic_cast<engine::TransitionScene*>(running()), nullptr);
    EXPECT_NE(manager_->getStateCenter(), nullptr);
}

TEST_F(SceneFlowTest, TransitionValuesPickTheirEffect) {
    using K = engine::TransitionKind;
    using O = engine::TransitionOrientation;
    struct Case {
        std::int32_t transition;
        // Empty when the scene is expected to start directly, without a TransitionScene.
        std::optional<K> kind;
        O orientation;
    };
    // A sample of the range with both ends: 1 and 41 give an effect, while 0, 42 and -1 give none.
    // The values 9, 10 and 19 share the cross-fade.
    const Case cases[] = {
        {0, std::nullopt, O::Default},       {1, K::JumpZoom, O::Default},
        {3, K::RadialClockwise, O::Default}, {7, K::ProgressOutIn, O::Default},
        {9, K::CrossFade, O::Default},       {10, K::CrossFade, O::Default},
        {15, K::TurnOffTiles, O::Default},   {19, K::CrossFade, O::Default},
        {21, K::FlipX, O::Orientation1},     {24, K::FlipAngular, O::Orientation0},
        {27, K::ZoomFlipX, O::Default},      {31, K::ZoomFlipAngular, O::Orientation1},
        {33, K::RotoZoom, O::Default},       {34, K::MoveInLeft, O::Default},
        {41, K::SlideInBottom, O::Default},  {42, std::nullopt, O::Default},
        {-1, std::nullopt, O::Default},
    };
    // A scene must be running first, or the first case would start without its transition.
    show(E_SCENE_LOGIN);
    std::int32_t state = E_SCENE_TEAM;
    for (const Case& c : cases) {
        // Switches between two states so that no case restarts the running screen, which takes
        // another path. The first case runs E_SCENE_STAGE_SELECT, the second E_SCENE_TEAM.
        state = state == E_SCENE_TEAM ? E_SCENE_STAGE_SELECT : E_SCENE_TEAM;
        manager_->runScene(state, c.transition);
        engine::testing::step();
        auto* transition = dynamic_cast<engine::TransitionScene*>(running());
        if (!c.kind) {
            EXPECT_EQ(transition, nullptr) << "transition " << c.transition;
            // Without an effect the new scene is already running, so its first child is the probe
            // made last.
            EXPECT_EQ(running()->getChildren().front(), g_log.made.back().get()) << "transition " << c.transition;
        } else {
            ASSERT_NE(transition, nullptr) << "transition " << c.transition;
            EXPECT_EQ(transition->getKind(), *c.kind) << "transition " << c.transition;
            EXPECT_EQ(transition->getOrientation(), c.orientation) << "transition " << c.transition;
        }
        // Ends this effect, so the next case does not find the old transition still running.
        engine::testing::advance(0.6);
    }
}

// Running the state that is already shown tears the old screen down inside runScene. No frame is
// stepped before the first three checks, so a removal put off to the next frame would fail them.
TEST_F(SceneFlowTest, RestartingAScreenRemovesTheOldOneBeforeTheNewOneIsMade) {
    show(E_SCENE_GAME);
    const engine::Weak<ProbeScreen> old = g_log.made.back();
    const int exitsBefore = ProbeScreen::exitCount();
    manager_->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
    EXPECT_EQ(g_log.exitsAtCreate, exitsBefore + 1) << "the old battle left before the new one was built";
    EXPECT_TRUE(g_log.layerPointerWasNull) << "the state's pointer is cleared before its screen is made";
    EXPECT_EQ(old.get(), nullptr) << "the old battle's nodes are gone";
    engine::testing::advance(0.6);
    EXPECT_EQ(manager_->getSceneLayer(E_SCENE_GAME), g_log.made.back().get());
}

// Tries three ways to get no screen: a maker that returns null, a maker set to null, and a state
// no maker was registered for. Each logs an error and still changes m_iCurrState, so that value
// does not prove which screen is showing.
TEST_F(SceneFlowTest, FailedOrMissingScreenKeepsTheRunningSceneButTakesTheState) {
    show(E_SCENE_STAGE_SELECT);
    engine::Scene* before = running();
    g_log.failNext = true;
    manager_->runScene(E_SCENE_SKILL_SELECT, E_TRANSITION_CROSS_FADE);
    engine::testing::advance(0.6);
    EXPECT_EQ(running(), before);
    EXPECT_EQ(manager_->m_iCurrState, E_SCENE_SKILL_SELECT);
    EXPECT_EQ(manager_->getSceneLayer(E_SCENE_SKILL_SELECT), nullptr);
    EXPECT_TRUE(frame_test::hasLogLineStartingWith("[Error][CGameManager::runScene]"));

    // Drops the first error, so the next log check can only be met by a new one.
    engine::clearCapturedLines();
    manager_->setSceneCreator(E_SCENE_ITEM_SELECT, nullptr);
    manager_->runScene(E_SCENE_ITEM_SELECT, E_TRANSITION_CROSS_FADE);
    engine::testing::advance(0.6);
    EXPECT_EQ(running(), before);
    EXPECT_EQ(manager_->m_iCurrState, E_SCENE_ITEM_SELECT);
    EXPECT_TRUE(frame_test::hasLogLineStartingWith("[Error][CGameManager::runScene]"));

    engine::clearCapturedLines();
    manager_->runScene(11, E_TRANSITION_CROSS_FADE);
    EXPECT_EQ(manager_->m_iCurrState, 11);
    EXPECT_TRUE(frame_test::hasLogLineStartingWith("[Error][CGameManager::runScene]"));
}

TEST_F(SceneFlowTest, MenusPlayTheMenuTrackAndGamesTheBattleTrack) {
    struct Case {
        std::int32_t state;
        const char* music;
    };
    // The order matters for the play count below: the menu states come together, then the battle
    // states, so the track changes once. Mixing them would raise the count above 2.
    const Case cases[] = {
        {3, "Music/BGMusic_Login.mp3"}, {4, "Music/BGMusic_Login.mp3"}, {5, "Music/BGMusic_Login.mp3"},
        {6, "Music/BGMusic_Login.mp3"}, {7, "Music/BGMusic_Login.mp3"}, {8, "Music/BGMusic_Game.mp3"},
        {9, "Music/BGMusic_Game.mp3"},  {10, "Music/BGMusic_Game.mp3"},
    };
    for (const Case& c : cases) {
        show(c.state);
        EXPECT_EQ(engine::Audio::getInstance()->musicFile(), c.music) << "state " << c.state;
        EXPECT_TRUE(engine::Audio::getInstance()->musicLoops());
    }
    // One track runs on from menu to menu without a restart.
    const std::size_t plays = engine::Audio::getInstance()->callCount("playBackgroundMusic");
    EXPECT_EQ(plays, 2u);
}

// Two tips in a row have to stay visible together, the newer at height 0 and the older moved up to
// 40, each in its own colour.
TEST_F(SceneFlowTest, OverlayShowsScreenTipsInTheirColoursOnLinesOfTheirOwn) {
    show(E_SCENE_STAGE_SELECT);
    CStateCenter* overlay = manager_->getStateCenter();
    ASSERT_NE(overlay, nullptr);
    CKXTip* tip = overlay->getScreenTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getParent(), overlay);
    EXPECT_EQ(tip->getZOrder(), 16383);
    overlay->setScreenTip("first", engine::Color3B(255, 0, 0));
    overlay->setScreenTip("second", engine::Color3B(0, 255, 0));
    struct Line {
        std::string text;
        float y;
        engine::Color3B colour;
    };
    std::vector<Line> showing;
    for (engine::Node* child : tip->getChildren()) {
        const auto* line = dynamic_cast<engine::LabelTTF*>(child);
        // Hidden labels are passed over, so only the lines on show are counted.
        if (line != nullptr && line->isVisible()) {
            showing.push_back({line->getString(), line->getPositionY(), line->getColor()});
        }
    }
    ASSERT_EQ(showing.size(), 2u);
    // Lines are told apart by their text, so the order of the children does not matter.
    for (const Line& line : showing) {
        const bool first = line.text == "first";
        EXPECT_FLOAT_EQ(line.y, first ? 40.0f : 0.0f) << line.text;
        EXPECT_EQ(line.colour, first ? engine::Color3B(255, 0, 0) : engine::Color3B(0, 255, 0)) << line.text;
    }
}

// The countdown belongs to the overlay: it stands still on the logo, which has none, and runs on a
// screen that does.
TEST_F(SceneFlowTest, OverlayCountsTheRefreshCooldownDownOnceASecond) {
    show(E_SCENE_LOGO);
    manager_->m_iRefreshTime = 3;
    engine::testing::advance(2.0);
    EXPECT_EQ(manager_->m_iRefreshTime, 3) << "the logo has no overlay";
    show(E_SCENE_STAGE_SELECT);
    // Read only now because show has already let 0.6 seconds pass. The next check is relative to
    // this value.
    const int afterSwitch = manager_->m_iRefreshTime;
    engine::testing::advance(1.0);
    EXPECT_EQ(manager_->m_iRefreshTime, afterSwitch - 1);
    // More seconds than the count has left, so this checks that it stops at 0 and does not go
    // negative.
    engine::testing::advance(5.0);
    EXPECT_EQ(manager_->m_iRefreshTime, 0);
}

// Switching endless on sets the stage to 0. Switching it off leaves the stage at 0 and does not
// bring back the earlier 7, so a caller has to choose a stage again.
TEST(GameManagerValues, EndlessFlagSelectsTheEndlessStageOnlyWhenSwitchedOn) {
    engine::testing::resetAll();
    CGameManager* manager = CGameManager::Instance();
    EXPECT_EQ(manager->m_uStageNum, 1u);
    manager->m_uStageNum = 7;
    manager->setOpenEndless(true);
    EXPECT_TRUE(manager->m_bOpenEndless);
    EXPECT_EQ(manager->m_uStageNum, 0u);
    manager->setOpenEndless(false);
    EXPECT_FALSE(manager->m_bOpenEndless);
    EXPECT_EQ(manager->m_uStageNum, 0u);
    // There is no fixture here, so the test itself has to clear the values it left in the shared
    // manager.
    engine::testing::resetAll();
}

}  // namespace
