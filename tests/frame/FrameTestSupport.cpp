#include "FrameTestSupport.h"

#include "engine/Log.h"
#include "game/GameWiring.h"

#include <gtest/gtest.h>

namespace frame_test {

namespace {

// The frame's tests start the game with the screens the host plays.
class GameWiringEnvironment : public ::testing::Environment {
public:
    void SetUp() override { installGameWiring(); }
};

[[maybe_unused]] ::testing::Environment* const kWiring =
    ::testing::AddGlobalTestEnvironment(new GameWiringEnvironment());

}  // namespace

bool hasLogLineStartingWith(const std::string& prefix) {
    for (const std::string& line : engine::loggedLines()) {
        if (line.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace frame_test
