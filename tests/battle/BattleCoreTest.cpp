/*
 * Runs whole battles through BattleFixture and checks CGameCore from loading to fight: the load
 * steps and their retry after a failure, the opening dialogue, the one-second fight clock, and the
 * two stop flags with their messages. m_iState is 1 while loading, 2 during the dialogue and 3 in
 * the fight; a stage without lines goes from 1 straight to 3. Tests get to a state by stepping
 * frames, then read the core's fields or change them by hand to set up a case. Time moves by
 * stepped frames, so the expected frame and tick counts are exact.
 */
#include "BattleFixture.h"

#include "battle/CCheese.h"
#include "battle/CCheeseLayer.h"
#include "battle/CCoreAchieve.h"
#include "battle/CIntroduce.h"
#include "battle/CLoading.h"
#include "battle/skills/CSkillLayer.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CGetSkillUI.h"
#include "battle/ui/CPauseUI.h"
#include "battle/ui/CStageProgressInfo.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "frame/CGuide.h"
#include "widgets/CKXLayer.h"

#include <string>
#include <vector>

namespace battle_test {
namespace {

// Stages of the table used below.
constexpr unsigned kStageWithoutDialogue = 3;  // kill all, no lines before the fight
constexpr unsigned kStageWithDialogue = 1;
constexpr unsigned kHoldOutStage = 13;  // hold out, no lines before the fight
constexpr unsigned kSpiderStage = 10;   // its first clear grants a spider
// Health no stage's flies eat up before a time limit.
constexpr std::uint32_t kUneatableHp = 1000000;

// A node that records the time-stop messages it hears.
class StopProbe : public engine::Node {
public:
    static StopProbe* create() { return engine::create(new StopProbe()); }

    // The unsigned argument is ignored; what counts is which message came and in what order.
    void onStopOn(unsigned) { posted.push_back(E_GAME_MSG_TIME_STOP_ON); }
    void onStopOff(unsigned) { posted.push_back(E_GAME_MSG_TIME_STOP_OFF); }

