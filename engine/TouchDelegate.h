#pragma once

namespace engine {

class Touch;

// What the touch dispatcher calls on a handler.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    // A touch went down; returning true claims it.
    virtual bool onTouchBegan(Touch* touch) = 0;
    // A claimed touch moved.
    virtual void onTouchMoved(Touch* touch) = 0;
    // A claimed touch went up.
    virtual void onTouchEnded(Touch* touch) = 0;
    // A claimed touch was taken away (by the system or another handler).
    virtual void onTouchCancelled(Touch* touch) = 0;
};

}  // namespace engine
