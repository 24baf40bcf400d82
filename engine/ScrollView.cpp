/*
 * Scrolls a container node inside a fixed window by setting the container's position, which is the
 * content offset. Touch callbacks, animated changes and deceleration share that position and the
 * two flags m_animating and m_decelerating. A drag clears both flags; its release hands the last
 * drag step to the deceleration, which update() steps and which ends in relocateContainer, itself
 * often the start of an animation. Offsets set by these paths go through _moveContainer, so
 * listeners hear of them, while setScrollPercent and setContainer position the container silently.
 * The container must exist before offsets or bounds are asked for, as they read it unchecked.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Create.h"
#include "engine/ScrollViewDelegate.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {
namespace {

// An animated change ends this close before its duration, as the actions do.
constexpr double kEndTolerance = 1e-6;

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return engine::createWith(new ScrollView(), &ScrollView::initWithViewSize, viewSize, container);
}

ScrollView::~ScrollView() = default;

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) {
        return false;
    }
    if (container == nullptr) {
        container = Layer::create();
        if (container == nullptr) {
            return false;
        }
        // With the view's own size the minimum offset is (0, 0), equal to the maximum, so the
        // default container has no scroll range until it grows.
        container->setContentSize(viewSize);
    }
    setViewSize(viewSize);
    setContainer(container);
    setTouchEnabled(true);
    // Comes last because the start offset is computed from both the view size and the container
    // set above.
    initScrollViewPosition();
    return true;
}

void ScrollView::onEnter() {
    Layer::onEnter();
    // onExit leaves both flags set, so a movement interrupted by leaving continues from here.
    if (m_decelerating || m_animating) {
        scheduleUpdate();
    }
}

void ScrollView::onExit() {
    // Leaving unregisters the handler, which drops its claims without a word.
    m_touch = nullptr;
    m_dragging = false;
    Layer::onExit();
}

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (container == nullptr || container == m_container) {
        return;
    }
    if (m_container != nullptr) {
        removeChild(m_container, true);
    }
    m_container = container;
    m_container->setPosition(0.0f, 0.0f);
    addChild(m_container);
}

void ScrollView::setDirection(ScrollViewDirection direction) {
    if (direction == m_direction) {
        return;
    }
    m_direction = direction;
    initScrollViewPosition();
}

Size ScrollView::_scaledContentSize() const {
    const Size& content = m_container->getContentSize();
    // Bounds follow the zoom: content 400 wide at scale 0.5 counts as 200, so a view 150 wide has
    // a minimum x of -50.
    return {content.width * m_container->getScaleX(), content.height * m_container->getScaleY()};
}

Point ScrollView::minContainerOffset() const {
    const Size content = _scaledContentSize();
    return {m_viewSize.width - content.width, m_viewSize.height - content.height};
}

Point ScrollView::maxContainerOffset() const {
    return {0.0f, 0.0f};
}

Point ScrollView::getContentOffset() const {
    return m_container->getPosition();
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    // Cleared before the move, so that an animation started by a listener during it is not
    // cancelled.
    m_animating = false;
    _moveContainer(offset);
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float duration) {
    // The negated test also sends a NaN duration to the immediate move. Passing false there ends
    // the mutual calls between the two setters.
    if (!(duration > 0)) {
        setContentOffset(offset, false);
        return;
    }
    m_decelerating = false;
    m_animating = true;
    m_animationFrom = getContentOffset();
    m_animationTo = offset;
    m_animationDuration = duration;
    m_animationElapsed = 0;
    scheduleUpdate();
}

void ScrollView::initScrollViewPosition() {
    if (m_direction == ScrollViewDirection::Horizontal) {
        setContentOffset(Point(0.0f, 0.0f));
    } else {
        setContentOffset(Point(0.0f, minContainerOffset().y));
    }
}

void ScrollView::relocateContainer(bool animated) {
    const Point offset = getContentOffset();
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    Point clamped = offset;
    if (m_direction != ScrollViewDirection::Vertical) {
        // With content shorter than the view, low exceeds high, which std::clamp does not allow.
        // View 100 and content 60 give low 40 and high 0; an offset of 10 becomes 0, then 40.
        clamped.x = std::max(low.x, std::min(offset.x, high.x));
    }
    if (m_direction != ScrollViewDirection::Horizontal) {
        clamped.y = std::max(low.y, std::min(offset.y, high.y));
    }
    if (clamped != offset) {
        setContentOffset(clamped, animated);
    }
}

float ScrollView::getScrollPercent() const {
    const Size content = _scaledContentSize();
    const Point offset = getContentOffset();
    float ratio = 0.0f;
    if (m_direction == ScrollViewDirection::Horizontal) {
        const float length = content.width - m_viewSize.width;
        ratio = length > 0 ? -offset.x / length : 0.0f;
    } else if (m_direction == ScrollViewDirection::Vertical) {
        const float length = content.height - m_viewSize.height;
        // With view 100 and content 300, offset -200 (the top) gives 0 / 200 = 0, and offset 0
        // (the bottom) gives 200 / 200 = 1. Direction Both leaves the ratio at 0.
        ratio = length > 0 ? (offset.y - m_viewSize.height + content.height) / length : 0.0f;
    }
    return std::clamp(ratio, 0.0f, 1.0f);
}

void ScrollView::setScrollPercent(float percent) {
    // Written as a negated range so that NaN is rejected too.
    if (!(percent >= 0.0f && percent <= 1.0f)) {
        return;
    }
    const Size content = _scaledContentSize();
    if (m_direction == ScrollViewDirection::Horizontal) {
        m_container->setPositionX((m_viewSize.width - content.width) * percent);
    } else if (m_direction == ScrollViewDirection::Vertical) {
        // Inverse of getScrollPercent: view 100, content 300 and 0.25 give 100 + 50 - 300 = -150,
        // which reads back as 50 / 200 = 0.25.
        m_container->setPositionY(m_viewSize.height + (content.height - m_viewSize.height) * percent - content.height);
    }
}

void ScrollView::setScrollDelegate(Ref* target) {
    m_scrollTarget.reset(target);
    if (target == nullptr) {
        m_scrollEvent = nullptr;
    }
}

void ScrollView::registerScrollEvent(SEL_ScrollViewEvent event) {
    // The target has to be set first, because an event registered without one is dropped, not kept
    // for later.
    if (m_scrollTarget.get() != nullptr) {
        m_scrollEvent = event;
    }
}

// Returns the upright box around the four transformed corners, so a rotated view yields a rect
// larger than itself: 100 x 100 turned by 45 degrees gives about 141 x 141.
Rect ScrollView::touchClipWorldRect() const {
    const Point corners[] = {
        {0.0f, 0.0f}, {m_viewSize.width, 0.0f}, {0.0f, m_viewSize.height}, {m_viewSize.width, m_viewSize.height}};
    Point low = convertToWorldSpace(corners[0]);
    Point high = low;
    for (const Point& corner : corners) {
        const Point world = convertToWorldSpace(corner);
        low = {std::min(low.x, world.x), std::min(low.y, world.y)};
        high = {std::max(high.x, world.x), std::max(high.y, world.y)};
    }
    return {low, Size(high.x - low.x, high.y - low.y)};
}

void ScrollView::registerWithTouchDispatcher() {
    TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), false, this);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!_isReallyVisible() || !touchClipWorldRect().containsPoint(touch->getLocation())) {
        return false;
    }
    // The latest finger is followed; an earlier one's events are ignored from now on.
    m_touch = touch;
    m_dragging = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch != m_touch) {
        return;
    }
    const Point travel = touch->getLocation() - touch->getStartLocation();
    if (!m_dragging) {
        if (!_pastDragThreshold(travel)) {
            return;
        }
        m_dragging = true;
        m_decelerating = false;
        m_animating = false;
        // Taken when the drag starts, not at touch down, since an animation or deceleration may
        // have moved the container in between.
        m_dragStartOffset = getContentOffset();
        TouchDispatcher::getInstance()->cancelOtherClaimers(touch, this);
    }
    m_lastDragStep = _alongDirection(touch->getDelta());
    // Start offset plus total travel, rather than summed deltas, keeps the container from drifting
    // off the finger.
    _moveContainer(m_dragStartOffset + _alongDirection(travel));
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (!_stopFollowing(touch)) {
        return;
    }
    m_velocity = m_lastDragStep;
    // Set even when the last step was zero: the first deceleration step then finds the speed low
    // and relocates the container into its bounds.
    m_decelerating = true;
    scheduleUpdate();
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (_stopFollowing(touch)) {
        relocateContainer(true);
    }
}

bool ScrollView::_stopFollowing(Touch* touch) {
    if (touch != m_touch) {
        return false;
    }
    m_touch = nullptr;
    const bool dragged = m_dragging;
    m_dragging = false;
    return dragged;
}

void ScrollView::update(float dt) {
    if (m_animating) {
        _stepAnimation(dt);
    } else if (m_decelerating) {
        _stepDeceleration();
    }
    // Checked after the step, because a finished deceleration may have started the relocating
    // animation, which still needs updates.
    if (!m_animating && !m_decelerating) {
        unscheduleUpdate();
    }
}

void ScrollView::_stepAnimation(float dt) {
    m_animationElapsed += dt;
    const bool done = m_animationElapsed >= m_animationDuration - kEndTolerance;
    // The last step uses exactly 1, so the container lands on the target without a rounding
    // remainder.
    const auto t = static_cast<float>(done ? 1.0 : m_animationElapsed / m_animationDuration);
    if (done) {
        // Cleared first, so that a callback may start the next animation.
        m_animating = false;
    }
    _moveContainer(m_animationFrom + (m_animationTo - m_animationFrom) * t);
    if (done) {
        _notifyScroll();
    }
}

void ScrollView::_stepDeceleration() {
    _moveContainer(getContentOffset() + m_velocity);
    // The speed is per step and ignores dt. Starting at 10, it falls to 1 or less after 45 steps,
    // having moved about 180.
    m_velocity = m_velocity * kDeceleration;
    const bool slow = std::fabs(m_velocity.x) <= 1.0f && std::fabs(m_velocity.y) <= 1.0f;
    // The flag is tested again because a listener called by the move may have started an
    // animation, which relocating would override.
    if (m_decelerating && (slow || _isOutOfBounds(getContentOffset()))) {
        m_decelerating = false;
        relocateContainer(true);
    }
}

bool ScrollView::_isReallyVisible() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

Point ScrollView::_alongDirection(const Point& vector) const {
    switch (m_direction) {
    case ScrollViewDirection::Horizontal: return {vector.x, 0.0f};
    case ScrollViewDirection::Vertical: return {0.0f, vector.y};
    case ScrollViewDirection::Both: break;
    }
    return vector;
}

bool ScrollView::_pastDragThreshold(const Point& travel) const {
    // Only movement along the direction counts: in a vertical view a travel of (30, 4) has length
    // 4 and starts no drag, while (0, 10) just does.
    return _alongDirection(travel).length() >= kDragThreshold;
}

bool ScrollView::_isOutOfBounds(const Point& offset) const {
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    // When the content is shorter than the view, any offset is outside, so a deceleration along
    // that axis ends after one step.
    const bool outX = offset.x < low.x || offset.x > high.x;
    const bool outY = offset.y < low.y || offset.y > high.y;
    switch (m_direction) {
    case ScrollViewDirection::Horizontal: return outX;
    case ScrollViewDirection::Vertical: return outY;
    case ScrollViewDirection::Both: break;
    }
    return outX || outY;
}

void ScrollView::_moveContainer(const Point& offset) {
    m_container->setPosition(offset);
    _notifyScroll();
}

void ScrollView::_notifyScroll() {
    // Holds the view through the callbacks, which may drop other references to it.
    retain();
    if (m_delegate != nullptr) {
        m_delegate->scrollViewDidScroll(this);
    }
    // Read after the delegate's call, so a target changed there takes effect at once.
    Ref* target = m_scrollTarget.get();
    if (target != nullptr && m_scrollEvent != nullptr) {
        target->retain();
        (target->*m_scrollEvent)(this);
        target->release();
    }
    release();
}

}  // namespace engine
