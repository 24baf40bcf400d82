/*
 * Holds a button's frames and puts the right one on a sprite the caller passes in. It stores
 * neither the sprite nor the button's state, so the replace methods are told whether the button is
 * enabled and highlighted and use that to decide if the new frame shows at once or waits for the
 * next change of look.
 */
#include "widgets/CKXStateFrames.h"

#include "engine/Sprite.h"
#include "widgets/KXCommon.h"

engine::SpriteFrame* CKXStateFrames::frameByName(const char* name) {
    return name != nullptr ? GetSpriteFrame(name) : nullptr;
}

void CKXStateFrames::set(engine::SpriteFrame* normal, engine::SpriteFrame* pressed, engine::SpriteFrame* disabled) {
    m_tNormal.set(normal);
    m_tPressed.set(pressed);
    m_tDisabled.set(disabled);
    // These flags settle which looks the button has until set is called again; replacing a frame
    // never adds a look.
    m_bHasPressed = pressed != nullptr;
    m_bHasDisabled = disabled != nullptr;
}

void CKXStateFrames::showEnabled(engine::Sprite* sprite, bool enabled) const {
    // Without a disabled frame the sprite is left as it is in both directions.
    if (m_bHasDisabled) {
        sprite->setDisplayFrame(enabled ? m_tNormal.get() : m_tDisabled.get());
    }
}

void CKXStateFrames::showPressed(engine::Sprite* sprite, bool pressed) const {
    if (m_bHasPressed) {
        sprite->setDisplayFrame(pressed ? m_tPressed.get() : m_tNormal.get());
    }
}

void CKXStateFrames::replaceNormal(engine::Sprite* sprite, const char* name, bool enabled, bool highlighted) {
    engine::SpriteFrame* frame = frameByName(name);
    if (frame == nullptr) {
        return;
    }
    m_tNormal.set(frame);
    // A highlighted button without a pressed frame still shows its normal one, so the new frame
    // must go on the sprite at once.
    const bool pressedShowing = m_bHasPressed && highlighted;
    if (enabled && !pressedShowing) {
        sprite->setDisplayFrame(frame);
    }
}

void CKXStateFrames::replacePressed(engine::Sprite* sprite, const char* name, bool enabled, bool highlighted) {
    if (!m_bHasPressed) {
        return;
    }
    engine::SpriteFrame* frame = frameByName(name);
    if (frame == nullptr) {
        return;
    }
    // Kept even when it is not shown now; the next showPressed(true) uses it.
    m_tPressed.set(frame);
    if (enabled && highlighted) {
        sprite->setDisplayFrame(frame);
    }
}

void CKXStateFrames::replaceDisabled(engine::Sprite* sprite, const char* name, bool enabled) {
    if (!m_bHasDisabled) {
        return;
    }
    engine::SpriteFrame* frame = frameByName(name);
    if (frame == nullptr) {
        return;
    }
    m_tDisabled.set(frame);
    if (!enabled) {
        sprite->setDisplayFrame(frame);
    }
}
