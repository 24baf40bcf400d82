/*
 * Drives engine actions through simulated frames and checks the values they leave on nodes. A test
 * adds nodes to the fixture's scene, starts actions with runAction() and advances time with
 * t::step() or t::steps(), since an action has no effect until a step reaches it. The first tests
 * cover single actions and callbacks; later ones cover composites that pass leftover time on,
 * stopping and pausing, cloning and reversing, and easing curves. Nodes, the action manager and
 * the captured log are shared engine state, so step sizes and the order of starting actions matter
 * to the expected numbers.
 */
#include <functional>

#include "CoreFixture.h"
#include "engine/ActionManager.h"
#include "engine/BezierBy.h"
#include "engine/BezierTo.h"
#include "engine/Blink.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/CallFuncND.h"
#include "engine/DelayTime.h"
#include "engine/EaseBackOut.h"
#include "engine/EaseElasticOut.h"
#include "engine/EaseExponentialIn.h"
#include "engine/EaseExponentialOut.h"
#include "engine/EaseIn.h"
#include "engine/EaseOut.h"
#include "engine/EaseSineIn.h"
#include "engine/EaseSineOut.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/Hide.h"
#include "engine/JumpBy.h"
#include "engine/JumpTo.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Place.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/ScaleBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Spawn.h"
#include "engine/Speed.h"
#include "engine/TintTo.h"

