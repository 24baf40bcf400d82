#pragma once

#include "engine/ClippingArea.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Weak.h"

namespace engine {

class ScrollView;
class ScrollViewDelegate;

// The game's scroll event: a member function of the target taking the view.
using SEL_ScrollViewEvent = void (Ref::*)(ScrollView*);

// The axes a scroll view moves its container along.
enum class ScrollViewDirection { Horizontal = 0, Vertical = 1, Both = 2 };

// A clipped window of viewSize onto a container that the finger drags.
//
// The content offset is the container's position; the content is the
// container's content size. The offset bounds are min = view − content × the
// container's scale and max = (0, 0). Every offset change calls the delegate's
// scrollViewDidScroll, then the game's scroll event.
//
// Touch: the view's handler has priority 0, does not swallow, and is asked
// before the handlers inside it. It claims a touch that begins inside the view
// while the view is really visible. Once the finger is 10 px from where it went
// down along the scroll direction, the view drags: it cancels the touch for the
// other claimers, stops any deceleration or animated scroll, and from then on
// follows the finger, unclamped. After a release that dragged, the view
// decelerates in the update phase (offset += v, v × 0.95 per step, v starting as
// the last drag step) until both |v| ≤ 1 or the offset leaves the bounds, then
// calls relocateContainer(true). The view schedules its update only while it
// moves, so a subclass must not rely on update() otherwise.
class ScrollView : public Layer, public ClippingArea {
public:
    // The seconds an animated offset change takes.
    static constexpr float kAnimationDuration = 0.15f;
    // How far the finger travels before the view drags.
    static constexpr float kDragThreshold = 10.0f;
    // The factor the deceleration speed keeps per step.
    static constexpr float kDeceleration = 0.95f;

    // A view of viewSize over the container (a layer of the view's size when null); null on failure.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    // Sets the view up; subclasses call it from their own init.
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // --- geometry
    // The window's size; it is also the view's own content size.
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return m_viewSize; }
    // The scrolled node, a child of the view.
    Node* getContainer() const { return m_container; }
    // Replaces the container (null is ignored); the old one is removed with cleanup.
    void setContainer(Node* container);
    // A change of direction puts the view back to its initial position.
    void setDirection(ScrollViewDirection direction);
    ScrollViewDirection getDirection() const { return m_direction; }
    // view − content × container scale.
    Point minContainerOffset() const;
    // (0, 0).
    Point maxContainerOffset() const;

    // --- offset
    // Moves the container at once, or over 0.15 s when animated.
    void setContentOffset(const Point& offset, bool animated = false);
    // Moves the container over the duration (at once for a duration of 0 or less).
    void setContentOffsetInDuration(const Point& offset, float duration);
    Point getContentOffset() const;
    // Horizontal: offset (0, 0), the left end; otherwise (0, min y), the top of the content.
    void initScrollViewPosition();
    // Clamps the offset into the bounds along the direction (the minimum wins when
    // the content is shorter than the view); a change is animated when asked.
    virtual void relocateContainer(bool animated);

    // --- state
    // Whether a touch is dragging the container.
    bool isDragging() const { return m_dragging; }
    // Whether the view decelerates after a release.
    bool isDecelerating() const { return m_decelerating; }
    // Whether an animated offset change runs.
    bool isAnimating() const { return m_animating; }
    // The step of the latest drag move along the allowed axes; kept until the next drag.
    const Point& getLastDragStep() const { return m_lastDragStep; }

    // --- scroll position in percent (0 the left end or the top, 1 the right end or the bottom)
    // Where the visible part lies, clamped to [0, 1]; 0 when the content is not longer than the view.
    float getScrollPercent() const;
    // Moves the container to a percent position directly: no clamp, no event. Outside [0, 1] nothing.
    void setScrollPercent(float percent);

    // --- notifications
    // The view's delegate (not retained); null for none.
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return m_delegate; }
    // The target of the game's scroll event (not retained); null also forgets the event.
    void setScrollDelegate(Ref* target);
    // The game's scroll event; ignored while no target is set.
    void registerScrollEvent(SEL_ScrollViewEvent event);

    // --- clipping
    // Whether the view clips what lies outside it (on by default).
    void setClippingToBounds(bool clipping) { m_clipping = clipping; }
    bool isClippingToBounds() const { return m_clipping; }
    bool clipsTouches() const override { return m_clipping; }
    // The view's rect in the world.
    Rect touchClipWorldRect() const override;

    // --- touch
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    ScrollView() = default;

private:
    // Stops following the touch if it is the followed one; whether it had dragged.
    bool _stopFollowing(Touch* touch);
    bool _isReallyVisible() const;
    Point _alongDirection(const Point& vector) const;
    bool _pastDragThreshold(const Point& travel) const;
    bool _isOutOfBounds(const Point& offset) const;
    Size _scaledContentSize() const;
    void _moveContainer(const Point& offset);
    void _notifyScroll();
    void _stepAnimation(float dt);
    void _stepDeceleration();

    // geometry
    Size m_viewSize;
    Node* m_container = nullptr;
    ScrollViewDirection m_direction = ScrollViewDirection::Both;
    bool m_clipping = true;

    // the touch being followed (owned by the dispatcher while it is live)
    Touch* m_touch = nullptr;
    bool m_dragging = false;
    Point m_dragStartOffset;
    Point m_lastDragStep;

    // deceleration
    bool m_decelerating = false;
    Point m_velocity;

    // animated offset change
    bool m_animating = false;
    Point m_animationFrom;
    Point m_animationTo;
    double m_animationDuration = 0;
    double m_animationElapsed = 0;

    // notifications
    ScrollViewDelegate* m_delegate = nullptr;
    Weak<Ref> m_scrollTarget;
    SEL_ScrollViewEvent m_scrollEvent = nullptr;
};

}  // namespace engine

// Turns a member function of a class derived from Ref into a scroll event.
#define scrollview_selector(SELECTOR) static_cast<engine::SEL_ScrollViewEvent>(&SELECTOR)
