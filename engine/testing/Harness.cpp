/*
 * Sets the engine up for one test and takes it down again. The constructor makes a temp directory,
 * registers itself as active and applies paths, time zone, clock and, for an unusual frame size, a
 * view. launch then runs a delegate the harness owns, and the destructor resets the engine before
 * it removes the directory.
 */
#include "engine/testing/Harness.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/WallClock.h"
#include "engine/testing/TestPaths.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace engine::testing {
namespace {

Harness* s_active = nullptr;

const Size kDefaultFrame(960.0f, 640.0f);

std::string makeTempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, NUL-terminated buffer.
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("harness: cannot make a temp directory");
    }
    return std::string(buffer.data()) + "/";
}

}  // namespace

// The directory is made in the initializer list, so a failure throws before s_active or the engine
// is touched.
Harness::Harness(float frameWidth, float frameHeight)
    : m_frameSize(frameWidth, frameHeight), m_writablePath(makeTempDirectory()) {
    s_active = this;
    UserDefault::setRecording(true);
    applyEnvironment();
}

Harness::~Harness() {
    // resetAll applies the active harness's environment again, test clock included, so both are
    // cleared only after it.
    resetAll();
    if (s_active == this) {
        s_active = nullptr;
    }
    WallClock::clearTestDefault();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_writablePath, ec);
}

Harness* Harness::active() {
    return s_active;
}

void Harness::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    _applyView();
}

std::string Harness::resourceRoot() const {
    return sourceDir() + "/res";
}

bool Harness::launch(Application* delegate) {
    destroyDelegate();
    _applyView();
    m_delegate = delegate;
    if (m_delegate == nullptr) {
        return false;
    }
    const bool launched = m_delegate->run();
    Director* director = Director::getInstance();
    // step() records only changes across a frame, so a scene that run() already put up has to be
    // recorded here.
    if (Scene* running = director->getRunningScene()) {
        SceneSwitch change;
        change.scene = running;
        change.frame = director->getFrameCount();
        recordSceneSwitch(change);
    }
    return launched;
}

void Harness::applyEnvironment() {
    FileUtils::getInstance()->setWritablePath(m_writablePath);
    FileUtils::getInstance()->setResourceRoot(resourceRoot());
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    WallClock::setTestDefault(kClockStart);
    // A frame of the default size gets no view here; launch sets one whatever the size.
    if (m_frameSize != kDefaultFrame) {
        _applyView();
    }
}

void Harness::destroyDelegate() {
    Application* old = m_delegate;
    // Cleared before the delete, so code run by the delegate's destructor finds no delegate here.
    m_delegate = nullptr;
    delete old;
}

void Harness::_applyView() {
    Director::getInstance()->setView(GLView::create(m_frameSize.width, m_frameSize.height));
}

}  // namespace engine::testing