    std::vector<int> posted;

private:
    StopProbe() = default;
};

int fightTimeLines() {
    int count = 0;
    for (const std::string& line : engine::loggedLines()) {
        // rfind with start 0 can match at the front only, so this is a prefix test.
        count += line.rfind("Fight time is ", 0) == 0 ? 1 : 0;
    }
    return count;
}

// ------------------------------------------------------------------ loading

struct LoadingTiming {
    double dt;
    // Frames from the one that runs step 1 to the one that ends the loading. At
    // 1/60 s the loading time after 180 frames adds up to no more than 3.0 in
    // single precision, so the finish comes a frame later.
    int finishFrame;
};

// Gives the test-name suffix, which gtest allows to hold only letters, digits and underscores:
// 0.25 becomes step250ms and 1/60 becomes step16ms, the fraction being cut off.
void PrintTo(const LoadingTiming& c, std::ostream* out) {
    *out << "step" << static_cast<int>(c.dt * 1000.0) << "ms";
}

class LoadingTimingTest : public BattleFixture, public ::testing::WithParamInterface<LoadingTiming> {};

TEST_P(LoadingTimingTest, StepsTakeFourteenFramesAndTheLoadingEndsOnceMoreThanThreeSecondsHavePassed) {
    const double dt = GetParam().dt;
    runBattle({.stage = kStageWithoutDialogue});
    ASSERT_TRUE(stepToState(1, dt));
    CGameCore* core = battle();
    // The counter names the step that runs next, so step 1 is still to come.
    EXPECT_EQ(core->m_iLoadStep, 1u);
    EXPECT_NE(core->m_pLoading, nullptr);

    // Steps 4 and 5, and 15 and 16, share a frame; 9 and 12 take a frame of their own.
    const std::vector<unsigned> stepAfterFrame = {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17};
    int frame = 0;
    // Summed in float like the core's own load time, because rounding decides which frame passes
    // 3.0.
    float loadTime = 0.0f;
    for (const unsigned next : stepAfterFrame) {
        engine::testing::step(dt);
        ++frame;
        loadTime += static_cast<float>(dt);
        EXPECT_EQ(core->m_iLoadStep, next) << "frame " << frame;
    }
    // At 0.25 s the 14 step frames already make 3.5, so the loop is skipped and frame 15 ends the
    // loading. At 1/60 s the sum first passes 3.0 at frame 181, and frame 182 ends it.
    while (!(loadTime > 3.0f)) {
        engine::testing::step(dt);
        ++frame;
        loadTime += static_cast<float>(dt);
        ASSERT_EQ(core->m_iState, 1u) << "frame " << frame;
        ASSERT_EQ(childrenOf<CLoading>(core).size(), 1u);
    }
    engine::testing::step(dt);
    ++frame;
    EXPECT_EQ(frame, GetParam().finishFrame);
    EXPECT_EQ(core->m_iState, 3u);
    EXPECT_EQ(core->m_pLoading, nullptr);
    EXPECT_TRUE(childrenOf<CLoading>(core).empty()) << "removed with cleanup";
    ASSERT_NE(core->m_pBackground, nullptr);
    EXPECT_EQ(core->m_pBackground->getParent(), core);
    EXPECT_EQ(core->m_pBackground->getZOrder(), 0);
    EXPECT_EQ(core->m_pBackground->getAnchorPoint(), engine::Point(0.0f, 0.0f));
    EXPECT_EQ(core->m_pBackground->getPosition(), engine::Point(0.0f, 0.0f));
    EXPECT_TRUE(core->m_pBackground->isVisible());

    // The load time would keep growing if the loading update still ran in the fight.
    const float finished = core->m_fLoadTime;
    engine::testing::steps(10, dt);
    EXPECT_EQ(core->m_fLoadTime, finished) << "the per-frame update is off";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, LoadingTimingTest,
                         ::testing::Values(LoadingTiming{0.25, 15}, LoadingTiming{1.0 / 60.0, 182}),
                         ::testing::PrintToStringParamName());

using LoadingTest = BattleFixture;

// The overlay's arrow picture is missing for two frames: the joined steps 15
// and 16 make the skill layer once and the overlay only when it can be made.
TEST_F(LoadingTest, AStepThatFailsRunsAgainNextFrameAndLeavesOneObject) {
    runBattle({.stage = kStageWithoutDialogue});
    ASSERT_TRUE(stepToState(1));
    CGameCore* core = battle();
    ASSERT_TRUE(stepUntil([core] { return core->m_iLoadStep == 15; }));
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* arrow = frames->spriteFrameByName("arrow.png");
    ASSERT_NE(arrow, nullptr);
    // The cache may hold the last reference, so the frame is kept alive until it is put back.
    arrow->retain();
    frames->removeSpriteFrameByName("arrow.png");

    // Step 15 succeeds in the first attempt and the counter stays at 16. The second attempt
    // therefore starts at 16 and makes no second skill layer.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        engine::testing::step();
        EXPECT_EQ(core->m_iLoadStep, 16u) << "attempt " << attempt;
        EXPECT_TRUE(childrenOf<CGuide>(core).empty());
        EXPECT_TRUE(childrenOf<CKXLayer>(core).empty()) << "no shield without its overlay";
        EXPECT_EQ(childrenOf<CSkillLayer>(core).size(), 1u);
    }
    frames->addSpriteFrame(arrow, "arrow.png");
    arrow->release();
    engine::testing::step();
    EXPECT_EQ(core->m_iLoadStep, 17u);
    const auto guides = childrenOf<CGuide>(core);
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(core->m_pGuide, guides.front());
    EXPECT_EQ(childrenOf<CKXLayer>(core).size(), 1u);
    EXPECT_EQ(childrenOf<CSkillLayer>(core).size(), 1u);
}

// A first clear that grants a skill and a spider makes two popups in one step;
// while the spider's cannot be made, the skill's is taken away again.
TEST_F(LoadingTest, TheRewardStepLeavesNoPopupBehindWhenItsSecondFails) {
    runBattle({.stage = kSpiderStage});
    ASSERT_TRUE(stepToState(1));
    CGameCore* core = battle();
    ASSERT_TRUE(stepUntil([core] { return core->m_iLoadStep == 4; }));
    // The table's spider id is kept so that the step can succeed later; the skill grant set below
    // makes the step build two popups.
    const unsigned spider = core->m_stStage.task.grantSpider;
    ASSERT_NE(spider, 0u);
    core->m_stStage.task.grantSkill = 3;
    core->m_stStage.task.grantSpider = 99;  // no such spider: its popup cannot be made

    for (int attempt = 1; attempt <= 2; ++attempt) {
        // The first attempt runs steps 4 and 5 in one frame. Step 5 fails, so later frames start
        // from 5 and the pause screen is not made again.
        engine::testing::step();
        EXPECT_EQ(core->m_iLoadStep, 5u) << "attempt " << attempt;
        EXPECT_TRUE(childrenOf<CGetSkillUI>(core).empty());
        EXPECT_EQ(core->m_pGetSkillUI, nullptr);
        EXPECT_EQ(childrenOf<CPauseUI>(core).size(), 1u) << "step 4 ran once";
    }
    core->m_stStage.task.grantSpider = spider;
    engine::testing::step();
    EXPECT_EQ(core->m_iLoadStep, 6u);
    const auto popups = childrenOf<CGetSkillUI>(core);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]->m_iKind, CGetSkillUI::kKindSkill);
    EXPECT_EQ(popups[0]->m_iId, 3u);
    EXPECT_EQ(popups[1]->m_iKind, CGetSkillUI::kKindSpider);
    EXPECT_EQ(popups[1]->m_iId, spider);
    EXPECT_EQ(core->m_pGetSkillUI, popups[1]) << "the last one made";
}

