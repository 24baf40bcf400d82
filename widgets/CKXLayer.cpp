/*
 * Turns a claimed touch into numbered events and delivers each one to the member function the
 * delegate registered for it. A touch passes the visibility check, the hit test and the delegate's
 * filter before it is claimed; moves and the release are then judged by the up test alone. The hit
 * tests take no argument but read m_pCurrTouch, so the began, moved and ended handlers store the
 * touch first and clear it before they return.
 */
#include "widgets/CKXLayer.h"

#include "engine/Create.h"
#include "engine/Touch.h"
#include "widgets/KXCommon.h"

CKXLayer* CKXLayer::create() {
    return engine::create(new CKXLayer());
}

bool CKXLayer::init() {
    return engine::Layer::init();
}

void CKXLayer::onEnter() {
    // onExit switches touches off without changing m_bStateEnabled, so the wanted state is
    // restored from the flag on each entry.
    setTouchEnabled(m_bStateEnabled);
    engine::Layer::onEnter();
}

void CKXLayer::onExit() {
    setTouchEnabled(false);
    engine::Layer::onExit();
}

void CKXLayer::setTouchEnabled(bool enabled) {
    engine::Layer::setTouchEnabled(enabled);
}

bool CKXLayer::onTouchBegan(engine::Touch* touch) {
    if (!isReallyVisible(this)) {
        return false;
    }
    // Must be set before the hit test, which reads it; every refusal below clears it again.
    m_pCurrTouch = touch;
    if (!isResponseDownEvent()) {
        m_pCurrTouch = nullptr;
        return false;
    }
    m_bMoved = false;
    // Starts false although the finger is already on the widget, so the first move within the up
    // area sends the inside event. A finger that leaves before that sends no outside event.
    m_bInside = false;
    m_bHighlighted = false;
    m_tTouchBeganPosition = getPosition();
    // Asked only after a hit and before the down event, so a refused touch sends nothing and
    // leaves the pressed look alone.
    if (m_pDelegate != nullptr && m_pfnDownFilter != nullptr && !(m_pDelegate->*m_pfnDownFilter)(this)) {
        m_pCurrTouch = nullptr;
        return false;
    }
    _sendButtonEvent(E_EVENT_KXLAYER_DOWN);
    setLayerHighed(true);
    m_pCurrTouch = nullptr;
    return true;
}

void CKXLayer::onTouchMoved(engine::Touch* touch) {
    m_pCurrTouch = touch;
    m_bMoved = true;
    const bool inside = isResponseUpEvent();
    setLayerHighed(inside);
    // Only a crossing sends an event: moves that fall in, in, out, in give inside, nothing,
    // outside, inside, each followed by the moved event.
    if (inside && !m_bInside) {
        m_bInside = true;
        _sendButtonEvent(E_EVENT_KXLAYER_INSIDE);
    } else if (!inside && m_bInside) {
        m_bInside = false;
        _sendButtonEvent(E_EVENT_KXLAYER_OUTSIDE);
    }
    _sendButtonEvent(E_EVENT_KXLAYER_MOVED);
    m_pCurrTouch = nullptr;
}

void CKXLayer::onTouchEnded(engine::Touch* touch) {
    m_pCurrTouch = touch;
    if (!m_bMoved) {
        _sendButtonEvent(E_EVENT_KXLAYER_STILL_UP);
    }
    const bool inside = isResponseUpEvent();
    // The pressed look is off before the click callback runs. A tap without a move sends still-up,
    // click, up; a drag released outside sends only up.
    setLayerHighed(false);
    if (inside) {
        _sendButtonEvent(E_EVENT_KXLAYER_CLICK);
    }
    _sendButtonEvent(E_EVENT_KXLAYER_UP);
    clearTouchRecord();
}

// A scroll view takes a touch away from the row buttons once the finger drags;
// switching the pressed look off here keeps those buttons from staying pressed.
void CKXLayer::onTouchCancelled(engine::Touch* /*touch*/) {
    _sendButtonEvent(E_EVENT_KXLAYER_CANCELLED);
    setLayerHighed(false);
    clearTouchRecord();
}

void CKXLayer::setDelegate(engine::Ref* delegate) {
    m_pDelegate = delegate;
    // Swapping one delegate for another non-null one keeps the registrations, which are then
    // called on the new object.
    if (delegate == nullptr) {
        _clearEventFunc();
    }
}

void CKXLayer::registerEvent(std::uint32_t eventId, SEL_KXLayerEvent callback) {
    m_mapEventFunc[eventId] = callback;
}

void CKXLayer::unregisterEvent(std::uint32_t eventId) {
    m_mapEventFunc.erase(eventId);
}

void CKXLayer::registerKXDownEvent(SEL_KXDownEvent filter) {
    m_pfnDownFilter = filter;
}

void CKXLayer::unregisterKXDownEvent() {
    m_pfnDownFilter = nullptr;
}

void CKXLayer::setLayerHighed(bool /*highlighted*/) {}

bool CKXLayer::isResponseDownEvent() {
    // With the shield flag off the base test refuses everything, so a plain widget claims no
    // touch.
    if (!m_bShield || m_pCurrTouch == nullptr) {
        return false;
    }
    const engine::Node* parent = getParent();
    // The bounding box is in the parent's space, so the touch is converted to that space; without
    // a parent the touch's own location is used.
    const engine::Point where =
        parent != nullptr ? parent->convertTouchToNodeSpace(m_pCurrTouch) : m_pCurrTouch->getLocation();
    return getBoundingBox().containsPoint(where);
}

bool CKXLayer::isResponseUpEvent() {
    // The qualified call skips virtual dispatch: a subclass that overrides only the down test
    // still gets the plain box test here.
    return CKXLayer::isResponseDownEvent();
}

void CKXLayer::setShield(bool shield) {
    m_bShield = shield;
}

void CKXLayer::setStateEnabled(bool enabled) {
    if (enabled == m_bStateEnabled) {
        return;
    }
    // Runs before the flag is stored, so an override of setTouchEnabled still reads the old value
    // from isStateEnabled.
    setTouchEnabled(enabled);
    m_bStateEnabled = enabled;
}

void CKXLayer::clearTouchRecord() {
    m_pCurrTouch = nullptr;
    m_bMoved = false;
    m_bInside = false;
}

void CKXLayer::_sendButtonEvent(std::uint32_t eventId) {
    if (m_pDelegate == nullptr) {
        return;
    }
    const auto found = m_mapEventFunc.find(eventId);
    // A null callback registered for an event counts as none.
    if (found == m_mapEventFunc.end() || found->second == nullptr) {
        return;
    }
    (m_pDelegate->*(found->second))(this);
}

bool CKXLayer::_isTouchOnChild(const engine::Node* child) const {
    if (m_pCurrTouch == nullptr || child == nullptr) {
        return false;
    }
    return child->getBoundingBox().containsPoint(convertTouchToNodeSpace(m_pCurrTouch));
}

void CKXLayer::_centreOnPictures() {
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    ignoreAnchorPointForPosition(false);
    setContentSize(engine::Size(0.0f, 0.0f));
}

void CKXLayer::_clearEventFunc() {
    m_pfnDownFilter = nullptr;
    m_mapEventFunc.clear();
}
