#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <cstdint>

namespace engine {
class ProgressTimer;
}

// The start-up loading scene. It builds what the game needs before the title menu
// (the database, the profile, the sprite sheets, the fly animations, the sound
// effects), one step per frame so the bar is redrawn between steps, and then opens
// the title menu.
class CLoadingBar : public CKXUpdateLayer {
public:
    // A new loading screen, autoreleased; null on failure.
    static CLoadingBar* create();

    // Lays out the background, the bar and the version, and starts the steps.
    bool init() override;
    // Runs the next loading step.
    void update(float dt) override;
    // Leaving stops the screen's actions.
    void setUpdate(bool update) override;

    // Shows a percentage on the bar.
    void playBar(std::uint32_t percent);
    // The percentage the bar shows.
    std::uint32_t getCurrentPercent() const { return m_uCurrPercent; }

private:
    // Adds the progress bar over the logo.
    void _addProgressBar();
    // Reaches a mark once: false when it was reached already, else shows it.
    bool _addResource(std::uint32_t mark);
    // Runs the loading step of a mark.
    void _runStep(std::uint32_t mark);
    // Puts one fly type's animations into the animation cache.
    bool _loadFlyAnimationCache(unsigned flyType);

    // The percentage last shown.
    std::uint32_t m_uCurrPercent = 0;
    // The highest mark reached; only rises, so no step runs twice.
    std::uint32_t m_uMaxMark = 0;
    // The progress bar, a child.
    engine::ProgressTimer* m_pProgress = nullptr;
};
