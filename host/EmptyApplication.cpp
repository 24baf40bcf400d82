/*
 * Launches by creating one empty scene and handing it to the director; when the scene cannot be
 * created, the launch answers false and runs nothing.
 */
#include "host/EmptyApplication.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

bool EmptyApplication::applicationDidFinishLaunching() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) {
        return false;
    }
    engine::Director::getInstance()->runWithScene(scene);
    engine::log("host: running an empty scene");
    return true;
}

void EmptyApplication::applicationDidEnterBackground() {}

void EmptyApplication::applicationWillEnterForeground() {}
