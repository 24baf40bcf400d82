#include "battle/skills/CElectromagneticBurstMg.h"

#include "battle/CGameCore.h"
#include "engine/Create.h"

namespace {

// The magnet's item id, its tool choice.
constexpr unsigned kMagnetItem = 10;
// The touch priority of the field's tools, after every widget at 0.
constexpr int kFieldTouchPriority = 1;

}  // namespace

CElectromagneticBurstMg* CElectromagneticBurstMg::create() {
    return engine::create(new CElectromagneticBurstMg());
}

bool CElectromagneticBurstMg::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setTouchPriority(kFieldTouchPriority);
    setTouchEnabled(true);
    return true;
}

bool CElectromagneticBurstMg::onTouchBegan(engine::Touch* /*touch*/) {
    const CGameCore* core = CGameCore::running();
    return core != nullptr && core->m_iToolChoice == kMagnetItem;
}
