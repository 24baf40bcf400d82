#pragma once

namespace engine {

// The game's delegate: the platform calls it at launch and around the
// background. There is one at a time; getInstance() returns it.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The current delegate, or null.
    static Application* getInstance();

    // Runs once at launch; false means no scene starts.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app went to the background (between frames); the engine does nothing itself.
    virtual void applicationDidEnterBackground() {}
    // The app came back (between frames).
    virtual void applicationWillEnterForeground() {}

    // Launches the delegate once; later calls return the first answer.
    bool run();

    // Shuts down in order: purges the director, deletes the delegate (which
    // deletes the game's singletons), then destroys the engine singletons.
    static void shutdown(Application* delegate);

private:
    bool m_launched = false;
    bool m_launchResult = false;
};

}  // namespace engine
