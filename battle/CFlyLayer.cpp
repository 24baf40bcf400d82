/*
 * Sends out the stage's flies by the fight clock, keeps them in m_pFlyArray and counts the dead
 * towards victory. updateSentFlies walks the fly groups, draws how many go now and adds those to
 * the layer and the array; countDeadedFly ends the stage when the count meets m_iFlyTotal. Each
 * frame, update starts tutorials that are due and then drops finished flies. A dying fly stays in
 * the array until isRemove() holds, so the target searches skip it. CGameCore::running() may be
 * null and is tested wherever it is used.
 */
#include "battle/CFlyLayer.h"

#include "base/GameRandom.h"
#include "battle/BattleData.h"
#include "battle/CGameCore.h"
#include "battle/FieldDistance.h"
#include "battle/flies/CFlyBase.h"
#include "battle/flies/CFlyBoss.h"
#include "battle/flies/CFlyFlour.h"
#include "battle/flies/CFlyGhost.h"
#include "battle/flies/CFlyGold.h"
#include "battle/flies/CFlyNibbrel.h"
#include "battle/flies/CFlyNinja.h"
#include "battle/flies/CFlyRageNibbrel.h"
#include "battle/flies/CFlyRageNinja.h"
#include "battle/flies/CFlyRageRapidly.h"
#include "battle/flies/CFlyRapidly.h"
#include "battle/spiders/CSpiderLayer.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CStageProgressInfo.h"
#include "data/CStaticDB.h"
#include "data/st_Endless_Fly_DB.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "frame/CGameManager.h"
#include "profile/CPlayer.h"
#include "widgets/CKXScreenMask.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

// Task kinds that end by kills.
constexpr std::uint32_t kKindKillAll = 1;
constexpr std::uint32_t kKindEndless = 4;
constexpr std::uint32_t kKindKeepCakes = 5;

// The fly state of a dying fly.
constexpr std::uint32_t kStateDead = 5;

// The lightning overlay's animation, cached under its frames' prefix.
constexpr const char* kLightning = "Fly_Lightning_";
constexpr unsigned kLightningFrames = 12;
constexpr float kLightningDelay = 1.0f / 12.0f;

// The ash clearing turns one fly to ashes this often.
constexpr float kAshesInterval = 0.12f;

// Tutorials: the first drag, the frost skill and the bomb skill.
constexpr unsigned kGuideDrag = 4;
constexpr unsigned kGuideFrost = 3;
constexpr unsigned kGuideBomb = 1;
constexpr unsigned kFrostSkill = 3;
constexpr unsigned kBombSkill = 2;
// The tool choice of skill slot 2, where the frost sits in the tutorial.
constexpr std::uint32_t kFrostSlot = 2;
// The only stage of the drag tutorial.
constexpr unsigned kDragGuideStage = 1;
// A tutorial waits until the first fly is left of this, and answerable.
constexpr float kGuideFlyMaxX = 910.0f;
// The drag tutorial's finger: 90 above to 90 below the fly, or a drag of the
// same length at the top or the bottom of the band it may be dragged in.
constexpr float kDragReach = 90.0f;
constexpr float kDragHighest = 380.0f;
constexpr float kDragHighTo = 200.0f;
constexpr float kDragLowest = 150.0f;
constexpr float kDragLowFrom = 330.0f;
constexpr std::uint32_t kDragSpeed = 100;
const engine::Rect kDragWindow(0.0f, 150.0f, 960.0f, 380.0f);
// The pointer over the skill icon of slot 2, and its window.
const engine::Point kIconPoint(345.0f, 70.0f);
constexpr float kIconSide = 95.0f;
// The tapping window over the fly.
constexpr float kFlySide = 100.0f;
// The whole field, the continue step's window.
const engine::Rect kFieldWindow(0.0f, 0.0f, 960.0f, 640.0f);
// The continue step's prompt speed.
constexpr std::uint32_t kContinueSpeed = 80;
// Tutorial lines shown by step.
constexpr std::size_t kFirstLine = 0;
constexpr std::size_t kSecondLine = 1;
constexpr std::size_t kThirdLine = 2;

