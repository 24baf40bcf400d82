#pragma once

#include "engine/Geometry.h"

// The 960 x 640 play field the flies and spiders move on.

// The point itself when it lies on the field; past an edge, one pixel inside it.
engine::Point PullIntoField(engine::Point point);
