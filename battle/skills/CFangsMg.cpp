#include "battle/skills/CFangsMg.h"

#include "engine/Create.h"

CFangsMg* CFangsMg::create() {
    return engine::create(new CFangsMg());
}
