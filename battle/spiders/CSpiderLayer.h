#pragma once

#include "engine/Layer.h"

class CFlyBase;

// The pet spiders of the battle. Made hidden during the loading when the profile
// has a spider equipped; start() shows it when the fight begins.
class CSpiderLayer : public engine::Layer {
public:
    // A new spider layer, autoreleased; null on failure.
    static CSpiderLayer* create();

    // Initialises the layer.
    bool init() override;

    // The fight begins.
    void start();
    // The fly is leaving the battle: no spider may keep aiming at it. No spider
    // aims at a fly yet.
    void unlockFly(CFlyBase* fly);

protected:
    CSpiderLayer() = default;
};
