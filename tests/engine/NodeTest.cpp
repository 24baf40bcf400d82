/*
 * Covers the node tree and the reference counting beneath it: entering and leaving, draw order,
 * tags, parents, cleanup, boxes and coordinate conversion, starting values, and when objects are
 * freed. Tests build small trees, often under the fixture's running scene, and compare journals,
 * child lists or coordinates worked out by hand. Created objects begin with one reference that
 * belongs to the autorelease pool. A step drains that pool, so a raw pointer stays valid after a
 * step only if a parent, a container or a retain holds the object.
 */
#include <algorithm>

#include "CoreFixture.h"
#include "engine/Create.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/MoveBy.h"
#include "engine/ProgressTimer.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/RefVector.h"
#include "engine/Weak.h"

namespace {

using coretest::CoreTest;
using coretest::journal;
using coretest::Probe;
using engine::Node;
using engine::Point;
using engine::Rect;
using engine::Size;

using NodeTree = CoreTest;

TEST_F(NodeTree, EnterIsDepthFirstInArrivalOrderAndRunningComesAfterTheChildren) {
    Probe* a = Probe::create("a");
    // The parent is not running yet, so building the subtree makes nothing enter. It enters as a
    // whole when it joins the scene.
    Probe* b = addProbe("b", a);
    addProbe("d", b);
    addProbe("c", a);
    journal().clear();

    scene->addChild(a);
    // The subtree of b, with d in it, is finished before c starts, and a reports running last,
    // after its children.
    EXPECT_EQ(journal(), (std::vector<std::string>{"enter a", "enter b", "enter d", "running d", "running b", "enter c",
                                                   "running c", "running a"}));
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());

    journal().clear();
    a->removeFromParent();
    // Leaving goes from the parent down, the reverse of the running lines, where children come
    // first.
    EXPECT_EQ(journal(), (std::vector<std::string>{"exit a", "exit b", "exit d", "exit c"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
}

TEST_F(NodeTree, AddingToARunningParentEntersAtOnceAndRemovalIsImmediate) {
    Probe* p = addProbe("p");
    EXPECT_TRUE(p->isRunning());
    p->runAction(engine::MoveBy::create(1.0f, Point(10, 0)));
    p->scheduleUpdate();
    engine::Weak<Probe> weak(p);

    // The parent's reference goes here, while the pool still holds one because no step has run
    // since the probe was created.
    scene->removeChild(p);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(p->getParent(), nullptr);
    // Still alive until the drain (it was autoreleased), but already cleaned up.
    ASSERT_NE(weak.get(), nullptr);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
    engine::testing::step();
    EXPECT_EQ(weak.get(), nullptr);
}

TEST_F(NodeTree, DrawingIsByZThenArrivalAndReorderRenewsTheArrival) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 0);
    scene->addChild(c, 1);
    scene->addChild(d, -1);
    // The order goes by z first: d at -1, then b at 0. The nodes a and c share z 1, so the earlier
    // arrival is drawn first.
    EXPECT_EQ(scene->getChildrenInDrawOrder(), (std::vector<Node*>{d, b, a, c}));

    // The z stays at 1, but the call moves a to the end of the arrival order, so it is now drawn
    // after c.
    scene->reorderChild(a, 1);
    EXPECT_EQ(scene->getChildrenInDrawOrder(), (std::vector<Node*>{d, b, c, a}));
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{b, c, d, a}));
    scene->reorderChild(d, 5);
    EXPECT_EQ(scene->getChildrenInDrawOrder().back(), d);
}

TEST_F(NodeTree, TagLookupFindsTheFirstArrivalAndAnUnsetTagNeverMatches) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* untagged = Node::create();
    scene->addChild(first, 0, 7);
    scene->addChild(second, 0, 7);
    scene->addChild(untagged);
    EXPECT_EQ(scene->getChildByTag(7), first);
    EXPECT_EQ(untagged->getTag(), Node::kInvalidTag);
    // The untagged child carries this very value, yet looking it up finds nothing.
    EXPECT_EQ(scene->getChildByTag(Node::kInvalidTag), nullptr);

    // Only the first match is removed, so the second child with tag 7 is found next.
    scene->removeChildByTag(7);
    EXPECT_EQ(scene->getChildByTag(7), second);
}

