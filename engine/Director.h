#pragma once

#include <cstdint>
#include <thread>

#include "engine/Geometry.h"

namespace engine {

class GLView;
class Scene;
class TransitionScene;

// Runs one scene at a time and steps the frame: input, actions, updates,
// timers, the switch point (transition end, scene replacement, end), then
// the drain of the autorelease pool. Time comes only from step(dt).
class Director {
public:
    // The one director, made on first use.
    static Director* getInstance();
    // Purges and deletes the director.
    static void destroyInstance();

    // --- view
    // Takes the headless view (retained).
    void setView(GLView* view);
    GLView* getOpenGLView() const { return m_view; }
    // The frame size before a design resolution is set, the design size after
    // (960×640 without a view).
    Size getWinSize() const;
    // Recorded only.
    void setContentScaleFactor(float factor) { m_contentScale = factor; }
    float getContentScaleFactor() const { return m_contentScale; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }

    // --- scenes
    // Enters the first scene at once (a transition is unwrapped); if a scene
    // runs or waits already, behaves as replaceScene.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next switch point; the last request wins.
    void replaceScene(Scene* scene);
    // The running scene; during a transition, the transition.
    Scene* getRunningScene() const { return m_runningScene; }
    // The scene waiting for the next switch point, or null.
    Scene* getNextScene() const { return m_nextScene; }
    // Whether a transition runs.
    bool isInTransition() const { return m_transition != nullptr; }

    // --- loop
    // Freezes actions, updates, timers and the transition clock; touches go on.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // step() does nothing until startAnimation().
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    // Purges at the next switch point; isEnded() is then true and step() does nothing.
    void end();
    bool isEnded() const { return m_ended; }
    // Exits and cleans up the running scenes, releases waiting ones, drains the pool.
    void purgeDirector();

    // Runs one frame of exactly dt seconds (negative or NaN counts as 0).
    void step(double dt);
    // Runs one frame of the real-time loop at the clock reading (seconds): dt
    // is clamped to 0.1 s, and 0 for the first frame after launch, start or resume.
    void mainLoop(double nowSeconds);

    // --- time
    // This frame's dt.
    float getDeltaTime() const { return static_cast<float>(m_deltaTime); }
    double getDeltaTimeExact() const { return m_deltaTime; }
    // This frame's dt in whole milliseconds.
    std::int64_t getDeltaMillis() const;
    // The sum of the unpaused dt.
    double getTotalTime() const { return m_totalTime; }
    // The number of frames stepped.
    std::uint64_t getFrameCount() const { return m_frames; }

private:
    Director() = default;
    ~Director();

    void switchPoint();
    void applyNextScene();
    void startTransition(TransitionScene* transition);
    void finishTransition();
    void setRunning(Scene* scene);

    // view
    GLView* m_view = nullptr;
    float m_contentScale = 1.0f;
    bool m_displayStats = false;
    double m_animationInterval = 1.0 / 60.0;

    // scenes
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    TransitionScene* m_transition = nullptr;

    // loop
    bool m_paused = false;
    bool m_animating = true;
    bool m_endRequested = false;
    bool m_ended = false;
    bool m_inStep = false;
    bool m_zeroNextDelta = true;
    double m_lastClock = 0;
    std::thread::id m_thread = std::this_thread::get_id();

    // time
    double m_deltaTime = 0;
    double m_totalTime = 0;
    std::uint64_t m_frames = 0;
};

}  // namespace engine
