#include "battle/skills/CFartMg.h"

#include "engine/Create.h"

CFartMg* CFartMg::create() {
    return engine::create(new CFartMg());
}
