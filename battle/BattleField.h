#pragma once

#include "engine/Geometry.h"

// The 960 x 640 play field the flies, spiders, skills and stage events live on.

inline constexpr float kFieldWidth = 960.0f;
inline constexpr float kFieldHeight = 640.0f;

// The point itself when it lies on the field; past an edge, one pixel inside it.
engine::Point PullIntoField(engine::Point point);
