#pragma once

#include <cstdint>
#include <limits>

// The factors of the mini-games' masked values: the profile stores each best
// score multiplied by its game's factor, and the scenes hold their running values
// the same way. They are part of the stored profile's format, so every reader and
// writer uses these and no other values. Masking multiplies in 64 bits and
// saturates to the signed 32-bit range; unmasking divides with truncation.
namespace minigame_factors {

// The shooting game's run score and best score.
inline constexpr int kShootScore = 3;
// The best scores of the cutting and finding modes 1 to 3.
inline constexpr int kCutBestScore = 7;
// The cutting scene's running score, seconds and lives.
inline constexpr int kCutMasked = 5;

// The mini-game whose best score the shooting game writes; games 1 to 3 are the
// cutting and finding modes.
inline constexpr unsigned kShootGame = 4;

// The factor of the stored best score of mini-game 1 to 4.
constexpr int bestScoreFactor(unsigned game) {
    return game == kShootGame ? kShootScore : kCutBestScore;
}

// value * factor, saturated to the signed 32-bit range.
constexpr std::int32_t mask(std::int64_t value, int factor) {
    const std::int64_t masked = value * factor;
    if (masked > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (masked < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(masked);
}

// The plain value of a masked one, truncated towards 0.
constexpr std::int32_t unmask(std::int64_t masked, int factor) {
    return static_cast<std::int32_t>(masked / factor);
}

}  // namespace minigame_factors
