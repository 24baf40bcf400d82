#pragma once

#include <concepts>
#include <limits>

namespace engine {

// A floating-point value as the integer type, truncated toward zero as a cast
// truncates it, but defined for every value: NaN gives 0, and a value past
// either end of the type's range, infinities included, gives that end. A value
// in range converts exactly as static_cast would. For floats that come from
// outside (touch points, host input, stored values), where a plain cast of a
// value out of range is undefined behaviour.
template <std::integral Int, std::floating_point Float>
constexpr Int saturatingCast(Float value) {
    constexpr Int lowest = std::numeric_limits<Int>::min();
    constexpr Int highest = std::numeric_limits<Int>::max();
    if (value != value) {
        return 0;
    }
    if (value <= static_cast<Float>(lowest)) {
        return lowest;
    }
    // The highest value rounds up to the next power of two when the float cannot
    // hold it, so everything below this bound truncates into the range.
    if (value >= static_cast<Float>(highest)) {
        return highest;
    }
    return static_cast<Int>(value);
}

}  // namespace engine
