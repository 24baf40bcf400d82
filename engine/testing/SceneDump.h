#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::testing {

// What each line of a tree says of a node's place.
enum class TreePlaces {
    // Only the position in its parent's space (a sprite's children are placed
    // from its lower-left corner).
    InParent,
    // That, then where the position lies on the screen, in design points: the
    // point a tap reaches the node at.
    InParentAndOnScreen,
};

// The tree under root, one line per node, indented two spaces per depth:
// kind (Node, Scene, Layer, LayerColor, ScrollView, Sprite, SpriteBatch,
// LabelTTF, BitmapLabel, ProgressTimer, Slider, ParticleSystem, MotionStreak),
// then the frame name or the text in quotes, the tag when set, "hidden" when
// the node's own flag is off, the position and the content size, and with
// InParentAndOnScreen " screen=(X, Y)". Each line ends in '\n'; a null root
// gives "".
std::string dumpSceneTree(const Node* root, TreePlaces places = TreePlaces::InParent);

}  // namespace engine::testing
