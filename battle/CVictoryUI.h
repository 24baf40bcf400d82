#pragma once

#include "widgets/CKXUpdateLayer.h"

// The victory popup of a won campaign stage: made hidden during the loading, a
// modal layer over the field.
class CVictoryUI : public CKXUpdateLayer {
public:
    // A new, hidden-to-be popup, autoreleased; null on failure.
    static CVictoryUI* create();

    // Builds the popup's backdrop.
    bool init() override;

protected:
    CVictoryUI() = default;
};
