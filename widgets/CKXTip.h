#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <deque>
#include <string>

namespace engine {
class LabelTTF;
class Node;
}  // namespace engine

// The rolling screen tip: up to three short lines, the newest lowest, each fading
// out in steps and vanishing 3.0 s after it was shown.
class CKXTip : public engine::Layer {
public:
    // A new tip with its three hidden lines at (480, 480), autoreleased.
    static CKXTip* create();

    // Makes the three lines and places the tip.
    bool init() override;

    // Colour of the lines not showing, and of a showing line the next text recycles.
    void setTextColor(const engine::Color3B& color);
    // Shows the text as the newest line.
    void setText(const std::string& text);

private:
    // Stacks the showing lines, oldest on top.
    void _placeShowingLines();
    // The line's time is up: hide it and make it free again.
    void _onLineDone(engine::Node* line);

    // Lines that are not showing; the front one is taken next.
    std::deque<engine::LabelTTF*> m_vFreeLines;
    // Lines on screen, oldest first.
    std::deque<engine::LabelTTF*> m_vShowingLines;
    // Last colour asked for, given to a line that is recycled while showing.
    engine::Color3B m_tTextColor{255, 0, 0};
};