TEST_F(LoadingTest, ACleredStageMakesNoRewardPopup) {
    // One star on record is enough for the stage to count as cleared, though its table entry still
    // grants a spider.
    runBattle({.stage = kSpiderStage, .profile = [](CPlayer& p) { p.setFinishedStars(kSpiderStage, 1, false); }});
    ASSERT_TRUE(stepToState(2));
    EXPECT_TRUE(battleChildren<CGetSkillUI>().empty());
    EXPECT_EQ(battle()->m_pGetSkillUI, nullptr);
}

TEST_F(LoadingTest, AStageTheTableDoesNotHoldMakesNoBattle) {
    runBattle({.stage = 101});
    engine::testing::steps(5);
    EXPECT_EQ(battle(), nullptr);
    EXPECT_EQ(manager()->getSceneLayer(E_SCENE_GAME), nullptr);
}

// ---------------------------------------------------------------- dialogue

using DialogueStartTest = BattleFixture;

TEST_F(DialogueStartTest, AStageWithLinesShowsTheDialogueAndTheClockWaitsForItsEnd) {
    CGameCore* core = loadBattle({.stage = kStageWithDialogue});
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->m_iState, 2u);
    EXPECT_TRUE(core->m_pIntroduce->isVisible());
    EXPECT_FALSE(core->m_pFightUI->isVisible());
    // Two seconds of frames pass while the dialogue is up; neither the clock nor the statistics
    // object has been started.
    stepTicks(2);
    EXPECT_EQ(core->m_iFightTicks, 0);
    EXPECT_EQ(core->m_pCoreAchieve, nullptr);

    ASSERT_TRUE(tapThroughDialogue());
    EXPECT_EQ(core->m_iState, 3u);
    EXPECT_TRUE(core->m_pFightUI->isVisible());
    // Time spent in the dialogue is not caught up: one second gives one tick.
    stepTicks(1);
    EXPECT_EQ(core->m_iFightTicks, 1);
}

TEST_F(DialogueStartTest, AStageWithoutLinesGoesFromTheLoadingStraightIntoTheFight) {
    CGameCore* core = loadBattle({.stage = kStageWithoutDialogue});
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->m_iState, 3u);
    EXPECT_FALSE(core->m_pIntroduce->isVisible());
    EXPECT_TRUE(core->m_pFightUI->isVisible());
}

// ---------------------------------------------------------------- fight clock

using FightClockTest = BattleFixture;

