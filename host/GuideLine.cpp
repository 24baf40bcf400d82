/*
 * Turns the visible tutorial overlay into touch frames, a drag or a single tap, worked out in
 * world coordinates from the overlay's own points. An empty plan means that no overlay shows yet.
 */
#include "host/GuideLine.h"

#include "battle/CGameCore.h"
#include "frame/CGuide.h"
#include "host/BattleHold.h"
#include "play/BattleAutoPlay.h"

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
    const engine::Point corner = guide->convertToWorldSpace(window.origin);
    const engine::Point across =
        guide->convertToWorldSpace(window.origin + engine::Point(window.size.width, window.size.height));
    // The size comes from two converted corners, so a scaled overlay is measured as it appears: a
    // window 100 wide under a scale of 2 gives 200 here.
    const engine::Rect onScreen(corner.x, corner.y, across.x - corner.x, across.y - corner.y);
    const std::optional<engine::Point> at = BattleAutoPlay::tapPointOnScreen(onScreen);
    return _tapAt(at ? *at : engine::Point(onScreen.getMidX(), onScreen.getMidY()));
}

std::string GuideLine::_giveUpReason() const {
    // The 30 is written out, so it has to change together with kCapSeconds.
    return "no guide within 30 s" + BattleHold::aside();
}
