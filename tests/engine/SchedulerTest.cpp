/*
 * Drives the scheduler by stepping frames by hand and checks when timers and per-frame updates
 * run. Probes note their callbacks in firedAt, in counters and in one journal shared by all
 * probes, so the tests can compare both frame numbers and the order between nodes. Within a step
 * the updates run first, by rising priority and then by scheduling order, and the timers follow.
 * Work scheduled during a step waits for the next one, while work paused or removed during a step
 * is already skipped in it.
 */
#include "CoreFixture.h"
#include "engine/Scheduler.h"
#include "engine/Weak.h"

namespace {

using coretest::CoreTest;
using coretest::journal;
using coretest::Probe;
using engine::Scheduler;
namespace t = engine::testing;

using Timers = CoreTest;

TEST_F(Timers, OneSecondTimerAtSixtyHertzFiresEverySixtiethFrameAfterItsCreation) {
    Probe* p = addProbe("p");
    t::step();
    const long created = static_cast<long>(Probe::frame());
    p->onUpdate = [p] {
        p->schedule(schedule_selector(Probe::tick), 1.0f);
        // The update must run only once: scheduling tick again in each frame would restart its
        // second each time, and it would never fire.
        p->unscheduleUpdate();
    };
    p->scheduleUpdate();
    // One step goes to the update that makes the timer and 180 to three full seconds, so the third
    // firing falls on the very last step.
    t::steps(181);
    // Made during frame created + 1, so its first second ends 60 frames later.
    EXPECT_EQ(p->firedAt, (std::vector<long>{created + 61, created + 121, created + 181}));
}

TEST_F(Timers, RemainderCarriesIntoTheNextPeriod) {
    Probe* p = addProbe("p");
    p->schedule(schedule_selector(Probe::tick), 0.25f);
    t::steps(10, 0.1);
    // acc 0.3 -> fires, keeps 0.05; 0.25 -> fires; 0.3 -> fires ... (a reset to 0 would give 3, 6, 9).
    EXPECT_EQ(p->firedAt, (std::vector<long>{3, 5, 8, 10}));
}

TEST_F(Timers, FiresAtMostOncePerStepWithABacklogOfOneInterval) {
    Probe* p = addProbe("p");
    p->schedule(schedule_selector(Probe::tick), 0.1f);
    // A step of ten intervals fires once, and of the 0.9 s left over only 0.1 s is kept. The steps
    // of zero length that follow add no time, so they can fire only from that backlog.
    t::step(1.0);
    EXPECT_EQ(p->firedAt.size(), 1u);
    t::step(0.0);
    EXPECT_EQ(p->firedAt.size(), 2u);  // the one interval of backlog
    t::step(0.0);
    EXPECT_EQ(p->firedAt.size(), 2u);
}

TEST_F(Timers, OneShotsRepeatsAndDelays) {
    // Expected holds the steps of 0.1 s, counted from the probe's creation, in which tick fires.
    // Repeat counts the firings after the first one. When once is set, interval and repeat are not
    // used.
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        bool once;
        std::vector<long> expected;
    };
    const Case cases[] = {
        {"one-shot, delay 0", 0, 0, 0, true, {1}},
        {"one-shot, negative delay", 0, 0, -1, true, {1}},
        {"one-shot, 0.5 s", 0, 0, 0.5f, true, {5}},
        {"interval 0 fires every step", 0, engine::kRepeatForever, 0, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"repeat 2 means three firings", 0.2f, 2, 0, false, {2, 4, 6}},
        {"delay first, then the interval", 0.3f, 1, 0.5f, false, {5, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* p = addProbe(c.name);
        // Frame numbers run on from case to case, so each case measures from its own start.
        const long base = static_cast<long>(Probe::frame());
        if (c.once) {
            p->scheduleOnce(schedule_selector(Probe::tick), c.delay);
        } else {
            p->schedule(schedule_selector(Probe::tick), c.interval, c.repeat, c.delay);
        }
        // Eight steps make 0.8 s, just enough for the last case: its delay ends at 0.5 s and its
        // one repeat comes 0.3 s later, giving steps 5 and 8.
        t::steps(8, 0.1);
        std::vector<long> relative;
        for (long f : p->firedAt) {
            relative.push_back(f - base);
        }
        EXPECT_EQ(relative, c.expected);
        // Takes the probe's timer out of play before the next case; the one that repeats forever
        // would otherwise run on through the rest.
        p->removeFromParent();
    }
}

TEST_F(Timers, ReschedulingRestartsFromZeroAndGoesLast) {
    Probe* p = addProbe("p");
    p->schedule(schedule_selector(Probe::tick), 1.0f);
    p->schedule(schedule_selector(Probe::tock), 1.0f);
    t::steps(30, 0.02);
    // Both timers have counted 0.6 s by now. Scheduling tick again throws its share away, while
    // tock keeps its own and needs only 0.4 s more.
    p->schedule(schedule_selector(Probe::tick), 1.0f);
    journal().clear();
    t::steps(49, 0.02);  // tock's second ends after 20 of these, tick's restarted one after 50
    EXPECT_EQ(journal(), (std::vector<std::string>{"tock p"}));
    t::step(0.02);
    EXPECT_EQ(journal(), (std::vector<std::string>{"tock p", "tick p"}));

    // Timers due in the same step fire in scheduling order.
    p->schedule(schedule_selector(Probe::tick), 1.0f);
    // Tock last fired 30 steps ago and holds 0.6 s again. Without this restart it would fire 20
    // steps from now instead of together with tick on the 50th.
    p->schedule(schedule_selector(Probe::tock), 1.0f);
    journal().clear();
    t::steps(50, 0.02);
    EXPECT_EQ(journal(), (std::vector<std::string>{"tick p", "tock p"}));
}

TEST_F(Timers, CountOnlyWhileTheNodeRunsAndResumeAfterReentry) {
    Probe* p = Probe::create("p");
    // The test's own reference keeps the probe alive while no parent holds it, both before it
    // enters the scene and between its two stays there.
    p->retain();
    p->schedule(schedule_selector(Probe::tick), 1.0f);
    t::steps(100, 0.1);
    EXPECT_TRUE(p->firedAt.empty());

    scene->addChild(p);
    t::steps(6, 0.1);
    // Passing false keeps the timer along with the 0.6 s it has counted. The ten seconds spent
    // outside add nothing, so after re-entry the fourth step of 0.1 s completes the second.
    p->removeFromParentAndCleanup(false);
    t::steps(100, 0.1);
    scene->addChild(p);
    t::steps(3, 0.1);
    EXPECT_TRUE(p->firedAt.empty());
    t::step(0.1);
    EXPECT_EQ(p->firedAt.size(), 1u);
    p->release();
}

TEST_F(Timers, UnscheduleFromInsideTheCallbackStopsIt) {
    Probe* p = addProbe("p");
    // Removes the timer while it is firing. With interval 0 it would otherwise fire in all five
    // steps.
    p->onTick = [p] { p->unschedule(schedule_selector(Probe::tick)); };
    p->schedule(schedule_selector(Probe::tick), 0.0f);
    t::steps(5);
    EXPECT_EQ(p->firedAt.size(), 1u);
    EXPECT_FALSE(Scheduler::getInstance()->isScheduled(p, schedule_selector(Probe::tick)));
}

TEST_F(Timers, NonNodeTargetsRunUntilPaused) {
    // A target that is no node has no scene to enter, so its timer runs from the start and only
    // the explicit pause holds it back.
    struct Counter : engine::Ref {
        void tick(float) { ++fired; }
        int fired = 0;
    };
    auto* c = new Counter();
    Scheduler* s = Scheduler::getInstance();
    s->schedule(c, schedule_selector(Counter::tick), 0, engine::kRepeatForever, 0);
    c->release();  // the scheduler keeps it alive
    t::steps(2);
    EXPECT_EQ(c->fired, 2);
    s->pauseTarget(c);
    t::steps(2);
    EXPECT_EQ(c->fired, 2);
    // Steps missed while paused are not made up: the next step brings a single firing, the third
    // in all.
    s->resumeTarget(c);
    t::step();
    EXPECT_EQ(c->fired, 3);
    // The scheduler held the last reference, so c must not be used after this call.
    s->unscheduleAllForTarget(c);  // releases it
}

using Updates = CoreTest;

TEST_F(Updates, RunByPriorityThenSchedulingOrderWithTheFrameDt) {
    Probe* a = addProbe("a");
    Probe* b = addProbe("b");
    Probe* c = addProbe("c");
    Probe* d = addProbe("d");
    a->scheduleUpdateWithPriority(1);
    b->scheduleUpdate();
    c->scheduleUpdateWithPriority(-5);
    d->scheduleUpdate();
    // Had the new priority been taken, b would run ahead of c. It stays at 0, where it precedes d
    // because it was scheduled first.
    b->scheduleUpdateWithPriority(-10);  // a second call changes nothing
    journal().clear();
    t::step(0.25);
    EXPECT_EQ(journal(), (std::vector<std::string>{"update c", "update b", "update d", "update a"}));
    EXPECT_FLOAT_EQ(a->lastDt, 0.25f);
}

TEST_F(Updates, WorkMadeDuringAStepFirstRunsInTheNextWithItsFullDt) {
    Probe* a = addProbe("a");
    Probe* late = addProbe("late");
    a->onUpdate = [a, late] {
        // Priority -100 sorts ahead of a, yet late still has to wait for the next step, so the
        // rule does not depend on where the new update lands in the order.
        late->scheduleUpdateWithPriority(-100);
        late->scheduleOnce(schedule_selector(Probe::tick), 0);
        // Without this the second step would schedule late's one-shot again and restart it.
        a->onUpdate = nullptr;
    };
    a->scheduleUpdate();
    t::step(0.1);
    EXPECT_EQ(late->updates, 0);
    EXPECT_TRUE(late->firedAt.empty());
    t::step(0.2);
    EXPECT_EQ(late->updates, 1);
    // The value is 0.2 and not 0.3: the length of the step in which the update was scheduled is
    // not added.
    EXPECT_FLOAT_EQ(late->lastDt, 0.2f);
    EXPECT_EQ(late->firedAt.size(), 1u);
}

TEST_F(Updates, WorkOfANodeRemovedEarlierInTheStepIsSkipped) {
    Probe* a = addProbe("a");
    Probe* b = addProbe("b");
    engine::Weak<Probe> weakB(b);
    b->schedule(schedule_selector(Probe::tick), 0);
    // At this point in the step b still has both an update and a timer due. Neither may run, so
    // the journal shows only its exit.
    a->onUpdate = [b] { b->removeFromParent(); };
    a->scheduleUpdate();
    b->scheduleUpdate();
    journal().clear();
    t::step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"update a", "exit b"}));
    // Pending work in the scheduler must not keep a removed node alive past the step.
    EXPECT_EQ(weakB.get(), nullptr);
}

