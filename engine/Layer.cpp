/*
 * Gives a node the window's size and ties its touch and accelerometer registrations to the time it
 * runs. The setters store the wish and act on it only while the layer runs; otherwise onEnter
 * picks it up. Touch registration always goes through the virtual registerWithTouchDispatcher, so
 * a subclass that overrides it changes the handler for entering, enabling and priority changes
 * alike.
 */
#include "engine/Layer.h"

#include "engine/Accelerometer.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
    return engine::create(new Layer());
}

Layer::~Layer() {
    // A layer destroyed while registered must not stay behind as a dangling handler.
    if (TouchDispatcher::hasInstance()) {
        TouchDispatcher::getInstance()->removeDelegate(this);
    }
    if (Accelerometer::hasInstance()) {
        Accelerometer::getInstance()->removeDelegate(this);
    }
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    // The centre stays the pivot for scale and rotation, while the ignore flag makes the position
    // stand for the lower-left corner.
    setAnchorPoint(Point(0.5f, 0.5f));
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter() {
    // Runs before Node::onEnter, so the layer registers ahead of any child that registers in its
    // own onEnter.
    if (m_touchEnabled) {
        registerWithTouchDispatcher();
    }
    if (m_accelerometerEnabled) {
        Accelerometer::getInstance()->addDelegate(this);
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (m_touchEnabled) {
        TouchDispatcher::getInstance()->removeDelegate(this);
    }
    if (m_accelerometerEnabled) {
        Accelerometer::getInstance()->removeDelegate(this);
    }
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled) {
        return;
    }
    m_touchEnabled = enabled;
    // The stored flag is enough here, since onEnter reads it.
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        TouchDispatcher::getInstance()->removeDelegate(this);
    }
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher::getInstance()->addTargetedDelegate(this, m_touchPriority, true, this);
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority == priority) {
        return;
    }
    m_touchPriority = priority;
    if (isRunning() && m_touchEnabled) {
        // The priority is handed over at registration, so a new one needs a removal and a fresh
        // registration.
        TouchDispatcher::getInstance()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

bool Layer::onTouchBegan(Touch*) {
    return true;
}

void Layer::onTouchMoved(Touch*) {}

void Layer::onTouchEnded(Touch*) {}

void Layer::onTouchCancelled(Touch*) {}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (m_accelerometerEnabled == enabled) {
        return;
    }
    m_accelerometerEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        Accelerometer::getInstance()->addDelegate(this);
    } else {
        Accelerometer::getInstance()->removeDelegate(this);
    }
}

void Layer::didAccelerate(const Acceleration&) {}

}  // namespace engine
