/*
 * Finds a node by walking child tags, and works out where a node's centre lies in the world.
 */
#include "engine/testing/Lookup.h"

#include "engine/Node.h"

namespace engine::testing {

Node* findByTagPath(Node* root, std::initializer_list<int> tags) {
    Node* node = root;
    for (int tag : tags) {
        // Checked before each step, so a null root is accepted too; with no tags the root itself
        // comes back.
        if (node == nullptr) {
            return nullptr;
        }
        node = node->getChildByTag(tag);
    }
    return node;
}

Point worldCentre(const Node* node) {
    const Rect box = node->getBoundingBox();
    const Point centre(box.getMidX(), box.getMidY());
    const Node* parent = node->getParent();
    // The box is in the parent's space, so the parent converts it, not the node.
    return parent != nullptr ? parent->convertToWorldSpace(centre) : centre;
}

}  // namespace engine::testing
