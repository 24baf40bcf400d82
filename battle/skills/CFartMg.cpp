/*
 * Hands each request for a gas cloud to the shared spider weapon helper, naming CFart as the type
 * to make.
 */
#include "battle/skills/CFartMg.h"

#include "battle/skills/CFart.h"
#include "battle/skills/SpiderWeapons.h"
#include "engine/Create.h"

namespace {

constexpr unsigned kWeaponId = 14;

}  // namespace

CFartMg* CFartMg::create() {
    return engine::create(new CFartMg());
}

void CFartMg::start(const engine::Point& at, unsigned strength) {
    StartSpiderWeapon<CFart>(this, kWeaponId, strength, at);
}
