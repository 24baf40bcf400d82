#include "host/TapFlyLine.h"

#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"

namespace {

// How long the line waits for a fly, in seconds.
constexpr double kCapSeconds = 30.0;
// The open field, clear of the HUD's controls.
constexpr float kRightmost = 950.0f;
constexpr float kLowest = 130.0f;
constexpr float kHighest = 560.0f;
// A fly in this state is dying.
constexpr std::uint32_t kStateDead = 5;

bool inOpenField(const engine::Point& at) {
    return at.x < kRightmost && at.y > kLowest && at.y < kHighest;
}

}  // namespace

TapFlyLine::TapFlyLine() : BattleTouchLine("tap fly", kCapSeconds) {}

std::vector<BattleTouchLine::Frame> TapFlyLine::_plan() const {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return {};
    }
    const CFlyLayer* flies = core->m_pFlyLayer;
    for (std::size_t i = 0; i < flies->m_pFlyArray.size(); ++i) {
        CFlyBase* fly = flies->m_pFlyArray[i];
        if (fly->m_iState == kStateDead || fly->isRemove()) {
            continue;
        }
        const engine::Point at = flies->convertToWorldSpace(fly->getPosition());
        if (inOpenField(at)) {
            return _tapAt(at);
        }
    }
    return {};
}

std::string TapFlyLine::_giveUpReason() const {
    return "no fly within 30 s";
}
