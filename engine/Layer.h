#pragma once

#include "engine/Acceleration.h"
#include "engine/Node.h"
#include "engine/TouchDelegate.h"

namespace engine {

// A window-sized node that can take touches and accelerometer readings.
// Its position is its lower-left corner (anchor (0.5, 0.5), ignored for
// positioning). Touch and accelerometer wishes act at once while the layer
// runs and are remembered until it enters otherwise.
class Layer : public Node, public TouchDelegate {
public:
    // A new window-sized layer, autoreleased.
    static Layer* create();
    ~Layer() override;

    // Gives the layer the window size.
    bool init() override;
    // Registers the touch handler and accelerometer (if enabled), then enters the children.
    void onEnter() override;
    // Unregisters, then exits like any node.
    void onExit() override;

    // --- touch
    // Turns touches on or off; while running the handler is (un)registered at once.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Registers the layer's handler: targeted, swallowing, at the layer's priority.
    virtual void registerWithTouchDispatcher();
    // Sets the priority used at registration (0 by default); a registered layer re-registers.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }

    // Claims every touch that reaches it.
    bool onTouchBegan(Touch* touch) override;
    // Does nothing.
    void onTouchMoved(Touch* touch) override;
    // Does nothing.
    void onTouchEnded(Touch* touch) override;
    // Does nothing.
    void onTouchCancelled(Touch* touch) override;

    // --- accelerometer
    // Turns readings on or off; while running the layer (un)registers at once.
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return m_accelerometerEnabled; }
    // One accelerometer reading; does nothing by default.
    virtual void didAccelerate(const Acceleration& acceleration);

protected:
    Layer() = default;

private:
    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    bool m_accelerometerEnabled = false;
};

}  // namespace engine
