#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Sets a sprite's horizontal flip at once.
class FlipX : public ActionInstant {
public:
    // The flag to set.
    static FlipX* create(bool flip);

    FlipX* clone() const override;
    void update(float t) override;

private:
    FlipX() = default;

    bool m_flip = false;
};

}  // namespace engine
