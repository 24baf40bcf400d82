#include "battle/spiders/CSpiderLayer.h"

#include "engine/Create.h"
#include "engine/Log.h"

CSpiderLayer* CSpiderLayer::create() {
    return engine::create(new CSpiderLayer());
}

bool CSpiderLayer::init() {
    engine::log("CSpiderLayer::init");
    return engine::Layer::init();
}

void CSpiderLayer::start() {
    setVisible(true);
}

void CSpiderLayer::unlockFly(CFlyBase* /*fly*/) {}
