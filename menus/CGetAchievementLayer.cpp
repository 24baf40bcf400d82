#include "menus/CGetAchievementLayer.h"

#include "engine/Create.h"
#include "engine/Log.h"

CGetAchievementLayer* CGetAchievementLayer::create() {
    return engine::create(new CGetAchievementLayer());
}

bool CGetAchievementLayer::init() {
    engine::log("CGetAchievementLayer::init");
    return CKXUpdateLayer::init();
}
