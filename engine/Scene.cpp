/*
 * Sets up a root node whose size is read from the director once, in init(), after the base
 * initialisation has succeeded.
 */
#include "engine/Scene.h"

#include "engine/Create.h"
#include "engine/Director.h"

namespace engine {

Scene* Scene::create() {
    return engine::create(new Scene());
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
