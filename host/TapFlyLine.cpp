/*
 * Plans a one-frame tap on the fly that BattleAutoPlay picks in the running battle. With no battle
 * or no suitable fly the plan is empty, and the wait of 30 s is left to BattleTouchLine.
 */
#include "host/TapFlyLine.h"

#include "battle/CGameCore.h"
#include "play/BattleAutoPlay.h"

namespace {

// How long the line waits for a fly, in seconds.
constexpr double kCapSeconds = 30.0;

}  // namespace

TapFlyLine::TapFlyLine() : BattleTouchLine("tap fly", kCapSeconds) {}

std::vector<BattleTouchLine::Frame> TapFlyLine::_plan() const {
    const CGameCore* core = CGameCore::running();
    const std::optional<engine::Point> at = core != nullptr ? BattleAutoPlay::flyTapPoint(*core) : std::nullopt;
    if (!at) {
        return {};
    }
    return _tapAt(*at);
}

std::string TapFlyLine::_giveUpReason() const {
    return "no fly within 30 s";
}
