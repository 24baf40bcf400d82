/*
 * Swings a node's scale above normal three times, each peak lower than the last, and settles it
 * after 6 x 0.07 = 0.42 s.
 */
#include "menus/DialogPop.h"

#include "engine/FiniteTimeAction.h"
#include "engine/Node.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"

#include <vector>

namespace {

constexpr float kPopStepTime = 0.07f;
// The last entry must stay 1, as the node keeps the scale it ends on.
constexpr float kPopScales[] = {1.12f, 1.0f, 1.08f, 1.0f, 1.04f, 1.0f};

}  // namespace

void runDialogPop(engine::Node* node) {
    std::vector<engine::FiniteTimeAction*> steps;
    for (const float scale : kPopScales) {
        steps.push_back(engine::ScaleTo::create(kPopStepTime, scale));
    }
    node->runAction(engine::Sequence::create(steps));
}
