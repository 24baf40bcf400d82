#include "FrameTestSupport.h"

#include "engine/Log.h"

namespace frame_test {

bool hasLogLineStartingWith(const std::string& prefix) {
    for (const std::string& line : engine::loggedLines()) {
        if (line.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace frame_test