TEST_F(NodeTree, AChildThatHasAParentIsRefused) {
    Node* child = Node::create();
    Node* other = Node::create();
    scene->addChild(child);
    scene->addChild(other);
    // The child already belongs to the scene. The call leaves both parents unchanged instead of
    // moving it.
    other->addChild(child);
    EXPECT_EQ(child->getParent(), scene);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(NodeTree, CleanupReachesDescendantsButRemovalWithoutCleanupKeepsWork) {
    Probe* parent = addProbe("parent");
    Probe* child = addProbe("child", parent);
    child->runAction(engine::MoveBy::create(1.0f, Point(10, 0)));
    child->scheduleUpdate();
    // Needed because the parent is taken out of the scene and used again afterwards.
    parent->retain();

    // Without cleanup the child's action and update are kept, and they go on when the parent
    // returns to the scene.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    scene->addChild(parent);
    engine::testing::step();
    EXPECT_EQ(child->updates, 1);

    // Called on the parent while it is running, and it reaches the child: the action is gone and
    // the update count stays at 1.
    parent->cleanup();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    engine::testing::step();
    EXPECT_EQ(child->updates, 1);
    parent->release();
}

// One row of the bounding box table: the transform applied to a node of 100 by 50, and the box
// expected in its parent's space.
struct BoxCase {
    const char* name;
    Point position;
    Point anchor;
    bool ignoreAnchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

TEST_F(NodeTree, BoundingBoxIsTheAxisAlignedBoxOfTheTransformedContent) {
    // A centred anchor moves the corner to 10 - 50 = -40 and 20 - 25 = -5. A clockwise quarter
    // turn sends (100, 0) to (0, -100) and (0, 50) to (50, 0), so the box is 50 wide and 100 high.
    // An eighth turn gives sides of (100 + 50) * 0.7071 = 106.066, centred on 0. A negative scale
    // moves the origin, and the size stays positive.
    const BoxCase cases[] = {
        {"plain", {10, 20}, {0, 0}, false, 1, 1, 0, {10, 20, 100, 50}},
        {"centred anchor", {10, 20}, {0.5f, 0.5f}, false, 1, 1, 0, {-40, -5, 100, 50}},
        {"ignored anchor", {10, 20}, {0.5f, 0.5f}, true, 1, 1, 0, {10, 20, 100, 50}},
        {"scaled about anchor", {0, 0}, {0.5f, 0.5f}, false, 2, 0.5f, 0, {-100, -12.5f, 200, 25}},
        {"quarter turn clockwise", {0, 0}, {0, 0}, false, 1, 1, 90, {0, -100, 50, 100}},
        {"eighth turn centred", {0, 0}, {0.5f, 0.5f}, false, 1, 1, 45, {-53.033f, -53.033f, 106.066f, 106.066f}},
        {"negative scale", {0, 0}, {0, 0}, false, -1, 1, 0, {-100, 0, 100, 50}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        n->setContentSize(Size(100, 50));
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        // Compared with a tolerance, because the rotated corners come from rounded sines and
        // cosines.
        const Rect box = n->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
    }
}

TEST_F(NodeTree, ConversionsUseDesignSpaceThroughIgnoreAnchorLayers) {
    // A layer-like node: anchor in the middle but positioned by its corner.
    Node* layer = Node::create();
    layer->setContentSize(Size(400, 200));
    layer->setAnchorPoint(Point(0.5f, 0.5f));
    // The position now places the unscaled lower-left corner, while scaling still works about the
    // anchor.
    layer->ignoreAnchorPointForPosition(true);
    layer->setPosition(100, 50);
    layer->setScale(2.0f);
    scene->addChild(layer);
    // A button-like child of size 0 centred on its position.
    Node* button = Node::create();
    button->setAnchorPoint(Point(0.5f, 0.5f));
    button->setPosition(10, 10);
    layer->addChild(button);

    // Scaled about the layer's centre (200, 100) which sits at (300, 150) in the world.
    EXPECT_NEAR(layer->convertToWorldSpace(Point(0, 0)).x, -100.0f, 1e-3);
    // The corner lies 100 below the centre before scaling and 200 after, so y is 150 - 200 = -50.
    // In the same way x is 300 - 400 = -100.
    EXPECT_NEAR(layer->convertToWorldSpace(Point(0, 0)).y, -50.0f, 1e-3);
    const Point centre = layer->convertToWorldSpace(Point(200, 100));
    EXPECT_NEAR(centre.x, 300.0f, 1e-3);
    EXPECT_NEAR(centre.y, 150.0f, 1e-3);
    const Point local = layer->convertToNodeSpace(Point(300, 150));
    EXPECT_NEAR(local.x, 200.0f, 1e-3);
    EXPECT_NEAR(local.y, 100.0f, 1e-3);
    // The AR variants measure from the anchor point instead of the corner, so the centre of the
    // layer becomes 0.
    EXPECT_NEAR(layer->convertToNodeSpaceAR(Point(300, 150)).x, 0.0f, 1e-3);
    EXPECT_NEAR(layer->convertToWorldSpaceAR(Point(0, 0)).y, 150.0f, 1e-3);

    // The button's corner is its position, in the layer's content space.
    const Point buttonWorld = button->convertToWorldSpace(Point(0, 0));
    // The button's position of 10 is doubled by the layer's scale and added to the layer's world
    // corner at -100.
    EXPECT_NEAR(buttonWorld.x, -100.0f + 20.0f, 1e-3);
    EXPECT_NEAR(buttonWorld.y, -50.0f + 20.0f, 1e-3);
    const Point back = button->convertToNodeSpace(buttonWorld);
    EXPECT_NEAR(back.x, 0.0f, 1e-3);
    EXPECT_NEAR(back.y, 0.0f, 1e-3);
}

TEST_F(NodeTree, RotatedParentConvertsClockwise) {
    Node* n = Node::create();
    n->setPosition(100, 100);
    n->setRotation(90);
    scene->addChild(n);
    // A clockwise quarter turn sends (10, 0) to (0, -10). Adding the position gives (100, 90), and
    // the second conversion takes that point back.
    const Point p = n->convertToWorldSpace(Point(10, 0));
    EXPECT_NEAR(p.x, 100.0f, 1e-3);
    EXPECT_NEAR(p.y, 90.0f, 1e-3);
    const Point q = n->convertToNodeSpace(Point(100, 90));
    EXPECT_NEAR(q.x, 10.0f, 1e-3);
    EXPECT_NEAR(q.y, 0.0f, 1e-3);
}

TEST_F(NodeTree, EachKindStartsWithItsAnchorFlagAndSize) {
    struct Case {
        const char* kind;
        Node* node;
        Point anchor;
        bool ignoresAnchor;
        Size size;
    };
    const Size window(960, 640);
    // Layers and scenes take the window size and the scroll view takes the size it is given. These
    // kinds ignore the anchor for position, while the others do not.
    const Case cases[] = {
        {"node", Node::create(), Point(0, 0), false, Size(0, 0)},
        {"sprite", engine::Sprite::create(), Point(0.5f, 0.5f), false, Size(0, 0)},
        {"label", engine::LabelTTF::create("ab", "Arial", 10), Point(0.5f, 0.5f), false, Size(12, 10)},
        {"progress", engine::ProgressTimer::create(engine::Sprite::create()), Point(0.5f, 0.5f), false, Size(0, 0)},
        {"layer", engine::Layer::create(), Point(0.5f, 0.5f), true, window},
        {"colour layer", engine::LayerColor::create(engine::Color4B()), Point(0.5f, 0.5f), true, window},
        {"scene", engine::Scene::create(), Point(0.5f, 0.5f), true, window},
        {"scroll view", engine::ScrollView::create(Size(200, 100)), Point(0.5f, 0.5f), true, Size(200, 100)},
    };
    for (const Case& c : cases) {
        // Stops the test at a failed creation, since the checks below use the pointer.
        ASSERT_NE(c.node, nullptr) << c.kind;
        EXPECT_EQ(c.node->getAnchorPoint(), c.anchor) << c.kind;
        EXPECT_EQ(c.node->isIgnoreAnchorPointForPosition(), c.ignoresAnchor) << c.kind;
        EXPECT_NEAR(c.node->getContentSize().width, c.size.width, 1e-3) << c.kind;
        EXPECT_NEAR(c.node->getContentSize().height, c.size.height, 1e-3) << c.kind;
    }
    // With the flag on, the position is the lower-left corner.
    engine::Layer* layer = engine::Layer::create();
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getBoundingBox(), Rect(10, 20, 960, 640));
}

// Edges count as inside on the far sides too. An empty rect therefore contains its own corner, and
// two rects that share just the point (10, 10) intersect.
TEST_F(NodeTree, RectsContainTheirEdgesAndTouchingRectsIntersect) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint(Point(10, 10)));
    EXPECT_TRUE(r.containsPoint(Point(0, 5)));
    EXPECT_FALSE(r.containsPoint(Point(10.01f, 5)));
    EXPECT_TRUE(Rect(3, 4, 0, 0).containsPoint(Point(3, 4)));
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(10.01f, 0, 5, 5)));
}

