#include "../BattleFixture.h"

#include "battle/BattleData.h"
#include "battle/CFlyLayer.h"
#include "battle/events/CEventMg.h"
#include "battle/events/CGarbage.h"
#include "battle/events/CPowder.h"
#include "battle/events/CPowderMg.h"
#include "battle/events/CWaterPipe.h"
#include "data/CStaticDB.h"
#include "data/StageRecordMakers.h"
#include "data/st_Endless_Fly_DB.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/testing/Recorders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace battle_test {
namespace {

// A frame length that adds up exactly: 8 frames a second.
constexpr double kFrame = 0.125;
constexpr int kFramesPerSecond = 8;
// Frames a helper runs at most before it gives up: 10 minutes.
constexpr int kFrameLimit = kFramesPerSecond * 600;

// A kill-all stage without events, and the stage whose one event is a pipe from
// the right edge to (580, 550): fired at second 23 with a delay of 5 and a
// duration of 60.
constexpr unsigned kPlainStage = 2;
constexpr unsigned kPipeStage = 46;

void frames(int n) {
    engine::testing::steps(n, kFrame);
}

// How often the line was logged.
long logged(const std::string& line) {
    return std::count(engine::loggedLines().begin(), engine::loggedLines().end(), line);
}

void postGameMsg(std::uint16_t msg) {
    CGameManager::Instance()->callMsgFunction(msg, 0);
}

st_Appear_Info spot(float x, float y) {
    return st_Appear_Info(6, engine::Rect(x, y, 0.0f, 0.0f));
}

st_Happen_Event canEvent(float time, float x, float y, float delay = 100.0f) {
    return st_Happen_Event(time, delay, 3.0f, MakeEventInfo(0, 0, 0.8f, spot(x, y)));
}

st_Happen_Event pipeEvent(float time, unsigned edge, float x, float y) {
    return st_Happen_Event(time, 100.0f, 100.0f, MakeEventInfo(2, edge, 1.0f, spot(x, y)));
}

// The battle's fight with every tutorial seen and no fly to come, so nothing
// but the test's objects draws from the generator and no fly decides the battle.
class EventFixture : public BattleFixture {
protected:
    CGameCore* fight(unsigned stage, bool endless = false) {
        BattleSetup setup;
        setup.stage = stage;
        setup.endless = endless;
        setup.profile = [](CPlayer& player) {
            for (unsigned guide = 1; guide <= CPlayer::kGuides; ++guide) {
                player.setGuideView(guide, true, false);
            }
        };
        CGameCore* core = fightBattle(setup);
        if (core != nullptr) {
            core->m_pFlyLayer->m_vFlyGroups.clear();
            core->m_pFlyLayer->m_iFlyTotal = 1000;
        }
        return core;
    }

    // Steps frames of 1/8 s until the fight clock has counted the second.
    static bool stepToSecond(int second) {
        for (int frame = 0; frame < kFrameLimit && battle()->m_iFightTime < second; ++frame) {
            frames(1);
        }
        return battle()->m_iFightTime == second;
    }

    // Frames of 1/8 s until the condition holds, or -1 after the cap.
    static int framesUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            if (done()) {
                return frame;
            }
            frames(1);
        }
        return -1;
    }

    static std::uint64_t draws() { return gameRandom().drawCount(); }
};

// ------------------------------------------------------------------ firing

