#pragma once

#include "engine/Layer.h"
#include "engine/Ref.h"

#include <cstdint>
#include <map>

namespace engine {
class Touch;
}

class CKXLayer;

// The numbered events a widget turns a finger into.
enum E_EVENT_KXLAYER : std::uint32_t {
    E_EVENT_KXLAYER_DOWN = 1,       // a touch-down was accepted
    E_EVENT_KXLAYER_MOVED = 2,      // every move of the claimed touch
    E_EVENT_KXLAYER_INSIDE = 3,     // the finger entered the up area (first time, or back)
    E_EVENT_KXLAYER_OUTSIDE = 4,    // the finger left the up area after an inside event
    E_EVENT_KXLAYER_UP = 5,         // the claimed touch was released, always last
    E_EVENT_KXLAYER_CANCELLED = 6,  // the system took the touch away
    E_EVENT_KXLAYER_CLICK = 7,      // released inside the up area
    E_EVENT_KXLAYER_STILL_UP = 8,   // released without any move, sent first
};

// An event callback: a member function of the delegate taking the sending widget.
using SEL_KXLayerEvent = void (engine::Ref::*)(CKXLayer*);
// A down filter: a member function of the delegate; false refuses the touch.
using SEL_KXDownEvent = bool (engine::Ref::*)(CKXLayer*);

#define kxlayer_selector(_SELECTOR) static_cast<SEL_KXLayerEvent>(&_SELECTOR)
#define kxdown_selector(_SELECTOR) static_cast<SEL_KXDownEvent>(&_SELECTOR)

// The touchable widget base. It claims single touches that hit it and turns what
// the finger does into E_EVENT_KXLAYER events, each delivered to the member function
// a delegate registered for it. A plain instance with the shield flag on is the
// modal touch eater under popups. The delegate is not retained: it is the screen
// that holds the widget and must outlive it.
class CKXLayer : public engine::Layer {
public:
    // A new plain widget, autoreleased; null on failure.
    static CKXLayer* create();

    // Initialises the engine layer, which gives the widget the window's size.
    bool init() override;
    // Applies the enabled flag to the touch switch, then enters.
    void onEnter() override;
    // Switches touches off, then leaves.
    void onExit() override;

    // Decides whether the widget claims a new touch (sends the down event).
    bool onTouchBegan(engine::Touch* touch) override;
    // Follows the claimed touch (inside, outside and moved events).
    void onTouchMoved(engine::Touch* touch) override;
    // Ends the claimed touch (still-up, click and up events).
    void onTouchEnded(engine::Touch* touch) override;
    // The claimed touch was cancelled (cancel event).
    void onTouchCancelled(engine::Touch* touch) override;
    // The touch switch; buttons change their enabled look here.
    void setTouchEnabled(bool enabled) override;

    // Sets the receiver of the callbacks; null also forgets every registration.
    virtual void setDelegate(engine::Ref* delegate);
    // Sets the callback of one event, replacing an earlier one.
    virtual void registerEvent(std::uint32_t eventId, SEL_KXLayerEvent callback);
    // Removes the callback of one event.
    virtual void unregisterEvent(std::uint32_t eventId);
    // Sets the filter asked before a touch-down is accepted.
    virtual void registerKXDownEvent(SEL_KXDownEvent filter);
    // Clears the down filter.
    virtual void unregisterKXDownEvent();
    // The pressed-look hook; empty here, the buttons draw their pressed look.
    virtual void setLayerHighed(bool highlighted);
    // Whether the current touch may start a press.
    virtual bool isResponseDownEvent();
    // Whether the current touch lies in the up area (moves and release).
    virtual bool isResponseUpEvent();

    // Switches the base hit tests on: the widget then claims touches on its box.
    void setShield(bool shield);
    // Whether the base hit tests are on.
    bool isShield() const { return m_bShield; }
    // Enables or disables the widget's touches (and its enabled look).
    void setStateEnabled(bool enabled);
    // Whether the widget wants touches.
    bool isStateEnabled() const { return m_bStateEnabled; }
    // Whether the widget currently shows its pressed look.
    bool isLayerHighed() const { return m_bHighlighted; }
    // The receiver of the callbacks, or null.
    engine::Ref* getDelegate() const { return m_pDelegate; }
    // Forgets the touch being handled and its moved and inside flags.
    void clearTouchRecord();
    // The touch being handled, while a touch callback or an event runs; null otherwise.
    engine::Touch* getCurrentTouch() const { return m_pCurrTouch; }
    // Where the widget stood when its current (or last) touch began, in its parent's space.
    const engine::Point& getTouchBeganPosition() const { return m_tTouchBeganPosition; }

protected:
    // Calls the callback of the event on the delegate, if both exist.
    void _sendButtonEvent(std::uint32_t eventId);
    // Whether the current touch lies on the child's box, in this widget's space.
    bool _isTouchOnChild(const engine::Node* child) const;
    // Makes the widget's position the centre of its pictures: anchor in the middle,
    // taken into account, over a size of zero (the buttons' layout).
    void _centreOnPictures();

    // Pressed-look state, kept by the subclasses' setLayerHighed.
    bool m_bHighlighted = false;

private:
    // Forgets the down filter and every event callback.
    void _clearEventFunc();

    // What the widget wants and shows.
    bool m_bStateEnabled = true;
    bool m_bShield = false;

    // Who hears about it.
    engine::Ref* m_pDelegate = nullptr;
    SEL_KXDownEvent m_pfnDownFilter = nullptr;
    std::map<std::uint32_t, SEL_KXLayerEvent> m_mapEventFunc;

    // The touch being followed.
    engine::Touch* m_pCurrTouch = nullptr;
    engine::Point m_tTouchBeganPosition;
    bool m_bMoved = false;
    bool m_bInside = false;
};