// Updates removed and scheduled again between steps, and work made, undone or
// remade within a step, keep the order of priority, then scheduling.
TEST_F(Updates, ChangesBetweenAndWithinStepsKeepTheOrder) {
    std::vector<Probe*> p;
    for (int i = 0; i < 12; ++i) {
        p.push_back(addProbe(std::to_string(i)));
        // Priority 0 goes to 0, 3, 6 and 9, priority 1 to 1, 4, 7 and 10, and priority 2 to 2, 5,
        // 8 and 11.
        p.back()->scheduleUpdateWithPriority(i % 3);
    }
    for (int i = 0; i < 12; i += 4) {
        p[i]->unscheduleUpdate();
    }
    // Probe 4 had priority 1. Taken out and scheduled anew, it joins priority 0 behind 9, the last
    // one there.
    p[4]->scheduleUpdateWithPriority(0);
    // Probe 3 runs first in the step, so 7 is dropped before its turn, 0 is added and undone
    // without ever running, and 8 waits for the next step, where it leads with priority -1.
    // Scheduling tick twice leaves one timer.
    p[3]->onUpdate = [&p] {
        p[7]->unscheduleUpdate();
        p[0]->scheduleUpdateWithPriority(-1);
        p[0]->unscheduleUpdate();
        p[8]->scheduleUpdateWithPriority(-1);
        p[1]->schedule(schedule_selector(Probe::tick), 0);
        p[1]->schedule(schedule_selector(Probe::tick), 0);
        p[3]->onUpdate = nullptr;
    };
    journal().clear();
    t::step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"update 3", "update 6", "update 9", "update 4", "update 1",
                                                   "update 10", "update 2", "update 5", "update 11"}));
    journal().clear();
    t::step();
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"update 8", "update 3", "update 6", "update 9", "update 4", "update 1",
                                        "update 10", "update 2", "update 5", "update 11", "tick 1"}));
    EXPECT_EQ(p[0]->updates, 0);
    // Of the twelve probes only 0 and 7 have no update left.
    EXPECT_EQ(engine::Scheduler::getInstance()->updateCount(), 10u);
    EXPECT_EQ(engine::Scheduler::getInstance()->timerCount(), 1u);
}

