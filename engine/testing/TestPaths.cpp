/*
 * Picks the source root: the environment variable first, then the build's macro, then the current
 * folder.
 */
#include "engine/testing/TestPaths.h"

#include <cstdlib>

namespace engine::testing {

std::string sourceDir() {
    if (const char* dir = std::getenv("GAME_SOURCE_DIR")) {
        return dir;
    }
#ifdef GAME_SOURCE_DIR
    return GAME_SOURCE_DIR;
#else
    return ".";
#endif
}

}  // namespace engine::testing
