#pragma once

#include "widgets/CKXUpdateLayer.h"

// The award-popup layer that a screen keeps above all its other content; the
// popups of newly met achievements become its children.
class CGetAchievementLayer : public CKXUpdateLayer {
public:
    // A new, empty layer, autoreleased; null on failure.
    static CGetAchievementLayer* create();

    // Initialises the widget layer.
    bool init() override;

private:
    CGetAchievementLayer() = default;
};