namespace {

using coretest::CoreTest;
using coretest::Probe;
using engine::Action;
using engine::Color3B;
using engine::Node;
using engine::Point;
namespace t = engine::testing;

// Positions are built up from float fractions of a step, so they are compared with a small
// tolerance.
void expectAt(const Node* n, float x, float y) {
    EXPECT_NEAR(n->getPositionX(), x, 1e-3);
    EXPECT_NEAR(n->getPositionY(), y, 1e-3);
}

using Actions = CoreTest;

// One row of the table below. The action comes from a factory, so it is created when its row runs,
// and the two checks look at the node after midSteps eighths of a second and after the full
// second.
struct KindCase {
    const char* name;
    std::function<Action*()> make;
    int midSteps;  // of 1/8 s, for an action of 1 s
    std::function<void(Node*)> atMid;
    std::function<void(Node*)> atEnd;
};

// Mid values follow from the common starting state. JumpTo (0, 0) with height 10 is halfway at
// (50, 50) plus the peak of the hop, so (50, 60). The second JumpBy makes two hops, so a quarter
// of the time is the peak of the first one, 20 below the start.
TEST_F(Actions, EveryKindReachesItsMidAndEndValues) {
    auto pos = [](float x, float y) { return [x, y](Node* n) { expectAt(n, x, y); }; };
    auto scale = [](float sx, float sy) {
        return [sx, sy](Node* n) {
            EXPECT_NEAR(n->getScaleX(), sx, 1e-4);
            EXPECT_NEAR(n->getScaleY(), sy, 1e-4);
        };
    };
    // RotateTo takes its angle as given and doesn't reduce it to the shortest turn: from 30 to 750
    // the middle is (30 + 750) / 2 = 390.
    auto rotation = [](float r) { return [r](Node* n) { EXPECT_NEAR(n->getRotation(), r, 1e-3); }; };
    // Opacity is a whole number and the fraction is cut off: half of 255 is 127.5 and gives 127,
    // three quarters is 191.25 and gives 191.
    auto opacity = [](int o) { return [o](Node* n) { EXPECT_EQ(n->getOpacity(), o); }; };
    auto colour = [](Color3B c) { return [c](Node* n) { EXPECT_EQ(n->getColor(), c); }; };
    // Two blinks in one second last half a second each, hidden in the first part and shown in the
    // second. One eighth of a second is a quarter into a blink, so hidden; three eighths is three
    // quarters into it, so shown.
    auto visible = [](bool v) { return [v](Node* n) { EXPECT_EQ(n->isVisible(), v); }; };
    // Every node starts at (100, 100), scale 1.5, rotation 30, opacity 255, white, visible.
    const KindCase cases[] = {
        {"MoveBy", [] { return engine::MoveBy::create(1, Point(80, -40)); }, 4, pos(140, 80), pos(180, 60)},
        {"MoveTo", [] { return engine::MoveTo::create(1, Point(0, 300)); }, 2, pos(75, 150), pos(0, 300)},
        {"JumpBy one hop", [] { return engine::JumpBy::create(1, Point(100, 0), 50, 1); }, 4, pos(150, 150),
         pos(200, 100)},
        {"JumpBy negative hops", [] { return engine::JumpBy::create(1, Point(0, 0), -20, 2); }, 2, pos(100, 80),
         pos(100, 100)},
        {"JumpTo", [] { return engine::JumpTo::create(1, Point(0, 0), 10, 1); }, 4, pos(50, 60), pos(0, 0)},
        {"BezierBy",
         [] {
             // The points are offsets from the start. At the middle a cubic curve weighs its two
             // control points 3/8 each and its end 1/8, so the offset is (50, 75) and the node is
             // at (150, 175).
             return engine::BezierBy::create(1, {Point(0, 100), Point(100, 100), Point(100, 0)});
         },
         4, pos(150, 175), pos(200, 100)},
        {"BezierTo",
         [] {
             // The same curve as above, given in absolute positions for a start at (100, 100), so
             // both rows expect the same values.
             return engine::BezierTo::create(1, {Point(100, 200), Point(200, 200), Point(200, 100)});
         },
         4, pos(150, 175), pos(200, 100)},
        {"ScaleTo", [] { return engine::ScaleTo::create(1, 3.5f, 0.5f); }, 4, scale(2.5f, 1.0f), scale(3.5f, 0.5f)},
        {"ScaleBy", [] { return engine::ScaleBy::create(1, 2.0f); }, 4, scale(2.25f, 2.25f), scale(3.0f, 3.0f)},
        {"RotateTo is literal", [] { return engine::RotateTo::create(1, 750); }, 4, rotation(390), rotation(750)},
        {"RotateBy", [] { return engine::RotateBy::create(1, -90); }, 4, rotation(-15), rotation(-60)},
        {"FadeIn", [] { return engine::FadeIn::create(1); }, 4, opacity(127), opacity(255)},
        {"FadeOut", [] { return engine::FadeOut::create(1); }, 2, opacity(191), opacity(0)},
        {"FadeTo", [] { return engine::FadeTo::create(1, 55); }, 4, opacity(155), opacity(55)},
        {"TintTo", [] { return engine::TintTo::create(1, 0, 100, 255); }, 4, colour(Color3B(127, 177, 255)),
         colour(Color3B(0, 100, 255))},
        {"Blink shown", [] { return engine::Blink::create(1, 2); }, 3, visible(true), visible(true)},
        {"Blink hidden", [] { return engine::Blink::create(1, 2); }, 1, visible(false), visible(true)},
        {"DelayTime", [] { return engine::DelayTime::create(1); }, 4, pos(100, 100), pos(100, 100)},
        {"Speed doubles", [] { return engine::Speed::create(engine::MoveBy::create(2, Point(80, 0)), 2); }, 4,
         pos(140, 100), pos(180, 100)},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        n->setPosition(100, 100);
        n->setScale(1.5f);
        n->setRotation(30);
        scene->addChild(n);
        Action* a = n->runAction(c.make());
        // 0.125 is exact in binary, so eight steps add up to exactly one second and the action
        // ends on the last of them, not one frame later.
        t::steps(c.midSteps, 0.125);
        c.atMid(n);
        EXPECT_FALSE(a->isDone());
        t::steps(8 - c.midSteps, 0.125);
        c.atEnd(n);
        // A finished action leaves the node without being stopped, so the pointer a isn't used
        // after this point.
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        n->removeFromParent();
    }
}

TEST_F(Actions, InstantsActInTheirFirstStep) {
    Probe* p = addProbe("p");
    p->setVisible(false);
    // Both instants take no time, so one step runs the whole sequence.
    p->runAction(engine::Sequence::create(engine::Place::create(Point(7, 8)), engine::Show::create()));
    t::step();
    expectAt(p, 7, 8);
    EXPECT_TRUE(p->isVisible());
    p->runAction(engine::Hide::create());
    p->runAction(engine::CallFunc::create(p, callfunc_selector(Probe::call)));
    // runAction() only queues the instant; the callback has to wait for the step.
    EXPECT_EQ(p->calls, 0);
    t::step();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->calls, 1);
}

