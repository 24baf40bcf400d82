#include "engine/testing/HostTime.h"

#include <cmath>

namespace engine::testing {

std::int64_t framesForSeconds(double seconds) {
    if (!(seconds < static_cast<double>(kMostHostSeconds))) {
        return kMostHostFrames;
    }
    if (seconds <= 0) {
        return 0;
    }
    // The small allowance keeps a time such as 0.05 s at 3 frames despite rounding.
    return static_cast<std::int64_t>(std::ceil(seconds / kHostFrame - 1e-6));
}

}  // namespace engine::testing
