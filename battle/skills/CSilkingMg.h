#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

// The manager of spider attack 16, the silk shot, found by the spiders under its
// tag. The shots come with the spiders' weapons; until then the manager stands
// empty.
class CSilkingMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CSilkingMg* create();

    // Shoots silk from the spider's point toward the aimed point, with the
    // strength in percent of the shot's damage. Nothing happens until the shots
    // come.
    virtual void start(const engine::Point& from, const engine::Point& to, unsigned strength);

protected:
    CSilkingMg() = default;
};