TEST_F(FightClockTest, TicksComeEverySecondAndHeldOrPausedSecondsDoNotCount) {
    CGameCore* core = loadBattle({.stage = kStageWithoutDialogue});
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->m_iState, 3u);
    // Cleared before the first tick, so the count of logged seconds at the end covers this fight
    // from its start.
    engine::clearCapturedLines();
    engine::testing::steps(59);
    EXPECT_EQ(core->m_iFightTicks, 0);
    engine::testing::step();
    EXPECT_EQ(core->m_iFightTicks, 1) << "60 frames after the fight began";
    EXPECT_EQ(core->m_iFightTime, 1);
    EXPECT_TRUE(engine::hasLoggedLine("Fight time is 1"));
    EXPECT_FLOAT_EQ(core->m_pCoreAchieve->m_fKillTimer, 1.0f);

    struct Hold {
        const char* name;
        std::function<void(bool)> set;
    };
    const std::vector<Hold> holds = {
        {"time stop", [core](bool on) { core->setTimeStop(on); }},
        {"action stop", [core](bool on) { core->setActionStop(on); }},
        {"pause messages", [](bool on) { manager()->callMsgFunction(on ? E_GAME_MSG_PAUSE : E_GAME_MSG_RESUME, 0); }},
    };
    // m_iFightTicks counts timer calls, m_iFightTime the seconds that counted. The first hold
    // begins at 1 and 1; three held ticks give 4 and 1, and the tick after release 5 and 2. The
    // pause messages stop the timer itself, so there neither number moves.
    for (const Hold& hold : holds) {
        const int ticks = core->m_iFightTicks;
        const int seconds = core->m_iFightTime;
        const bool paused = std::string(hold.name) == "pause messages";
        hold.set(true);
        stepTicks(3);
        EXPECT_EQ(core->m_iFightTicks, paused ? ticks : ticks + 3) << hold.name;
        EXPECT_EQ(core->m_iFightTime, seconds) << hold.name;
        EXPECT_FLOAT_EQ(core->m_pCoreAchieve->m_fKillTimer, static_cast<float>(seconds)) << hold.name;
        hold.set(false);
        stepTicks(1);
        EXPECT_EQ(core->m_iFightTime, seconds + 1) << hold.name;
    }
    // One second before the loop and one after each of the three holds make 4.
    EXPECT_EQ(fightTimeLines(), core->m_iFightTime) << "one line for each counted second";
}

TEST_F(FightClockTest, TheFightStartsOnce) {
    CGameCore* core = loadBattle({.stage = kStageWithoutDialogue});
    ASSERT_NE(core, nullptr);
    stepTicks(2);
    // A second call is refused and must not start another timer, or the next second would bring
    // two ticks.
    EXPECT_FALSE(core->enterFight());
    EXPECT_EQ(core->m_iFightTime, 2) << "nothing restarts";
    stepTicks(1);
    EXPECT_EQ(core->m_iFightTicks, 3) << "one clock";
}

TEST_F(FightClockTest, AHoldOutStageStopsCountingAtItsLimit) {
    CGameCore* core = loadBattle({.stage = kHoldOutStage});
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->m_iState, 3u);
    ASSERT_EQ(core->m_stStage.task.kind, 3);
    // For this kind of task the target is the number of seconds to hold out.
    const int limit = static_cast<int>(core->m_stStage.task.target);
    ASSERT_GT(limit, 1);
    CStageProgressInfo* panel = core->m_pFightUI->m_pStageProgressInfo;
    for (CCheese* cake : core->m_pCheeseLayer->m_pCheeseArray) {
        cake->m_iHp = kUneatableHp;
    }

    stepTicks(limit - 1);
    EXPECT_FALSE(core->m_bTimeUp);
    EXPECT_EQ(panel->getFinishedProgress(), static_cast<unsigned>(limit - 1));
    // This tick raises the time to the limit and sets m_bTimeUp, then stops short of the release,
    // so the kill timer stays at limit - 1.
    stepTicks(1);
    EXPECT_TRUE(core->m_bTimeUp);
    EXPECT_EQ(core->m_iFightTime, limit);
    EXPECT_EQ(panel->getFinishedProgress(), static_cast<unsigned>(limit));
    EXPECT_FLOAT_EQ(core->m_pCoreAchieve->m_fKillTimer, static_cast<float>(limit - 1))
        << "the limit's tick ends before the release";
    // The timer keeps ticking after time is up, but the seconds no longer count.
    stepTicks(3);
    EXPECT_EQ(core->m_iFightTicks, limit + 3);
    EXPECT_EQ(core->m_iFightTime, limit);
}

