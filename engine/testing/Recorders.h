#pragma once

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/ResourceMisses.h"
#include "engine/TransitionScene.h"
#include "engine/Weak.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

// What the engine recorded for tests. The log and stdout lines are in
// engine/Log.h and the resource misses in engine/ResourceMisses.h; this adds
// shortcuts to the other recorders and the scene switches.
namespace engine::testing {

// One scene switch seen by the test clock: the scene that came in (null once
// it died) and its class, whether it came through a transition (and its kind),
// and the frame it happened in.
struct SceneSwitch {
    Weak<Scene> scene;
    const std::type_info* type = nullptr;
    bool transition = false;
    TransitionKind kind = TransitionKind::CrossFade;
    std::uint64_t frame = 0;
};

// The scene switches since the last reset, oldest first.
const std::vector<SceneSwitch>& sceneSwitches();
// Records a switch (used by the test clock and launch).
void recordSceneSwitch(const SceneSwitch& change);
// Forgets the recorded switches.
void clearSceneSwitches();

// The audio calls recorded so far.
const std::vector<Audio::Call>& audioCalls();
// The events sent to the host so far.
const std::vector<std::pair<std::string, std::string>>& hostEvents();
// The writes accepted by the key-value store so far.
const std::vector<std::pair<std::string, std::string>>& storeSets();
// The result of every flush of the key-value store so far.
const std::vector<bool>& storeFlushes();

}  // namespace engine::testing