TEST_F(Actions, CallbacksGetTheNodeAndTheData) {
    // Deriving from engine::Ref gives the target a reference count. The test holds the reference
    // that comes from new and gives it back at the end with release().
    struct Target : engine::Ref {
        void withNode(Node* n) { seen = n; }
        void withData(Node* n, void* d) {
            seen = n;
            data = d;
        }
        Node* seen = nullptr;
        void* data = nullptr;
    };
    auto* target = new Target();
    Node* n = Node::create();
    scene->addChild(n);
    int payload = 5;
    n->runAction(engine::CallFuncN::create(target, callfuncN_selector(Target::withNode)));
    t::step();
    EXPECT_EQ(target->seen, n);
    // Cleared so that the next check can't pass on the value left by the first callback.
    target->seen = nullptr;
    n->runAction(engine::CallFuncND::create(target, callfuncND_selector(Target::withData), &payload));
    t::step();
    EXPECT_EQ(target->seen, n);
    EXPECT_EQ(target->data, &payload);
    target->release();
}

TEST_F(Actions, FirstStepCountsTheWholeDtOfTheNextFrame) {
    Probe* p = addProbe("p");
    // Starts the move from inside a frame's update. That frame doesn't advance it, and the next
    // one counts with its full 0.25 s, which gives 25 of 100.
    p->onUpdate = [p] {
        p->runAction(engine::MoveBy::create(1, Point(100, 0)));
        // Without this the second step would start another move.
        p->onUpdate = nullptr;
    };
    p->scheduleUpdate();
    t::step(0.25);
    expectAt(p, 0, 0);
    t::step(0.25);
    expectAt(p, 25, 0);
}

// Each move adds its own change to the position instead of overwriting it. Halfway, x is 50 from
// MoveBy and y is 50 from MoveTo plus 10 from the peak of the jump. At the end the node is at
// (100, 100), not at the target (0, 100) that MoveTo alone would reach.
TEST_F(Actions, MovesOnOneNodeStack) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(engine::MoveBy::create(1, Point(100, 0)));
    n->runAction(engine::MoveTo::create(1, Point(0, 100)));
    n->runAction(engine::JumpBy::create(1, Point(0, 0), 10, 1));
    t::steps(2, 0.25);
    expectAt(n, 50, 60);
    t::steps(2, 0.25);
    expectAt(n, 100, 100);
}

TEST_F(Actions, SequenceCarriesTimeWithinAStep) {
    Probe* p = addProbe("p");
    p->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, Point(30, 0)),
                                          engine::CallFunc::create(p, callfunc_selector(Probe::call)),
                                          engine::MoveBy::create(0.3f, Point(0, 30))));
    // The first move uses 0.3 s, the callback none, and the remaining 0.2 s go to the second move:
    // 0.2 / 0.3 of 30 is 20.
    t::step(0.5);
    expectAt(p, 30, 20);
    EXPECT_EQ(p->calls, 1);
    t::step(0.5);
    expectAt(p, 30, 30);
    EXPECT_EQ(p->calls, 1);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RemoveSelfInASequenceSkipsTheRest) {
    Probe* p = addProbe("p");
    Probe* watcher = addProbe("watcher");
    // Leaving the scene drops the parent's reference, and the test still reads p afterwards.
    p->retain();
    // The callback goes to a watcher that stays in the scene, so a call made after the removal
    // would be noticed.
    p->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::RemoveSelf::create(),
                                          engine::CallFunc::create(watcher, callfunc_selector(Probe::call))));
    t::step(0.05);
    EXPECT_EQ(p->getParent(), scene);
    t::step(0.05);
    EXPECT_EQ(p->getParent(), nullptr);
    t::steps(3);
    EXPECT_EQ(watcher->calls, 0);
    p->release();
}

