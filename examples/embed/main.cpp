// An app that embeds the game, doing on the desktop what a phone's app does around the library:
// it points the engine at its folders, launches the game through its application delegate, runs
// the director's real-time loop once a frame (here on a clock of 60 frames a second), puts the
// game in the background and back during the logo, and once the title screen is shown passes the
// back key on as the host event "GameExit". It taps the quit dialog's OK, answers the game's
// "PeGameEnd" event by handing it back, which ends the game, and shuts down.
//
// Usage: cake_embed WRITABLE_FOLDER. The resources are read from the package's resource folder
// (an app on a phone points the engine at the copy in its bundle). The log goes to standard error,
// the app's own lines ("embed: ...") to standard output. Exit status 0 when the title screen was
// shown and the game ended on its own event, 1 otherwise, 2 for a bad command line.

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"
#include "frame/AppDelegate.h"
#include "frame/CGameManager.h"
#include "game/GameWiring.h"

#include <cstddef>
#include <iostream>
#include <string>
#include <utility>

namespace {

const double kFrameSeconds = 1.0 / 60.0;
// Start-up takes about 3.5 s; the app gives up after a minute.
const int kMaxFrames = 3600;
// During the logo the app is put away for 30 s.
const int kBackgroundFrame = 60;
const double kBackgroundSeconds = 30.0;
// The quit dialog pops in for half a second before its OK is tapped.
const int kDialogFrames = 30;
// The quit dialog's OK button, in design points (960 x 640, origin lower left).
const engine::Point kQuitOk(565.0f, 290.0f);

// Whether the title screen is shown, its cross-fade over.
bool titleShown() {
    const CGameManager* manager = CGameManager::existingInstance();
    return manager != nullptr && manager->m_iCurrState == E_SCENE_LOGIN &&
           !engine::Director::getInstance()->isInTransition();
}

// Queues a tap for the next frame's input phase, as the platform's touch callbacks do.
void tap(const engine::Point& at) {
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    touches->queueTouch(engine::TouchPhase::Began, 0, at);
    touches->queueTouch(engine::TouchPhase::Ended, 0, at);
}

// Reads the events the game sent since the last call; "PeGameEnd" asks the app to end the game,
// which the app confirms by handing the event back.
void answerGameEvents(std::size_t& seen) {
    for (; seen < engine::HostBridge::sentEvents().size(); ++seen) {
        // A copy: answering an event may send another one and grow the list.
        const std::pair<std::string, std::string> event = engine::HostBridge::sentEvents()[seen];
        std::cout << "embed: game event " << event.first << ' ' << event.second << std::endl;
        if (event.first == "PeGameEnd") {
            engine::HostBridge::deliver("PeGameEnd", "");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: cake_embed WRITABLE_FOLDER\n";
        return 2;
    }
    engine::FileUtils::getInstance()->setResourceRoot(CAKE_DEFENCE_RESOURCES);
    engine::FileUtils::getInstance()->setWritablePath(argv[1]);
    // The log goes to the console as it is written; nothing is kept in memory.
    engine::setLogCapture(false);
    engine::setLogEcho(true);

    installGameWiring();
    AppDelegate* app = new AppDelegate();
    if (!app->run()) {
        engine::Application::shutdown(app);
        std::cout << "embed: the game did not start" << std::endl;
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    double clock = 0;
    std::size_t eventsSeen = 0;
    int titleFrame = 0;
    for (int frame = 1; frame <= kMaxFrames && !director->isEnded(); ++frame) {
        clock += kFrameSeconds;
        director->mainLoop(clock);
        answerGameEvents(eventsSeen);
        if (frame == kBackgroundFrame) {
            app->applicationDidEnterBackground();
            clock += kBackgroundSeconds;
            app->applicationWillEnterForeground();
        }
        if (titleFrame == 0 && titleShown()) {
            titleFrame = frame;
            std::cout << "embed: title screen shown at frame " << frame << std::endl;
            engine::HostBridge::deliver("GameExit", "");
        }
        if (titleFrame != 0 && frame == titleFrame + kDialogFrames) {
            tap(kQuitOk);
        }
    }
    const bool ended = director->isEnded();
    engine::Application::shutdown(app);
    std::cout << (ended ? "embed: the game ended" : "embed: the game did not end") << std::endl;
    return titleFrame != 0 && ended ? 0 : 1;
}
