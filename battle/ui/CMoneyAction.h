#pragma once

#include <cstdint>

#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// One money flight: an icon (kind 1 gold, 2 cakes, any other a diamond) flies,
// at the kind's speed, from where the money was earned to the HUD's gold icon at
// (650, 600). Only on arrival does the HUD's counter catch up with the profile:
// it is rewritten and pulses, the icon vanishes in a burst of six to eight star
// sparks and the kind's sound plays. The sparks draw from the game's generator
// in a fixed order: their number, then for each spark |dx|, the sign of dx,
// |dy|, the sign of dy and its time. The flight removes itself once its last
// spark has faded.
class CMoneyAction : public engine::Layer {
public:
    // A new flight of the kind starting at the point, autoreleased; null on failure.
    static CMoneyAction* create(unsigned kind, const engine::Point& from);

    // Stores the kind and the start and stands the empty icon at the start.
    virtual bool init(unsigned kind, const engine::Point& from);
    // Shows the kind's icon and starts the flight, once.
    void onEnter() override;

    // The flying icon; it shows no frame until the flight enters the scene.
    engine::Sprite* m_pMoneySprite = nullptr;
    // The start of the flight, in design coordinates.
    engine::Point m_ptFrom;
    // 1 gold, 2 cake, any other value diamond.
    std::uint32_t m_iMoneyType = 0;
    // Flight speed in design pixels per second.
    std::uint32_t m_iSpeed = 0;

protected:
    CMoneyAction() = default;

private:
    using engine::Layer::init;

    // Flies the flight to the gold icon.
    void _actionMoney();
    // Arrival: the counter, the sparks and the sound.
    void _callFunc1();
    // Sends one spark off in a random direction.
    void _actionStar(engine::Node* star);
    // A spark has faded: it goes, and with the last one the flight.
    void _callFunc2(engine::Node* star);

    // Sparks not yet faded.
    unsigned m_iStarsLeft = 0;
};
