/*
 * Drives the touch dispatcher with simulated touches and compares the resulting callbacks, in
 * order, with an expected list. Probes put into the running scene register as they enter and write
 * to one shared journal. A probe that claims at began hears the later phases of that touch, while
 * one that declines leaves just its began entry. Among equal priorities the newest registration is
 * asked first, so the order in which a test adds its probes shapes its expected list.
 */
#include "tests/engine_io/TouchProbe.h"

#include "engine/ClippingArea.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "engine/Weak.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using engine::Point;
using engine_io_test::TouchProbe;
using Journal = std::vector<std::string>;
namespace et = engine::testing;

// A layer that clips touches to a rect, as a scroll view does; it claims
// without swallowing.
class ClipProbe : public TouchProbe, public engine::ClippingArea {
public:
    // TouchProbe::create would build a plain TouchProbe, so its steps are repeated here. The probe
    // is autoreleased, so a parent must take it before the pool is drained.
    static ClipProbe* create(Journal* journal, const engine::Rect& clip, const std::string& name = "clip") {
        auto* probe = new ClipProbe();
        probe->init();
        probe->autorelease();
        probe->m_clip = clip;
        probe->configure(journal, name, true, false, 0);
        return probe;
    }
    bool clipsTouches() const override { return true; }
    engine::Rect touchClipWorldRect() const override { return m_clip; }

private:
    engine::Rect m_clip;
};

class TouchDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        et::resetAll();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { et::resetAll(); }

    // The scene is already running, so a probe added to it registers before this returns; under a
    // parent outside the scene it waits until that parent enters. The pointer is borrowed from the
    // parent.
    TouchProbe* add(engine::Node* parent, const std::string& name, bool claims = false, bool swallows = false,
                    int priority = 0) {
        TouchProbe* p = TouchProbe::create(&journal, name, claims, swallows, priority);
        parent->addChild(p);
        return p;
    }

    et::Harness harness;
    engine::Scene* scene = nullptr;
    Journal journal;
};

// Lower numbers go first: low at -1, six probes at 0, high at 1. The six register as a, b, parent,
// child1, child2, popup, and the expected list reverses them.
TEST_F(TouchDispatchTest, AsksByPriorityThenLatestRegistrationWithChildrenBeforeParent) {
    add(scene, "a");
    add(scene, "b");
    add(scene, "low", false, false, -1);
    add(scene, "high", false, false, 1);
    // A parent registers while entering, before its children.
    TouchProbe* parent = TouchProbe::create(&journal, "parent", false, false);
    add(parent, "child1");
    add(parent, "child2");
    scene->addChild(parent);
    add(scene, "popup");

    et::press(Point(10, 10));

    EXPECT_EQ(journal, (Journal{"low:began", "popup:began", "child2:began", "child1:began", "parent:began", "b:began",
                                "a:began", "high:began"}));
}

// sharer claims without swallowing, so the asking goes on; swallower stops it before never, the
// oldest. The move from (100, 200) to (110, 190) gives the delta (10, -10).
TEST_F(TouchDispatchTest, SwallowingClaimEndsTheAskingAndOnlyClaimersHearTheRest) {
    add(scene, "never", true, true);
    add(scene, "swallower", true, true);
    add(scene, "decliner");
    TouchProbe* sharer = add(scene, "sharer", true, false);

    et::press(Point(100, 200));
    et::move(Point(110, 190));
    et::release(Point(110, 190));

    EXPECT_EQ(journal, (Journal{"sharer:began", "decliner:began", "swallower:began", "sharer:moved", "swallower:moved",
                                "sharer:ended", "swallower:ended"}));
    EXPECT_EQ(sharer->lastDelta, Point(10, -10));
    EXPECT_EQ(engine::TouchDispatcher::getInstance()->liveTouchCount(), 0u);
}

// Two moves keep the three locations apart: the press, the first move and the second. View space
// measures y from the opposite edge, so 240 becomes 400. Without a release the touch is still live
// when seen is read.
TEST_F(TouchDispatchTest, TouchReportsItsLocationsInDesignAndViewSpace) {
    TouchProbe* p = add(scene, "p", true, true);
    engine::Touch* seen = nullptr;
    Point start, previous, location, inView;
    p->onMoved = [&](engine::Touch* t) {
        seen = t;
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        location = t->getLocation();
        inView = t->getLocationInView();
    };

    et::press(Point(100, 200), 3);
    et::move(Point(120, 210), 3);
    et::move(Point(130, 240), 3);

    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->getID(), 3);
    EXPECT_EQ(start, Point(100, 200));
    EXPECT_EQ(previous, Point(120, 210));
    EXPECT_EQ(location, Point(130, 240));
    EXPECT_EQ(inView, Point(130, 640 - 240));
}

