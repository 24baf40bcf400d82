#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"

namespace engine {

// Tints a node's colour linearly, per channel, from its colour at the start.
class TintTo : public ActionInterval {
public:
    // A tint to (r, g, b) over d seconds, autoreleased.
    static TintTo* create(float d, std::uint8_t r, std::uint8_t g, std::uint8_t b);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;

private:
    Color3B m_to;
    Color3B m_from;
};

}  // namespace engine
