/*
 * Provides a test layer that turns touch and acceleration callbacks into journal lines, so a test
 * can compare a whole event sequence as one list. Setup stores the claim, swallow and priority
 * choices before touch is enabled, since registration reads the last two. The journal belongs to
 * the caller and has to outlive the callbacks.
 */
#pragma once

#include "engine/Layer.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include <functional>
#include <string>
#include <vector>

namespace engine_io_test {

// A layer that writes every callback it gets as "name:event" into a shared
// journal, and can be told whether to claim, whether to swallow, at which
// priority it registers, and what to do inside a callback.
class TouchProbe : public engine::Layer {
public:
    // Returns an autoreleased probe: the caller adds it to a parent or retains it before the pool
    // is drained.
    static TouchProbe* create(std::vector<std::string>* journal, const std::string& name, bool claims = false,
                              bool swallows = false, int priority = 0) {
        auto* probe = new TouchProbe();
        probe->init();
        probe->autorelease();
        probe->configure(journal, name, claims, swallows, priority);
        return probe;
    }

    void registerWithTouchDispatcher() override {
        engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority(), m_swallows, this);
    }

    // The entry is written before the callback runs, and the claim is read after it, so the probe
    // must stay alive even when onBegan removes it from its parent.
    bool onTouchBegan(engine::Touch* touch) override {
        note("began");
        if (onBegan) {
            onBegan(touch);
        }
        return m_claims;
    }
    void onTouchMoved(engine::Touch* touch) override {
        note("moved");
        lastDelta = touch->getDelta();
        if (onMoved) {
            onMoved(touch);
        }
    }
    void onTouchEnded(engine::Touch*) override { note("ended"); }
    void onTouchCancelled(engine::Touch*) override { note("cancelled"); }
    // The cast drops the fraction toward zero, so an x of 2.7 is noted as accel 2.
    void didAccelerate(const engine::Acceleration& a) override {
        note("accel " + std::to_string(static_cast<int>(a.x)));
    }

    std::function<void(engine::Touch*)> onBegan;
    std::function<void(engine::Touch*)> onMoved;
    engine::Point lastDelta;

protected:
    void configure(std::vector<std::string>* journal, const std::string& name, bool claims, bool swallows,
                   int priority) {
        m_journal = journal;
        m_name = name;
        m_claims = claims;
        m_swallows = swallows;
        setTouchPriority(priority);
        setTouchEnabled(true);
    }

private:
    void note(const std::string& event) { m_journal->push_back(m_name + ":" + event); }

    std::vector<std::string>* m_journal = nullptr;
    std::string m_name;
    bool m_claims = false;
    bool m_swallows = false;
};

}  // namespace engine_io_test
