#pragma once

#include "engine/Geometry.h"

#include <cmath>
#include <limits>

// Distance tests for the searches that run for every fly every frame. Each one
// answers exactly what the same comparison on engine::Point::distance answers,
// but first looks at the square of the distance, whose float square root that
// distance is: where the square alone settles the comparison, no root is taken.
// Rounding keeps the order of the roots only loosely (two squares may have one
// root), so the square only ever rules a case out and the root decides the rest.

// The square of a.distance(b), from the same float arithmetic.
inline float squaredDistance(const engine::Point& a, const engine::Point& b) {
    const engine::Point d = a - b;
    return d.x * d.x + d.y * d.y;
}

// Whether a distance of the square cannot be below the bound: the square is at
// least the bound's exact square (a root below a float bound comes from a
// square below its square).
inline bool cannotBeBelow(float square, float bound) {
    return static_cast<double>(square) >= static_cast<double>(bound) * static_cast<double>(bound);
}

// Whether a distance of the square cannot be at most the bound: the square is
// beyond the square of the float after the bound, which is at most a relative
// 2^-23 above a bound of normal size (the root of a larger square rounds past
// the bound). Bounds below the normal range are left to the root.
inline bool cannotBeWithin(float square, float bound) {
    constexpr double kNextFloatSquared = 1.0 + 0x1p-21;
    return bound >= std::numeric_limits<float>::min() &&
           static_cast<double>(square) > static_cast<double>(bound) * static_cast<double>(bound) * kNextFloatSquared;
}

// Whether a.distance(b) < bound.
inline bool isCloserThan(const engine::Point& a, const engine::Point& b, float bound) {
    const float square = squaredDistance(a, b);
    return !cannotBeBelow(square, bound) && std::sqrt(square) < bound;
}

// Whether a.distance(b) <= bound.
inline bool isWithin(const engine::Point& a, const engine::Point& b, float bound) {
    const float square = squaredDistance(a, b);
    return !cannotBeWithin(square, bound) && std::sqrt(square) <= bound;
}
