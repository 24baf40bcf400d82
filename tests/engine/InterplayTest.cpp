/*
 * Runs probes, actions, timers and transitions together on the fixture's scene, then reads
 * counters, positions and weak pointers after a known number of frames. Callbacks stored in the
 * probes change the tree from inside the engine's own timer or action phase, which is where order
 * and lifetime matter most. Many steps use round lengths such as 0.25 s, so a position is a plain
 * fraction of a one-second move. A node that must outlive its removal is retained and released
 * again before teardown.
 */
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/CallFunc.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/DelayTime.h"
#include "engine/TransitionScene.h"
#include "engine/Weak.h"

// How the tree, the clock, the scheduler and the actions behave together:
// nodes that leave and come back, remove themselves from their own work, or
// add to a parent that is still entering, and scenes replaced mid-transition.
namespace {

using coretest::CoreTest;
using coretest::journal;
using coretest::Probe;
using engine::Director;
using engine::Node;
using engine::Point;
using engine::Scene;
using engine::TransitionKind;
using engine::TransitionScene;
namespace t = engine::testing;

using Interplay = CoreTest;

// A node that adds a sibling to its parent while it enters.
class SiblingMaker : public Node {
public:
    // The sibling is kept as a raw pointer without a retain, so it must get a parent before the
    // pool drains.
    static SiblingMaker* create(Probe* sibling) {
        auto* node = new SiblingMaker();
        node->m_sibling = sibling;
        node->autorelease();
        return node;
    }
    // The base call comes first, so this node is already running when the parent's child list
    // grows in the middle of the parent's own entering. The parent check keeps a later entry from
    // adding the sibling twice.
    void onEnter() override {
        Node::onEnter();
        if (m_sibling != nullptr && m_sibling->getParent() == nullptr) {
            getParent()->addChild(m_sibling);
        }
    }

private:
    Probe* m_sibling = nullptr;
};

TEST_F(Interplay, AChildAddedWhileItsParentEntersEntersWithIt) {
    Node* parent = Node::create();
    Probe* sibling = Probe::create("sibling");
    parent->addChild(SiblingMaker::create(sibling));
    // Scheduled before the node has a parent. The update begins to arrive once the node is
    // running.
    sibling->scheduleUpdate();
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_EQ(sibling->getParent(), parent);
    EXPECT_TRUE(sibling->isRunning());
    t::step();
    EXPECT_EQ(sibling->updates, 1);
}

TEST_F(Interplay, ActionsOfANodeThatLeavesAndComesBackResumeWhereTheyWere) {
    Probe* p = addProbe("p");
    // Removal drops the parent's hold, and the steps in between drain the pool, so the test keeps
    // its own reference.
    p->retain();
    p->runAction(engine::Sequence::create(engine::MoveBy::create(1, Point(100, 0)),
                                          engine::CallFunc::create(p, callfunc_selector(Probe::call))));
    t::steps(2, 0.25);
    p->removeFromParentAndCleanup(false);
    // Two seconds pass outside the tree, longer than the whole move, yet the position stays at 50.
    // Back in the scene, two steps bring it to 75 and then 100.
    t::steps(8, 0.25);
    EXPECT_NEAR(p->getPositionX(), 50, 1e-3);
    scene->addChild(p);
    t::step(0.25);
    EXPECT_NEAR(p->getPositionX(), 75, 1e-3);
    t::step(0.25);
    EXPECT_NEAR(p->getPositionX(), 100, 1e-3);
    // The call runs in the same step that completes the move, with no extra frame between the two
    // parts of the sequence.
    EXPECT_EQ(p->calls, 1);
    p->release();
}

TEST_F(Interplay, ANodeRemovedByItsOwnTimerOrActionStopsAndIsFreed) {
    struct Case {
        const char* what;
        void (*arm)(Probe*);
    };
    // The closures hold p as a raw pointer, so they do not keep the node alive and the weak
    // pointer can tell when it is freed.
    const Case cases[] = {
        {"repeating timer",
         [](Probe* p) {
             p->onTick = [p] { p->removeFromParent(); };
             p->schedule(schedule_selector(Probe::tick), 0.1f);
         }},
        {"endless instant action",
         [](Probe* p) {
             p->onCall = [p] { p->removeFromParent(); };
             p->runAction(engine::RepeatForever::create(engine::CallFunc::create(p, callfunc_selector(Probe::call))));
         }},
    };
    for (const Case& c : cases) {
        Probe* p = addProbe(c.what);
        // Arrives later than the node that removes itself. Its 10 updates in 10 steps show that
        // the removal makes no neighbour miss a frame.
        Probe* after = addProbe("after");
        after->scheduleUpdate();
        engine::Weak<Probe> weak(p);
        c.arm(p);
        p->scheduleUpdate();
        t::steps(10, 0.05);
        EXPECT_EQ(weak.get(), nullptr) << c.what;
        EXPECT_EQ(after->updates, 10) << c.what;
        after->removeFromParent();
    }
    t::step();
}

TEST_F(Interplay, AnEndlessInstantThatCleansUpItsNodeRunsNoMore) {
    Probe* p = addProbe("p");
    p->retain();
    // Cleaning up inside the call stops the endless repeat that is running it, so three frames
    // still give one call. The node itself stays in the scene.
    p->onCall = [p] { p->cleanup(); };
    p->runAction(engine::RepeatForever::create(engine::CallFunc::create(p, callfunc_selector(Probe::call))));
    t::steps(3);
    EXPECT_EQ(p->calls, 1);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
    p->release();
}

TEST_F(Interplay, ActionsThatEndDuringTheActionPhaseFreeTheirNodesOnceItIsOver) {
    // Its init runs an action and stops it, then fails, so create deletes it.
    struct Failing : Node {
        static Failing* create() {
            auto* node = new Failing();
            if (!node->init()) {
                delete node;
                return nullptr;
            }
            node->autorelease();
            return node;
        }
        // Starts and stops an action before failing, so the node is deleted right after its action
        // ended, while the action phase is still going on.
        bool init() override {
            runAction(engine::MoveBy::create(1, Point(1, 0)));
            stopAllActions();
            return false;
        }
    };
    Probe* victim = addProbe("victim");
    victim->runAction(engine::MoveBy::create(1, Point(1, 0)));
    engine::Weak<Probe> weakVictim(victim);
    Probe* actor = addProbe("actor");
    actor->onCall = [victim] {
        victim->removeFromParent();
        EXPECT_EQ(Failing::create(), nullptr);
    };
    actor->runAction(engine::CallFunc::create(actor, callfunc_selector(Probe::call)));
    // Taken while the victim, its move and the call are alive. The failed node and its own move
    // are made and freed within the step, so they do not change the difference.
    const std::size_t before = engine::Ref::liveCount();

    t::step();

    EXPECT_EQ(actor->calls, 1);
    EXPECT_EQ(weakVictim.get(), nullptr);
    EXPECT_EQ(engine::Ref::liveCount(), before - 3);  // the victim, its move and the call
    EXPECT_EQ(actor->getNumberOfRunningActions(), 0u);
}

TEST_F(Interplay, WorkMadeBetweenStepsFirstRunsInTheNextStepWithItsWholeDt) {
    t::step();
    Probe* p = addProbe("p");
    p->scheduleUpdate();
    p->schedule(schedule_selector(Probe::tick), 0.3f);
    p->runAction(engine::MoveBy::create(1, Point(100, 0)));
    // The frame number at creation. The 0.3 s timer is due in the very next frame, because that
    // frame's full 0.3 s counts for it.
    const auto made = Probe::frame();
    t::step(0.3);
    EXPECT_EQ(p->updates, 1);
    EXPECT_FLOAT_EQ(p->lastDt, 0.3f);
    EXPECT_EQ(p->firedAt, std::vector<long>{static_cast<long>(made + 1)});
    EXPECT_NEAR(p->getPositionX(), 30, 1e-3);
}

TEST_F(Interplay, ATransitionRequestedDuringATransitionStartsWhenTheFirstEnds) {
    Scene* middle = Scene::create();
    engine::Weak<Scene> weakMiddle(middle);
    Director* director = Director::getInstance();
    director->replaceScene(TransitionScene::create(TransitionKind::CrossFade, 0.5f, middle));
    t::step();
    ASSERT_TRUE(director->isInTransition());
    Probe* last = Probe::create("last");
    Scene* lastScene = Scene::create();
    lastScene->addChild(last);
    // Until its turn comes, this queued transition is what keeps lastScene and its child alive
    // through the drains.
    director->replaceScene(TransitionScene::create(TransitionKind::FadeUp, 0.5f, lastScene));
    // The transition lasts 30 frames of 1/60 s. After 29 the second one is still waiting, so its
    // scene has not entered.
    t::steps(29);
    EXPECT_FALSE(last->isRunning());
    t::step();
    // The first ends and the second starts at the same switch point.
    ASSERT_TRUE(director->isInTransition());
    auto* second = dynamic_cast<TransitionScene*>(director->getRunningScene());
    ASSERT_NE(second, nullptr);
    // The scene that came in with the first transition is the one that goes out with the second.
    EXPECT_EQ(second->getOutScene(), middle);
    EXPECT_TRUE(last->isRunning());
    t::steps(30);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_EQ(director->getRunningScene(), lastScene);
    EXPECT_EQ(weakMiddle.get(), nullptr);  // exited, cleaned up and released
}

}  // namespace
