#pragma once

#include "engine/ActionInstant.h"
#include "engine/Geometry.h"

namespace engine {

// Puts a node at a position.
class Place : public ActionInstant {
public:
    // Places at p, autoreleased.
    static Place* create(const Point& p);

    Place* clone() const override;
    void update(float t) override;

protected:
    Place() = default;

private:
    Point m_position;
};

}  // namespace engine