TEST_F(Actions, SpawnRunsTogetherForTheLongestDuration) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(engine::Spawn::create(engine::MoveBy::create(0.5f, Point(10, 0)), engine::RotateBy::create(1, 90)));
    // After 0.75 s the move has been over for 0.25 s and stays at 10, while the rotation is at
    // 67.5. The spawn counts as one running action until its longest child ends.
    t::steps(3, 0.25);
    expectAt(n, 10, 0);
    EXPECT_NEAR(n->getRotation(), 67.5f, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    t::step(0.25);
    EXPECT_NEAR(n->getRotation(), 90.0f, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, RepeatCarriesTheSurplusAndRunsAnInstantNTimesAtOnce) {
    Probe* p = addProbe("p");
    p->runAction(engine::Repeat::create(engine::MoveBy::create(0.3f, Point(10, 0)), 3));
    // One round takes 0.3 s and gives 10; the other 0.2 s are two thirds of the next round, so x
    // is 16.67. The second step passes the total of 0.9 s and stops at 30.
    t::step(0.5);
    expectAt(p, 50.0f / 3.0f, 0);
    t::step(0.5);
    expectAt(p, 30, 0);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);

    p->runAction(engine::Repeat::create(engine::CallFunc::create(p, callfunc_selector(Probe::call)), 4));
    t::step();
    EXPECT_EQ(p->calls, 4);
}

TEST_F(Actions, RepeatForeverCarriesTheSurplusOfEachRound) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(engine::RepeatForever::create(engine::MoveBy::create(0.3f, Point(10, 0))));
    // Steps of 0.2 s don't line up with rounds of 0.3 s. If the time left at the end of a round
    // were lost, x would fall behind the straight line from the second step on, where 0.4 s should
    // give 13.33.
    for (int k = 1; k <= 4; ++k) {
        t::step(0.2);
        EXPECT_NEAR(n->getPositionX(), 10.0f * 0.2f * static_cast<float>(k) / 0.3f, 1e-3) << k;
    }
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

// A child without duration never uses up the time of a step, so the loop needs a limit, and it is
// three runs per step.
TEST_F(Actions, RepeatForeverOfAnInstantRunsThreeTimesPerStepUntilARunStopsIt) {
    Probe* p = addProbe("p");
    Action* loop =
        p->runAction(engine::RepeatForever::create(engine::CallFunc::create(p, callfunc_selector(Probe::call))));
    t::step();
    EXPECT_EQ(p->calls, 3);
    t::step();
    EXPECT_EQ(p->calls, 6);
    // Call 8 is the second run of the third step. Stopping there must also cancel the third run,
    // or the count would reach 9.
    p->onCall = [p, loop] {
        if (p->calls == 8) {
            p->stopAction(loop);
        }
    };
    t::step();
    EXPECT_EQ(p->calls, 8);
    t::step();
    EXPECT_EQ(p->calls, 8);
}

TEST_F(Actions, StoppingByHandleTagOrNodeOnly) {
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    Action* first = parent->runAction(engine::MoveBy::create(1, Point(10, 0)));
    Action* tagged1 = parent->runAction(engine::RotateBy::create(1, 90));
    Action* tagged2 = parent->runAction(engine::ScaleBy::create(1, 2));
    // Two actions share tag 3 on purpose. Lookup gives the one added first, and stopping by tag
    // removes just that one, so the next lookup finds the other.
    tagged1->setTag(3);
    tagged2->setTag(3);
    child->runAction(engine::MoveBy::create(1, Point(10, 0)));
    EXPECT_EQ(parent->getActionByTag(3), tagged1);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 3u);

    parent->stopActionByTag(3);
    EXPECT_EQ(parent->getActionByTag(3), tagged2);
    parent->stopAction(first);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 1u);
    // The stopped move and rotation were never stepped and leave no trace. The surviving ScaleBy
    // is halfway from 1 to 2.
    t::step(0.5);
    expectAt(parent, 0, 0);
    EXPECT_NEAR(parent->getRotation(), 0.0f, 1e-6);
    EXPECT_NEAR(parent->getScale(), 1.5f, 1e-6);

    // Doesn't reach the children: the child's move goes on and ends at 10. The parent keeps the
    // scale of 1.5 it had when stopped.
    parent->stopAllActions();
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    t::step(0.5);
    EXPECT_NEAR(parent->getScale(), 1.5f, 1e-6);
    expectAt(child, 10, 0);
}

