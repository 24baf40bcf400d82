#include "engine/ClippingArea.h"

namespace engine {

ClippingArea::~ClippingArea() = default;

}  // namespace engine
