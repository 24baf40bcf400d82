#pragma once

#include "widgets/CKXFrameSlot.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// The normal, optional pressed and optional disabled frames that a button shows on
// one sprite, kept (retained) for as long as the button lives. The common button
// and the icon button both draw their enabled and pressed looks through it.
class CKXStateFrames {
public:
    // A frame of the sprite-frame cache; no name, or a name not found, is no frame.
    static engine::SpriteFrame* frameByName(const char* name);

    // Keeps the frames given; pressed and disabled may be null.
    void set(engine::SpriteFrame* normal, engine::SpriteFrame* pressed, engine::SpriteFrame* disabled);
    // The normal frame.
    engine::SpriteFrame* normal() const { return m_tNormal.get(); }

    // The enabled look: the normal or the disabled frame, for a button that has one.
    void showEnabled(engine::Sprite* sprite, bool enabled) const;
    // The pressed look's frame: the pressed or the normal frame, for a button that has one.
    void showPressed(engine::Sprite* sprite, bool pressed) const;

    // Replaces the normal frame by the named one; it shows at once unless the button
    // is disabled or shows its pressed frame. A name not in the cache changes nothing.
    void replaceNormal(engine::Sprite* sprite, const char* name, bool enabled, bool highlighted);
    // Replaces the pressed frame of a button that has one; it shows at once while pressed.
    void replacePressed(engine::Sprite* sprite, const char* name, bool enabled, bool highlighted);
    // Replaces the disabled frame of a button that has one; it shows at once while disabled.
    void replaceDisabled(engine::Sprite* sprite, const char* name, bool enabled);

private:
    bool m_bHasPressed = false;
    bool m_bHasDisabled = false;
    CKXFrameSlot m_tNormal;
    CKXFrameSlot m_tPressed;
    CKXFrameSlot m_tDisabled;
};
