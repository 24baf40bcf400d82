#pragma once

namespace engine {
class Application;
}

// Makes the application delegate the host plays (owned by the caller).
engine::Application* createHostApplication();
