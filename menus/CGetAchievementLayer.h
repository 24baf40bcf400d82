#pragma once

#include "widgets/CKXUpdateLayer.h"

// The award-popup layer that a screen keeps above all its other content; the
// popups of newly met achievements become its children. Right after a judge the
// owner asks it to show the judge's queue: one popup per queued id, at most six,
// each with the award sound. A later call starts again at the first slot, over
// popups that still show.
class CGetAchievementLayer : public CKXUpdateLayer {
public:
    // Popups shown at most for one queue.
    static constexpr unsigned kMaxPopups = 6;

    // A new, empty layer, autoreleased; null on failure.
    static CGetAchievementLayer* create();

    // Initialises the widget layer.
    bool init() override;

    // Shows the judge's newly met ids: popup i (tag i, z 0) in slot i for the
    // first six ids, each with sound effect 25; later ids get no popup.
    void showAchievement();

private:
    CGetAchievementLayer() = default;
};
