#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

// The maker of money flights: each addMoney starts one flight to the HUD's gold
// counter as a child of this layer (see CMoneyAction). The HUD has one for the
// gold and cakes the flies pay; the endless reward chest has its own.
class CMoneyActionMg : public engine::Layer {
public:
    // A new maker, autoreleased; null on failure.
    static CMoneyActionMg* create();

    // Initialises the layer.
    bool init() override;

    // Starts a flight of the kind (1 gold, 2 cakes) from the point.
    void addMoney(unsigned kind, const engine::Point& from);

protected:
    CMoneyActionMg() = default;
};