// Two cans at second 1 and a pipe at second 5: each fires once, in the first
// second that reaches its time, equal times in list order.
TEST_F(EventFixture, EventsFireOnceInTheFirstCountedSecondThatReachesTheirTime) {
    CGameCore* core = fight(kPlainStage);
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->m_iFightTime, 0);
    core->m_pEventMg->m_vHappenEvents = {canEvent(1.0f, 300.0f, 110.0f), canEvent(1.0f, 700.0f, 110.0f),
                                         pipeEvent(5.0f, 1, 480.0f, 550.0f)};
    using Counts = std::tuple<std::size_t, std::size_t, std::uint32_t>;
    const std::vector<Counts> expected = {{2, 0, 2}, {2, 0, 2}, {2, 0, 2}, {2, 0, 2}, {2, 1, 3}};
    for (int second = 1; second <= 5; ++second) {
        ASSERT_TRUE(stepToSecond(second));
        EXPECT_EQ(Counts(battleChildren<CGarbage>().size(), battleChildren<CWaterPipe>().size(),
                         core->m_pEventMg->m_iEventIndex),
                  expected[second - 1])
            << "second " << second;
    }
    const std::vector<CGarbage*> cans = battleChildren<CGarbage>();
    EXPECT_EQ(cans[0]->getPosition(), engine::Point(300.0f, 110.0f)) << "the first in the list comes first";
    EXPECT_EQ(cans[1]->getPosition(), engine::Point(700.0f, 110.0f));
    const CWaterPipe* pipe = battleChildren<CWaterPipe>().at(0);
    EXPECT_EQ(std::make_tuple(cans[0]->getZOrder(), cans[0]->getScale(), pipe->getZOrder(), pipe->getScale()),
              std::make_tuple(1, 0.8f, 2, 1.0f));
    EXPECT_EQ(pipe->m_ptTarget, engine::Point(480.0f, 550.0f));
    EXPECT_EQ(std::make_tuple(logged("[CGarbage::init]"), logged("[CWaterPipe::init]")), std::make_tuple(2L, 1L));
    ASSERT_TRUE(stepToSecond(8));
    EXPECT_EQ(battleChildren<CGarbage>().size() + battleChildren<CWaterPipe>().size(), 3u) << "nothing fires twice";
}

TEST_F(EventFixture, TheManagerPutsTheCloudMakerOnTheBattleLayerAndShowsAtTheFight) {
    CGameCore* core = runBattle({.stage = kPlainStage});
    ASSERT_TRUE(stepToState(1));
    ASSERT_TRUE(stepUntil([core] { return core->m_pEventMg != nullptr; }));
    EXPECT_EQ(core->m_iState, 1u);
    EXPECT_FALSE(core->m_pEventMg->isVisible()) << "hidden while the battle loads";
    const std::vector<CPowderMg*> makers = battleChildren<CPowderMg>();
    ASSERT_EQ(makers.size(), 1u);
    EXPECT_EQ(core->m_pEventMg->m_pPowderMg.get(), makers[0]);
    EXPECT_EQ(makers[0]->getZOrder(), 21);
    ASSERT_TRUE(stepToState(2));
    ASSERT_TRUE(tapThroughDialogue());
    EXPECT_TRUE(core->m_pEventMg->isVisible());
}

// The endless mode plays the current layout's events, and each cleared layout
// hands the manager the next layout's from its first event.
TEST_F(EventFixture, TheEndlessModeFiresTheCurrentLayoutsEventsAndReadsTheNextOnesAnew) {
    CGameCore* core = fight(0, true);
    ASSERT_NE(core, nullptr);
    const CStaticDB* db = GetStaticDB();
    auto layoutEvents = [db, this](unsigned index) {
        st_Endless_Fly_DB layout;
        EXPECT_TRUE(db->readEndlessFlyDB(index, player()->getEndlessCount(), layout));
        return layout.events;
    };
    CEventMg* events = core->m_pEventMg;
    ASSERT_EQ(events->m_vHappenEvents, layoutEvents(core->m_iEndlessLayout));
    ASSERT_TRUE(stepToSecond(1));
    EXPECT_EQ(events->m_iEventIndex, events->m_vHappenEvents.size()) << "every endless event fires at second 1";
    EXPECT_EQ(battleChildren<CGarbage>().size() + battleChildren<CWaterPipe>().size(), events->m_vHappenEvents.size());

    core->m_iEndlessLayout = (core->m_iEndlessLayout + 2) % 20;
    events->readEndlessEvent();
    EXPECT_EQ(events->m_vHappenEvents, layoutEvents(core->m_iEndlessLayout));
    EXPECT_EQ(events->m_iEventIndex, 0u);
}

// ------------------------------------------------------------------ water pipe

struct EdgeCase {
    unsigned edge;
    engine::Point start;
    engine::Point warning;
    float rotation;
};

