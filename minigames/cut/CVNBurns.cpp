/*
 * Shows one particle effect under the finger for the length of a stroke. No pointer to the effect
 * is kept: the start adds it as a tagged child, and the move and end calls look it up by that tag.
 */
#include "minigames/cut/CVNBurns.h"

#include "engine/Create.h"
#include "engine/ParticleSystem.h"

namespace {

const char* const kEffectFolder = "Particle/";
const char* const kEffectFile = "fire_s.plist";
constexpr int kEffectZ = 1;
constexpr float kEffectScale = 0.7f;

}  // namespace

CVNBurns* CVNBurns::create() {
    return engine::create(new CVNBurns());
}

bool CVNBurns::init() {
    return engine::Layer::init();
}

void CVNBurns::triggerTouchBegan(const engine::Point& point) {
    engine::ParticleSystem* effect = engine::ParticleSystem::create(std::string(kEffectFolder) + kEffectFile);
    if (effect == nullptr) {
        return;
    }
    addChild(effect, kEffectZ, kEffectTag);
    effect->setPositionType(engine::ParticlePositionType::Relative);
    // The engine may drop a finished effect before the finger lifts, which is why the later calls
    // must accept a failed lookup.
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(point);
    effect->setScale(kEffectScale);
}

void CVNBurns::triggerTouchMoved(const engine::Point& point) {
    if (engine::Node* effect = getChildByTag(kEffectTag)) {
        effect->setPosition(point);
    }
}

void CVNBurns::triggerTouchEnded(const engine::Point& /*point*/) {
    if (engine::Node* effect = getChildByTag(kEffectTag)) {
        effect->removeFromParentAndCleanup(true);
    }
}
