/*
 * Drives a whole headless run: run() sets the engine up, launches the delegate, plays the script
 * line by line, spends what is left of the frame limit and shuts down. Frames are stepped in
 * _frame, which counts them and echoes their output, and _stopped is asked before each frame and
 * each script line, so a quit or a reached limit ends the run from any depth. The echo methods
 * keep positions in the engine's records of events and scene switches, so each entry is written
 * once.
 */
#include "host/GameHost.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionScene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Recorders.h"
#include "engine/testing/SceneDump.h"
#include "frame/CGameManager.h"

#include <cmath>
#include <ostream>

namespace {

const double kFrame = 1.0 / 60.0;
// Start-up takes 179 frames; a run that has not finished it by then has gone wrong.
const long kStartupFrameCap = 600;

// The state is used as an index, so the table needs one name for each state from 0 to kSceneCount,
// in the order of the scene numbers.
const char* screenName(std::int32_t state) {
    static const char* const kNames[] = {"none",        "logo",          "loading",      "title menu",
                                         "team screen", "stage map",     "skill loadout", "item loadout",
                                         "battle",      "cutting games", "shooting game"};
    if (state < 0 || state > CGameManager::kSceneCount) {
        return "unknown";
    }
    return kNames[state];
}

std::int32_t currentState() {
    const CGameManager* manager = CGameManager::existingInstance();
    return manager != nullptr ? manager->m_iCurrState : 0;
}

}  // namespace

GameHost::GameHost(engine::testing::HostOptions options, std::vector<GameHostCommand> script, std::ostream& out)
    : m_options(std::move(options)), m_script(std::move(script)), m_out(out) {
    // A negative limit means none. Without a limit and without script lines the run would have no
    // end of its own, so it then stops when start-up is done, or at the cap.
    m_limit = m_options.frameLimit();
    m_untilStartupDone = m_limit < 0 && m_options.script.empty() && m_script.empty();
    if (m_untilStartupDone) {
        m_limit = kStartupFrameCap;
    }
}

int GameHost::run(engine::Application* delegate) {
    // Capturing starts before the launch, so that lines logged while the delegate starts are also
    // written to m_out by _echoLines.
    engine::setLogEcho(false);
    engine::setLogCapture(true);
    engine::FileUtils::getInstance()->setWritablePath(m_options.writable);
    engine::FileUtils::getInstance()->setResourceRoot(m_options.res);
    engine::Director::getInstance()->setView(engine::GLView::create(m_options.width, m_options.height));
    m_switchesSeen = engine::testing::sceneSwitches().size();
    if (!delegate->run()) {
        // The captured lines go out first, so the log that led to the failure stands above the
        // message; the second call writes what the shutdown logged.
        _echoLines();
        m_out << "host: the game did not start" << std::endl;
        engine::Application::shutdown(delegate);
        _echoLines();
        return 1;
    }
    _echoLines();
    // The first screen starts the director at once, outside any frame.
    m_lastState = currentState();
    if (engine::Director::getInstance()->getRunningScene() != nullptr) {
        m_out << "host: flow: frame 0: scene " << m_lastState << " (" << screenName(m_lastState)
              << ") shown at once" << std::endl;
    }
    for (const GameHostCommand& command : m_script) {
        if (_stopped()) {
            break;
        }
        _play(command, delegate);
        _echo();
    }
    // The limit covers the script's frames too: with a limit of 600 and a script that took 200,
    // 400 more are stepped. Without a limit the run ends with the script.
    if (!m_quit && m_limit >= 0) {
        _frames(m_limit - static_cast<long>(m_frames));
    }
    engine::Application::shutdown(delegate);
    _echoLines();
    m_out << "host: ran " << m_frames << " frames" << std::endl;
    return 0;
}

bool GameHost::_stopped() const {
    if (m_quit || engine::Director::getInstance()->isEnded()) {
        return true;
    }
    if (m_untilStartupDone && _startupDone()) {
        return true;
    }
    return m_limit >= 0 && static_cast<long>(m_frames) >= m_limit;
}

// Relies on the scene numbers: the screens that follow start-up are numbered above the loading
// scene.
bool GameHost::_startupDone() { return currentState() > E_SCENE_LOADING; }

void GameHost::_frame() {
    if (_stopped()) {
        return;
    }
    engine::testing::step(kFrame);
    ++m_frames;
    _echo();
}

void GameHost::_frames(long count) {
    for (long i = 0; i < count && !_stopped(); ++i) {
        _frame();
    }
}