using References = CoreTest;

TEST_F(References, ANodeWhoseInitFailsAfterSchedulingIsDeletedCleanly) {
    struct Failing : Node {
        static Failing* create() { return engine::create(new Failing()); }
        // Leaves an update, a timer and an action registered before it fails, so deleting the node
        // has to take them back.
        bool init() override {
            scheduleUpdate();
            schedule(schedule_selector(Failing::tick), 0.1f);
            runAction(engine::MoveBy::create(1, Point(1, 0)));
            return false;
        }
        void tick(float) {}
    };
    const std::size_t before = engine::Ref::liveCount();
    EXPECT_EQ(Failing::create(), nullptr);
    // Gives any work still registered for the deleted node a chance to run, and drains the pool
    // before the count is compared.
    engine::testing::steps(3);
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(References, CountsRetainsAndWeakPointers) {
    const std::size_t before = engine::Ref::liveCount();
    Node* n = Node::create();
    EXPECT_EQ(engine::Ref::liveCount(), before + 1);
    // This one reference is the pool's. The first vector raises the count to 2 and its copy to 3,
    // and the drain takes it back to 2.
    EXPECT_EQ(n->getReferenceCount(), 1u);
    engine::Weak<Node> weak(n);
    {
        engine::RefVector<Node> held;
        held.pushBack(n);
        EXPECT_EQ(n->getReferenceCount(), 2u);
        engine::RefVector<Node> copy = held;
        EXPECT_EQ(n->getReferenceCount(), 3u);
        engine::testing::step();  // the drain takes the autorelease
        EXPECT_EQ(n->getReferenceCount(), 2u);
    }
    // Both vectors released the node when the block ended, and it was freed at once without
    // another step.
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(References, UserObjectIsRetainedAndReleasedWithTheNode) {
    Node* owner = Node::create();
    Node* data = Node::create();
    engine::Weak<Node> weakData(data);
    owner->setUserObject(data);
    // The owner must outlast the drain. After the step, the data object is held by the owner
    // alone.
    owner->retain();
    engine::testing::step();
    ASSERT_NE(weakData.get(), nullptr);
    // Drops the owner's last reference, and the data object is freed along with it.
    owner->release();
    EXPECT_EQ(weakData.get(), nullptr);
}

TEST_F(References, DrainKeepsGoingWhileDestructorsAutoreleaseMore) {
    struct Chain : engine::Ref {
        // Adds a new object to the pool while the pool is being drained. The chain ends at depth
        // 0.
        ~Chain() override {
            if (depth > 0) {
                auto* next = new Chain();
                next->depth = depth - 1;
                next->autorelease();
            }
        }
        int depth = 0;
    };
    const std::size_t before = engine::Ref::liveCount();
    auto* head = new Chain();
    head->depth = 3;
    head->autorelease();
    // Depth 3 makes four objects, with depths 3, 2, 1 and 0. A single step must free them all,
    // including those added during the drain.
    engine::testing::step();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

}  // namespace