// Each edge puts the pipe straight out from its target, its warning 80 px
// inside the edge, turned to reach back to the edge.
TEST_F(EventFixture, APipeWaitsOnItsEdgeWithItsWarningInsideIt) {
    ASSERT_NE(fight(kPlainStage), nullptr);
    const engine::Point target(300.0f, 200.0f);
    const EdgeCase cases[] = {
        {1, {300.0f, 640.0f}, {0.0f, -80.0f}, 270.0f},
        {2, {300.0f, 0.0f}, {0.0f, 80.0f}, 90.0f},
        {3, {0.0f, 200.0f}, {80.0f, 0.0f}, 180.0f},
        {4, {960.0f, 200.0f}, {-80.0f, 0.0f}, 0.0f},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.edge);
        CWaterPipe* pipe = CWaterPipe::create(target, c.edge);
        ASSERT_NE(pipe, nullptr);
        EXPECT_EQ(std::make_tuple(pipe->getPosition(), pipe->m_ptStart, pipe->m_iEdge),
                  std::make_tuple(c.start, c.start, c.edge));
        EXPECT_EQ(pipe->m_pPipe->getRotation(), c.rotation);
        EXPECT_EQ(pipe->m_pDetectDirection->getRotation(), c.rotation);
        EXPECT_EQ(pipe->m_pDetectMark->getPosition(), c.warning);
        EXPECT_EQ(pipe->m_pDetectDirection->getPosition(), c.warning);
        EXPECT_EQ(std::make_tuple(pipe->m_pDetectMark->getOpacity(), pipe->m_pDetectDirection->getOpacity()),
                  std::make_tuple(0, 0));
        EXPECT_EQ(pipe->getContentSize(), engine::Size(0.0f, 0.0f));
    }
}

// Stage 46's pipe: placed at second 23, warning at 25, in at 28, out at 88;
// each step draws once, and the trips take 380 / (130 x (85 + r) / 100) s.
TEST_F(EventFixture, StageFortySixsPipeWarnsMovesInAndLeavesOnItsTimeline) {
    ASSERT_NE(fight(kPipeStage), nullptr);
    ASSERT_TRUE(stepToSecond(22));
    EXPECT_TRUE(battleChildren<CWaterPipe>().empty());
    ASSERT_TRUE(stepToSecond(23));
    ASSERT_EQ(battleChildren<CWaterPipe>().size(), 1u);
    CWaterPipe* pipe = battleChildren<CWaterPipe>()[0];
    EXPECT_EQ(pipe->getPosition(), engine::Point(960.0f, 550.0f));
    EXPECT_EQ(pipe->m_ptTarget, engine::Point(580.0f, 550.0f));
    // r = 30, then 0, then 30 again (61 % 31).
    gameRandom().queueScripted({30, 0, 61});
    const std::uint64_t before = draws();

    ASSERT_TRUE(stepToSecond(24));
    EXPECT_EQ(draws(), before);
    ASSERT_TRUE(stepToSecond(25));
    EXPECT_EQ(draws(), before + 1) << "the warning draws in the second it starts";
    frames(1);
    EXPECT_GT(pipe->m_pDetectMark->getOpacity(), 0);
    EXPECT_EQ(pipe->getPosition(), engine::Point(960.0f, 550.0f)) << "the warning does not move the pipe";

    ASSERT_TRUE(stepToSecond(28));
    EXPECT_EQ(draws(), before + 2);
    const float inTime = 380.0f / (130.0f * 0.85f);
    const int inFrames = framesUntil([pipe] { return pipe->getPosition() == engine::Point(580.0f, 550.0f); });
    EXPECT_EQ(inFrames, static_cast<int>(std::ceil(inTime * kFramesPerSecond)));

    ASSERT_TRUE(stepToSecond(87));
    EXPECT_EQ(pipe->getPosition(), engine::Point(580.0f, 550.0f)) << "it rests on its target";
    ASSERT_TRUE(stepToSecond(88));
    EXPECT_EQ(draws(), before + 3);
    const float outTime = 380.0f / (130.0f * 1.15f);
    const int outFrames = framesUntil([] { return battleChildren<CWaterPipe>().empty(); });
    EXPECT_EQ(outFrames, static_cast<int>(std::ceil(outTime * kFramesPerSecond))) << "removed on its return";
    EXPECT_TRUE(engine::resourceMisses().empty());
}

// ------------------------------------------------------------------ garbage can

