#include "battle/skills/PoisonCloud.h"

#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "engine/ParticleSystem.h"
#include "engine/RefVector.h"

namespace {

constexpr const char* kGas = "Particle/poison.plist";
constexpr int kGasZ = 2;
constexpr int kGasTag = 0;
// The gas spreads over one and a half times the reach.
constexpr float kGasSpread = 1.5f;
// Between two poison ticks on a fly.
constexpr float kTickInterval = 1.0f;

// The first fly in reach, or the list's size. The reach test changes nothing,
// so the flies before the first caught need no copy of the list.
std::size_t firstInReach(const engine::RefVector<CFlyBase>& flies, const engine::Point& centre, unsigned radius) {
    std::size_t i = 0;
    while (i < flies.size() && !flies[i]->checkColision(centre, radius)) {
        ++i;
    }
    return i;
}

}  // namespace

engine::ParticleSystem* AddPoisonGas(engine::Node& parent, const engine::Point& centre, unsigned radius,
                                     unsigned artSize) {
    engine::ParticleSystem* gas = engine::ParticleSystem::create(kGas);
    if (gas == nullptr) {
        return nullptr;
    }
    parent.addChild(gas, kGasZ, kGasTag);
    gas->setPositionType(engine::ParticlePositionType::Relative);
    gas->setAutoRemoveOnFinish(true);
    gas->setPosition(centre);
    gas->setScale(static_cast<float>(radius) * kGasSpread / static_cast<float>(artSize));
    return gas;
}

std::optional<unsigned> PoisonFliesInReach(unsigned effect, const engine::Point& centre, unsigned radius, float life,
                                           unsigned damage) {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return std::nullopt;
    }
    const engine::RefVector<CFlyBase>& live = core->m_pFlyLayer->m_pFlyArray;
    const std::size_t first = firstInReach(live, centre, radius);
    if (first == live.size()) {
        return 0u;
    }
    unsigned caught = 0;
    // A poisoned fly may reach code that changes the list, so the walk goes over a copy.
    const engine::RefVector<CFlyBase> flies = live;
    for (std::size_t i = first; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        if (!fly->checkColision(centre, radius)) {
            continue;
        }
        fly->addSkillEffect(effect, life, kTickInterval, static_cast<float>(damage), true);
        ++caught;
    }
    return caught;
}
