/*
 * Turns a finger's drag into a line of fire and leads the player through the burn tutorial.
 * _castAt makes a line the current one, moves of the remembered finger extend it, and the finger's
 * end or a cancelled touch lets go of it, while the line itself goes on burning as an effect.
 * Ended touches also drive the tutorial, whose place is kept in the game core's m_iGuideStep: 0
 * waits for the first drag, 1 for the second and 2 for the closing tap.
 */
#include "battle/skills/CBurnsMg.h"

#include "battle/BattleData.h"
#include "battle/CGameCore.h"
#include "battle/skills/CBurn.h"
#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/Touch.h"
#include "frame/CGameManager.h"
#include "frame/CGuide.h"
#include "frame/CStateCenter.h"
#include "profile/CPlayer.h"

#include <string>
#include <vector>

namespace {

constexpr unsigned kBurnSkill = 1;
constexpr int kLineZ = 0;

// The burn tutorial.
constexpr unsigned kBurnGuide = 4;
// A first drag shorter than this is asked to be longer.
constexpr float kShortDrag = 100.0f;
constexpr const char* kShortDragTip = "画长点吧，有效面积更广的哦。";
const engine::Color3B kShortDragColour(255, 0, 0);
// The second drag's finger runs 100 left of the fly, from 410 down to 230.
constexpr float kSecondDragLeft = 100.0f;
constexpr float kSecondDragFrom = 410.0f;
constexpr float kSecondDragTo = 230.0f;
constexpr std::uint32_t kSecondDragSpeed = 100;
const engine::Rect kDragWindow(0.0f, 150.0f, 960.0f, 380.0f);
// The last step asks for a tap anywhere.
constexpr std::uint32_t kContinueSpeed = 80;
const engine::Rect kFieldWindow(0.0f, 0.0f, 960.0f, 640.0f);
constexpr std::size_t kSecondLine = 1;
constexpr std::size_t kThirdLine = 2;

// Lines count from 0, and an index past the end gives an empty text instead of reading outside the
// list.
std::string guideLine(std::size_t line) {
    std::vector<std::string> lines;
    GetStaticDB()->readGuideDB(lines, kBurnGuide);
    return line < lines.size() ? lines[line] : std::string();
}

void showScreenTip(const std::string& text, const engine::Color3B& colour) {
    if (CStateCenter* overlay = CGameManager::Instance()->getStateCenter()) {
        overlay->setScreenTip(text, colour);
    }
}

}  // namespace

CBurnsMg* CBurnsMg::create() {
    return engine::create(new CBurnsMg());
}

CBurnsMg::CBurnsMg() : CTouchSkillMg(kBurnSkill) {}

bool CBurnsMg::onTouchBegan(engine::Touch* touch) {
    if (!CTouchSkillMg::onTouchBegan(touch)) {
        return false;
    }
    // Kept so that moves and ends of other fingers leave the current line alone.
    m_iCurrentTouch = touch->getID();
    return true;
}

bool CBurnsMg::_castAt(unsigned slot, const engine::Point& point) {
    CBurn* line = CBurn::create();
    // Checked before the sound and the charge, so a line that cannot be made costs nothing.
    if (line == nullptr) {
        return false;
    }
    _playSound();
    _castSkill(slot);
    _makeRoomFor(CPlayer::Instance()->getSkillInfo(kBurnSkill).count);
    // Only one line can be drawn at a time, so one still under a finger is completed before the
    // new line takes its place.
    if (CBurn* drawn = m_pCurrentBurn.get()) {
        drawn->triggerTouchEnded(point);
    }
    m_pCurrentBurn = line;
    line->triggerTouchBegan(point);
    _addEffect(line, kLineZ);
    return true;
}

