#pragma once

#include "engine/Layer.h"

namespace CCutFlyModel {
class CVNFlyModel;
}

namespace CCutFlyLayer {

// The wave scheduler of the cutting scene, a child of the scene layer. The rules
// popup's Go calls GameStart: it reseeds the generator from the clock and makes
// the first wave; in modes 1 and 2 a wave timer (every 3.0 s at first) then
// makes a new wave at an interval that shrinks with each speed-up (mode 1: every
// seventh wave, up to 11 times, 0.1 s; mode 2: every fifth, up to 7 times,
// 0.15 s; each speed-up restarts the timer with the interval before the cut),
// and in mode 2 a 30-s boss timer calls a boss wave now and then, holding the
// wave timer for 4.5 s; mode 2 makes waves only while the intervals summed since
// the last boss check stay below 30 s less one interval. In mode 3 each GameStart
// makes the next card round and counts it as a speed-up. Every wave stays a child
// of the layer until the scene ends; the newest is the current one. Each new
// wave (and the boss check when it calls a boss) resets the scene's per-wave
// counters.
class CVNFlyLayer : public engine::Layer {
public:
    // The first wave interval and the boss check's period, in seconds.
    static constexpr float kFirstInterval = 3.0f;
    static constexpr float kBossPeriod = 30.0f;
    // How long a boss holds the wave timer, in seconds.
    static constexpr float kBossHold = 4.5f;

    // A new, empty scheduler, autoreleased; null on failure.
    static CVNFlyLayer* create();

    // Initialises the engine layer.
    bool init() override;

    // Starts the waves of the run, or the next card round.
    void GameStart();
    // Stops the wave, boss and restart timers and ends the current wave.
    void EndGame();
    // The wave timer, the boss timer and the restart after a boss.
    void appearWave(float dt);
    void appearBoss(float dt);
    void RedTime(float dt);

    // How many times GameStart has run.
    int getStartCount() const { return m_nStartCount; }
    // The newest wave, or null before the first.
    CCutFlyModel::CVNFlyModel* getCurrentModel() const { return m_pCurrentModel; }
    int getSpeedUps() const { return m_nSpeedUps; }
    int getWavesSinceSpeedUp() const { return m_nWavesSinceSpeedUp; }
    float getInterval() const { return m_fInterval; }
    float getSummedIntervals() const { return m_fSummedIntervals; }

private:
    CVNFlyLayer() = default;

    // A new wave with kills 0, this level and the summed intervals, added as a child; null on failure.
    CCutFlyModel::CVNFlyModel* _createModel();
    // A new regular wave, built and made current.
    void _startModel();
    // The speed-up of mode 1 or 2 after a new wave.
    void _speedUp(int wavesPerSpeedUp, int mostSpeedUps, double cut);

    CCutFlyModel::CVNFlyModel* m_pCurrentModel = nullptr;
    int m_nStartCount = 0;
    int m_nWavesSinceSpeedUp = 1;
    float m_fInterval = kFirstInterval;
    int m_nSpeedUps = 0;
    float m_fSummedIntervals = 0.0f;
    int m_nMode = 1;
};

}  // namespace CCutFlyLayer