// A can fired at second 1 rattles after 5 s and opens 3 s later. A 10-s pause
// before the rattle pushes both steps and the removal back by 10 s, and a pause
// while it rattles holds its steps but not the lid's shaking or the warning.
TEST_F(EventFixture, ACanWhoseStepsATenSecondPausePushesBack) {
    CGameCore* core = fight(kPlainStage);
    ASSERT_NE(core, nullptr);
    core->m_pEventMg->m_vHappenEvents = {canEvent(1.0f, 480.0f, 110.0f, 5.0f)};
    ASSERT_TRUE(stepToSecond(1));
    ASSERT_EQ(battleChildren<CGarbage>().size(), 1u);
    const CGarbage* can = battleChildren<CGarbage>()[0];
    const engine::Sprite* lid = can->m_pCover;

    frames(2 * kFramesPerSecond);
    postGameMsg(E_GAME_MSG_PAUSE);
    frames(10 * kFramesPerSecond);
    postGameMsg(E_GAME_MSG_RESUME);
    const int shock = framesUntil([lid] { return lid->getNumberOfRunningActions() > 0; });
    EXPECT_EQ(shock, 3 * kFramesPerSecond) << "5 s after firing, 10 s of them paused";

    frames(kFramesPerSecond);
    postGameMsg(E_GAME_MSG_PAUSE);
    const float rotation = lid->getRotation();
    const float arrow = can->m_pDetectDirection->getPositionY();
    frames(1);
    EXPECT_NE(lid->getRotation(), rotation) << "the lid shakes on";
    EXPECT_NE(can->m_pDetectDirection->getPositionY(), arrow) << "the warning goes on";
    frames(4 * kFramesPerSecond - 1);
    EXPECT_EQ(lid->getAnchorPoint(), engine::Point(0.5f, 0.5f)) << "the opening waits";
    postGameMsg(E_GAME_MSG_RESUME);
    EXPECT_EQ(framesUntil([lid] { return lid->getAnchorPoint() != engine::Point(0.5f, 0.5f); }), 2 * kFramesPerSecond)
        << "3 s after the rattle, 4 s of them paused";

    frames(119 * kFramesPerSecond);
    EXPECT_EQ(battleChildren<CGarbage>().size(), 1u);
    postGameMsg(E_GAME_MSG_TIME_STOP_ON);
    frames(5 * kFramesPerSecond);
    postGameMsg(E_GAME_MSG_TIME_STOP_OFF);
    EXPECT_EQ(framesUntil([] { return battleChildren<CGarbage>().empty(); }), kFramesPerSecond)
        << "removed 120 s after opening, a time stop not counted";
}

struct LidCase {
    long draw;
    bool left;
};

// The lid's flight from (2, 20) at rotation 0 (its box 115 wide, 40 high):
// even draws send it left with the settle, odd ones right without.
TEST_F(EventFixture, AnEvenDrawSendsTheLidLeftWithTheSettleAndAnOddOneRight) {
    CGameCore* core = fight(kPlainStage);
    ASSERT_NE(core, nullptr);
    constexpr float kPi = 3.14159265f;
    const float share = 7.0f / 23.0f;
    const float turned = 115.0f * std::cos(25.0f * kPi / 180.0f) + 40.0f * std::sin(25.0f * kPi / 180.0f);
    for (const LidCase c : {LidCase{4, true}, LidCase{7, false}}) {
        SCOPED_TRACE(c.draw);
        CGarbage* can = CGarbage::create(engine::Point(480.0f, 110.0f));
        ASSERT_NE(can, nullptr);
        core->addChild(can, 1);
        can->setState(0);
        gameRandom().queueScripted({c.draw});
        const std::uint64_t before = draws();
        can->setState(1);
        EXPECT_EQ(draws(), before + 1);
        frames(3 * kFramesPerSecond);
        const engine::Sprite* lid = can->m_pCover;
        if (c.left) {
            EXPECT_EQ(lid->getAnchorPoint(), engine::Point(0.5f, 0.0f));
            EXPECT_NEAR(lid->getRotation(), -4.0f, 1e-3);
            EXPECT_NEAR(lid->getPositionX(), 2.0f - share * 115.0f - 40.0f + share * turned, 1e-3);
            EXPECT_NEAR(lid->getPositionY(), 20.0f - 100.0f - 35.0f, 1e-3);
        } else {
            EXPECT_EQ(lid->getAnchorPoint(), engine::Point(0.8f, 0.5f));
            EXPECT_NEAR(lid->getRotation(), 25.0f, 1e-3);
            EXPECT_NEAR(lid->getPositionX(), 2.0f + share * 115.0f + 40.0f, 1e-3);
            EXPECT_NEAR(lid->getPositionY(), 20.0f - 100.0f, 1e-3);
        }
        core->removeChild(can);
    }
}

