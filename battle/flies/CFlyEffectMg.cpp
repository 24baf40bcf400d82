#include "battle/flies/CFlyEffectMg.h"

#include "engine/Create.h"

CFlyEffectMg* CFlyEffectMg::create() {
    return engine::create(new CFlyEffectMg());
}

bool CFlyEffectMg::init() {
    return engine::Layer::init();
}
