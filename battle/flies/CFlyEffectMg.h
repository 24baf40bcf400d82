#pragma once

#include "engine/Layer.h"

// The layer of the visuals laid over flies (shields, twines). Made hidden during
// the battle's loading and made visible when the fight begins.
class CFlyEffectMg : public engine::Layer {
public:
    // A new visuals layer, autoreleased; null on failure.
    static CFlyEffectMg* create();

    // Initialises the layer.
    bool init() override;

protected:
    CFlyEffectMg() = default;
};
