#include "host/GuideLine.h"

#include "battle/CGameCore.h"
#include "frame/CGuide.h"

namespace {

// How long the line waits for an overlay, in seconds.
constexpr double kCapSeconds = 30.0;
// The moves of a drag along the finger's path.
constexpr int kDragMoves = 10;

}  // namespace

GuideLine::GuideLine() : BattleTouchLine("guide", kCapSeconds) {}

std::vector<BattleTouchLine::Frame> GuideLine::_plan() const {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pGuide == nullptr || !core->m_pGuide->isVisible()) {
        return {};
    }
    const CGuide* guide = core->m_pGuide;
    if (guide->m_iGuideType == E_GUIDE_TYPE_DRAG) {
        return _dragAlong(guide->convertToWorldSpace(guide->getFromPoint()),
                          guide->convertToWorldSpace(guide->getToPoint()), kDragMoves);
    }
    const engine::Rect& window = guide->getTouchRect();
    const engine::Point middle(window.origin.x + window.size.width / 2.0f, window.origin.y + window.size.height / 2.0f);
    return _tapAt(guide->convertToWorldSpace(middle));
}

std::string GuideLine::_giveUpReason() const {
    return "no guide within 30 s";
}