// Profile writes of the tutorials are flushed at once.
constexpr bool kFlush = true;

std::string guideLine(unsigned guide, std::size_t line) {
    std::vector<std::string> lines;
    GetStaticDB()->readGuideDB(lines, guide);
    // The index is checked against the lines read, so a tutorial with fewer lines than steps gives
    // an empty text instead of reading past the end.
    return line < lines.size() ? lines[line] : std::string();
}

void setDelegate(CGuide* guide, engine::Ref* target, SEL_GuideTouch callback) {
    // Target and callback go as a pair: a null callback clears the target too, so nothing is left
    // over from an earlier step.
    guide->m_pCallTarget = callback != nullptr ? target : nullptr;
    guide->m_pfnCallback = callback;
}

bool isLive(CFlyBase* fly) {
    return !fly->isRemove() && fly->m_iState != kStateDead;
}

// Whether a touch can reach the field at the world point: past the border mask
// and off the HUD's buttons, which take the touches on them.
bool isAnswerable(const CGameCore& core, const engine::Point& world) {
    // Without a HUD there are no buttons to take the touch, so the mask alone decides.
    return CKXScreenMask::letsThrough(world) && (core.m_pFightUI == nullptr || !core.m_pFightUI->isOnButton(world));
}

CStageProgressInfo* progressPanel(const CGameCore* core) {
    if (core == nullptr || core->m_pFightUI == nullptr) {
        return nullptr;
    }
    return core->m_pFightUI->m_pStageProgressInfo;
}

}  // namespace

CFlyLayer* CFlyLayer::create(std::vector<st_Fly_Group_DB>& groups, unsigned kind, unsigned total) {
    return engine::create(new CFlyLayer(), groups, kind, total);
}

CFlyLayer::~CFlyLayer() {
    // The children go while the layer's own members still exist; the base destructor runs only
    // after those are gone.
    removeAllChildrenWithCleanup(true);
}

bool CFlyLayer::init(std::vector<st_Fly_Group_DB>& groups, unsigned kind, unsigned total) {
    engine::log("CFlyLayer::init");
    engine::AnimationCache::getInstance()->addAnimation(
        createWithSpriteFrameName(kLightning, kLightningFrames, kLightningDelay), kLightning);
    for (st_Fly_Group_DB& group : groups) {
        // remaining counts the flies of a group still to be sent. It is filled in the caller's own
        // list, taken by reference, before the copy below is made.
        group.remaining = group.count;
    }
    m_iStageType = kind;
    m_iFlyTotal = total;
    if (!engine::Layer::init()) {
        return false;
    }
    m_vFlyGroups = groups;
    // In the endless mode the groups and the total passed in are replaced by those of a layout
    // from the database, provided a fight is running.
    if (CGameManager::Instance()->m_bOpenEndless) {
        readEndlessFlyGroups();
    }
    return true;
}

void CFlyLayer::readEndlessFlyGroups() {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr) {
        return;
    }
    st_Endless_Fly_DB layout;
    GetStaticDB()->readEndlessFlyDB(core->m_iEndlessLayout, CPlayer::Instance()->getEndlessCount(), layout);
    m_vFlyGroups = layout.flyGroups;
    for (st_Fly_Group_DB& group : m_vFlyGroups) {
        group.remaining = group.count;
    }
    m_iFlyTotal = layout.flyTotal;
    // The new groups start from zero. An old m_deadedTotal would spoil the comparison with the new
    // m_iFlyTotal in countDeadedFly. Flies already in the array are left alone.
    m_iGroupCursor = 0;
    m_iSentFlies = 0;
    m_iShownFlies = 0;
    m_deadedTotal = 0;
}

void CFlyLayer::start() {
    setVisible(true);
    scheduleUpdate();
}

void CFlyLayer::revive() {
    for (std::size_t i = 0; i < m_pFlyArray.size(); ++i) {
        CFlyBase* fly = m_pFlyArray[i];
        if (fly->m_iState != kStateDead) {
            fly->resetPosition();
        }
    }
}

