/*
 * Takes the game down before the engine, then clears what was recorded and sets the choices tests
 * rely on. The order matters: game code may still use engine singletons while it lets go of its
 * objects.
 */
#include "engine/testing/ResetAll.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/ResourceMisses.h"
#include "engine/UserDefault.h"
#include "engine/WallClock.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Recorders.h"

namespace engine::testing {

void resetAll() {
    Director::getInstance()->purgeDirector();
    if (Harness* harness = Harness::active()) {
        harness->destroyDelegate();
    }
    runGameResets();
    // What the game resets let go of is released while the engine still stands.
    AutoreleasePool::getInstance()->drain();
    // From here on, getInstance calls may make fresh singletons.
    resetEngineSingletons();
    clearCapturedLines();
    clearResourceMisses();
    clearSceneSwitches();
    UserDefault::setBackend(nullptr);
    UserDefault::setRecording(true);
    WallClock::resetAllClocks();
    // Releases whatever the steps since the first drain put in the pool, so nothing carries over
    // into the next test.
    AutoreleasePool::getInstance()->drain();
    if (Harness* harness = Harness::active()) {
        harness->applyEnvironment();
    }
}

}  // namespace engine::testing
