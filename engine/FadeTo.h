#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"

namespace engine {

// Fades a node's opacity linearly from its value at the start to a byte.
class FadeTo : public ActionInterval {
public:
    // A fade to the opacity over d seconds, autoreleased.
    static FadeTo* create(float d, std::uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;

private:
    std::uint8_t m_to = 0;
    std::uint8_t m_from = 0;
};

}  // namespace engine
