#pragma once

#include "engine/testing/HostEcho.h"
#include "engine/testing/HostOptions.h"
#include "engine/testing/HostScript.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace engine {
class Application;
}

namespace engine::testing {

class HostGameCommand;
class HostHooks;

// Plays an application headless as the desktop host does: sets the engine up
// from the options, launches the delegate, steps the director at 1/60 s while
// it plays the script, echoes what the game produces to `out` (see HostEcho),
// and shuts down in the engine's order. Without a script or a limit it plays
// 600 frames, or until the hooks say the run is done. The hooks are called
// right before the launch and before each frame, and once a run without a
// script has played its last frame; the game's script lines are played a frame
// at a time (see HostGameCommand).
class HostRunner {
public:
    // Plays the script with the options; hooks (may be null) name the game's
    // screens, end the default run and act on the game's options.
    HostRunner(HostOptions options, std::vector<HostCommand> script, std::ostream& out, HostHooks* hooks = nullptr);

    // Runs the delegate (taken over and deleted at shutdown); returns the exit code:
    // 0 when the run ends normally, 1 when there is no delegate or it refuses to launch.
    int run(Application* delegate);
    // The frames stepped so far.
    std::uint64_t framesRun() const { return m_frames; }

private:
    // Points the engine at the options' folders and screen size.
    void _setUp();
    // Whether the run is over: quit, the game ended, the default run done or the limit reached.
    bool _stopped() const;
    // Steps one frame and echoes what it produced.
    void _frame();
    // Steps up to count frames.
    void _frames(std::int64_t count);
    // Plays one script line.
    void _play(const HostCommand& command, Application* delegate);
    // Delivers a host event and says so; what the game did with it follows.
    void _deliver(const HostCommand& command);
    // Presses, moves a frame apart and releases, as a drag line asks.
    void _drag(const HostCommand& command);
    // Steps the frames a game line asks for, one at a time.
    void _game(HostGameCommand& command);

    HostOptions m_options;
    std::vector<HostCommand> m_script;
    std::ostream& m_out;
    HostHooks* m_hooks;
    HostEcho m_echo;
    std::int64_t m_limit = -1;
    bool m_defaultRun = false;
    std::uint64_t m_frames = 0;
    bool m_quit = false;
};

}  // namespace engine::testing