TEST_F(FightClockTest, AnEndlessRestKeepsCountingAndRestartsTheSecondsAtZero) {
    CGameCore* core = loadBattle({.stage = kStageWithoutDialogue});
    ASSERT_NE(core, nullptr);
    stepTicks(2);
    // Starts a rest by hand at second 2. Nine ticks bring the time to 11 and the rest from 10 to
    // 1, while the kill timer waits at 2. The tenth ends the rest, sets the time to 0 and releases
    // in the same tick, so the kill timer is 3; the next tick counts second 1.
    core->m_fRestTime = 10.0f;
    stepTicks(9);
    EXPECT_EQ(core->m_iFightTime, 11);
    EXPECT_FLOAT_EQ(core->m_fRestTime, 1.0f);
    EXPECT_FLOAT_EQ(core->m_pCoreAchieve->m_fKillTimer, 2.0f) << "nothing is released while resting";
    stepTicks(1);
    EXPECT_EQ(core->m_iFightTime, 0);
    EXPECT_EQ(core->m_fRestTime, 0.0f);
    EXPECT_FLOAT_EQ(core->m_pCoreAchieve->m_fKillTimer, 3.0f) << "second 0 is released in that tick";
    stepTicks(1);
    EXPECT_EQ(core->m_iFightTime, 1);
}

TEST_F(FightClockTest, TheStatisticsStartWithTheWaveBeforeTheProfilesEndlessWave) {
    CGameCore* core =
        loadBattle({.stage = kStageWithoutDialogue, .profile = [](CPlayer& p) { p.setEndlessCount(5, false); }});
    ASSERT_NE(core, nullptr);
    ASSERT_NE(core->m_pCoreAchieve, nullptr);
    // 5 in the profile gives 4 here: the statistics begin one wave lower.
    EXPECT_EQ(core->m_pCoreAchieve->m_iEndlessWave, 4u);
    EXPECT_EQ(core->m_iReviveCount, 3);
}

// ---------------------------------------------------------------- stop flags

class StopFlagTest : public BattleFixture {
protected:
    // Registers the probe after the battle has loaded, so messages posted during the loading are
    // not recorded. Returns null when no battle came up, which callers have to check before using
    // m_pProbe.
    CGameCore* startWithProbe(unsigned stage) {
        CGameCore* core = loadBattle({.stage = stage});
        if (core == nullptr) {
            return nullptr;
        }
        m_pProbe = StopProbe::create();
        core->addChild(m_pProbe);
        manager()->registerMsgFunction(E_GAME_MSG_TIME_STOP_ON, m_pProbe, &StopProbe::onStopOn);
        manager()->registerMsgFunction(E_GAME_MSG_TIME_STOP_OFF, m_pProbe, &StopProbe::onStopOff);
        return core;
    }

    // Held by the core as its child, so the fixture does not release it.
    StopProbe* m_pProbe = nullptr;
};

