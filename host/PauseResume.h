#pragma once

// Keeps a script line's touches from leaving the battle paused. A line notes
// the state of the battle's pause popup before it touches the battle; when its
// touches opened the popup (a tap that reached the pause button), it taps the
// popup's Resume, as a player who did not mean to pause would.
class PauseResume {
public:
    // Whether a battle runs with its pause popup open.
    static bool isOpen();

    // Notes the popup's state before the line's touches.
    void beforeTouches();
    // When the popup has opened since beforeTouches(), queues a tap on its
    // Resume for the next frame and answers true; false otherwise.
    bool resumeIfOpened();

private:
    // Whether touches were noted with the popup closed.
    bool m_closedBefore = false;
};
