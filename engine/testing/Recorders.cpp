/*
 * Holds the list of scene switches and passes on the recordings that the audio, host bridge and
 * store keep themselves. The references returned are to live lists, so a test that compares before
 * and after must copy.
 */
#include "engine/testing/Recorders.h"

#include "engine/HostBridge.h"
#include "engine/UserDefault.h"

namespace engine::testing {
namespace {

std::vector<SceneSwitch>& switches() {
    static std::vector<SceneSwitch> list;
    return list;
}

}  // namespace

const std::vector<SceneSwitch>& sceneSwitches() {
    return switches();
}

void recordSceneSwitch(const SceneSwitch& change) {
    switches().push_back(change);
    // The class is taken now, while the scene lives, because the weak pointer cannot give it
    // later; typeid on the object yields its most derived class.
    if (Scene* scene = change.scene.get()) {
        switches().back().type = &typeid(*scene);
    }
}

void clearSceneSwitches() {
    switches().clear();
}

const std::vector<Audio::Call>& audioCalls() {
    return Audio::getInstance()->calls();
}

const std::vector<std::pair<std::string, std::string>>& hostEvents() {
    return HostBridge::sentEvents();
}

const std::vector<std::pair<std::string, std::string>>& storeSets() {
    return UserDefault::getInstance()->recordedSets();
}

const std::vector<bool>& storeFlushes() {
    return UserDefault::getInstance()->recordedFlushes();
}

}  // namespace engine::testing
