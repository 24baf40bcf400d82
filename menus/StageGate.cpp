#include "menus/StageGate.h"

#include "profile/CPlayer.h"

#include <array>

namespace {

constexpr unsigned kClassicGate = 1;
constexpr unsigned kStagesPerBlock = 10;
// Stars each gate needs, gate g at index g - 1.
constexpr std::array<unsigned, CPlayer::kGates> kGateStars = {120, 25, 55, 85, 115};

// The star sum a gate's condition is tested on.
unsigned gateStars(const CPlayer& player, unsigned gate) {
    if (gate == kClassicGate) {
        return player.getFinishedStarsTotal();
    }
    return player.getNewStageFinishedStarsNums(kStagesPerBlock * (gate - 1));
}

}  // namespace

bool openStageGate(CPlayer& player, unsigned gate) {
    if (gate < 1 || gate > CPlayer::kGates) {
        return false;
    }
    if (player.isOpenStage(gate)) {
        return true;
    }
    if (gateStars(player, gate) < kGateStars[gate - 1]) {
        return false;
    }
    player.setOpenStage(gate, true, true);
    return true;
}
