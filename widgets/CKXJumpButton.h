#pragma once

#include "engine/Weak.h"
#include "widgets/CKXLayer.h"

namespace engine {
class Sprite;
}
class CKXEffectButton;

// A background picture with an inner CKXEffectButton whose normal sprite hops while
// hopping is on (buy and level-up buttons hop while the action is affordable).
// Only the inner button takes touches: the delegate and the events are handed to
// it, so callbacks receive the inner button as their sender. A callback may remove
// its sender: from then on the jump button keeps only its background, hops
// nothing and hands nothing on.
class CKXJumpButton : public CKXLayer {
public:
    // A jump button on frames of the sprite-frame cache; disabled may be null.
    static CKXJumpButton* createWithSpriteFrameName(const char* background, const char* normal, const char* selected,
                                                    const char* disabled = nullptr);

    // Starts the hop if hopping is on; the jump button itself takes no touches.
    void onEnter() override;
    // Stops the hop.
    void onExit() override;
    // Hands the delegate to the inner button.
    void setDelegate(engine::Ref* delegate) override;
    // Registers the event on the inner button.
    void registerEvent(std::uint32_t eventId, SEL_KXLayerEvent callback) override;
    // Unregisters the event on the inner button.
    void unregisterEvent(std::uint32_t eventId) override;

    // Shows or hides the button, starting or stopping the hop while hopping is on.
    void setShow(bool show);
    // Switches hopping on or off.
    void setJump(bool jump);
    // Whether hopping is on.
    bool isJump() const { return m_bJump; }
    // The button that takes the touches; null once it left this button.
    CKXEffectButton* getInnerButton() const;

private:
    // Builds the button around the background and the inner button.
    bool _initWithParts(engine::Sprite* background, CKXEffectButton* inner);
    // Starts the hop of the inner button's normal sprite.
    void _startJump();
    // Stops the hop and rests the sprite 8 units up.
    void _stopJump();

    // The inner button; it is not held, since a callback may remove it.
    engine::Weak<CKXEffectButton> m_pInnerButton;
    bool m_bJump = true;
};
