#pragma once

#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
}
class CKXButton;
class CKXLabelTTF;
class CKXLayer;

namespace CutIntroduce {

// The rules popup of the cutting games, built hidden with the scene, given the
// mode and shown at once. It names the task of the mode and gives a hint, holds
// the scene's clock at 0 once a second from its building until Go, and its Go
// button hides it for good and starts the first wave. A full-screen shield
// under its panel takes every touch but Go's while it shows.
class CVNIntroduce : public CKXUpdateLayer {
public:
    // Seconds between the clock holds.
    static constexpr float kHoldInterval = 1.0f;

    // A new popup, hidden, autoreleased; null when a part cannot be made.
    static CVNIntroduce* create();

    // Builds the shield, the dimmer, the panel with its labels and Go; starts the hold.
    bool init() override;
    // True fills the labels for the mode and pops the panel in; false stops the pop.
    void setUpdate(bool update) override;

    // The mode whose texts the popup shows, 1 to 3; others show nothing.
    void setMode(int mode) { m_nMode = mode; }
    int getMode() const { return m_nMode; }

    // Go: stops the hold, hides the popup and starts the waves.
    void OnStartBtnClicked(CKXLayer* sender);
    // The hold: the scene's elapsed seconds back to 0.
    void WaitFight(float dt);

    // Parts of the popup, null before init.
    engine::Sprite* getPanel() const { return m_pPanel; }
    CKXButton* getStartButton() const { return m_pStartBtn; }
    CKXLabelTTF* getTaskLabel() const { return m_pTaskLabel; }
    CKXLabelTTF* getHintLabel() const { return m_pHintLabel; }

private:
    CVNIntroduce() = default;

    bool _addPanel();

    engine::Sprite* m_pPanel = nullptr;
    CKXButton* m_pStartBtn = nullptr;
    CKXLabelTTF* m_pTaskLabel = nullptr;
    CKXLabelTTF* m_pHintLabel = nullptr;
    int m_nMode = 1;
};

}  // namespace CutIntroduce
