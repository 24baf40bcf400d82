#include "host/HostApp.h"

#include "frame/AppDelegate.h"
#include "game/GameWiring.h"

// The one place that picks what the host plays.
engine::Application* createHostApplication() {
    installGameWiring();
    return new AppDelegate();
}
