#include "host/HostApp.h"

#include "host/EmptyApplication.h"

// The one place that picks what the host plays.
engine::Application* createHostApplication() {
    return new EmptyApplication();
}
