/*
 * Writes a node tree as text for tests and the host's tree command. dumpSceneTree starts at the
 * root, and dumpNode appends one line per node to a shared string, then recurses into the
 * children, so a parent comes before its whole subtree.
 */
#include "engine/testing/SceneDump.h"

#include <cstdio>

#include "engine/BitmapLabel.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/MotionStreak.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine::testing {
namespace {

// A sprite without a frame gives an empty name, which dumpNode leaves out along with its quotes.
std::string frameNameOf(const Sprite* sprite) {
    const SpriteFrame* frame = sprite->displayFrame();
    return frame != nullptr ? frame->getName() : std::string();
}

// The kind of the node and what it shows (a frame name, a text or a file).
std::pair<const char*, std::string> describe(const Node* node) {
    // A cast also matches subclasses and the first match wins, so a class must be tested before
    // its base: with Layer ahead of LayerColor, a colour layer that is a Layer would print as
    // "Layer". A game's own subclass prints as the engine kind it matches first.
    if (dynamic_cast<const ScrollView*>(node) != nullptr) {
        return {"ScrollView", ""};
    }
    if (dynamic_cast<const LayerColor*>(node) != nullptr) {
        return {"LayerColor", ""};
    }
    if (dynamic_cast<const Layer*>(node) != nullptr) {
        return {"Layer", ""};
    }
    if (dynamic_cast<const Scene*>(node) != nullptr) {
        return {"Scene", ""};
    }
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) {
        return {"Sprite", frameNameOf(sprite)};
    }
    if (auto* batch = dynamic_cast<const SpriteBatch*>(node)) {
        return {"SpriteBatch", batch->getTexture()->getPath()};
    }
    if (auto* label = dynamic_cast<const LabelTTF*>(node)) {
        return {"LabelTTF", label->getString()};
    }
    if (auto* label = dynamic_cast<const BitmapLabel*>(node)) {
        return {"BitmapLabel", label->getString()};
    }
    if (auto* timer = dynamic_cast<const ProgressTimer*>(node)) {
        return {"ProgressTimer", frameNameOf(timer->getSprite())};
    }
    if (dynamic_cast<const Slider*>(node) != nullptr) {
        return {"Slider", ""};
    }
    if (auto* particles = dynamic_cast<const ParticleSystem*>(node)) {
        return {"ParticleSystem", particles->getFile()};
    }
    if (dynamic_cast<const MotionStreak*>(node) != nullptr) {
        return {"MotionStreak", ""};
    }
    // Reached by plain nodes and by any class not tested above.
    return {"Node", ""};
}

// Where the node's position lies on the screen.
Point screenPlace(const Node* node) {
    // A position is in the parent's space, so the parent converts it; a node without a parent is
    // already in world space.
    const Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void dumpNode(const Node* node, int depth, TreePlaces places, std::string& out) {
    const auto [kind, shown] = describe(node);
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += kind;
    if (!shown.empty()) {
        out += " \"" + shown + "\"";
    }
    if (node->getTag() != Node::kInvalidTag) {
        out += " tag=" + std::to_string(node->getTag());
    }
    if (!node->isVisible()) {
        out += " hidden";
    }
    char geometry[128];
    // %g drops trailing zeros and keeps six significant digits, so 480.0 prints as 480 and 0.5 as
    // 0.5. A float takes at most 12 characters this way, so four of them and the 20 of fixed text
    // fit the buffer.
    std::snprintf(geometry, sizeof geometry, " pos=(%g, %g) size=(%g x %g)", static_cast<double>(node->getPositionX()),
                  static_cast<double>(node->getPositionY()), static_cast<double>(node->getContentSize().width),
                  static_cast<double>(node->getContentSize().height));
    out += geometry;
    if (places == TreePlaces::InParentAndOnScreen) {
        const Point screen = screenPlace(node);
        // The buffer can be used again because its first text is already in out.
        std::snprintf(geometry, sizeof geometry, " screen=(%g, %g)", static_cast<double>(screen.x),
                      static_cast<double>(screen.y));
        out += geometry;
    }
    out += '\n';
    for (const Node* child : node->getChildren()) {
        // Children follow in the order the parent holds them; at depth 2 a line starts with four
        // spaces.
        dumpNode(child, depth + 1, places, out);
    }
}

}  // namespace

std::string dumpSceneTree(const Node* root, TreePlaces places) {
    std::string out;
    if (root != nullptr) {
        dumpNode(root, 0, places, out);
    }
    return out;
}

}  // namespace engine::testing
