/*
 * Turns the state of a battle into taps: nextTaps chooses between paging the dialogue and
 * fighting, and _castReadySkills pairs usable skill icons with one fly point. flyTapPoint walks
 * the fly layer's list, turns a body into a world rectangle and asks tapPointOnScreen and
 * inOpenField whether a touch can reach it. The one value that changes between calls is the
 * dialogue counter, so nextTaps has to be called once per frame for the pacing to hold.
 */
#include "play/BattleAutoPlay.h"

#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CSkillShow.h"
#include "battle/ui/CSkillUILayer.h"
#include "engine/Sprite.h"
#include "widgets/CKXResolution.h"
#include "widgets/CKXScreenMask.h"

#include <algorithm>

namespace {

// The open field, clear of the HUD's controls.
constexpr float kRightmost = 950.0f;
constexpr float kLowest = 130.0f;
constexpr float kHighest = 560.0f;
// A fly in this state is dying.
constexpr std::uint32_t kFlyDying = 5;
// The battle's states of the dialogue before the fight and of the fight.
constexpr std::uint32_t kDialogue = 2;
constexpr std::uint32_t kFight = 3;
// The dialogue gets a tap every this many frames, in the middle of the screen.
constexpr std::int32_t kFramesPerPage = 60;
const engine::Point kScreenMiddle(480.0f, 320.0f);
// The overlap of two spans, as its first and last value; empty when first >= last.
struct Span {
    float first;
    float last;
};

Span overlap(Span a, Span b) {
    return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

}  // namespace

std::optional<engine::Point> BattleAutoPlay::tapPointOnScreen(const engine::Rect& target) {
    const engine::Point middle(target.getMidX(), target.getMidY());
    if (CKXScreenMask::letsThrough(middle)) {
        return middle;
    }
    const CKXResolution* screen = CKXResolution::Instance();
    const float left = screen->getOffsetX();
    const float bottom = screen->getOffsetY();
    // The layout area, moved by the resolution's offset, is the visible window in world
    // coordinates, and each axis is clipped on its own.
    const Span x = overlap({target.getMinX(), target.getMaxX()}, {left, left + CKXResolution::kLayoutWidth});
    const Span y = overlap({target.getMinY(), target.getMaxY()}, {bottom, bottom + CKXResolution::kLayoutHeight});
    // A target that merely touches the window's edge has first == last and is refused too.
    if (x.first >= x.last || y.first >= y.last) {
        return std::nullopt;
    }
    // With offset 0, a target from x -40 to 20 has its middle at -10, off the screen; the overlap
    // is 0 to 20, so the tap goes to x 10.
    return engine::Point((x.first + x.last) / 2.0f, (y.first + y.last) / 2.0f);
}

// No left bound is tested: flyTapPoint passes points that tapPointOnScreen has already placed on
// the screen.
bool BattleAutoPlay::inOpenField(const engine::Point& at) {
    return at.x < kRightmost && at.y > kLowest && at.y < kHighest;
}

std::optional<engine::Point> BattleAutoPlay::flyTapPoint(const CGameCore& core) {
    const CFlyLayer* flies = core.m_pFlyLayer;
    if (flies == nullptr) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < flies->m_pFlyArray.size(); ++i) {
        CFlyBase* fly = flies->m_pFlyArray[i];
        if (fly->m_iState == kFlyDying || fly->isRemove()) {
            continue;
        }
        const float radius = static_cast<float>(fly->m_iRadius);
        // Both opposite corners are converted, so a scale or offset of the layer carries into the
        // rectangle's size as well as its place.
        const engine::Point corner = flies->convertToWorldSpace(fly->getPosition() - engine::Point(radius, radius));
        const engine::Point across = flies->convertToWorldSpace(fly->getPosition() + engine::Point(radius, radius));
        const std::optional<engine::Point> at =
            tapPointOnScreen(engine::Rect(corner.x, corner.y, across.x - corner.x, across.y - corner.y));
        // A fly that is visible but under the controls is passed over and the search goes on, so
        // list order decides, not distance.
        if (at && inOpenField(*at)) {
            return at;
        }
    }
    return std::nullopt;
}

BattleAutoPlay::BattleAutoPlay(bool fieldInput) : m_bFieldInput(fieldInput) {}

std::vector<engine::Point> BattleAutoPlay::nextTaps(const CGameCore& core) {
    if (core.m_iState == kDialogue) {
        // The first 59 calls return nothing and the 60th taps, after which the count starts over.
        if (++m_iDialogueFrames < kFramesPerPage) {
            return {};
        }
        m_iDialogueFrames = 0;
        return {kScreenMiddle};
    }
    // Any frame outside the dialogue clears the count, so a later dialogue waits its full 60
    // frames again.
    m_iDialogueFrames = 0;
    if (!m_bFieldInput || core.m_iState != kFight || core.m_bBattleOver || core.m_bActionStop) {
        return {};
    }
    return _castReadySkills(core);
}

std::vector<engine::Point> BattleAutoPlay::_castReadySkills(const CGameCore& core) {
    const CSkillUILayer* bar = core.m_pFightUI != nullptr ? core.m_pFightUI->m_pSkillUILayer : nullptr;
    // Chosen once before the loop, so every skill cast in this frame aims at the same point.
    const std::optional<engine::Point> fly = flyTapPoint(core);
    if (bar == nullptr || !fly) {
        return {};
    }
    std::vector<engine::Point> taps;
    for (unsigned slot = 1; slot <= CSkillUILayer::kSlots; ++slot) {
        const CSkillShow* icon = bar->getIcon(slot);
        if (icon == nullptr || !icon->isCanUse()) {
            continue;
        }
        // Each pair must stay together and in this order, since the caller delivers the touches as
        // listed.
        taps.push_back(icon->convertToWorldSpace(icon->m_pIcon->getPosition()));
        taps.push_back(*fly);
    }
    return taps;
}
