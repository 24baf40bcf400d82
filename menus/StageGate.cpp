/*
 * Derives a gate's star need, price and place from its number, and opens it in the player's
 * profile when the stars suffice. Only openStageGate writes; the other functions are plain
 * lookups.
 */
#include "menus/StageGate.h"

#include "profile/CPlayer.h"

#include <array>

namespace {

constexpr unsigned kClassicGate = 1;
constexpr unsigned kStagesPerBlock = 10;
// Stars each gate needs, gate g at index g - 1.
constexpr std::array<unsigned, CPlayer::kGates> kGateStars = {120, 25, 55, 85, 115};

// Must be tested before kGateStars is indexed: gate 0 would wrap gate - 1 round to a huge index.
bool isGate(unsigned gate) {
    return gate >= 1 && gate <= CPlayer::kGates;
}

// The star sum a gate's condition is tested on.
unsigned gateStars(const CPlayer& player, unsigned gate) {
    if (gate == kClassicGate) {
        return player.getFinishedStarsTotal();
    }
    return player.getNewStageFinishedStarsNums(stageGateLastCounted(gate));
}

}  // namespace

bool openStageGate(CPlayer& player, unsigned gate) {
    if (!isGate(gate)) {
        return false;
    }
    if (player.isOpenStage(gate)) {
        return true;
    }
    // Reaching the number exactly is enough: 25 stars open gate 2, 24 do not.
    if (gateStars(player, gate) < kGateStars[gate - 1]) {
        return false;
    }
    player.setOpenStage(gate, true, true);
    return true;
}

unsigned stageGateBefore(unsigned secondSetStage) {
    if (secondSetStage < 1 || secondSetStage > CPlayer::kStages || secondSetStage % kStagesPerBlock != 1) {
        return 0;
    }
    // Stage 21 leaves remainder 1 and gives 21 / 10 + 1 = 3.
    return secondSetStage / kStagesPerBlock + 1;
}

unsigned stageGateStars(unsigned gate) {
    return isGate(gate) ? kGateStars[gate - 1] : 0;
}

unsigned stageGateLastCounted(unsigned gate) {
    if (!isGate(gate) || gate == kClassicGate) {
        return 0;
    }
    // Gate 3 counts up to stage 20, the last one before its own block.
    return kStagesPerBlock * (gate - 1);
}

unsigned stageGatePrice(unsigned gate) {
    return isGate(gate) ? gate : 0;
}
