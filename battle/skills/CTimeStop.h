#pragma once

#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
}

// Item 11, the time stop, its own manager: used, it shows a clock in the middle
// of the field and holds the battle's time for a few seconds. The clock is built
// with the manager, hidden between uses; the use comes with the item.
class CTimeStop : public CKXUpdateLayer {
public:
    // A new time stop, autoreleased; null on failure.
    static CTimeStop* create();

    // Builds the hidden clock; false when one of its pictures is missing.
    bool init() override;

    // The clock face, a child at the middle of the field, hidden between uses.
    engine::Sprite* m_pClockFace = nullptr;
    // The clock's hand, a child of the face, turning about its centre.
    engine::Sprite* m_pClockHand = nullptr;

protected:
    CTimeStop() = default;
};
