#include "battle/skills/CFangsMg.h"

#include "engine/Create.h"

CFangsMg* CFangsMg::create() {
    return engine::create(new CFangsMg());
}

void CFangsMg::start(const engine::Point& /*from*/, CFlyBase* /*fly*/, unsigned /*strength*/) {}
