#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine::testing {

class HostHooks;

// Writes what a headless run produces to the host's output: the captured log
// and standard-output lines, the events sent to the host, and, when the game
// names its screens through hooks, the scene flow (each screen asked for and
// how it was shown).
class HostEcho {
public:
    // Echoes to out; without hooks (may be null) there are no flow lines.
    HostEcho(std::ostream& out, const HostHooks* hooks);

    // Skips the scene switches recorded before the run begins.
    void begin();
    // Writes the first screen, which the launch shows at once outside any frame.
    void firstScreen();
    // Writes the captured lines and the sent events since the last call.
    void lines();
    // Writes the captured lines, the sent events and the scene flow since the last call.
    void all();
    // Writes the running scene's tree with each node's place in its parent and on
    // the screen, headed by the frames run so far.
    void tree(std::uint64_t frames);

private:
    // Writes the events sent to the host since the last call.
    void _sent();
    // Writes the screens shown or asked for since the last call.
    void _flow();

    std::ostream& m_out;
    const HostHooks* m_hooks;
    // The sent events, scene switches and screen already reported.
    std::size_t m_sentSeen = 0;
    std::size_t m_switchesSeen = 0;
    std::string m_lastScreen;
};

}  // namespace engine::testing
