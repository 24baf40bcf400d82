#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Selectors.h"

namespace engine {

class Action;
class Touch;

// A node of the scene tree: a transform, children kept in arrival order, and
// the scheduling and action shortcuts of its own.
class Node : public Ref {
public:
    // The tag of a node that has none; it never matches a lookup.
    static constexpr int kInvalidTag = INT_MIN;

    // A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
    struct Transform {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

        // Maps a point.
        Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        // This map after another one: first `inner`, then this.
        Transform concat(const Transform& inner) const;
        // The inverse map (identity if the map is singular).
        Transform inverse() const;
    };

    // A new empty node, autoreleased.
    static Node* create();
    ~Node() override;

    // Sets the node up after construction; false makes create() fail.
    virtual bool init();

    // --- lifecycle
    // Enters the scene: the children enter in arrival order, then the node runs.
    virtual void onEnter();
    // Leaves the scene: the node stops running, then the children exit in arrival order.
    virtual void onExit();
    // Stops the actions, updates and timers of this node and all its descendants.
    virtual void cleanup();
    // Whether the node is between entering and exiting.
    bool isRunning() const { return m_running; }

    // --- children
    // Adds a child with z 0, keeping its tag; a child that has a parent is refused.
    void addChild(Node* child);
    // Adds a child with a z, keeping its tag.
    void addChild(Node* child, int z);
    // Adds a child with a z and a tag.
    void addChild(Node* child, int z, int tag);
    // Exits, cleans up (if asked), detaches and releases the child, at once.
    void removeChild(Node* child, bool cleanup = true);
    // Removes the first child with the tag.
    void removeChildByTag(int tag, bool cleanup = true);
    // Removes this node from its parent, with cleanup.
    void removeFromParent();
    // Removes this node from its parent.
    void removeFromParentAndCleanup(bool cleanup);
    // Removes every child, with cleanup.
    void removeAllChildren();
    // Removes every child.
    void removeAllChildrenWithCleanup(bool cleanup);
    // Gives a child a new z and makes it the latest arrival.
    void reorderChild(Node* child, int z);
    // The first child in arrival order with the tag, or null.
    Node* getChildByTag(int tag) const;
    // The children in arrival order.
    const std::vector<Node*>& getChildren() const { return m_children; }
    // The children in drawing order: by z, then arrival (later on top).
    std::vector<Node*> getChildrenInDrawOrder() const;
    // The number of children.
    std::size_t getChildrenCount() const { return m_children.size(); }
    // The parent, or null.
    Node* getParent() const { return m_parent; }
    // The z given when added or reordered.
    int getZOrder() const { return m_zOrder; }
    // Sets the z; a node with a parent is reordered in it.
    void setZOrder(int z);

    // --- geometry
    // The position in the parent's content space.
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y);
    const Point& getPosition() const { return m_position; }
    void setPositionX(float x);
    void setPositionY(float y);
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    // The anchor as a fraction of the content size.
    void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return m_anchorPoint; }
    // The anchor in content-size units.
    Point getAnchorPointInPoints() const;
    // With the flag on, the position places the lower-left corner instead of the anchor.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    // Sets both scales.
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    // The X scale.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Sets both rotations, in degrees clockwise.
    virtual void setRotation(float degrees);
    virtual void setRotationX(float degrees);
    virtual void setRotationY(float degrees);
    // The X rotation.
    float getRotation() const { return m_rotationX; }
    float getRotationX() const { return m_rotationX; }
    float getRotationY() const { return m_rotationY; }

    // --- appearance
    // The node's own visibility flag.
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return m_color; }

    // --- identity and user data
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    // Retains the object (and releases the previous one).
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject; }
    void setUserInt(int value) { m_userInt = value; }
    int getUserInt() const { return m_userInt; }

    // --- transforms and conversions (the world is design space)
    // The map from this node's content space to its parent's.
    Transform nodeToParentTransform() const;
    // The map from this node's content space to the world.
    Transform nodeToWorldTransform() const;
    // The map from the world to this node's content space.
    Transform worldToNodeTransform() const;
    // The box, in parent space, around the four transformed corners of the content.
    Rect getBoundingBox() const;
    // A world point in this node's content space.
    Point convertToNodeSpace(const Point& world) const;
    // A content-space point in the world.
    Point convertToWorldSpace(const Point& local) const;
    // A world point relative to this node's anchor.
    Point convertToNodeSpaceAR(const Point& world) const;
    // A point relative to this node's anchor, in the world.
    Point convertToWorldSpaceAR(const Point& local) const;
    // The touch's location in this node's content space.
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The touch's location relative to this node's anchor.
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- scheduling
    // Calls update(dt) every frame at priority 0; a second call does nothing.
    void scheduleUpdate();
    // Calls update(dt) every frame at the priority (lower runs first).
    void scheduleUpdateWithPriority(int priority);
    // Stops the per-frame update.
    void unscheduleUpdate();
    // Starts or restarts a timer: repeat + 1 firings, every interval, the first after delay.
    void schedule(SEL_SCHEDULE selector, float interval = 0, unsigned repeat = kRepeatForever, float delay = 0);
    // Starts or restarts a timer that fires once after the delay.
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    // Stops a timer.
    void unschedule(SEL_SCHEDULE selector);
    // Stops every timer of this node (not the update).
    void unscheduleAllSelectors();
    // Pauses this node's update, timers and actions (a flag; children are not affected).
    void pauseSchedulerAndActions();
    // Clears the pause flag.
    void resumeSchedulerAndActions();
    // Whether the pause flag is set.
    bool isSchedulerPaused() const { return m_schedulerPaused; }

    // --- actions
    // Runs the action on this node from the next frame on; returns it as a handle.
    Action* runAction(Action* action);
    // Stops one action of this node.
    void stopAction(Action* action);
    // Stops the first action of this node, in run order, with the tag.
    void stopActionByTag(int tag);
    // Stops every action of this node (not of its children).
    void stopAllActions();
    // The first unfinished action of this node with the tag, or null.
    Action* getActionByTag(int tag) const;
    // The number of unfinished actions of this node.
    std::size_t getNumberOfRunningActions() const;

protected:
    Node();

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    // Enters the children, not yet running, that arrived after the stamp.
    void enterChildrenNewerThan(unsigned long arrival);

    // Read by every action step and update: kept first, beside the object's
    // virtual table pointer, so a frame touches one cache line of a node.
    bool m_running = false;
    bool m_schedulerPaused = false;
    Point m_position;

    // tree
    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    int m_zOrder = 0;
    unsigned long m_arrival = 0;
    int m_tag = kInvalidTag;

    // geometry
    Point m_anchorPoint;
    bool m_ignoreAnchor = false;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotationX = 0.0f;
    float m_rotationY = 0.0f;

    // appearance
    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color3B m_color;

    // user data
    Ref* m_userObject = nullptr;
    int m_userInt = 0;
};

}  // namespace engine
