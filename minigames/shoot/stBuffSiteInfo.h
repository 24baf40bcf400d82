#pragma once

#include "engine/Geometry.h"

#include <array>

namespace CJQ {

// Where the four buff icons go, and which of the places are taken.
struct stBuffSiteInfo {
    std::array<engine::Point, 4> aSite{engine::Point(167.0f, 202.0f), engine::Point(237.0f, 202.0f),
                                       engine::Point(307.0f, 202.0f), engine::Point(377.0f, 202.0f)};
    std::array<bool, 4> abTaken{};
};

}  // namespace CJQ