TEST_F(Updates, PauseIsAFlagActingMidPhaseAndLeavesChildrenAlone) {
    Probe* a = addProbe("a");
    Probe* b = addProbe("b");
    Probe* child = addProbe("child", b);
    b->schedule(schedule_selector(Probe::tick), 0);
    a->onUpdate = [b] {
        b->pauseSchedulerAndActions();
        // The second pause is there for the single resume further down, which would not be enough
        // if pauses were counted.
        b->pauseSchedulerAndActions();
    };
    a->scheduleUpdate();
    b->scheduleUpdate();
    child->scheduleUpdate();
    t::step();
    // b was paused by a's update, ahead of its own update and timer in the same step.
    EXPECT_EQ(b->updates, 0);
    EXPECT_TRUE(b->firedAt.empty());
    // The child has its own flag, so it is updated although its parent is paused.
    EXPECT_EQ(child->updates, 1);

    a->onUpdate = nullptr;
    b->removeFromParentAndCleanup(false);
    b->retain();
    scene->addChild(b);  // entering keeps the flag
    b->release();
    t::step();
    EXPECT_EQ(b->updates, 0);
    b->resumeSchedulerAndActions();  // once is enough: not a counter
    t::step();
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(b->firedAt.size(), 1u);
}

}  // namespace
