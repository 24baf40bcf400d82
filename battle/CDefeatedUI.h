#pragma once

#include "widgets/CKXUpdateLayer.h"

// The defeat popup with its revive offer: made hidden during the loading, a modal
// layer over the field.
class CDefeatedUI : public CKXUpdateLayer {
public:
    // A new, hidden-to-be popup, autoreleased; null on failure.
    static CDefeatedUI* create();

    // Builds the popup's backdrop.
    bool init() override;

protected:
    CDefeatedUI() = default;
};
