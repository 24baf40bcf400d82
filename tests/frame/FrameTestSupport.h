#pragma once

#include "GameStartup.h"

#include "engine/Create.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

#include <string>

// Small screens the frame's tests put into the game manager's screen table.
namespace frame_test {

// A screen that claims every touch that reaches it and counts what happened to it.
class ProbeScreen : public engine::Layer {
public:
    static ProbeScreen* create() { return engine::create(new ProbeScreen()); }

    bool init() override {
        if (!engine::Layer::init()) {
            return false;
        }
        setTouchEnabled(true);
        return true;
    }

    void onExit() override {
        ++exitCount();
        engine::Layer::onExit();
    }

    // Screens that left the scene, over every probe (a probe dies soon after it leaves).
    static int& exitCount() {
        static int count = 0;
        return count;
    }

    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }

    int touches = 0;
};

// Whether a log line starts with the text.
bool hasLogLineStartingWith(const std::string& prefix);

}  // namespace frame_test