// ------------------------------------------------------------------ two stop flags

struct StopCase {
    std::vector<std::uint16_t> messages;
    bool stopped;
};

// A can and a moving pipe run only while neither a pause (1 until 2) nor a time
// stop (3 until 4) holds; a held pipe stays where it is.
TEST_F(EventFixture, CansAndPipesRunOnlyWhileNeitherPauseNorTimeStopHolds) {
    CGameCore* core = fight(kPlainStage);
    ASSERT_NE(core, nullptr);
    const StopCase cases[] = {
        {{1}, true},       {{1, 2}, false},   {{3}, true},           {{3, 4}, false},
        {{1, 3, 2}, true}, {{3, 1, 4}, true}, {{1, 3, 4, 2}, false}, {{3, 1, 2, 4}, false},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.messages));
        CGarbage* can = CGarbage::create(engine::Point(480.0f, 110.0f));
        CWaterPipe* pipe = CWaterPipe::create(engine::Point(580.0f, 320.0f), 4);
        ASSERT_TRUE(can != nullptr && pipe != nullptr);
        core->addChild(can, 1);
        core->addChild(pipe, 2);
        pipe->setState(1);
        for (const std::uint16_t msg : c.messages) {
            postGameMsg(msg);
        }
        frames(kFramesPerSecond);
        EXPECT_EQ(can->isSchedulerPaused(), c.stopped);
        EXPECT_EQ(pipe->isSchedulerPaused(), c.stopped);
        EXPECT_EQ(pipe->getPositionX() == 960.0f, c.stopped);
        core->removeChild(can);
        core->removeChild(pipe);
        postGameMsg(E_GAME_MSG_RESUME);
        postGameMsg(E_GAME_MSG_TIME_STOP_OFF);
    }
}

// ------------------------------------------------------------------ flour clouds

// Two flour flies dying at once: two sounds, two overlapping clouds that grow
// in, start vanishing at 13.0 s and go at 13.5 s, whatever pauses the field.
TEST_F(EventFixture, FlourCloudsLiveThirteenAndAHalfSecondsThroughPausesAndTimeStops) {
    CGameCore* core = fight(kPlainStage);
    ASSERT_NE(core, nullptr);
    CPowderMg* maker = core->m_pEventMg->m_pPowderMg.get();
    ASSERT_NE(maker, nullptr);
    const std::size_t calls = engine::testing::audioCalls().size();
    maker->playAction(engine::Point(300.0f, 200.0f));
    maker->playAction(engine::Point(320.0f, 210.0f));
    std::vector<std::string> played;
    for (std::size_t i = calls; i < engine::testing::audioCalls().size(); ++i) {
        const engine::Audio::Call& call = engine::testing::audioCalls()[i];
        played.push_back(call.name + " " + call.file + (call.loop ? " loop" : ""));
    }
    EXPECT_EQ(played, std::vector<std::string>(2, "playEffect Music/Flour.mp3"));
    const std::vector<CPowder*> clouds = childrenOf<CPowder>(maker);
    ASSERT_EQ(clouds.size(), 2u);
    EXPECT_EQ(logged("CPowder::init"), 2);
    const engine::Sprite* cloud = clouds[0]->m_pPowder;
    EXPECT_EQ(cloud->getPosition(), engine::Point(300.0f, 200.0f));

    postGameMsg(E_GAME_MSG_PAUSE);
    postGameMsg(E_GAME_MSG_TIME_STOP_ON);
    frames(1);
    EXPECT_LT(cloud->getScaleX(), 1.0f) << "it grows in";
    frames(103);
    EXPECT_EQ(cloud->getOpacity(), 255) << "whole until 13.0 s";
    frames(3);
    EXPECT_LT(cloud->getOpacity(), 255) << "fading from 13.22 s";
    EXPECT_EQ(childrenOf<CPowder>(maker).size(), 2u);
    frames(1);
    EXPECT_TRUE(childrenOf<CPowder>(maker).empty()) << "both gone at 13.5 s";
}

}  // namespace
}  // namespace battle_test
