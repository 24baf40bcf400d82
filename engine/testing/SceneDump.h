#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::testing {

// The tree under root, one line per node, indented two spaces per depth:
// kind (Node, Scene, Layer, LayerColor, ScrollView, Sprite, SpriteBatch,
// LabelTTF, BitmapLabel, ProgressTimer, Slider, ParticleSystem, MotionStreak),
// then the frame name or the text in quotes, the tag when set, "hidden" when
// the node's own flag is off, the position and the content size. Each line ends
// in '\n'; a null root gives "".
std::string dumpSceneTree(const Node* root);

}  // namespace engine::testing