// Groups before m_iGroupCursor are used up and not visited again. A group that starts later is
// skipped without ending the loop, so the list need not be sorted by start.
void CFlyLayer::updateSentFlies(unsigned second) {
    for (std::size_t i = m_iGroupCursor; i < m_vFlyGroups.size(); ++i) {
        st_Fly_Group_DB& group = m_vFlyGroups[i];
        if (group.start > second) {
            continue;
        }
        if (group.remaining != 0) {
            _releaseGroup(i, second);
        } else if (i == m_iGroupCursor) {
            // Steps over a group that ran out while the cursor was still held by one before it. If
            // group 1 empties first, the cursor stays at 0; once group 0 empties, _releaseGroup
            // moves it to 1 and this line to 2 in the same call.
            ++m_iGroupCursor;
        }
    }
}

void CFlyLayer::_releaseGroup(std::size_t index, unsigned second) {
    st_Fly_Group_DB& group = m_vFlyGroups[index];
    const unsigned released = _drawReleased(group, second);
    group.remaining -= released;
    if (group.remaining == 0 && index == m_iGroupCursor) {
        ++m_iGroupCursor;
    }
    _addFlies(group.fly, released);
}

// Gives every waiting fly a chance of one in the seconds left plus one, so a group comes out at
// random with rising odds. With start 10 and window 5 the end is 15: at second 10 the chance is 1
// in 6, at 14 it is 1 in 2, and from 15 on all the rest go at once.
unsigned CFlyLayer::_drawReleased(const st_Fly_Group_DB& group, unsigned second) {
    const unsigned end = group.start + group.window;
    if (second >= end) {
        return group.remaining;
    }
    // second is below end here, so the unsigned difference cannot wrap and the divisor is at least
    // 2.
    const long chances = static_cast<long>(end - second) + 1;
    unsigned released = 0;
    for (unsigned fly = 0; fly < group.remaining; ++fly) {
        if (gameRandom().lrand48() % chances == 0) {
            ++released;
        }
    }
    return released;
}

void CFlyLayer::_addFlies(st_Fly_DB& record, unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
        CFlyBase* fly = _addFly(record);
        if (fly == nullptr) {
            continue;
        }
        // The fly joins the layer first, so start() runs on a fly that already has its parent.
        addChild(fly, 0);
        fly->start();
        m_pFlyArray.pushBack(fly);
    }
    m_iSentFlies += n;
    // Flour flies count as sent but not as shown, just as countDeadedFly leaves them out of the
    // dead.
    if (record.type == E_FLY_FLOUR) {
        return;
    }
    m_iShownFlies += n;
    if (CStageProgressInfo* panel = progressPanel(CGameCore::running())) {
        panel->setFlyAppear(m_iShownFlies);
    }
}

CFlyBase* CFlyLayer::_addFly(st_Fly_DB& record) {
    switch (record.type) {
    case E_FLY_COMMON:
    case E_FLY_HEAVY:
    // These three share one class, so any difference between them has to come from the record.
    case E_FLY_ELITE: return CFlyBase::create(&record);
    case E_FLY_RAPIDLY: return CFlyRapidly::create(&record);
    case E_FLY_NIBBREL: return CFlyNibbrel::create(&record);
    case E_FLY_GHOST: return CFlyGhost::create(&record);
    case E_FLY_NINJA: return CFlyNinja::create(&record);
    case E_FLY_GOLD: return CFlyGold::create(&record);
    case E_FLY_FLOUR: return CFlyFlour::create(&record);
    case E_FLY_BOSS: return CFlyBoss::create(&record);
    case E_FLY_RAGE_RAPIDLY: return CFlyRageRapidly::create(&record);
    case E_FLY_RAGE_NIBBREL: return CFlyRageNibbrel::create(&record);
    case E_FLY_RAGE_NINJA: return CFlyRageNinja::create(&record);
    default: return nullptr;
    }
}

