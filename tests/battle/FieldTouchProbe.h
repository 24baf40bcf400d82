#pragma once

#include "engine/Create.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

namespace battle_test {

// A stand-in for the battle field under the screens and popups: it takes every
// touch offered to it at the priority of the skill managers (1) and counts them.
class FieldTouchProbe : public engine::Layer {
public:
    static FieldTouchProbe* create() { return engine::create(new FieldTouchProbe()); }
    bool init() override {
        engine::Layer::init();
        setTouchPriority(1);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch* /*touch*/) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

}  // namespace battle_test
