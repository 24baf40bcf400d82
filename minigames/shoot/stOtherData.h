#pragma once

#include <array>

#include "engine/Geometry.h"

namespace CJQ {

// The shooting field's points and the stage-scaling words. With n the scaling
// step of a stage a fly gets health (fHp + (n - 1) * nHpAdd + nHpBase) * fHpRate^(n - 1),
// plus that times n * fHpStageRate, and speed (fSpeed + (n - 1) * nSpeedAdd + nSpeedBase)
// * fSpeedRate^(n - 1), plus that times n * fSpeedStageRate. Copies copy every value.
struct stOtherData {
    // Cheese homes of lanes 0 to 2; the fourth stays (0, 0).
    std::array<engine::Point, 4> aCheese{};
    // Entry points of lanes 0 to 2, and the entry of kinds 10 and above.
    std::array<engine::Point, 4> aEntry{};
    // Number of stages that last nStageTime seconds together.
    int nStageCount = 0;
    int nStageTime = 0;
    int nHpAdd = 0;
    int nSpeedAdd = 0;
    float fHpRate = 0.0f;
    float fSpeedRate = 0.0f;
    int nSpeedBase = 0;
    int nHpBase = 0;
    float fHpStageRate = 0.0f;
    float fSpeedStageRate = 0.0f;

    bool operator==(const stOtherData&) const = default;
};

}  // namespace CJQ
