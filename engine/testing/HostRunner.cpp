#include "engine/testing/HostRunner.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"

#include <cmath>
#include <ostream>

namespace engine::testing {
namespace {

const double kFrame = 1.0 / 60.0;
// Without a script or a limit, a run lasts ten seconds.
const long kDefaultFrames = 600;

}  // namespace

HostRunner::HostRunner(HostOptions options, std::vector<HostCommand> script, std::ostream& out)
    : m_options(std::move(options)), m_script(std::move(script)), m_out(out) {
    m_limit = m_options.frameLimit();
    if (m_limit < 0 && m_options.script.empty() && m_script.empty()) {
        m_limit = kDefaultFrames;
    }
}

int HostRunner::run(Application* delegate) {
    if (delegate == nullptr) {
        m_out << "host: no game to play" << std::endl;
        return 1;
    }
    setLogEcho(false);
    setLogCapture(true);
    FileUtils::getInstance()->setWritablePath(m_options.writable);
    FileUtils::getInstance()->setResourceRoot(m_options.res);
    Director::getInstance()->setView(GLView::create(m_options.width, m_options.height));
    if (!delegate->run()) {
        _echo();
        m_out << "host: the game did not start" << std::endl;
        Application::shutdown(delegate);
        _echo();
        return 1;
    }
    _echo();
    for (const HostCommand& command : m_script) {
        if (_stopped()) {
            break;
        }
        _play(command, delegate);
        _echo();
    }
    if (!m_quit && m_limit >= 0) {
        _frames(m_limit - static_cast<long>(m_frames));
    }
    Application::shutdown(delegate);
    _echo();
    m_out << "host: ran " << m_frames << " frames" << std::endl;
    return 0;
}

bool HostRunner::_stopped() const {
    if (m_quit || Director::getInstance()->isEnded()) {
        return true;
    }
    return m_limit >= 0 && static_cast<long>(m_frames) >= m_limit;
}

void HostRunner::_frame() {
    if (_stopped()) {
        return;
    }
    Director::getInstance()->step(kFrame);
    ++m_frames;
    _echo();
}

void HostRunner::_frames(long count) {
    for (long i = 0; i < count && !_stopped(); ++i) {
        _frame();
    }
}

void HostRunner::_play(const HostCommand& command, Application* delegate) {
    TouchDispatcher* touches = TouchDispatcher::getInstance();
    switch (command.kind) {
        case HostCommand::Kind::Wait:
            _frames(static_cast<long>(std::ceil(command.seconds / kFrame - 1e-6)));
            break;
        case HostCommand::Kind::Tap:
            // Input reaches the game in a frame's input phase, so a tap takes one frame.
            touches->queueTouch(TouchPhase::Began, 0, command.from);
            touches->queueTouch(TouchPhase::Ended, 0, command.from);
            _frame();
            break;
        case HostCommand::Kind::Drag: {
            // The press, then each move in a frame of its own; the release comes with the last move.
            touches->queueTouch(TouchPhase::Began, 0, command.from);
            const Point span = command.to - command.from;
            for (int i = 1; i <= command.moves; ++i) {
                _frame();
                touches->queueTouch(TouchPhase::Moved, 0,
                                    command.from + span * (static_cast<float>(i) / static_cast<float>(command.moves)));
            }
            touches->queueTouch(TouchPhase::Ended, 0, command.to);
            _frame();
            break;
        }
        case HostCommand::Kind::Event:
            HostBridge::deliver(command.name.c_str(), command.value.c_str());
            break;
        case HostCommand::Kind::Background:
            delegate->applicationDidEnterBackground();
            break;
        case HostCommand::Kind::Foreground:
            delegate->applicationWillEnterForeground();
            break;
        case HostCommand::Kind::Quit:
            m_quit = true;
            break;
    }
}

void HostRunner::_echo() {
    for (const std::string& line : loggedLines()) {
        m_out << line << '\n';
    }
    for (const std::string& line : stdoutLines()) {
        m_out << line << '\n';
    }
    m_out.flush();
    clearCapturedLines();
}

}  // namespace engine::testing
