#pragma once

namespace CJQ {

// The silk-arrow tuning. With charge step c (0 to nMaxStep) a silk flies at
// fSpeed * (1 + c * fSpeedStep / 100), hits for its damage * (1 + c * fHarmStep / 100)
// and splashes at scale fHitScale + c * fHitScaleStep.
struct stSilkData {
    float fHarm = 0.0f;
    float fSpeed = 0.0f;
    // Damage gain per charge step, in percent.
    float fHarmStep = 0.0f;
    // Speed gain per charge step, in percent.
    float fSpeedStep = 0.0f;
    // Largest charge step.
    int nMaxStep = 0;
    float fHitScale = 0.0f;
    float fHitScaleStep = 0.0f;

    bool operator==(const stSilkData&) const = default;
};

}  // namespace CJQ
