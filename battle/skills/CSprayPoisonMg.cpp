#include "battle/skills/CSprayPoisonMg.h"

#include "engine/Create.h"

CSprayPoisonMg* CSprayPoisonMg::create() {
    return engine::create(new CSprayPoisonMg());
}

void CSprayPoisonMg::start(const engine::Point& /*from*/, const engine::Point& /*to*/, unsigned /*strength*/) {}
