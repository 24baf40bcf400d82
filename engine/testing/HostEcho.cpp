/*
 * Turns what the recorders hold into text on one stream. Captured lines are cleared once written,
 * while sent events and scene switches stay in their lists and are followed by index. The flow
 * lines also compare the current screen with the last one, so begin and firstScreen have to set
 * the starting point before the first call of all.
 */
#include "engine/testing/HostEcho.h"

#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/testing/HostHooks.h"
#include "engine/testing/Recorders.h"
#include "engine/testing/SceneDump.h"

#include <ostream>

namespace engine::testing {

HostEcho::HostEcho(std::ostream& out, const HostHooks* hooks) : m_out(out), m_hooks(hooks) {}

void HostEcho::begin() {
    // Harness::launch records a switch for the scene it shows; counting it as seen keeps _flow
    // from repeating what firstScreen writes.
    m_switchesSeen = sceneSwitches().size();
}

void HostEcho::firstScreen() {
    if (m_hooks == nullptr) {
        return;
    }
    // Stored even when no scene is running, so the first _flow does not report the starting screen
    // as newly asked for.
    m_lastScreen = m_hooks->currentScreen();
    if (Director::getInstance()->getRunningScene() != nullptr) {
        m_out << "host: flow: frame 0: " << m_lastScreen << " shown at once" << std::endl;
    }
}

void HostEcho::lines() {
    // One list keeps log and standard-output lines in the order the game wrote them.
    for (const std::string& line : capturedLinesInOrder()) {
        m_out << line << '\n';
    }
    clearCapturedLines();
    _sent();
    m_out.flush();
}

void HostEcho::all() {
    lines();
    _flow();
    m_out.flush();
}

void HostEcho::tree(std::uint64_t frames) {
    m_out << "host: scene tree at frame " << frames << '\n'
          << dumpSceneTree(Director::getInstance()->getRunningScene(), TreePlaces::InParentAndOnScreen);
    m_out.flush();
}

void HostEcho::_sent() {
    const auto& sent = HostBridge::sentEvents();
    // The shutdown clears the bridge's record.
    if (m_sentSeen > sent.size()) {
        // With 5 events reported and the list now empty, the index falls to 0 and later events are
        // written from the start.
        m_sentSeen = sent.size();
    }
    for (; m_sentSeen < sent.size(); ++m_sentSeen) {
        m_out << "host: to host: " << sent[m_sentSeen].first << ' ' << sent[m_sentSeen].second << '\n';
    }
}

void HostEcho::_flow() {
    if (m_hooks == nullptr) {
        return;
    }
    const std::string screen = m_hooks->currentScreen();
    const auto& switches = sceneSwitches();
    // A switch is named by the screen the game is on once the frame is over.
    bool shown = false;
    for (; m_switchesSeen < switches.size(); ++m_switchesSeen) {
        const SceneSwitch& change = switches[m_switchesSeen];
        m_out << "host: flow: frame " << change.frame << ": " << screen << " shown "
              << (change.transition ? "through a transition" : "at once") << '\n';
        shown = true;
    }
    // The game changed its screen but no switch was recorded. Storing the name below makes this
    // line appear once, not on each later call.
    if (screen != m_lastScreen && !shown) {
        m_out << "host: flow: frame " << Director::getInstance()->getFrameCount() << ": " << screen
              << " asked for, not shown" << '\n';
    }
    m_lastScreen = screen;
}

}  // namespace engine::testing
