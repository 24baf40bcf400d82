#pragma once

#include "engine/Geometry.h"

#include <initializer_list>

namespace engine {
class Node;
}

// Finding nodes and where they are on screen.
namespace engine::testing {

// Follows child tags from root, each the first child with that tag; null if a step fails.
Node* findByTagPath(Node* root, std::initializer_list<int> tags);
// The world (design space) centre of the node's bounding box.
Point worldCentre(const Node* node);

}  // namespace engine::testing
