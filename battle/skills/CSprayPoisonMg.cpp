#include "battle/skills/CSprayPoisonMg.h"

#include "engine/Create.h"

CSprayPoisonMg* CSprayPoisonMg::create() {
    return engine::create(new CSprayPoisonMg());
}
