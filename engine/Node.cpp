/*
 * Forms the scene tree: a node retains its children, carries enter, exit and cleanup down to them,
 * turns position, scale, rotation and anchor into matrices, and passes timers and actions on to
 * the Scheduler and the ActionManager. Stamps from one global counter let onEnter find children
 * that arrive late. Enter, exit, cleanup and mass removal walk a retained snapshot, because the
 * calls they make may change the tree.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Log.h"
#include "engine/RefVector.h"
#include "engine/Touch.h"

namespace engine {
namespace {

// Arrival stamps shared by every parent, so a later add or reorder always sorts later.
unsigned long g_nextArrival = 0;

// Retained copies of the children, so callbacks that change the tree do not break the walk.
RefVector<Node> snapshot(const std::vector<Node*>& children) {
    RefVector<Node> copy;
    for (Node* child : children) {
        copy.pushBack(child);
    }
    return copy;
}

}  // namespace

// --- Transform

Node::Transform Node::Transform::concat(const Transform& inner) const {
    // The result applies inner first and this one second. With an outer shift of (10, 0) and an
    // inner scale of 2, (1, 1) goes to (2, 2) and then to (12, 2).
    Transform r;
    r.a = a * inner.a + c * inner.b;
    r.b = b * inner.a + d * inner.b;
    r.c = a * inner.c + c * inner.d;
    r.d = b * inner.c + d * inner.d;
    r.tx = a * inner.tx + c * inner.ty + tx;
    r.ty = b * inner.tx + d * inner.ty + ty;
    return r;
}

Node::Transform Node::Transform::inverse() const {
    const float det = a * d - b * c;
    // A node scaled to 0 on one axis has a determinant of 0 and no inverse, so a default Transform
    // comes back instead of a division by 0.
    if (det == 0.0f || !std::isfinite(det)) {
        return {};
    }
    Transform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The shift is negated and run through the inverted 2 by 2 part: a = d = 2, b = c = 0 and tx =
    // 10 give -20 / 4 = -5.
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

// --- creation and lifecycle

Node::Node() = default;

Node::~Node() {
    if (ActionManager::hasInstance()) {
        ActionManager::getInstance()->forgetDeletedTarget(this);
    }
    for (Node* child : m_children) {
        // A child retained elsewhere outlives this node, so its parent pointer must not be left
        // pointing here.
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (m_userObject != nullptr) {
        m_userObject->release();
    }
}

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        // Deleted directly, since the node has not been autoreleased yet.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init() {
    return true;
}

void Node::onEnter() {
    // This node runs only once its children do, so a child added meanwhile (by
    // a sibling's enter, say) is not entered by addChild: each further pass
    // enters the children that arrived during the one before.
    unsigned long newerThan = 0;
    // Stamps start at 1, so the first pass covers all children. If the counter stands at 7 and
    // that pass adds an eighth node, the next pass looks at stamps above 7. The loop ends once a
    // pass leaves the counter unchanged; a node added elsewhere in the tree merely costs another
    // pass.
    for (;;) {
        const unsigned long passStart = g_nextArrival;
        enterChildrenNewerThan(newerThan);
        if (g_nextArrival == passStart) {
            break;
        }
        newerThan = passStart;
    }
    m_running = true;
}

void Node::enterChildrenNewerThan(unsigned long arrival) {
    // Tested again right before each enter, because a sibling's onEnter may have removed this
    // child or already caused it to run.
    const auto waiting = [this, arrival](const Node* child) {
        return child->m_parent == this && !child->m_running && child->m_arrival > arrival;
    };
    if (std::none_of(m_children.begin(), m_children.end(), waiting)) {
        return;
    }
    for (Node* child : snapshot(m_children)) {
        if (waiting(child)) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    // Cleared before the children exit, so a child added during one of their exits is not entered.
    m_running = false;
    for (Node* child : snapshot(m_children)) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    // The scheduler or the action manager may hold the last reference.
    retain();
    stopAllActions();
    unscheduleAllSelectors();
    unscheduleUpdate();
    // Unlike the exit walk, this has no parent check: a child detached on the way is still cleaned
    // up.
    for (Node* child : snapshot(m_children)) {
        child->cleanup();
    }
    release();
}

// --- children

void Node::addChild(Node* child) {
    addChild(child, 0);
}

void Node::addChild(Node* child, int z) {
    if (child == nullptr) {
        return;
    }
    addChild(child, z, child->m_tag);
}

void Node::addChild(Node* child, int z, int tag) {
    if (child == nullptr) {
        logText("[engine] addChild: null child ignored");
        return;
    }
    // To move a node, remove it from its old parent first; otherwise the call is refused and
    // changes nothing.
    if (child->m_parent != nullptr || child == this) {
        logText("[engine] addChild: child already has a parent");
        return;
    }
    child->retain();
    child->m_tag = tag;
    child->m_parent = this;
    insertChild(child, z);
    // The child is fully linked by now, so its onEnter can reach its parent and siblings.
    if (m_running && !child->m_running) {
        child->onEnter();
    }
}

void Node::insertChild(Node* child, int z) {
    child->m_zOrder = z;
    // Adding and reordering both come through here, so the child gets the newest stamp and the
    // last place in the list, which draws it after siblings of equal z.
    child->m_arrival = ++g_nextArrival;
    m_children.push_back(child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->m_parent != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive through its exit and cleanup, and past the release of the reference
    // addChild took.
    child->retain();
    // Exit and cleanup run while the child is still linked, so both can reach the parent.
    if (child->m_running) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The exit or cleanup may already have detached it.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end() && child->m_parent == this) {
        m_children.erase(it);
        child->m_parent = nullptr;
        child->release();
    }
    // This may be the last reference, so the child must not be used afterwards.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child == nullptr) {
        log("[engine] removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent != nullptr) {
        // The removal may delete this node, so no member may be touched after the call.
        m_parent->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : snapshot(m_children)) {
        // An earlier child's exit or cleanup may have removed this one already or given it to
        // another parent.
        if (child->m_parent == this) {
            detachChild(child, cleanup);
        }
    }
}

void Node::reorderChild(Node* child, int z) {
    if (child == nullptr || child->m_parent != this) {
        return;
    }
    // The search succeeds because a child's parent pointer and its place in the list are set and
    // cleared together.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    m_children.erase(it);
    // The reference and the running state carry over, so moving a child causes no exit or enter.
    insertChild(child, z);
}

void Node::setZOrder(int z) {
    // The parent has to do this so that list place and stamp change with z. Setting the same z
    // again therefore still moves the node behind its equals.
    if (m_parent != nullptr) {
        m_parent->reorderChild(this, z);
        return;
    }
    m_zOrder = z;
}

Node* Node::getChildByTag(int tag) const {
    // This tag finds nothing, even if a child carries it.
    if (tag == kInvalidTag) {
        return nullptr;
    }
    // Among equal tags the child added or reordered earliest wins.
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

std::vector<Node*> Node::getChildrenInDrawOrder() const {
    std::vector<Node*> order = m_children;
    // Stability keeps list order for equal z: A at 1, B at 0 and C at 1 come out as B, A, C.
    std::stable_sort(order.begin(), order.end(),
                     [](const Node* l, const Node* r) { return l->m_zOrder < r->m_zOrder; });
    return order;
}

// --- geometry

void Node::setPosition(const Point& position) {
    m_position = position;
}

void Node::setPosition(float x, float y) {
    setPosition(Point(x, y));
}

void Node::setPositionX(float x) {
    setPosition(Point(x, m_position.y));
}

void Node::setPositionY(float y) {
    setPosition(Point(m_position.x, y));
}

void Node::setAnchorPoint(const Point& anchor) {
    m_anchorPoint = anchor;
}

Point Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
}

void Node::setScale(float scale) {
    m_scaleX = scale;
    m_scaleY = scale;
}

void Node::setScaleX(float scale) {
    m_scaleX = scale;
}

void Node::setScaleY(float scale) {
    m_scaleY = scale;
}

void Node::setRotation(float degrees) {
    m_rotationX = degrees;
    m_rotationY = degrees;
}

void Node::setRotationX(float degrees) {
    m_rotationX = degrees;
}

void Node::setRotationY(float degrees) {
    m_rotationY = degrees;
}

// --- appearance and user data

void Node::setVisible(bool visible) {
    m_visible = visible;
}

void Node::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
}

void Node::setColor(const Color3B& color) {
    m_color = color;
}

void Node::setUserObject(Ref* object) {
    if (object == m_userObject) {
        return;
    }
    // The new object is retained before the old one is released, as the old one may hold the only
    // other reference to it.
    if (object != nullptr) {
        object->retain();
    }
    if (m_userObject != nullptr) {
        m_userObject->release();
    }
    m_userObject = object;
}

// --- transforms

Node::Transform Node::nodeToParentTransform() const {
    // Rotations are clockwise degrees; the matrix works with counter-clockwise radians.
    const float phiX = -m_rotationX * std::numbers::pi_v<float> / 180.0f;
    const float phiY = -m_rotationY * std::numbers::pi_v<float> / 180.0f;
    Transform t;
    // The node's x axis uses the Y rotation and its y axis the X rotation, so unequal values skew
    // it. At 90 degrees and scale 1, (a, b) is (0, -1): the x axis points down, a clockwise turn.
    t.a = m_scaleX * std::cos(phiY);
    t.b = m_scaleX * std::sin(phiY);
    t.c = -m_scaleY * std::sin(phiX);
    t.d = m_scaleY * std::cos(phiX);
    const Point anchor = getAnchorPointInPoints();
    const Point shift = m_ignoreAnchor ? anchor : Point();
    // Places the node so that its anchor point lands on the position. A 200 by 100 node with
    // anchor (0.5, 0.5), unscaled and unrotated at (300, 200), has its origin at (200, 150). With
    // the anchor ignored, shift adds (100, 50) back and the origin is (300, 200), while scale and
    // rotation still pivot on the anchor point.
    t.tx = m_position.x + shift.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = m_position.y + shift.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

Node::Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor goes on the outside, so a point passes through the nearest parent first and
    // the root last.
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent) {
        t = p->nodeToParentTransform().concat(t);
    }
    return t;
}

Node::Transform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Rect Node::getBoundingBox() const {
    const Transform t = nodeToParentTransform();
    const float w = m_contentSize.width;
    const float h = m_contentSize.height;
    // Rotation can make any corner the outermost, so all four are mapped. A 100 by 20 node turned
    // by 90 degrees gets a box 20 wide and 100 high, in the parent's space.
    const Point corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Point Node::convertToNodeSpace(const Point& world) const {
    return worldToNodeTransform().apply(world);
}

Point Node::convertToWorldSpace(const Point& local) const {
    return nodeToWorldTransform().apply(local);
}

Point Node::convertToNodeSpaceAR(const Point& world) const {
    // The anchor is subtracted after the conversion, in the node's own units: (120, 60) with an
    // anchor point of (100, 50) becomes (20, 10).
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& local) const {
    // Here the anchor is added before the transform, so that scale and rotation apply to it too.
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    // The touch is dereferenced unchecked, so it must not be null.
    return convertToNodeSpace(touch->getLocation());
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

// --- scheduling

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    Scheduler::getInstance()->scheduleUpdate(this, priority);
}

void Node::unscheduleUpdate() {
    Scheduler::getInstance()->unscheduleUpdate(this);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    Scheduler::getInstance()->schedule(this, selector, interval, repeat, delay);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    Scheduler::getInstance()->schedule(this, selector, 0.0f, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    Scheduler::getInstance()->unschedule(this, selector);
}

void Node::unscheduleAllSelectors() {
    Scheduler::getInstance()->unscheduleAllSelectors(this);
}

void Node::pauseSchedulerAndActions() {
    // Sets this node's flag alone; the children keep theirs.
    m_schedulerPaused = true;
}

void Node::resumeSchedulerAndActions() {
    m_schedulerPaused = false;
}

// --- actions

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        logText("[engine] runAction: null action ignored");
        return nullptr;
    }
    ActionManager::getInstance()->addAction(action, this);
    return action;
}

void Node::stopAction(Action* action) {
    // An action that belongs to another node is left running.
    if (action != nullptr && action->getOriginalTarget() == this) {
        ActionManager::getInstance()->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    ActionManager::getInstance()->removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    ActionManager::getInstance()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return ActionManager::getInstance()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return ActionManager::getInstance()->getNumberOfRunningActionsInTarget(this);
}

}  // namespace engine
