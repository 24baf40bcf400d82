#include "battle/skills/CLaserGunMg.h"

#include "battle/CGameCore.h"
#include "engine/Create.h"
#include "profile/CPlayer.h"

namespace {

// The laser's item id, its tool choice.
constexpr unsigned kLaserItem = 12;
// The touch priority of the field's tools, after every widget at 0.
constexpr int kFieldTouchPriority = 1;

}  // namespace

CLaserGunMg* CLaserGunMg::create() {
    return engine::create(new CLaserGunMg());
}

bool CLaserGunMg::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setTouchPriority(kFieldTouchPriority);
    setTouchEnabled(true);
    return true;
}

bool CLaserGunMg::onTouchBegan(engine::Touch* /*touch*/) {
    const CGameCore* core = CGameCore::running();
    return core != nullptr && core->m_iToolChoice == kLaserItem && CPlayer::Instance()->getEquipItem() == kLaserItem;
}