void CBurnsMg::_makeRoomFor(unsigned count) {
    // Frees one place when the limit is reached: with a count of 3 and 3 lines burning, the oldest
    // goes and the new one makes 3 again. With fewer than 3 nothing is removed.
    if (m_pEffectArray.empty() || m_pEffectArray.size() < count) {
        return;
    }
    CSkillEffect* oldest = m_pEffectArray[0];
    // The line is still held as a child after leaving the array, so the pointer stays good for
    // removeChild, which has to come last.
    m_pEffectArray.erase(0);
    removeChild(oldest, true);
}

void CBurnsMg::onTouchMoved(engine::Touch* touch) {
    CBurn* line = m_pCurrentBurn.get();
    if (line != nullptr && touch->getID() == m_iCurrentTouch) {
        line->triggerTouchMoved(convertTouchToNodeSpace(touch));
    }
}

// The tutorial looks at each ended touch, even one that drew no line. A cancelled touch ends its
// line but does not move the tutorial on.
void CBurnsMg::onTouchEnded(engine::Touch* touch) {
    _endLine(touch);
    // The view is the design space, so the drag is measured there.
    _guideStep(touch->getStartLocation().distance(touch->getLocation()));
}

void CBurnsMg::onTouchCancelled(engine::Touch* touch) {
    _endLine(touch);
}

void CBurnsMg::_endLine(engine::Touch* touch) {
    CBurn* line = m_pCurrentBurn.get();
    if (line == nullptr || touch->getID() != m_iCurrentTouch) {
        return;
    }
    line->triggerTouchEnded(convertTouchToNodeSpace(touch));
    // Later moves find no current line and do nothing.
    m_pCurrentBurn.reset();
}

void CBurnsMg::_guideStep(float dragLength) {
    CGameCore* core = CGameCore::running();
    // Outside the burn tutorial, or without its guide, an ended touch has no further effect.
    if (core == nullptr || core->m_iGuideId != kBurnGuide || core->m_pGuide == nullptr) {
        return;
    }
    if (core->m_iGuideStep == 0) {
        _guideSecondDrag(*core, dragLength);
    } else if (core->m_iGuideStep == 1) {
        _guideLastTap(*core);
    }
}

void CBurnsMg::_guideSecondDrag(CGameCore& core, float dragLength) {
    // Measured straight from start to end, so a long curve that returns to its start counts as
    // short. The step stays 0 and the player can try again.
    if (dragLength < kShortDrag) {
        showScreenTip(kShortDragTip, kShortDragColour);
        return;
    }
    CGuide* guide = core.m_pGuide;
    // With the target at x 500 the finger is shown at x 400, moving from y 410 to 230.
    const float x = guide->m_tTargetPoint.x - kSecondDragLeft;
    guide->setInfo(E_GUIDE_TYPE_DRAG, engine::Point(x, kSecondDragFrom), engine::Point(x, kSecondDragTo));
    guide->m_iMoveSpeed = kSecondDragSpeed;
    core.m_iGuideStep = 1;
    guide->setText(guideLine(kSecondLine));
    guide->setTouchRect(false, kDragWindow, false);
    // No callback here, because this step ends through the next ended touch in _guideStep.
    guide->m_pCallTarget = nullptr;
    guide->m_pfnCallback = nullptr;
    guide->setUpdate(true);
}

void CBurnsMg::_guideLastTap(CGameCore& core) {
    CGuide* guide = core.m_pGuide;
    guide->m_iGuideType = E_GUIDE_TYPE_CONTINUE;
    guide->m_iMoveSpeed = kContinueSpeed;
    core.m_iGuideStep = 2;
    guide->setText(guideLine(kThirdLine));
    guide->setTouchRect(false, kFieldWindow, false);
    // The last step ends through the guide's callback instead, as _guideStep does nothing at step
    // 2.
    guide->m_pCallTarget = this;
    guide->m_pfnCallback = guide_selector(CBurnsMg::OnBurnGuideEnd);
    guide->setUpdate(true);
}

bool CBurnsMg::OnBurnGuideEnd(CGuide* /*guide*/) {
    if (CGameCore* core = CGameCore::running()) {
        core->clearGuideData();
    }
    return true;
}