// Many moves, a third stopped between steps (enough to compact the run list)
// and a third stopped mid-step by an action ahead of them, keep stepping and
// answer by handle, tag and node; an action run mid-step waits for the next.
TEST_F(Actions, ManyMovesSurviveBulkStopsAndStopsMidStep) {
    constexpr int kCount = 200;
    // Added and started before the other probes so that its callback runs ahead of their moves in
    // the same step.
    Probe* trigger = addProbe("trigger");
    trigger->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                engine::CallFunc::create(trigger, callfunc_selector(Probe::call))));
    std::vector<Probe*> probes;
    std::vector<Action*> moves;
    for (int i = 0; i < kCount; ++i) {
        probes.push_back(addProbe("p"));
        // A distance of 100 in 10 s makes one unit per step of 0.1 s, so x counts the steps a move
        // has taken.
        moves.push_back(probes.back()->runAction(engine::MoveBy::create(10, Point(100, 0))));
        moves.back()->setTag(i);
    }
    for (int i = 0; i < kCount; i += 3) {
        probes[i]->stopAction(moves[i]);
    }
    // Runs in the middle of the first step, before the moves it stops have had their turn, so
    // those probes must stay at 0. The upward move added to probe 2 must wait for the next step.
    trigger->onCall = [&probes] {
        for (int i = 1; i < kCount; i += 3) {
            probes[i]->stopActionByTag(i);
        }
        probes[2]->runAction(engine::MoveBy::create(1, Point(0, 50)));
    };

    t::step(0.1);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        expectAt(probes[i], i % 3 == 2 ? 1.0f : 0.0f, 0);
        EXPECT_EQ(probes[i]->getActionByTag(i) != nullptr, i % 3 == 2);
    }
    // Of the indices 0 to 199, 66 leave remainder 2 when divided by 3. Those moves are still
    // running, plus the one added in the callback; the trigger's own sequence has ended.
    EXPECT_EQ(engine::ActionManager::getInstance()->getNumberOfRunningActions(), 67u);

    t::step(0.1);
    // Probe 2 has two steps of its first move and one of the added move, which covers 50 in one
    // second and so 5 in 0.1 s.
    expectAt(probes[2], 2, 5);
    expectAt(probes[5], 2, 0);
    EXPECT_EQ(probes[5]->getActionByTag(5), moves[5]);
    probes[5]->stopActionByTag(5);
    probes[2]->stopAllActions();
    // One action fewer from probe 5 and two fewer from probe 2: 67 - 3 = 64.
    EXPECT_EQ(engine::ActionManager::getInstance()->getNumberOfRunningActions(), 64u);
    t::step(0.1);
    expectAt(probes[2], 2, 5);
    expectAt(probes[5], 2, 0);
    expectAt(probes[8], 3, 0);
}

TEST_F(Actions, BlinkRestoresVisibilityWhenStopped) {
    Node* n = Node::create();
    scene->addChild(n);
    Action* blink = n->runAction(engine::Blink::create(1, 2));
    t::step(0.125);
    EXPECT_FALSE(n->isVisible());
    // The blink is stopped in its hidden phase. It has to restore the visibility itself, or the
    // node would stay invisible.
    n->stopAction(blink);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(Actions, ARunningActionIsRefusedAndACloneRunsApart) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    Action* move = a->runAction(engine::MoveBy::create(1, Point(100, 0)));
    // Makes sure the warning looked for below comes from this refused call.
    engine::clearCapturedLines();
    b->runAction(move);
    EXPECT_TRUE(engine::hasLoggedLine("[engine] runAction: the action is already running"));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    // The clone starts with its own progress and node, so one step moves both nodes by the same
    // 50.
    b->runAction(move->clone());
    t::step(0.5);
    expectAt(a, 50, 0);
    expectAt(b, 50, 0);
}

TEST_F(Actions, ReverseExistsForByActionsAndTheirComposites) {
    Node* n = Node::create();
    scene->addChild(n);
    auto* seq = engine::Sequence::create(engine::MoveBy::create(0.5f, Point(10, 0)), engine::DelayTime::create(0.5f),
                                         engine::ScaleBy::create(0.5f, 2));
    // Forward and back take 1.5 s each, which the twelve steps below cover exactly. The reverse
    // undoes the scaling first, then waits, then moves back by 10.
    n->runAction(engine::Sequence::create(seq, seq->reverse()));
    t::steps(12, 0.25);
    expectAt(n, 0, 0);
    EXPECT_NEAR(n->getScale(), 1.0f, 1e-5);
    EXPECT_EQ(engine::MoveTo::create(1, Point())->reverse(), nullptr);
    EXPECT_EQ(engine::FadeIn::create(1)->reverse(), nullptr);
    // One child without a reverse is enough to make the whole sequence irreversible.
    EXPECT_EQ(engine::Sequence::create(engine::MoveBy::create(1, Point()), engine::FadeOut::create(1))->reverse(),
              nullptr);
}

