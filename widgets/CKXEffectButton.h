#pragma once

#include "widgets/CKXLayer.h"

namespace engine {
class Sprite;
}

// A button of three separate sprites (normal, selected, optional disabled) that are
// shown and hidden instead of one sprite changing frames. A press starts on the
// normal sprite and stays inside while the finger is on either of the first two.
class CKXEffectButton : public CKXLayer {
public:
    // A button on frames of the sprite-frame cache; disabled may be null.
    static CKXEffectButton* createWithSpriteFrameName(const char* normal, const char* selected,
                                                      const char* disabled = nullptr);

    // Builds the button on the sprites; fails without a normal or a selected sprite.
    virtual bool init(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled);
    // Makes one sprite per frame name and builds the button on them.
    virtual bool initWithSpriteFrameName(const char* normal, const char* selected, const char* disabled);

    // Shows the normal or disabled sprite, then switches touches.
    void setTouchEnabled(bool enabled) override;
    // Shows or hides the selected sprite (and hides the normal one when asked).
    void setLayerHighed(bool highlighted) override;
    // Whether the current touch lies on the normal sprite.
    bool isResponseDownEvent() override;
    // Whether the current touch lies on the normal or the selected sprite.
    bool isResponseUpEvent() override;

    // Whether the normal sprite hides while the button is pressed.
    void setNormalCloseWhenBtnDown(bool close);
    // The sprite of the resting look.
    engine::Sprite* getNormalSprite() const { return m_pNormalSprite; }
    // The sprite of the pressed look.
    engine::Sprite* getSelectedSprite() const { return m_pSelectedSprite; }
    // The sprite of the disabled look, or null.
    engine::Sprite* getDisabledSprite() const { return m_pDisabledSprite; }

private:
    using CKXLayer::init;

    bool m_bHasDisabledSprite = false;
    bool m_bNormalCloseWhenDown = false;
    engine::Sprite* m_pNormalSprite = nullptr;
    engine::Sprite* m_pSelectedSprite = nullptr;
    engine::Sprite* m_pDisabledSprite = nullptr;
};
