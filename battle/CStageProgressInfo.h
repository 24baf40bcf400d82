#pragma once

#include "widgets/CKXUpdateLayer.h"

// The HUD's progress panel: the stage number, the task's counter (kills, cakes
// kept or time left) and the appear bar of the flies that have entered.
class CStageProgressInfo : public CKXUpdateLayer {
public:
    // A new panel, autoreleased; null on failure.
    static CStageProgressInfo* create();

    // Initialises the panel.
    bool init() override;

    // The task's progress moved to n (kills counted, live cakes, or fight seconds
    // in a hold-out stage).
    void setFinishedProgress(unsigned n);

    // The last progress given.
    unsigned getFinishedProgress() const { return m_iFinishedProgress; }

    // n of the stage's flies have entered the field (the appear bar).
    void setFlyAppear(unsigned n);
    // The last count given.
    unsigned getFlyAppear() const { return m_iFlyAppear; }

protected:
    CStageProgressInfo() = default;

private:
    unsigned m_iFinishedProgress = 0;
    unsigned m_iFlyAppear = 0;
};
