#pragma once

#include "widgets/CKXLayer.h"
#include "widgets/CKXStateFrames.h"

#include <cstdint>

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// Tags of the sprites inside the buttons.
enum E_TAG_KXEFFECTBUTTON : int {
    E_TAG_KXEFFECTBUTTON_NORMAL = -100,
    E_TAG_KXEFFECTBUTTON_SELECTED = -99,
    E_TAG_KXEFFECTBUTTON_DISABLED = -98,
};

// Bits of CKXButton::effectFlags: what a press does to the sprite.
enum : std::int32_t {
    KXBUTTON_EFFECT_ENLARGE = 1,  // scale 1.1 while pressed
    KXBUTTON_EFFECT_GREY = 2,     // tinted grey while pressed
};

// The common button: one sprite that shows a normal, an optional pressed and an
// optional disabled frame, grey or enlarged while pressed as effectFlags asks.
// Its position is the centre of its picture.
class CKXButton : public CKXLayer {
public:
    // A button on frames of the sprite-frame cache; pressed and disabled may be null.
    static CKXButton* createWithSpriteFrameName(const char* normal, const char* pressed = nullptr,
                                                const char* disabled = nullptr);
    // A button on whole image files; pressed and disabled may be null.
    static CKXButton* create(const char* normal, const char* pressed = nullptr, const char* disabled = nullptr);

    // Builds the button on the frames; fails without a normal frame.
    virtual bool initWithSpriteFrame(engine::SpriteFrame* normal, engine::SpriteFrame* pressed,
                                     engine::SpriteFrame* disabled);
    // Looks the image files up and builds the button on them.
    virtual bool init(const char* normal, const char* pressed, const char* disabled);
    // Looks the frame names up and builds the button on them.
    virtual bool initWithSpriteFrameName(const char* normal, const char* pressed, const char* disabled);

    // Shows the normal or disabled frame, then switches touches.
    void setTouchEnabled(bool enabled) override;
    // Shows or drops the pressed look.
    void setLayerHighed(bool highlighted) override;
    // Whether the current touch lies on the sprite.
    bool isResponseDownEvent() override;
    // Whether the current touch lies on the sprite.
    bool isResponseUpEvent() override;
    // Sets the sprite's opacity.
    void setOpacity(std::uint8_t opacity) override;

    // Replaces the normal frame; a name not in the cache changes nothing.
    void setNormalStateFrameName(const char* name);
    // Replaces the pressed frame of a button that has one.
    void setSelectedStateFrameName(const char* name);
    // Replaces the disabled frame of a button that has one.
    void setDisabledStateFrameName(const char* name);
    // Size of the sprite's box, scale included.
    engine::Size getButtonSize() const;
    // Whether the world point lies on the sprite.
    bool isInBoundingbox(const engine::Point& worldPoint) const;
    // The button's one sprite.
    engine::Sprite* getSprite() const { return m_pSprite; }
    // Gives the sprite the pressed or the resting look of the effect bits.
    static void applyPressEffect(engine::Sprite* sprite, std::int32_t flags, bool pressed);

    // Pressed effects, KXBUTTON_EFFECT_* bits; screens set it after creation.
    std::int32_t effectFlags = KXBUTTON_EFFECT_GREY;

private:
    using CKXLayer::init;

    CKXStateFrames m_tFrames;
    std::uint8_t m_iOpacity = 255;
    engine::Sprite* m_pSprite = nullptr;
};
