#pragma once

#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
}

class CKXLayer;

namespace CJQ {

// The shooting game's pause popup over a full-screen touch shield and a dark
// layer, built hidden by the scene and opened with setShow(true) from its pause
// button. Showing pauses the music and the director and posts the game
// manager's pause message; it stops being shown (Resume, or leaving the scene
// while shown) by resuming the music when it is switched on and the director,
// and posting the resume message. Hidden steps run only after a showing.
class CCorpseStop : public CKXUpdateLayer {
public:
    // A new hidden popup, autoreleased; null on failure.
    static CCorpseStop* create();

    // Builds the shield, the dark layer, the background, the title and Resume.
    bool init() override;
    // True: the showing steps; false: the hiding steps, once per showing.
    void setUpdate(bool update) override;

    // Resume: hides the popup.
    void OnResumeBtnClicked(CKXLayer* sender);

private:
    CCorpseStop() = default;

    engine::Sprite* m_pBackground = nullptr;
    // The popup paused the game and has not resumed it yet.
    bool m_bPausing = false;
};

}  // namespace CJQ
