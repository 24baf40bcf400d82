#pragma once

#include "widgets/CKXUpdateLayer.h"

// The pause popup of the battle: made hidden during the loading, a modal layer
// over the field.
class CPauseUI : public CKXUpdateLayer {
public:
    // A new, hidden-to-be popup, autoreleased; null on failure.
    static CPauseUI* create();

    // Builds the popup's backdrop.
    bool init() override;

protected:
    CPauseUI() = default;
};
