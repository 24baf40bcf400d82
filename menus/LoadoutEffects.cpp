/*
 * Runs ready-made action sequences on a node handed in by the caller. Both effects first stop what
 * the node is doing, so a second call restarts the effect instead of mixing with the first.
 */
#include "menus/LoadoutEffects.h"

#include "engine/Animate.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/Repeat.h"
#include "engine/RotateTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "widgets/KXCommon.h"

namespace {

constexpr unsigned kSparkleFrames = 16;
constexpr float kShakeStep = 0.05f;
constexpr float kShakeAngle = 10.0f;

// One round takes 4 x 0.05 = 0.2 s, both 0.4 s. The turns are absolute and end at 0, so the lock
// flies off upright.
engine::FiniteTimeAction* shake() {
    return engine::Repeat::create(engine::Sequence::create(engine::RotateTo::create(kShakeStep, kShakeAngle),
                                                           engine::RotateTo::create(kShakeStep, 0.0f),
                                                           engine::RotateTo::create(kShakeStep, -kShakeAngle),
                                                           engine::RotateTo::create(kShakeStep, 0.0f)),
                                  2);
}

}  // namespace

void runLevelUpSparkle(engine::Node* sprite, float pause, float frameDelay) {
    sprite->stopAllActions();
    // Keeps the first picture unseen during the pause; the fade-in brings it up.
    sprite->setOpacity(0);
    engine::Animate* frames =
        engine::Animate::create(createWithSpriteFrameName("Effect_LvUp_", kSparkleFrames, frameDelay));
    // The spawn lasts as long as its longer part: at a frameDelay of 0.05 the frames need 0.8 s,
    // so the 1 s fade-in decides when the fade-out starts.
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(pause),
                                               engine::Spawn::create(frames, engine::FadeIn::create(1.0f)),
                                               engine::FadeOut::create(0.5f)));
}

void runLockFlyAway(engine::Node* lock) {
    lock->stopAllActions();
    lock->setVisible(true);
    // The hops are relative and add up to (160, -110). The lock ends there, transparent, so a
    // caller that reuses it must restore its place and opacity.
    lock->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), shake(), engine::MoveBy::create(0.4f, engine::Point(20.0f, 30.0f)),
        engine::MoveBy::create(0.4f, engine::Point(30.0f, 20.0f)),
        engine::MoveBy::create(0.4f, engine::Point(30.0f, -40.0f)),
        engine::MoveBy::create(0.3f, engine::Point(40.0f, -60.0f)),
        engine::MoveBy::create(0.2f, engine::Point(40.0f, -60.0f)), engine::FadeOut::create(1.0f)));
}
