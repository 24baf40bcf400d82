#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <cstdint>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class CKXLabelTTF;

// One award popup: a small panel that names a newly met achievement. It grows in
// at the middle of the screen at the height of its slot, moves to its slot's
// resting place (slots 0 to 2 down the left column, 3 to 5 down the right one),
// fades out and removes itself 4.8 s after it entered the scene, while a flash
// sparkles on the panel.
class CGetAchievement : public CKXUpdateLayer {
public:
    // A new popup for the achievement in the slot (0 to 5), autoreleased; null on failure.
    static CGetAchievement* create(unsigned id, unsigned slot);

    // Builds the panel with its flash, its caption and the achievement's name.
    virtual bool init(unsigned id, unsigned slot);
    // True starts the popup's animations; false does nothing.
    void setUpdate(bool update) override;

    // The achievement shown and the popup's place in its batch.
    std::uint32_t m_iAchieveId = 0;
    std::uint32_t m_iSlot = 0;

protected:
    CGetAchievement() = default;

private:
    using CKXUpdateLayer::init;

    // Writes the achievement's name into the name label.
    void _initStaticData();
    // Runs the panel's and the flash's animations.
    void _actionBG();
    // The panel's animation is over: the popup removes itself.
    void _callFunc(engine::Node* node);

    // Children of the popup and of its panel, owned by the scene graph.
    engine::Sprite* m_pPanel = nullptr;
    engine::Sprite* m_pFlash = nullptr;
    CKXLabelTTF* m_pNameLabel = nullptr;
};
