#pragma once

#include "data/st_Cheese_DB.h"
#include "engine/Layer.h"

#include <vector>

// The cakes of the battle field. Made hidden during the battle's loading with the
// stage's cakes; start() shows it when the fight begins.
class CCheeseLayer : public engine::Layer {
public:
    // A new cake layer for the cakes, the task kind and the cakes to keep,
    // autoreleased; null on failure.
    static CCheeseLayer* create(const std::vector<st_Cheese_DB>& cakes, unsigned kind, unsigned keep);

    // Initialises the layer for the stage's cakes.
    virtual bool init(const std::vector<st_Cheese_DB>& cakes, unsigned kind, unsigned keep);

    // The fight begins: the cakes show.
    void start();

protected:
    CCheeseLayer() = default;

private:
    using engine::Layer::init;
};
