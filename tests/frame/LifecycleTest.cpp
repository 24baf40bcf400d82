/*
 * Checks what the app delegate does when the game goes to the background and comes back: storing
 * values, stopping the loop, pausing music and restoring a battle's pause or stops. SetUp()
 * launches the real delegate over a store in memory, and enterBattle() puts a FakeBattle in place
 * of the battle scene through the manager's scene creator. The tests call the delegate's two
 * callbacks directly, background first, and read the results from the director, the audio, the
 * store and the fake's counters.
 */
#include "FrameTestSupport.h"

#include "engine/Audio.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "engine/testing/Harness.h"
#include "engine/testing/MemoryStore.h"
#include "frame/AppDelegate.h"
#include "frame/CBattleResumeTarget.h"
#include "frame/CGameManager.h"
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A battle screen with a pause popup and the two stop flags, posting the
// time-stop message as the battle does.
class FakeBattle : public engine::Layer, public CBattleResumeTarget {
public:
    static FakeBattle* create() { return engine::create(new FakeBattle()); }

    bool init() override {
        if (!engine::Layer::init()) {
            return false;
        }
        m_pPause = engine::Node::create();
        m_pPause->setVisible(false);
        addChild(m_pPause);
        return true;
    }

    void onEnter() override {
        engine::Layer::onEnter();
        CGameManager* manager = CGameManager::Instance();
        manager->registerMsgFunction(E_GAME_MSG_PAUSE, this, &FakeBattle::onPause);
        manager->registerMsgFunction(E_GAME_MSG_TIME_STOP_ON, this, &FakeBattle::onTimeStop);
    }

    bool isTimeStop() const override { return timeStop; }
    bool isActionStop() const override { return actionStop; }
    // Turning a stop on posts a message; turning it off posts none. Both setters post the same
    // one, so onTimeStop() counts the two stops together.
    void setTimeStop(bool stop) override {
        timeStop = stop;
        if (stop) {
            CGameManager::Instance()->callMsgFunction(E_GAME_MSG_TIME_STOP_ON, 0);
        }
    }
    void setActionStop(bool stop) override {
        actionStop = stop;
        if (stop) {
            CGameManager::Instance()->callMsgFunction(E_GAME_MSG_TIME_STOP_ON, 0);
        }
    }
    engine::Node* getPauseUI() const override { return m_pPause; }

    void onPause(unsigned) { ++pauses; }
    void onTimeStop(unsigned) { ++timeStops; }

    int pauses = 0;
    int timeStops = 0;
    bool timeStop = false;
    bool actionStop = false;
    engine::Node* m_pPause = nullptr;
};

// The scene creator is a plain function with no way to reach the fixture, so it leaves its layer
// here. SetUp() clears the pointer so that a battle from an earlier test is not taken for a new
// one.
FakeBattle* g_battle = nullptr;

engine::Layer* makeBattle() {
    g_battle = FakeBattle::create();
    return g_battle;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        store_ = engine::testing::useMemoryStore();
        g_battle = nullptr;
        ASSERT_TRUE(harness_.launch(new AppDelegate()));
        // The logo's 120 frames and 59 of loading bring the title menu, with its music playing.
        engine::testing::steps(120 + 59);
    }
    void TearDown() override { engine::testing::resetAll(); }

    engine::Application* app() const { return harness_.delegate(); }
    static engine::Audio* audio() { return engine::Audio::getInstance(); }

    void enterBattle() {
        CGameManager* manager = CGameManager::Instance();
        manager->setSceneCreator(E_SCENE_GAME, &makeBattle);
        manager->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
        // 0.6 seconds is 36 frames, enough for the creator to have run and the battle to be
        // running when the checks below ask.
        engine::testing::advance(0.6);
        ASSERT_NE(g_battle, nullptr);
        ASSERT_TRUE(g_battle->isRunning());
    }

    engine::testing::Harness harness_;
    std::shared_ptr<engine::testing::MemoryStore> store_;
};

TEST_F(LifecycleTest, BackgroundPutsEveryWrittenValueOnDiskAndStopsLoopAndMusic) {
    engine::UserDefault::getInstance()->setStringForKey("zzTest", "unflushed");
    // The switch alone does not silence music that is already playing, as the next check shows, so
    // the pause seen later comes from going to the background.
    CPlayer::Instance()->setOpenSound(false, false);
    ASSERT_TRUE(audio()->isBackgroundMusicPlaying());
    app()->applicationDidEnterBackground();
    EXPECT_EQ(store_->persisted["zzTest"], "unflushed");
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Paused) << "paused whatever the switch";
    const double total = engine::Director::getInstance()->getTotalTime();
    engine::testing::steps(30);
    EXPECT_EQ(engine::Director::getInstance()->getTotalTime(), total) << "no frames while away";
}

TEST_F(LifecycleTest, ForegroundRestartsTheLoopAndResumesMusicOnlyWhenSwitchedOn) {
    app()->applicationDidEnterBackground();
    app()->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());

    // With the switch off the loop must still restart; only the music stays paused.
    CPlayer::Instance()->setOpenSound(false, true);
    app()->applicationDidEnterBackground();
    app()->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Paused);
}

TEST_F(LifecycleTest, BattleWithItsPausePopupOpenIsPausedAgain) {
    enterBattle();
    // The visible popup is what marks this battle as paused: the return posts the pause message
    // once and leaves the director paused.
    g_battle->getPauseUI()->setVisible(true);
    app()->applicationDidEnterBackground();
    app()->applicationWillEnterForeground();
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Paused);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(g_battle->pauses, 1);
    EXPECT_EQ(g_battle->timeStops, 0) << "a paused battle's stops are not posted";
}

TEST_F(LifecycleTest, BattleStopsArePostedAgainOncePerStopThatIsOn) {
    enterBattle();
    struct Case {
        bool timeStop;
        bool actionStop;
        int posts;
    };
    const Case cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
    for (const Case& c : cases) {
        // The fields are set directly, as the setters would post the message themselves and add to
        // the count. The counter starts again at 0 because one battle serves all the cases.
        g_battle->timeStop = c.timeStop;
        g_battle->actionStop = c.actionStop;
        g_battle->timeStops = 0;
        app()->applicationDidEnterBackground();
        app()->applicationWillEnterForeground();
        EXPECT_EQ(g_battle->timeStops, c.posts) << "time stop " << c.timeStop << ", action stop " << c.actionStop;
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    }
}

TEST_F(LifecycleTest, StopsOfABattleThatIsNoLongerCurrentAreLeftAlone) {
    enterBattle();
    g_battle->timeStop = true;
    // Only the manager's record of the current scene changes; the battle layer stays in place with
    // its time stop on. So it is this state that decides whether stops are posted.
    CGameManager::Instance()->m_iCurrState = E_SCENE_STAGE_SELECT;
    app()->applicationDidEnterBackground();
    app()->applicationWillEnterForeground();
    EXPECT_EQ(g_battle->timeStops, 0);
}

}  // namespace
