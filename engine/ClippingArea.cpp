/*
 * Tracks live areas in one shared list: construction appends, destruction removes.
 */
#include "engine/ClippingArea.h"

#include <algorithm>

namespace engine {
namespace {

// Built on first call, so areas made during static initialisation find it ready.
std::vector<ClippingArea*>& areas() {
    static std::vector<ClippingArea*> list;
    return list;
}

}  // namespace

ClippingArea::ClippingArea() {
    areas().push_back(this);
}

ClippingArea::~ClippingArea() {
    auto& list = areas();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<ClippingArea*>& ClippingArea::all() {
    return areas();
}

}  // namespace engine