void CFlyLayer::countDeadedFly(unsigned type, unsigned n) {
    // Gold and flour flies neither move the progress nor help towards the victory, so m_iFlyTotal
    // has to be a number without them.
    if (type == E_FLY_GOLD || type == E_FLY_FLOUR) {
        return;
    }
    engine::log("m_deadedTotal:%d", m_deadedTotal);
    m_deadedTotal += n;
    CGameCore* core = CGameCore::running();
    if (core == nullptr) {
        return;
    }
    // The keep-cakes kind also ends by kills, but its kills are not written to the progress panel
    // here.
    if (m_iStageType == kKindKillAll || m_iStageType == kKindEndless) {
        if (CStageProgressInfo* panel = progressPanel(core)) {
            panel->setFinishedProgress(m_deadedTotal);
        }
    }
    // The victory comes on the call that brings the count exactly to the total: with 30 flies, on
    // the 30th death. So n must not carry the count past it.
    if (m_deadedTotal != m_iFlyTotal) {
        return;
    }
    if (m_iStageType == kKindKillAll || m_iStageType == kKindKeepCakes) {
        core->victory();
    } else if (m_iStageType == kKindEndless) {
        core->endlessVictory();
    }
}

// Takes the first live fly in array order that is close enough, which need not be the nearest;
// getCheckScopeOfFly compares the distances.
CFlyBase* CFlyLayer::getScopeFly(const engine::Point& point, float radius) const {
    for (std::size_t i = 0; i < m_pFlyArray.size(); ++i) {
        CFlyBase* fly = m_pFlyArray[i];
        if (isLive(fly) && isCloserThan(point, fly->getPosition(), radius)) {
            return fly;
        }
    }
    return nullptr;
}

