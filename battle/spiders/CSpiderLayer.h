#pragma once

#include "engine/Layer.h"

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

protected:
    CSpiderLayer() = default;
};
