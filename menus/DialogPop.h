#pragma once

namespace engine {
class Node;
}

// The pop every dialog of the menus opens with: six scale steps of 0.07 s, to
// 1.12, 1, 1.08, 1, 1.04 and 1, run on the node from its current scale.
void runDialogPop(engine::Node* node);
