#include "engine/testing/Frames.h"

#include "engine/Director.h"
#include "engine/TransitionScene.h"
#include "engine/testing/Recorders.h"

#include <cmath>
#include <cstdint>

namespace engine::testing {
namespace {

// Records what changed in the running scene across one frame. The scene from
// before the frame may have died in it, so only weak pointers are kept.
void noteSwitch(const Weak<Scene>& before, std::uintptr_t beforeAddress, const Weak<Scene>& arriving) {
    Director* director = Director::getInstance();
    Scene* after = director->getRunningScene();
    if (after == nullptr || reinterpret_cast<std::uintptr_t>(after) == beforeAddress) {
        return;
    }
    SceneSwitch change;
    change.frame = director->getFrameCount();
    if (auto* transition = dynamic_cast<TransitionScene*>(after)) {
        change.scene = transition->getInScene();
        change.transition = true;
        change.kind = transition->getKind();
        recordSceneSwitch(change);
        return;
    }
    if (arriving.get() == after && before.get() != after) {
        // The end of a transition: the scene came in when the transition began.
        return;
    }
    change.scene = after;
    recordSceneSwitch(change);
}

}  // namespace

void step(double dt) {
    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    const Weak<Scene> before(running);
    Weak<Scene> arriving;
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
        arriving = transition->getInScene();
    }
    director->step(dt);
    noteSwitch(before, reinterpret_cast<std::uintptr_t>(running), arriving);
}

void steps(int n, double dt) {
    for (int i = 0; i < n; ++i) {
        step(dt);
    }
}

void advance(double seconds, double dt) {
    if (!(dt > 0) || !(seconds > 0)) {
        return;
    }
    steps(static_cast<int>(std::ceil(seconds / dt - 1e-6)), dt);
}

}  // namespace engine::testing
