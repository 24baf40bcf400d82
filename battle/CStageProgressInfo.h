#pragma once

#include "widgets/CKXUpdateLayer.h"

// The HUD's progress panel: the stage number and the task's counter (kills, cakes
// kept or time left).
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

protected:
    CStageProgressInfo() = default;

private:
    unsigned m_iFinishedProgress = 0;
};
