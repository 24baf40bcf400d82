#include "host/HostApp.h"

#include "frame/AppDelegate.h"

// The one place that picks what the host plays.
engine::Application* createHostApplication() {
    return new AppDelegate();
}
