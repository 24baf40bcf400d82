/*
 * Treats each coordinate on its own: an x of 970 becomes 959 and -3 becomes 1, while exactly 960
 * stays.
 */
#include "battle/BattleField.h"

namespace {

float pullInside(float value, float size) {
    if (value > size) {
        return size - 1.0f;
    }
    if (value < 0.0f) {
        return 1.0f;
    }
    return value;
}

}  // namespace

engine::Point PullIntoField(engine::Point point) {
    point.x = pullInside(point.x, kFieldWidth);
    point.y = pullInside(point.y, kFieldHeight);
    return point;
}
