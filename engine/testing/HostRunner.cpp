/*
 * Plays one headless run from set-up to shutdown. run() launches the delegate, plays each script
 * command through _play, then steps the frames left under the limit. Frames are stepped in _frame
 * alone, which tests _stopped first, so a quit, the game's end or the limit holds in the middle of
 * a command too. m_frames counts the steps and m_limit bounds them, with a negative limit meaning
 * no bound.
 */
#include "engine/testing/HostRunner.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"
#include "engine/testing/Frames.h"
#include "engine/testing/HostGameCommand.h"
#include "engine/testing/HostHooks.h"
#include "engine/testing/HostTime.h"

#include <ostream>

namespace engine::testing {
namespace {

// Without a script or a limit, a run lasts at most ten seconds; the hooks may end it
// sooner, once the game has played what such a run is for.
const std::int64_t kDefaultFrames = 600;

}  // namespace

HostRunner::HostRunner(HostOptions options, std::vector<HostCommand> script, std::ostream& out, HostHooks* hooks)
    : m_options(std::move(options)), m_script(std::move(script)), m_out(out), m_hooks(hooks), m_echo(out, hooks) {
    m_limit = m_options.frameLimit();
    // Both tests of the script matter: a script file holding only comments gives no commands but
    // still names a file, so it is not a default run and, with no limit, steps no frames.
    m_defaultRun = m_limit < 0 && m_options.script.empty() && m_script.empty();
    if (m_defaultRun) {
        m_limit = kDefaultFrames;
    }
}

int HostRunner::run(Application* delegate) {
    // Returns before _setUp, so there is no engine state to shut down on this path.
    if (delegate == nullptr) {
        m_out << "host: no game to play" << std::endl;
        return 1;
    }
    _setUp();
    m_echo.begin();
    if (m_hooks != nullptr) {
        m_hooks->beforeLaunch();
    }
    if (!delegate->run()) {
        m_echo.lines();
        m_out << "host: the game did not start" << std::endl;
        Application::shutdown(delegate);
        m_echo.lines();
        return 1;
    }
    m_echo.lines();
    m_echo.firstScreen();
    for (const HostCommand& command : m_script) {
        if (_stopped()) {
            break;
        }
        _play(command, delegate);
        m_echo.all();
    }
    // Plays out the rest of the limit after the script: with a limit of 600 and a script that took
    // 120 frames, 480 more. A script without a limit ends at its last command, and quit skips the
    // remainder.
    if (!m_quit && m_limit >= 0) {
        _frames(m_limit - static_cast<std::int64_t>(m_frames));
    }
    // Wider than m_defaultRun: a run given --frames or --seconds but no script reports here as
    // well.
    if (m_hooks != nullptr && m_options.script.empty() && m_script.empty()) {
        m_hooks->unscriptedRunEnded(m_out);
    }
    Application::shutdown(delegate);
    m_echo.lines();
    m_out << "host: ran " << m_frames << " frames" << std::endl;
    return 0;
}

void HostRunner::_setUp() {
    setLogEcho(false);
    setLogCapture(true);
    FileUtils::getInstance()->setWritablePath(m_options.writable);
    FileUtils::getInstance()->setResourceRoot(m_options.res);
    Director::getInstance()->setView(GLView::create(m_options.width, m_options.height));
}

bool HostRunner::_stopped() const {
    if (m_quit || Director::getInstance()->isEnded()) {
        return true;
    }
    // Only a default run may be ended by the hooks; a limit the user gave is played in full unless
    // the game ends.
    if (m_defaultRun && m_hooks != nullptr && m_hooks->defaultRunDone()) {
        return true;
    }
    return m_limit >= 0 && static_cast<std::int64_t>(m_frames) >= m_limit;
}

void HostRunner::_frame() {
    // Tap and drag call this without a test of their own, so the guard here is what keeps them
    // within the limit.
    if (_stopped()) {
        return;
    }
    if (m_hooks != nullptr) {
        m_hooks->beforeFrame();
    }
    step(kHostFrame);
    ++m_frames;
    m_echo.all();
}

void HostRunner::_frames(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !_stopped(); ++i) {
        _frame();
    }
}

void HostRunner::_play(const HostCommand& command, Application* delegate) {
    TouchDispatcher* touches = TouchDispatcher::getInstance();
    switch (command.kind) {
    case HostCommand::Kind::Wait: _frames(framesForSeconds(command.seconds)); break;
    case HostCommand::Kind::Tap:
        // Input reaches the game in a frame's input phase, so a tap takes one frame.
        touches->queueTouch(TouchPhase::Began, 0, command.from);
        touches->queueTouch(TouchPhase::Ended, 0, command.from);
        _frame();
        break;
    case HostCommand::Kind::Drag: _drag(command); break;
    case HostCommand::Kind::Event: _deliver(command); break;
    case HostCommand::Kind::Background: delegate->applicationDidEnterBackground(); break;
    case HostCommand::Kind::Foreground: delegate->applicationWillEnterForeground(); break;
    case HostCommand::Kind::Tree: m_echo.tree(m_frames); break;
    case HostCommand::Kind::Quit: m_quit = true; break;
    // The pointer is set: the script's parseLine chooses Kind::Game only with a line the hooks
    // returned.
    case HostCommand::Kind::Game: _game(*command.game); break;
    }
}

void HostRunner::_deliver(const HostCommand& command) {
    HostBridge::deliver(command.name.c_str(), command.value.c_str());
    m_out << "host: event " << command.name << (command.value.empty() ? "" : " ") << command.value << " delivered\n";
}

void HostRunner::_drag(const HostCommand& command) {
    // The press, then each move in a frame of its own; the release comes with the last move.
    TouchDispatcher* touches = TouchDispatcher::getInstance();
    touches->queueTouch(TouchPhase::Began, 0, command.from);
    const Point span = command.to - command.from;
    for (int i = 1; i <= command.moves; ++i) {
        // Each turn steps what was queued before it: the press first, then the previous move. A
        // drag of 10 moves therefore takes 11 frames, the last one carrying both the tenth move
        // and the release. From (0, 0) to (100, 0) the moves land at x = 10, 20 and so on to 100.
        _frame();
        const float part = static_cast<float>(i) / static_cast<float>(command.moves);
        touches->queueTouch(TouchPhase::Moved, 0, command.from + span * part);
    }
    touches->queueTouch(TouchPhase::Ended, 0, command.to);
    _frame();
}

void HostRunner::_game(HostGameCommand& command) {
    // The order matters: _stopped is tested first so that a line is not asked for another frame
    // once the run is over.
    while (!_stopped() && command.nextFrame(m_out)) {
        _frame();
    }
}

}  // namespace engine::testing
