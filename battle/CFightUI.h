#pragma once

#include "widgets/CKXUpdateLayer.h"

class CStageProgressInfo;

// The battle HUD over the field. Made hidden during the loading and shown when
// the fight begins; showing it shows its progress panel.
class CFightUI : public CKXUpdateLayer {
public:
    // A new HUD, autoreleased; null on failure.
    static CFightUI* create();

    // Builds the HUD's panels.
    bool init() override;
    // Shown: the progress panel shows too.
    void setUpdate(bool update) override;

    // The progress panel, a child of the HUD.
    CStageProgressInfo* m_pStageProgressInfo = nullptr;

protected:
    CFightUI() = default;
};
