/*
 * Plans a single-frame stroke through an uncut fly, choosing a direction that keeps off the
 * pumpkins. The plan takes the fly's centre from _firstFly, lets _direction test sampled points
 * against the pumpkins' boxes, and builds the touches from the same sampleAt, so the points tested
 * are points the stroke visits. Both searches read the game's shared enemy list and tell flies
 * from pumpkins by tag.
 */
#include "host/SliceFlyLine.h"

#include "engine/Sprite.h"
#include "engine/testing/Lookup.h"
#include "minigames/cut/CVNGameCore.h"

#include <array>
#include <cmath>

namespace {

// How long the line waits for a fly, in seconds.
constexpr double kCapSeconds = 30.0;
// The stroke reaches this far on either side of the fly, in this many moves.
constexpr float kReach = 60.0f;
constexpr int kMoves = 24;
// Kinds of the flies (the boss included) and of the first pumpkin.
constexpr int kLastFly = 9;
constexpr int kFirstPumpkin = 10;

// The enemy's box in design space.
engine::Rect worldBox(const engine::Sprite* enemy) {
    // Both corners are converted, so the parent's scale reaches the box's size as well as its
    // place.
    const engine::Rect box = enemy->getBoundingBox();
    const engine::Point low = enemy->getParent()->convertToWorldSpace(box.origin);
    const engine::Point high = enemy->getParent()->convertToWorldSpace(
        engine::Point(box.origin.x + box.size.width, box.origin.y + box.size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// Whether the enemy can still be cut and stands in the scene.
bool uncut(const engine::Sprite* enemy) {
    // A tag of zero or less marks an enemy that no longer counts. The parent test matters to
    // worldBox, which dereferences the parent.
    return enemy != nullptr && enemy->getTag() > 0 && enemy->getParent() != nullptr && enemy->isVisible();
}

// The point of the stroke at sample i.
engine::Point sampleAt(const engine::Point& centre, const engine::Point& direction, int i) {
    // Maps i from 0 to kMoves onto -kReach to +kReach: sample 0 lies 60 points before the centre,
    // 12 on it and 24 lies 60 past it, 5 points apart.
    const float part = static_cast<float>(i) / static_cast<float>(kMoves);
    return centre + direction * (kReach * (2.0f * part - 1.0f));
}

}  // namespace

SliceFlyLine::SliceFlyLine() : BattleTouchLine("slice fly", kCapSeconds) {}

std::optional<engine::Point> SliceFlyLine::_firstFly() {
    for (const auto& entry : CutGameCore::g_EmenyVect) {
        const engine::Sprite* enemy = entry.get();
        if (!uncut(enemy) || enemy->getTag() > kLastFly) {
            continue;
        }
        const engine::Point at = engine::testing::worldCentre(enemy);
        // A fly outside the 960 by 640 screen is passed over, and the search goes on to later
        // ones.
        if (at.x > 0.0f && at.x < 960.0f && at.y > 0.0f && at.y < 640.0f) {
            return at;
        }
    }
    return std::nullopt;
}

engine::Point SliceFlyLine::_direction(const engine::Point& centre) {
    // Keeps the diagonals at unit length, so that a stroke reaches equally far in each direction.
    const float diagonal = std::sqrt(0.5f);
    const std::array<engine::Point, 4> directions = {engine::Point(1.0f, 0.0f), engine::Point(0.0f, 1.0f),
                                                     engine::Point(diagonal, diagonal),
                                                     engine::Point(diagonal, -diagonal)};
    for (const engine::Point& direction : directions) {
        bool clear = true;
        for (const auto& entry : CutGameCore::g_EmenyVect) {
            const engine::Sprite* enemy = entry.get();
            if (!uncut(enemy) || enemy->getTag() < kFirstPumpkin) {
                continue;
            }
            const engine::Rect box = worldBox(enemy);
            // After one hit clear stays false, so this loop is not entered for the remaining
            // pumpkins and the next direction is tried.
            for (int i = 1; i <= kMoves && clear; ++i) {
                clear = !box.containsPoint(sampleAt(centre, direction, i));
            }
        }
        if (clear) {
            return direction;
        }
    }
    return directions[0];
}

std::vector<BattleTouchLine::Frame> SliceFlyLine::_plan() const {
    const std::optional<engine::Point> fly = _firstFly();
    if (!fly) {
        return {};
    }
    const engine::Point direction = _direction(*fly);
    // The whole stroke, 26 touches, sits in one frame: Began, 24 moves, and Ended repeating the
    // last point. The centre and boxes it was planned from therefore need to hold for that frame
    // only.
    Frame stroke{{engine::TouchPhase::Began, sampleAt(*fly, direction, 0)}};
    for (int i = 1; i <= kMoves; ++i) {
        stroke.push_back({engine::TouchPhase::Moved, sampleAt(*fly, direction, i)});
    }
    stroke.push_back({engine::TouchPhase::Ended, sampleAt(*fly, direction, kMoves)});
    return {stroke};
}

std::string SliceFlyLine::_giveUpReason() const {
    return "no fly within 30 s";
}
