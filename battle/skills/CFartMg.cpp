#include "battle/skills/CFartMg.h"

#include "engine/Create.h"

CFartMg* CFartMg::create() {
    return engine::create(new CFartMg());
}

void CFartMg::start(const engine::Point& /*at*/, unsigned /*strength*/) {}
