#include "battle/CCheeseLayer.h"

#include "engine/Create.h"

CCheeseLayer* CCheeseLayer::create(const std::vector<st_Cheese_DB>& cakes, unsigned kind, unsigned keep) {
    return engine::create(new CCheeseLayer(), cakes, kind, keep);
}

bool CCheeseLayer::init(const std::vector<st_Cheese_DB>& /*cakes*/, unsigned /*kind*/, unsigned /*keep*/) {
    return engine::Layer::init();
}

void CCheeseLayer::start() {
    setVisible(true);
}
