#pragma once

#include "engine/SpriteFrame.h"

// One sprite frame that a button keeps: retained while held, released when
// replaced or when the slot goes away.
class CKXFrameSlot {
public:
    CKXFrameSlot() = default;
    CKXFrameSlot(const CKXFrameSlot&) = delete;
    CKXFrameSlot& operator=(const CKXFrameSlot&) = delete;
    ~CKXFrameSlot() { set(nullptr); }

    // Keeps another frame (or none).
    void set(engine::SpriteFrame* frame) {
        if (frame != nullptr) {
            frame->retain();
        }
        if (m_pFrame != nullptr) {
            m_pFrame->release();
        }
        m_pFrame = frame;
    }
    // The frame kept, or null.
    engine::SpriteFrame* get() const { return m_pFrame; }

private:
    engine::SpriteFrame* m_pFrame = nullptr;
};
