#pragma once

#include "engine/Geometry.h"
#include "widgets/CKXUpdateLayer.h"

#include <cstdint>

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

class CKXLabelTTF;

// The HUD's progress panel: the stage number (the wave in the endless mode), the
// task's counter and the appear bar of the flies that have entered. The counter
// reads kills of the total ("3/30"), cakes to keep over live cakes ("6/8"), or in
// a hold-out stage the time left ("1:05", never below "0:00"). The appear bar
// moves at 30 percent a second to the whole percent above the share of flies
// that have entered (0 while the total is 0, at most 100), with the fly-head
// marker riding along 1.96 px a percent to the left. Shown, the panel pops up in
// the middle of the screen and settles at the top left, reading the stage's task.
class CStageProgressInfo : public CKXUpdateLayer {
public:
    // A new panel, autoreleased; null on failure.
    static CStageProgressInfo* create();

    // Builds the plates, labels, icon, bar and marker, with the bar at 0.
    bool init() override;
    // Shown: the entrance runs and the panel reads the stage's task. Hidden: the
    // panel's own actions stop.
    void setUpdate(bool update) override;

    // The task's progress moved to n (kills counted, live cakes, or fight seconds
    // in a hold-out stage): the counter is rewritten.
    void setFinishedProgress(unsigned n);
    // The last progress given.
    unsigned getFinishedProgress() const { return m_iFinishedProgress; }

    // n of the counted flies have entered the field: the appear bar moves to n of
    // the appear total.
    void setFlyAppear(unsigned n);
    // The last count given.
    unsigned getFlyAppear() const { return m_iFlyAppear; }

    // Resets the panel for the profile's current endless wave: its number, its
    // flies' total, the counter at 0 and the bar back to 0.
    void readEndlessFlyToPro();

    // The stage number, or the endless wave; a child of the panel.
    CKXLabelTTF* m_pStageNumLabel = nullptr;
    // The counter; a child of the panel.
    CKXLabelTTF* m_pProgressLabel = nullptr;
    // Fly head, clock or cake beside the counter; a child of the panel.
    engine::Sprite* m_pTaskIcon = nullptr;
    // The marker riding the appear bar; a child of the panel.
    engine::Sprite* m_pFlyHead = nullptr;
    // The appear bar, filling from its right end; a child of the panel.
    engine::ProgressTimer* m_pProgressBar = nullptr;
    // The marker's place at 0 percent.
    engine::Point m_ptFlyHeadStart;
    // Flies of the stage or of the endless wave: the bar's 100 percent.
    std::uint32_t m_iAppearTotal = 0;
    // The counter's reference: the time limit in a hold-out stage, else the fly total.
    std::uint32_t m_iProgressTotal = 0;
    // The percent the bar shows or is moving to.
    std::uint32_t m_iShownPercent = 0;
    // The bar's speed in percent a second.
    float m_fBarSpeed = 30.0f;

protected:
    CStageProgressInfo() = default;

private:
    // The background, the number plate and the two labels.
    bool _initPlates();
    // The task icon, the bar and its marker.
    bool _initBar();
    // Reads the task of the game manager's stage into the icon and the counter.
    void _readTask();
    // Moves the bar and its marker to the fraction's whole percent, rounded up.
    void _setProgress(float fraction);

    unsigned m_iFinishedProgress = 0;
    unsigned m_iFlyAppear = 0;
};