TEST_F(TouchDispatchTest, CancelOtherClaimersKeepsOnlyTheCaller) {
    TouchProbe* button = add(scene, "button", true, false);
    TouchProbe* view = add(scene, "view", true, false);
    (void)button;
    // view is ahead of button, so on the first move button is cancelled before it could hear
    // moved. On the second move no other claimer is left and the same call adds nothing.
    view->onMoved = [view](engine::Touch* t) { engine::TouchDispatcher::getInstance()->cancelOtherClaimers(t, view); };

    et::press(Point(5, 5));
    et::move(Point(5, 30));
    et::move(Point(5, 60));
    et::release(Point(5, 60));

    EXPECT_EQ(journal,
              (Journal{"view:began", "button:began", "view:moved", "button:cancelled", "view:moved", "view:ended"}));
}

// Both claimers hold ids 0 and 1. Cancelling id 0 skips decliner, which holds no claim, and leaves
// id 1 as the one live touch.
TEST_F(TouchDispatchTest, SystemCancelReachesEveryClaimerOfThatTouchOnly) {
    add(scene, "second", true, false);
    add(scene, "decliner");
    add(scene, "first", true, false);

    et::press(Point(1, 1), 0);
    et::press(Point(2, 2), 1);
    journal.clear();
    et::cancel(Point(1, 1), 0);

    EXPECT_EQ(journal, (Journal{"first:cancelled", "second:cancelled"}));
    EXPECT_EQ(engine::TouchDispatcher::getInstance()->liveTouchCount(), 1u);

    // A press on an id that is still live ends the old touch first.
    journal.clear();
    et::press(Point(3, 3), 1);
    EXPECT_EQ(journal,
              (Journal{"first:cancelled", "second:cancelled", "first:began", "decliner:began", "second:began"}));
    EXPECT_EQ(engine::TouchDispatcher::getInstance()->liveTouchCount(), 1u);
}

TEST_F(TouchDispatchTest, HandlerAddedDuringADispatchMissesThatTouch) {
    TouchProbe* host = add(scene, "host");
    // late is registered while the first touch is being asked about and has to wait for the
    // second, where it goes first as the newest. The tag check stops that tap from adding another.
    host->onBegan = [this, host](engine::Touch*) {
        if (!host->getChildByTag(7)) {
            TouchProbe* late = TouchProbe::create(&journal, "late");
            host->addChild(late, 0, 7);
        }
    };

    et::tap(Point(1, 1));
    EXPECT_EQ(journal, (Journal{"host:began"}));
    journal.clear();
    et::tap(Point(1, 1));
    EXPECT_EQ(journal, (Journal{"late:began", "host:began"}));
}

TEST_F(TouchDispatchTest, HandlerRemovedDuringADispatchIsAskedNothingMoreButStaysAlive) {
    TouchProbe* victim = add(scene, "victim", true, false);
    TouchProbe* remover = add(scene, "remover", true, false);
    engine::Weak<TouchProbe> watched(victim);
    // Only the parents hold the probes from here on.
    et::step();
    bool aliveAfterRemoval = false;
    // remover is the newest, so it runs before victim's turn. It claims as well, but having
    // removed itself it gets nothing from the later release.
    remover->onBegan = [&](engine::Touch*) {
        victim->removeFromParent();
        aliveAfterRemoval = watched.get() != nullptr;
        // Removing itself too: the callback must finish on a live object.
        remover->removeFromParent();
    };

    et::press(Point(1, 1));

    EXPECT_EQ(journal, (Journal{"remover:began"}));
    EXPECT_TRUE(aliveAfterRemoval);
    et::step();
    EXPECT_EQ(watched.get(), nullptr);
    EXPECT_EQ(engine::TouchDispatcher::getInstance()->handlerCount(), 0u);
    et::release(Point(1, 1));
    EXPECT_EQ(journal, (Journal{"remover:began"}));
}

TEST_F(TouchDispatchTest, ReparentingDuringADispatchKeepsPlaceAndClaim) {
    TouchProbe* mover = add(scene, "mover", true, false);
    add(scene, "later");
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    // Leaving the old parent drops its reference, so the retain carries mover until other takes
    // it. Both steps fall inside one dispatch, and the claim survives: the release still gives
    // ended.
    mover->onMoved = [mover, other](engine::Touch*) {
        if (mover->getParent() == other) {
            return;
        }
        mover->retain();
        mover->removeFromParentAndCleanup(false);
        other->addChild(mover);
        mover->release();
    };

    et::press(Point(1, 1));
    et::move(Point(2, 2));
    et::release(Point(2, 2));
    et::tap(Point(3, 3));

    // Registered afresh it would be asked first; it kept its old place.
    EXPECT_EQ(journal, (Journal{"later:began", "mover:began", "mover:moved", "mover:ended", "later:began",
                                "mover:began", "mover:ended"}));
}

