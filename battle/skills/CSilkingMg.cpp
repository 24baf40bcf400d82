#include "battle/skills/CSilkingMg.h"

#include "engine/Create.h"

CSilkingMg* CSilkingMg::create() {
    return engine::create(new CSilkingMg());
}

void CSilkingMg::start(const engine::Point& /*from*/, const engine::Point& /*to*/, unsigned /*strength*/) {}
