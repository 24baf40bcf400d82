#pragma once

#include "widgets/CKXButton.h"
#include "widgets/CKXLayer.h"
#include "widgets/CKXStateFrames.h"

#include <cstdint>

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// Tags of the two sprites of an icon button.
enum E_TAG_KXICONBUTTON : int {
    E_TAG_KXICONBUTTON_ICON = -100,
    E_TAG_KXICONBUTTON_BG = -99,
};

// An icon whose frame changes like a CKXButton's, with a second picture drawn
// over it (a skill icon under its level picture). Presses tint both.
class CKXIconButton : public CKXLayer {
public:
    // A button on frames of the sprite-frame cache; pressed and disabled may be null.
    static CKXIconButton* createWithSpriteFrameName(const char* background, const char* normal,
                                                    const char* pressed = nullptr, const char* disabled = nullptr);

    // Shows the normal or disabled icon frame, then switches touches.
    void setTouchEnabled(bool enabled) override;
    // Shows or drops the pressed look.
    void setLayerHighed(bool highlighted) override;
    // Whether the current touch lies on the icon.
    bool isResponseDownEvent() override;
    // Whether the current touch lies on the icon.
    bool isResponseUpEvent() override;
    // Sets the opacity of both pictures.
    void setOpacity(std::uint8_t opacity) override;

    // The picture over the icon shows that frame; a name not in the cache is ignored.
    void setBGSpriteWithFrameName(const char* name);
    // Replaces the normal icon frame; a name not in the cache changes nothing.
    void setNormalStateFrameName(const char* name);
    // Size of the box of the child with that E_TAG_KXICONBUTTON tag.
    engine::Size getButtonSize(int tag) const;
    // Whether the world point lies on the icon.
    bool isInBoundingbox(const engine::Point& worldPoint) const;
    // The icon sprite.
    engine::Sprite* getIconSprite() const { return m_pIconSprite; }
    // The picture drawn over the icon.
    engine::Sprite* getBGSprite() const { return m_pBGSprite; }

    // Pressed effects, KXBUTTON_EFFECT_* bits; screens set it after creation.
    std::int32_t effectFlags = KXBUTTON_EFFECT_GREY;

private:
    // Builds the two sprites; fails without an icon or a background frame.
    bool _initWithFrames(engine::SpriteFrame* background, engine::SpriteFrame* normal, engine::SpriteFrame* pressed,
                         engine::SpriteFrame* disabled);

    engine::Sprite* m_pBGSprite = nullptr;
    engine::Sprite* m_pIconSprite = nullptr;
    bool m_bBGFollows = true;
    CKXStateFrames m_tFrames;
    std::uint8_t m_iOpacity = 255;
};