TEST_F(StopFlagTest, EveryOnPostsThreeAndEveryOffPostsFourUnlessTheOtherFlagHolds) {
    CGameCore* core = startWithProbe(kStageWithoutDialogue);
    ASSERT_NE(core, nullptr);
    // One setter call: time picks setTimeStop over setActionStop, and on is its argument.
    struct Call {
        bool time;
        bool on;
    };
    const Call timeOn{true, true}, timeOff{true, false}, actionOn{false, true}, actionOff{false, false};
    struct Case {
        const char* name;
        std::vector<Call> calls;
        std::vector<int> posted;
        bool timeStop;
        bool actionStop;
    };
    // The expected lists hold message numbers, 3 for stop on and 4 for stop off. An on posts even
    // when repeated, but an off posts only if the other flag is off as well: in the held cases the
    // two ons give 3, 3 and the first off adds nothing. An off needs no earlier on, hence 4, 4.
    const std::vector<Case> cases = {
        {"time stop on and off", {timeOn, timeOff}, {3, 4}, false, false},
        {"action stop on and off", {actionOn, actionOff}, {3, 4}, false, false},
        {"off while already off", {timeOff, actionOff}, {4, 4}, false, false},
        {"on again posts again", {actionOn, actionOn}, {3, 3}, false, true},
        {"time off held by action", {actionOn, timeOn, timeOff}, {3, 3}, false, true},
        {"action off held by time", {timeOn, actionOn, actionOff}, {3, 3}, true, false},
        {"the last off posts", {timeOn, actionOn, timeOff, actionOff}, {3, 3, 4}, false, false},
        {"off of the free flag while the other holds", {timeOn, actionOff}, {3}, true, false},
    };
    for (const Case& c : cases) {
        // Written straight to the fields, since the setters would post messages of their own.
        core->m_bTimeStop = false;
        core->m_bActionStop = false;
        m_pProbe->posted.clear();
        for (const Call& call : c.calls) {
            if (call.time) {
                core->setTimeStop(call.on);
            } else {
                core->setActionStop(call.on);
            }
        }
        EXPECT_EQ(m_pProbe->posted, c.posted) << c.name;
        EXPECT_EQ(core->isTimeStop(), c.timeStop) << c.name;
        EXPECT_EQ(core->isActionStop(), c.actionStop) << c.name;
    }
}

TEST_F(StopFlagTest, TheAppsReturnPostsEveryFlagThatIsOnAgain) {
    CGameCore* core = startWithProbe(kStageWithoutDialogue);
    ASSERT_NE(core, nullptr);
    struct Case {
        bool timeStop;
        bool actionStop;
        std::vector<int> posted;
    };
    // Each flag that is on is announced separately, so two flags give 3, 3. With both off the
    // return posts nothing, not even a 4.
    for (const Case& c : std::vector<Case>{{false, false, {}}, {true, false, {3}}, {true, true, {3, 3}}}) {
        core->m_bTimeStop = c.timeStop;
        core->m_bActionStop = c.actionStop;
        m_pProbe->posted.clear();
        m_harness.delegate()->applicationDidEnterBackground();
        m_harness.delegate()->applicationWillEnterForeground();
        EXPECT_EQ(m_pProbe->posted, c.posted) << c.timeStop << c.actionStop;
    }
}

TEST_F(StopFlagTest, TheTutorialOverlayHoldsTheBattleUntilTheGuideIsCleared) {
    CGameCore* core = startWithProbe(kStageWithoutDialogue);
    ASSERT_NE(core, nullptr);
    core->m_iGuideId = 4;
    core->m_iGuideStep = 1;
    // Showing the overlay turns on the action stop, the flag that holds the clock below.
    core->m_pGuide->setShow(true);
    EXPECT_TRUE(core->isActionStop());
    const int seconds = core->m_iFightTime;
    stepTicks(2);
    EXPECT_EQ(core->m_iFightTime, seconds) << "held while the guide shows";

    core->clearGuideData();
    EXPECT_FALSE(core->m_pGuide->isVisible());
    EXPECT_FALSE(core->isActionStop());
    EXPECT_EQ(core->m_iGuideId, 0u);
    EXPECT_EQ(core->m_iGuideStep, 0u);
    // One message from showing the guide and one from clearing it; clearing also hides the overlay
    // but does not post twice.
    EXPECT_EQ(m_pProbe->posted, (std::vector<int>{3, 4}));
}

TEST_F(StopFlagTest, StartingTheFightClearsBothFlagsWithoutAMessage) {
    CGameCore* core = startWithProbe(kStageWithDialogue);
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->m_iState, 2u);
    // Both flags are raised during the dialogue, and the list is emptied after their own messages,
    // so anything in it later would come from leaving the dialogue or starting the fight.
    core->setTimeStop(true);
    core->setActionStop(true);
    m_pProbe->posted.clear();
    ASSERT_TRUE(tapThroughDialogue());
    EXPECT_FALSE(core->isTimeStop());
    EXPECT_FALSE(core->isActionStop());
    EXPECT_TRUE(m_pProbe->posted.empty());
    // The seconds count at once, which a flag left on would prevent.
    stepTicks(1);
    EXPECT_EQ(core->m_iFightTime, 1);
}

}  // namespace
}  // namespace battle_test
