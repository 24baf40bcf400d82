#pragma once

#include "engine/Geometry.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "engine/testing/Recorders.h"
#include "engine/testing/ResetAll.h"

#include <string>

namespace engine {
class Application;
}

namespace engine::testing {

// The environment of one test: a frame size, the shipped res/ folder as the
// resource root, a fresh temp directory as the writable path, and wall clocks
// fixed at kClockStart (local time is UTC). One harness is active at a time;
// resetAll() applies its environment again after clearing the engine.
class Harness {
public:
    // Where the wall clocks stand: 2023-11-14 22:13:20 UTC.
    static constexpr double kClockStart = 1700000000.0;

    // Sets the environment up with a frame of the given size.
    explicit Harness(float frameWidth = 960.0f, float frameHeight = 640.0f);
    // Resets everything, then removes the temp directory.
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // The harness whose environment is applied, or null.
    static Harness* active();

    // Changes the frame size; the director gets a view of it at once.
    void setFrameSize(float width, float height);
    const Size& frameSize() const { return m_frameSize; }
    // The temp directory (ending in '/') the store and files go to.
    const std::string& writablePath() const { return m_writablePath; }
    // The resource root, the tree's res/ folder.
    std::string resourceRoot() const;

    // Gives the director a view of the frame size and launches the delegate,
    // which the harness owns from now on (it must come from new). Returns the
    // delegate's answer.
    bool launch(Application* delegate);
    // The launched delegate, or null.
    Application* delegate() const { return m_delegate; }

    // Applies the paths, clock and frame size to the engine (resetAll calls it).
    void applyEnvironment();
    // Deletes the launched delegate, whose destructor deletes the game's singletons.
    void destroyDelegate();

private:
    void _applyView();

    Size m_frameSize;
    std::string m_writablePath;
    Application* m_delegate = nullptr;
};

}  // namespace engine::testing
