#pragma once

#include "engine/testing/HostOptions.h"
#include "engine/testing/HostScript.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace engine {
class Application;
}

namespace engine::testing {

// Plays an application headless as the desktop host does: sets the engine up
// from the options, launches the delegate, steps the director at 1/60 s while
// it plays the script, echoes the log and standard-output lines to `out`, and
// shuts down in the engine's order.
class HostRunner {
public:
    HostRunner(HostOptions options, std::vector<HostCommand> script, std::ostream& out);

    // Runs the delegate (taken over and deleted at shutdown); returns the exit code:
    // 0 when the run ends normally, 1 when the delegate refuses to launch.
    int run(Application* delegate);
    // The frames stepped so far.
    std::uint64_t framesRun() const { return m_frames; }

private:
    bool _stopped() const;
    void _frame();
    void _frames(long count);
    void _play(const HostCommand& command, Application* delegate);
    void _echo();

    HostOptions m_options;
    std::vector<HostCommand> m_script;
    std::ostream& m_out;
    long m_limit = -1;
    std::uint64_t m_frames = 0;
    bool m_quit = false;
};

}  // namespace engine::testing
