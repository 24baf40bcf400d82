#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// The string-event link with the host app. Outgoing events are synchronous
// calls into the host (recorded headless); incoming events go to the one
// receiver the game registers, on the engine thread, between frames.
class HostBridge {
public:
    // The game's entry for incoming events.
    using Receiver = void (*)(const char* name, const char* value);

    // Sends an event to the host; headless, the pair is recorded.
    static void send(const std::string& name, const std::string& value);
    // Sets the receiver of incoming events (null: none).
    static void setReceiver(Receiver receiver);
    // Passes an incoming event to the receiver; a null string delivers nothing.
    static void deliver(const char* name, const char* value);

    // The events sent so far, oldest first (for tests).
    static const std::vector<std::pair<std::string, std::string>>& sentEvents();
    // Forgets the receiver and the recorded events.
    static void destroyInstance();

private:
    HostBridge() = default;

    static HostBridge& _state();

    Receiver m_receiver = nullptr;
    std::vector<std::pair<std::string, std::string>> m_sent;
};

}  // namespace engine