void GameHost::_play(const GameHostCommand& command, engine::Application* delegate) {
    if (command.kind == GameHostCommand::Kind::Tree) {
        _printTree();
        return;
    }
    _playHost(command.command, delegate);
}

void GameHost::_playHost(const engine::testing::HostCommand& command, engine::Application* delegate) {
    using Kind = engine::testing::HostCommand::Kind;
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    switch (command.kind) {
        case Kind::Wait:
            // Rounds up to whole frames: 0.5 s is 30 frames and 0.51 s (30.6) is 31. The small
            // subtraction keeps a quotient that lands a hair above 30 from becoming 31.
            _frames(static_cast<long>(std::ceil(command.seconds / kFrame - 1e-6)));
            break;
        case Kind::Tap:
            // Input reaches the game in a frame's input phase, so a tap takes one frame.
            touches->queueTouch(engine::TouchPhase::Began, 0, command.from);
            touches->queueTouch(engine::TouchPhase::Ended, 0, command.from);
            _frame();
            break;
        case Kind::Drag: {
            // The press, then each move in a frame of its own; the release comes with the last move.
            touches->queueTouch(engine::TouchPhase::Began, 0, command.from);
            const engine::Point span = command.to - command.from;
            // Each pass first steps the touch queued before it, so the press and the moves reach
            // the game in separate frames. A drag of 4 moves takes 5 frames.
            for (int i = 1; i <= command.moves; ++i) {
                _frame();
                const float part = static_cast<float>(i) / static_cast<float>(command.moves);
                touches->queueTouch(engine::TouchPhase::Moved, 0, command.from + span * part);
            }
            touches->queueTouch(engine::TouchPhase::Ended, 0, command.to);
            _frame();
            break;
        }
        // Events and the two application state changes act at once and step no frame; what they
        // produce is echoed after the script line.
        case Kind::Event:
            engine::HostBridge::deliver(command.name.c_str(), command.value.c_str());
            break;
        case Kind::Background:
            delegate->applicationDidEnterBackground();
            break;
        case Kind::Foreground:
            delegate->applicationWillEnterForeground();
            break;
        case Kind::Quit:
            m_quit = true;
            break;
    }
}

void GameHost::_printTree() {
    m_out << "host: scene tree at frame " << m_frames << '\n'
          << engine::testing::dumpSceneTree(engine::Director::getInstance()->getRunningScene());
    m_out.flush();
}

void GameHost::_echo() {
    _echoLines();
    _echoFlow();
    m_out.flush();
}

// Within one call the log lines come first, then the standard output, then the sent events,
// whatever their order in the game was. The captured lines are cleared after writing, or the next
// call would repeat them.
void GameHost::_echoLines() {
    for (const std::string& line : engine::loggedLines()) {
        m_out << line << '\n';
    }
    for (const std::string& line : engine::stdoutLines()) {
        m_out << line << '\n';
    }
    engine::clearCapturedLines();
    _echoSent();
    m_out.flush();
}

void GameHost::_echoSent() {
    const auto& sent = engine::HostBridge::sentEvents();
    // The shutdown clears the bridge's record.
    if (m_sentSeen > sent.size()) {
        // Moving the position back lets events sent afterwards be echoed; otherwise they would be
        // passed over until the record outgrew its old length.
        m_sentSeen = sent.size();
    }
    for (; m_sentSeen < sent.size(); ++m_sentSeen) {
        m_out << "host: to host: " << sent[m_sentSeen].first << ' ' << sent[m_sentSeen].second << '\n';
    }
}

void GameHost::_echoFlow() {
    const std::int32_t state = currentState();
    const auto& switches = engine::testing::sceneSwitches();
    bool shown = false;
    // The state is read once, so if several switches happened since the last call, each is printed
    // with the state that holds now.
    for (; m_switchesSeen < switches.size(); ++m_switchesSeen) {
        const engine::testing::SceneSwitch& change = switches[m_switchesSeen];
        m_out << "host: flow: frame " << change.frame << ": scene " << state << " (" << screenName(state)
              << ") shown " << (change.transition ? "through a transition" : "at once") << '\n';
        shown = true;
    }
    // The state can change before a scene switch is recorded. That is reported once, since
    // m_lastState then takes the new state; the switch gets its own line when it appears.
    if (state != m_lastState && !shown) {
        m_out << "host: flow: frame " << engine::Director::getInstance()->getFrameCount() << ": scene " << state
              << " (" << screenName(state) << ") asked for, not shown" << '\n';
    }
    m_lastState = state;
}