// An endless child would keep a finite composite from ever ending, so create() returns null.
// RepeatForever refuses one too, as its first round would never finish.
TEST_F(Actions, FiniteCompositesRefuseEndlessChildren) {
    engine::clearCapturedLines();
    auto* forever = engine::RepeatForever::create(engine::MoveBy::create(1, Point(1, 0)));
    EXPECT_EQ(engine::Sequence::create(engine::DelayTime::create(1), forever), nullptr);
    EXPECT_EQ(engine::Spawn::create(forever), nullptr);
    EXPECT_EQ(engine::Repeat::create(forever, 2), nullptr);
    EXPECT_EQ(engine::RepeatForever::create(forever), nullptr);
    EXPECT_TRUE(engine::hasLoggedLine("[engine] Sequence: an endless action was refused"));
}

TEST_F(Actions, PausedOrStoppedNodesHoldTheirActions) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(engine::MoveBy::create(1, Point(100, 0)));
    t::step(0.25);
    n->pauseSchedulerAndActions();
    // Time spent paused is not made up later: after three steps of 0.25 s the node is at 50, not
    // 75.
    t::step(0.25);
    expectAt(n, 25, 0);
    n->resumeSchedulerAndActions();
    t::step(0.25);
    expectAt(n, 50, 0);
}

// One easing curve: wrap puts the ease around a plain move, and the two numbers are the fraction
// of the distance expected after a quarter and half of the time.
struct EaseCase {
    const char* name;
    std::function<engine::ActionInterval*(engine::ActionInterval*)> wrap;
    float atQuarter;
    float atHalf;
};

TEST_F(Actions, EasesShapeProgressAndEndExactlyAtOne) {
    // EaseIn with rate 2 squares the time, so 0.25 gives 0.0625. EaseOut uses the inverse of the
    // rate as exponent: rate 2 is a square root, and rate 0.1 is the tenth power. Values above 1
    // for the elastic and back curves are meant to overshoot the target.
    const EaseCase cases[] = {
        {"EaseIn 2", [](auto* a) { return engine::EaseIn::create(a, 2); }, 0.0625f, 0.25f},
        {"EaseOut 2", [](auto* a) { return engine::EaseOut::create(a, 2); }, 0.5f, 0.707107f},
        {"EaseOut 0.1 is t^10", [](auto* a) { return engine::EaseOut::create(a, 0.1f); }, 0.000001f, 0.000977f},
        {"EaseExponentialIn", [](auto* a) { return engine::EaseExponentialIn::create(a); }, 0.005524f, 0.03125f},
        {"EaseExponentialOut", [](auto* a) { return engine::EaseExponentialOut::create(a); }, 0.823223f, 0.96875f},
        {"EaseSineIn", [](auto* a) { return engine::EaseSineIn::create(a); }, 0.076120f, 0.292893f},
        {"EaseSineOut", [](auto* a) { return engine::EaseSineOut::create(a); }, 0.382683f, 0.707107f},
        {"EaseElasticOut", [](auto* a) { return engine::EaseElasticOut::create(a, 0.3f); }, 0.911612f, 1.015625f},
        {"EaseBackOut", [](auto* a) { return engine::EaseBackOut::create(a); }, 0.817410f, 1.087697f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene->addChild(n);
        // The long distance magnifies errors: a tolerance of 0.002 in position is 0.000002 in
        // progress.
        n->runAction(c.wrap(engine::MoveBy::create(1, Point(1000, 0))));
        t::step(0.25);
        EXPECT_NEAR(n->getPositionX(), 1000.0f * c.atQuarter, 2e-3);
        t::step(0.25);
        EXPECT_NEAR(n->getPositionX(), 1000.0f * c.atHalf, 2e-3);
        t::steps(2, 0.25);
        // Compared exactly, because a curve's formula may miss 1 at the end. The exponential ease
        // out gives 1 - 2^-5 = 0.96875 at half time, and the same formula at full time gives about
        // 0.999, which would leave the node near 999.
        EXPECT_EQ(n->getPositionX(), 1000.0f);
        n->removeFromParent();
    }
}

}  // namespace
