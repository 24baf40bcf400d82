/*
 * Tracks the latest delegate constructed, launches it once and tears everything down.
 */
#include "engine/Application.h"

#include "engine/Director.h"
#include "engine/EngineReset.h"

namespace engine {
namespace {

Application* g_application = nullptr;

}  // namespace

Application::Application() {
    g_application = this;
}

Application::~Application() {
    // A newer delegate may have taken the place, and deleting the older one must not clear it.
    if (g_application == this) {
        g_application = nullptr;
    }
}

Application* Application::getInstance() {
    return g_application;
}

bool Application::run() {
    if (!m_launched) {
        // Set before the call, so a nested run returns false instead of launching again.
        m_launched = true;
        m_launchResult = applicationDidFinishLaunching();
    }
    return m_launchResult;
}

void Application::shutdown(Application* delegate) {
    Director::getInstance()->purgeDirector();
    delete delegate;
    resetEngineSingletons();
}

}  // namespace engine
