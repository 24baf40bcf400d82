/*
 * Builds a fresh action from a record's numbered frames, so callers must be ready for null.
 */
#include "minigames/cut/st_Cut_Animation.h"

#include "engine/Animate.h"
#include "engine/Animation.h"

namespace CutStaticDB {

engine::Animate* st_Cut_Animation::createAction() const {
    if (isEmpty()) {
        return nullptr;
    }
    engine::Animation* animation = engine::createNumberedAnimation(strBase, nFirst, nCount, fDelay);
    // Checked before Animate is made, which would otherwise have nothing to show.
    if (animation == nullptr || animation->getFrames().empty()) {
        return nullptr;
    }
    return engine::Animate::create(animation);
}

}  // namespace CutStaticDB
