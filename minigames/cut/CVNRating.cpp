/*
 * Makes autoreleased rating objects; whoever keeps one must retain it.
 */
#include "minigames/cut/CVNRating.h"

namespace CutGameCore {

CVNRating* CVNRating::create(const std::string& rating) {
    CVNRating* object = new CVNRating(rating);
    object->autorelease();
    return object;
}

}  // namespace CutGameCore
