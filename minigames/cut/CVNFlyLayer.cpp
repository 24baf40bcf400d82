#include "minigames/cut/CVNFlyLayer.h"

#include "engine/Create.h"

namespace CCutFlyLayer {

CVNFlyLayer* CVNFlyLayer::create() {
    return engine::create(new CVNFlyLayer());
}

bool CVNFlyLayer::init() {
    return engine::Layer::init();
}

void CVNFlyLayer::GameStart() {
    ++m_nStartCount;
}

}  // namespace CCutFlyLayer
