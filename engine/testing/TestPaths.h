#pragma once

#include <string>

namespace engine::testing {

// The source tree's root, for tests that read the shipped res/ folder.
std::string sourceDir();

}  // namespace engine::testing