// Entering the scene has registered p already. Were the extra calls to add a handler, p would
// write began twice for one tap.
TEST_F(TouchDispatchTest, RegisteringTwiceDoesNothing) {
    TouchProbe* p = add(scene, "p");
    p->registerWithTouchDispatcher();
    p->setTouchEnabled(true);

    et::tap(Point(1, 1));

    EXPECT_EQ(journal, (Journal{"p:began"}));
    EXPECT_EQ(engine::TouchDispatcher::getInstance()->handlerCount(), 1u);
}

// Disabling touch removes the handler and its claim without a cancelled entry, so the rest of that
// touch reaches nobody.
TEST_F(TouchDispatchTest, RemovalBetweenEventsDropsClaimsSilently) {
    TouchProbe* p = add(scene, "p", true, true);
    et::press(Point(1, 1));
    p->setTouchEnabled(false);
    et::move(Point(2, 2));
    et::release(Point(2, 2));

    EXPECT_EQ(journal, (Journal{"p:began"}));
    // Enabled again while running, it registers at once.
    p->setTouchEnabled(true);
    et::tap(Point(1, 1));
    EXPECT_EQ(journal, (Journal{"p:began", "p:began", "p:ended"}));
}

// The probe asks for touch before it has a parent, so the count stays 0 until it enters. The
// retain keeps p valid after the scene gives it up.
TEST_F(TouchDispatchTest, TouchWishIsRememberedUntilEnterAndDroppedAtExit) {
    TouchProbe* p = TouchProbe::create(&journal, "p", true, true);
    EXPECT_EQ(engine::TouchDispatcher::getInstance()->handlerCount(), 0u);
    p->retain();
    scene->addChild(p);
    EXPECT_EQ(engine::TouchDispatcher::getInstance()->handlerCount(), 1u);
    p->removeFromParent();
    EXPECT_EQ(engine::TouchDispatcher::getInstance()->handlerCount(), 0u);
    p->release();
}

// old hears cancelled when the transition takes over, and the release and tap during the fade
// reach neither scene. After 0.5 seconds the last tap goes to the new scene.
TEST_F(TouchDispatchTest, TransitionCancelsClaimsAndDropsTouchesUntilItEnds) {
    add(scene, "old", true, true);
    et::press(Point(1, 1));
    engine::Scene* next = engine::Scene::create();
    next->addChild(TouchProbe::create(&journal, "new", true, true));
    engine::Director::getInstance()->replaceScene(
        engine::TransitionScene::create(engine::TransitionKind::CrossFade, 0.5f, next));

    et::step();
    ASSERT_TRUE(engine::Director::getInstance()->isInTransition());
    et::release(Point(1, 1));
    et::tap(Point(1, 1));
    et::advance(0.5);
    ASSERT_FALSE(engine::Director::getInstance()->isInTransition());
    et::tap(Point(1, 1));

    EXPECT_EQ(journal, (Journal{"old:began", "old:cancelled", "new:began", "new:ended"}));
}

TEST_F(TouchDispatchTest, QueuedTouchesArriveInTheNextFrameEvenWhilePaused) {
    add(scene, "p", true, true);
    engine::Director::getInstance()->pause();
    engine::TouchDispatcher* dispatcher = engine::TouchDispatcher::getInstance();
    dispatcher->queueTouch(engine::TouchPhase::Began, 0, Point(1, 1));
    dispatcher->queueTouch(engine::TouchPhase::Ended, 0, Point(1, 1));
    EXPECT_TRUE(journal.empty());

    et::step();

    EXPECT_EQ(journal, (Journal{"p:began", "p:ended"}));
}

// Registration runs outside, clip, inner, top, so plain newest-first order would ask inner before
// clip. The rect spans 100 to 300: (150, 150) reaches inner, and (50, 50) does not, though clip
// itself is still asked.
TEST_F(TouchDispatchTest, ClippingAreaIsAskedFirstAndHidesItsContentOutsideItsRect) {
    add(scene, "outside");
    ClipProbe* view = ClipProbe::create(&journal, engine::Rect(100, 100, 200, 200));
    add(view, "inner");
    scene->addChild(view);
    add(scene, "top");

    et::tap(Point(150, 150));
    EXPECT_EQ(journal, (Journal{"top:began", "clip:began", "inner:began", "outside:began", "clip:ended"}));
    journal.clear();
    et::tap(Point(50, 50));
    EXPECT_EQ(journal, (Journal{"top:began", "clip:began", "outside:began", "clip:ended"}));
}

