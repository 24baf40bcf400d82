#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Sets a sprite's vertical flip at once.
class FlipY : public ActionInstant {
public:
    // The flag to set.
    static FlipY* create(bool flip);

    FlipY* clone() const override;
    void update(float t) override;

private:
    FlipY() = default;

    bool m_flip = false;
};

}  // namespace engine
