#pragma once

#include "engine/testing/HostOptions.h"
#include "host/GameScript.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace engine {
class Application;
}

// Plays the game headless as the desktop host does: sets the engine up from the
// options, launches the delegate, steps the director at 1/60 s while it plays the
// script, and echoes the log, the standard output, the events sent to the host and
// the scene flow (each screen the game asks for and how it is shown) to `out`. Without a script or a limit it
// plays start-up until the loading scene has asked for the title menu.
class GameHost {
public:
    GameHost(engine::testing::HostOptions options, std::vector<GameHostCommand> script, std::ostream& out);

    // Runs the delegate (taken over and deleted at shutdown); returns the exit code:
    // 0 when the run ends normally, 1 when the delegate refuses to launch.
    int run(engine::Application* delegate);
    // The frames stepped so far.
    std::uint64_t framesRun() const { return m_frames; }

private:
    // Whether the run is over: quit, the game ended, or the frame limit reached.
    bool _stopped() const;
    // Whether start-up has run to its end (the loading scene asked for the next screen).
    static bool _startupDone();
    // Steps one frame and echoes what it produced.
    void _frame();
    // Steps up to count frames.
    void _frames(long count);
    // Plays one script line.
    void _play(const GameHostCommand& command, engine::Application* delegate);
    // Plays one line of the engine host's script.
    void _playHost(const engine::testing::HostCommand& command, engine::Application* delegate);
    // Prints the running scene's tree.
    void _printTree();
    // Writes what the game produced since the last call, the scene flow included.
    void _echo();
    // Writes the captured log and standard-output lines and the events sent to the host.
    void _echoLines();
    // Writes the events the game sent to the host since the last call.
    void _echoSent();
    // Writes the screens asked for and shown since the last call.
    void _echoFlow();

    engine::testing::HostOptions m_options;
    std::vector<GameHostCommand> m_script;
    std::ostream& m_out;
    long m_limit = -1;
    bool m_untilStartupDone = false;
    std::uint64_t m_frames = 0;
    bool m_quit = false;
    // The host events, scene switches and screen state already reported.
    std::size_t m_sentSeen = 0;
    std::size_t m_switchesSeen = 0;
    std::int32_t m_lastState = 0;
};