// Registration runs outside, outer, o1, inner, i1, o2, top. At (300, 300), beyond inner's span of
// 100 to 200, i1 drops out but inner is asked. At (600, 600) outer hides all its content, inner
// included.
TEST_F(TouchDispatchTest, NestedClippingAreasGoBeforeTheirContentAndEachHidesItOutsideItsRect) {
    add(scene, "outside");
    ClipProbe* outer = ClipProbe::create(&journal, engine::Rect(0, 0, 500, 500), "outer");
    add(outer, "o1");
    ClipProbe* inner = ClipProbe::create(&journal, engine::Rect(100, 100, 100, 100), "inner");
    add(inner, "i1");
    outer->addChild(inner);
    add(outer, "o2");
    scene->addChild(outer);
    add(scene, "top");

    const struct {
        Point at;
        Journal asked;
    } cases[] = {
        {Point(150, 150), {"top", "outer", "o2", "inner", "i1", "o1", "outside"}},
        {Point(300, 300), {"top", "outer", "o2", "inner", "o1", "outside"}},
        {Point(600, 600), {"top", "outer", "outside"}},
    };
    for (const auto& c : cases) {
        journal.clear();
        et::press(c.at);
        Journal expected;
        for (const std::string& name : c.asked) {
            expected.push_back(name + ":began");
        }
        EXPECT_EQ(journal, expected) << c.at.x;
        // Ends the touch before the next case presses; the ended entries it writes are cleared at
        // the top of the loop.
        et::release(c.at);
    }
}

// a registers first, so among equals it comes last. The change inside the first tap leaves the
// second at c, b, a; the two changes between events make it the newest, giving a, c, b.
TEST_F(TouchDispatchTest, PriorityChangedToATieKeepsTheRegistrationPlaceOnlyInsideADispatch) {
    TouchProbe* a = add(scene, "a", false, false, 0);
    add(scene, "b", false, false, -5);
    add(scene, "c", false, false, -5);
    a->onBegan = [a](engine::Touch*) { a->setTouchPriority(-5); };
    et::tap(Point(1, 1));
    a->onBegan = nullptr;
    // Changed inside a dispatch, the handler keeps its place among equals.
    et::tap(Point(1, 1));
    // Changed between events, it registers afresh and goes first among equals.
    a->setTouchPriority(0);
    a->setTouchPriority(-5);
    et::tap(Point(1, 1));

    EXPECT_EQ(journal, (Journal{"c:began", "b:began", "a:began", "c:began", "b:began", "a:began", "a:began", "c:began",
                                "b:began"}));
}

// low moves to -10 during the first tap, yet that touch's ended calls still go high, then low. The
// second tap has low in front in both phases.
TEST_F(TouchDispatchTest, PriorityChangedDuringADispatchHoldsFromTheNextTouch) {
    TouchProbe* low = add(scene, "low", true, false, 0);
    add(scene, "high", true, false, -5);
    low->onBegan = [low](engine::Touch*) { low->setTouchPriority(-10); };

    et::tap(Point(1, 1));
    low->onBegan = nullptr;
    et::tap(Point(1, 1));

    EXPECT_EQ(journal, (Journal{"high:began", "low:began", "high:ended", "low:ended", "low:began", "high:began",
                                "low:ended", "high:ended"}));
}

TEST_F(TouchDispatchTest, EndWithLiveTouchesFreesTheLayersAndTheTouchesEndInSilence) {
    engine::Weak<TouchProbe> layer(add(scene, "p", true, true));
    et::press(Point(1, 1));
    et::press(Point(5, 5), 1);
    engine::Director::getInstance()->end();
    // The step completes the shutdown and frees the layer. The events below belong to touches it
    // had claimed, and must neither reach it nor leave a touch live.
    et::step();
    ASSERT_TRUE(engine::Director::getInstance()->isEnded());
    EXPECT_EQ(layer.get(), nullptr);

    et::move(Point(2, 2));
    et::release(Point(2, 2));
    et::cancel(Point(5, 5), 1);

    EXPECT_EQ(journal, (Journal{"p:began", "p:began"}));
    EXPECT_EQ(engine::TouchDispatcher::getInstance()->liveTouchCount(), 0u);
}

}  // namespace