// Has no range limit, so the result is null only when no live fly is left. On equal distances the
// fly earlier in the array wins.
CFlyBase* CFlyLayer::getCheckScopeOfFly(const engine::Point& point) const {
    CFlyBase* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < m_pFlyArray.size(); ++i) {
        CFlyBase* fly = m_pFlyArray[i];
        if (!isLive(fly)) {
            continue;
        }
        const float distance = point.distance(fly->getPosition());
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = fly;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// There is no isLive test, so a dying boss still counts until _removeFinishedFlies takes it out.
// The same goes for the flour flies in getFlourNums.
bool CFlyLayer::isExistBossFly() const {
    for (std::size_t i = 0; i < m_pFlyArray.size(); ++i) {
        if (m_pFlyArray[i]->m_iFlyType == E_FLY_BOSS) {
            return true;
        }
    }
    return false;
}

unsigned CFlyLayer::getFlourNums() const {
    unsigned flour = 0;
    for (std::size_t i = 0; i < m_pFlyArray.size(); ++i) {
        flour += m_pFlyArray[i]->m_iFlyType == E_FLY_FLOUR ? 1 : 0;
    }
    return flour;
}

void CFlyLayer::clearFlyInAshes() {
    schedule(schedule_selector(CFlyLayer::_OnClearFlyInAshes), kAshesInterval);
}

// Turns at most one fly per tick and reaches the next only when those before it are in the dead
// state. The victory waits until _removeFinishedFlies has emptied the array, so ticks that find
// only dying flies do nothing.
void CFlyLayer::_OnClearFlyInAshes(float /*dt*/) {
    if (m_pFlyArray.empty()) {
        // Stopped before the victory is declared, so no later tick can declare it again.
        unschedule(schedule_selector(CFlyLayer::_OnClearFlyInAshes));
        if (CGameCore* core = CGameCore::running()) {
            core->victory();
        }
        return;
    }
    for (std::size_t i = 0; i < m_pFlyArray.size(); ++i) {
        CFlyBase* fly = m_pFlyArray[i];
        if (fly->m_iState != kStateDead) {
            fly->setAshes();
            return;
        }
    }
}

void CFlyLayer::update(float /*dt*/) {
    // The tutorials need a running fight; finished flies are removed even without one.
    if (CGameCore* core = CGameCore::running()) {
        _updateGuides(*core);
    }
    _removeFinishedFlies();
}

void CFlyLayer::_updateGuides(CGameCore& core) {
    if (core.m_pGuide == nullptr) {
        return;
    }
    const CPlayer* player = CPlayer::Instance();
    // On its stage the drag tutorial comes before the skill ones: until it has been viewed, the
    // return below keeps them from starting.
    if (!player->isGuideView(kGuideDrag) && CGameManager::Instance()->m_uStageNum == kDragGuideStage) {
        if (_canStartGuide(core)) {
            _showDragGuide(core);
        }
        return;
    }
    if (core.m_bBattleOver) {
        return;
    }
    _updateFrostGuide(core);
    // The bomb waits for the frost tutorial unless the frost skill has no level yet. If the frost
    // tutorial was shown just now, it already counts as viewed, but its id in m_iGuideId makes
    // _canStartGuide hold the bomb back.
    if (player->isGuideView(kGuideFrost) || player->getSkillLvUp(kFrostSkill) == 0) {
        _updateBombGuide(core);
    }
}

bool CFlyLayer::_canStartGuide(const CGameCore& core) const {
    // Step and id must both be zero, so one tutorial cannot start over another. Ruling out an
    // empty array also lets the callers use m_pFlyArray[0] after a true result.
    if (m_pFlyArray.empty() || core.m_iGuideStep != 0 || core.m_iGuideId != 0) {
        return false;
    }
    const CFlyBase* fly = m_pFlyArray[0];
    // The limit is compared in the layer's space, while the mask and the buttons are tested in
    // world space, hence the conversion.
    return fly->getPosition().x < kGuideFlyMaxX && isAnswerable(core, fly->convertToWorldSpaceAR(engine::Point()));
}

void CFlyLayer::_showDragGuide(CGameCore& core) {
    CGuide* guide = core.m_pGuide;
    const engine::Point fly = m_pFlyArray[0]->getPosition();
    guide->m_tTargetPoint = fly;
    engine::Point from(fly.x, fly.y + kDragReach);
    engine::Point to(fly.x, fly.y - kDragReach);
    // Keeps the 180 long drag between y = 150 and 380. A fly at 250 gets 340 to 160; one at 320
    // would start at 410, so it gets 380 to 200; one at 200 would end at 110, so it gets 330 to
    // 150.
    if (fly.y + kDragReach > kDragHighest) {
        from = engine::Point(fly.x, kDragHighest);
        to = engine::Point(fly.x, kDragHighTo);
    } else if (fly.y - kDragReach < kDragLowest) {
        from = engine::Point(fly.x, kDragLowFrom);
        to = engine::Point(fly.x, kDragLowest);
    }
    guide->setInfo(E_GUIDE_TYPE_DRAG, from, to);
    guide->m_iMoveSpeed = kDragSpeed;
    guide->setText(guideLine(kGuideDrag, kFirstLine));
    guide->setTouchRect(false, kDragWindow, false);
    // The drag tutorial has no follow-up step, so no callback is set.
    setDelegate(guide, this, nullptr);
    guide->setShow(true);
    core.m_iGuideId = kGuideDrag;
    // Marked as viewed when it appears, not when it is completed, so a fight left halfway does not
    // bring it back.
    CPlayer::Instance()->setGuideView(kGuideDrag, true, kFlush);
}

void CFlyLayer::_updateFrostGuide(CGameCore& core) {
    CPlayer* player = CPlayer::Instance();
    if (player->isGuideView(kGuideFrost) || player->getSkillLvUp(kFrostSkill) == 0) {
        return;
    }
    // A player who already chose the slot unprompted gets the tutorial marked as viewed without
    // seeing it, which also clears the way for the bomb in the same update.
    if (core.m_iToolChoice == kFrostSlot) {
        player->setGuideView(kGuideFrost, true, kFlush);
        return;
    }
    if (_canStartGuide(core)) {
        _showIconGuide(core, kGuideFrost, guide_selector(CFlyLayer::OnFrostGuideSecond));
    }
}

void CFlyLayer::_updateBombGuide(CGameCore& core) {
    const CPlayer* player = CPlayer::Instance();
    if (player->isGuideView(kGuideBomb) || player->getSkillLvUp(kBombSkill) == 0 || !_canStartGuide(core)) {
        return;
    }
    _showIconGuide(core, kGuideBomb, guide_selector(CFlyLayer::OnBombGuideSecond));
}

void CFlyLayer::_showIconGuide(CGameCore& core, unsigned guideId, SEL_GuideTouch next) {
    CGuide* guide = core.m_pGuide;
    // The fly's place is stored now because the tapping step reads it from the guide, whichever
    // fly is first in the array by then.
    guide->m_tTargetPoint = m_pFlyArray[0]->getPosition();
    guide->setInfo(E_GUIDE_TYPE_INDICATOR, kIconPoint, engine::Point());
    guide->setText(guideLine(guideId, kFirstLine));
    guide->setTouchRect(true, engine::Rect(kIconPoint.x, kIconPoint.y, kIconSide, kIconSide), true);
    setDelegate(guide, this, next);
    guide->setShow(true);
    core.m_iGuideId = guideId;
    CPlayer::Instance()->setGuideView(guideId, true, kFlush);
}

// The second step of both skill tutorials. next is null for the frost, which ends its chain here,
// and leads the bomb on to its closing prompt.
void CFlyLayer::_showTapOnFly(CGuide* guide, unsigned guideId, SEL_GuideTouch next) {
    const engine::Point target = guide->m_tTargetPoint;
    guide->setInfo(E_GUIDE_TYPE_TAP, target, engine::Point());
    if (CGameCore* core = CGameCore::running()) {
        core->m_iGuideStep = 1;
    }
    guide->setText(guideLine(guideId, kSecondLine));
    guide->setTouchRect(true, engine::Rect(target.x, target.y, kFlySide, kFlySide), true);
    setDelegate(guide, this, next);
    guide->setUpdate(true);
}

bool CFlyLayer::OnFrostGuideSecond(CGuide* guide) {
    _showTapOnFly(guide, kGuideFrost, nullptr);
    return false;
}

bool CFlyLayer::OnBombGuideSecond(CGuide* guide) {
    _showTapOnFly(guide, kGuideBomb, guide_selector(CFlyLayer::OnBombGuideThird));
    return false;
}

bool CFlyLayer::OnBombGuideThird(CGuide* guide) {
    // Sets only the type and the speed, without setInfo, so the points given for the tapping step
    // are not replaced here.
    guide->m_iGuideType = E_GUIDE_TYPE_CONTINUE;
    guide->m_iMoveSpeed = kContinueSpeed;
    if (CGameCore* core = CGameCore::running()) {
        core->m_iGuideStep = 2;
    }
    guide->setText(guideLine(kGuideBomb, kThirdLine));
    guide->setTouchRect(false, kFieldWindow, false);
    setDelegate(guide, this, guide_selector(CFlyLayer::OnBombGuideEnd));
    guide->setUpdate(true);
    return false;
}

// Returns true as the end of the chain; the callbacks before it have just set up another step and
// return false.
bool CFlyLayer::OnBombGuideEnd(CGuide* /*guide*/) {
    if (CGameCore* core = CGameCore::running()) {
        core->clearGuideData();
    }
    return true;
}

void CFlyLayer::_removeFinishedFlies() {
    bool anyFinished = false;
    // This pass only looks, so a frame with nothing to remove does not copy the array.
    for (std::size_t i = 0; i < m_pFlyArray.size() && !anyFinished; ++i) {
        anyFinished = m_pFlyArray[i]->isRemove();
    }
    if (!anyFinished) {
        return;
    }
    const CGameCore* core = CGameCore::running();
    CSpiderLayer* spiders = core != nullptr ? core->m_pSpiderLayer : nullptr;
    // The loop walks a copy because erasing from m_pFlyArray would shift the indexes and skip the
    // fly after each erased one.
    const engine::RefVector<CFlyBase> flies = m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        if (!fly->isRemove()) {
            continue;
        }
        fly->setNeedCleanUp(true);
        // Out of the array before the spiders let go of it, so the searches above can no longer
        // return this fly.
        m_pFlyArray.eraseObject(fly);
        if (spiders != nullptr) {
            spiders->unlockFly(fly);
        }
    }
}
