#include "battle/skills/CSilkingMg.h"

#include "engine/Create.h"

CSilkingMg* CSilkingMg::create() {
    return engine::create(new CSilkingMg());
}
