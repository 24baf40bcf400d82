/*
 * Draws one laser shot along a swipe and settles its kills in the same call. start builds the beam
 * pictures, takes the angle and the line from the swipe, places both beams at the entry point and
 * then calls _castEffect, which needs the stored line and the placed m_pBeamBox. The glow follows
 * on a timer, and OnRemoveSkill, the last action of the beam's sequence, empties the shot. The
 * kills therefore do not wait for the animation.
 */
#include "battle/skills/CLaserGun.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CItemShow.h"
#include "data/E_FLY_TYPE.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/FadeOut.h"
#include "engine/ParticleSystem.h"
#include "engine/RefVector.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "profile/CPlayer.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kLaserItem = 12;
constexpr unsigned kLaserGuide = 9;
constexpr const char* kBeamFrame = "Skill_12_1.png";
constexpr const char* kBeamBoxFrame = "Skill_12_22.png";
constexpr const char* kBeamAnimation = "Skill_12_";
constexpr const char* kSpreadFile = "Particle/jgpao.plist";
// Both beams turn about a point near their start.
const engine::Point kBeamAnchor(0.05f, 0.5f);
constexpr float kBeamScaleX = 2.5f;
constexpr float kBeamScaleY = 3.0f;
constexpr float kBeamFade = 1.0f;
constexpr float kSpreadDelay = 0.9f;
constexpr float kSpreadScaleY = 1.1f;
const engine::Point kSpreadRaise(0.0f, 20.0f);
// Half the height of the band the beam kills in, measured vertically.
constexpr float kBand = 150.0f;
constexpr float kFieldWidth = 960.0f;
constexpr float kFieldHeight = 640.0f;
constexpr float kDegreesPerHalfTurn = 180.0f;
constexpr float kPi = 3.1415926f;
constexpr float kQuarterTurn = 90.0f;

constexpr unsigned kDead = 5;

}  // namespace

CLaserGun* CLaserGun::create() {
    return engine::create(new CLaserGun());
}

bool CLaserGun::start(const engine::Point& start, const engine::Point& end) {
    m_ptStart = start;
    m_ptEnd = end;
    m_pBeamBox = engine::Sprite::createWithSpriteFrameName(kBeamBoxFrame);
    if (m_pBeamBox == nullptr) {
        return false;
    }
    m_pBeam = engine::Sprite::create();
    m_pBeam->setAnchorPoint(kBeamAnchor);
    m_pBeam->setScaleX(kBeamScaleX);
    m_pBeam->setScaleY(kBeamScaleY);
    addChild(m_pBeam);
    m_pBeamBox->setAnchorPoint(kBeamAnchor);
    addChild(m_pBeamBox);
    m_pBeamBox->setScaleX(kBeamScaleX);
    SetSpriteDisplayFrame(m_pBeam, kBeamFrame);
    engine::Animation* animation = engine::AnimationCache::getInstance()->animationByName(kBeamAnimation);
    engine::FiniteTimeAction* fade = engine::FadeOut::create(kBeamFade);
    engine::FiniteTimeAction* done = engine::CallFuncN::create(this, callfuncN_selector(CLaserGun::OnRemoveSkill));
    // With the 22 frames of 1/12 s that CLaserGunMg caches, the beam plays for about 1.83 s and
    // fades for 1.0 s, so the shot empties after about 2.83 s. Without the animation only the fade
    // runs, which still outlasts the glow's delay of 0.9 s.
    m_pBeam->runAction(animation != nullptr ? engine::Sequence::create(engine::Animate::create(animation), fade, done)
                                            : engine::Sequence::create(fade, done));
    m_fAngle = getPointAngle(start, end);
    // A swipe to the right from (100, 300) to (500, 300) gives atan2(-400, 0), which is -90
    // degrees, and the quarter turn brings the rotation to 0, the picture as drawn. A swipe
    // straight down gives 0 and a rotation of 90.
    m_pBeam->setRotation(m_fAngle + kQuarterTurn);
    m_pBeamBox->setRotation(m_fAngle + kQuarterTurn);
    const engine::Point entry = getPointStart(start, end, 0.0f);
    m_pBeam->setPosition(entry);
    m_pBeamBox->setPosition(entry);
    scheduleOnce(schedule_selector(CLaserGun::_scheSpread), kSpreadDelay);
    _castEffect();
    return true;
}

float CLaserGun::getPointAngle(const engine::Point& start, const engine::Point& end) {
    return std::atan2(start.x - end.x, start.y - end.y) * kDegreesPerHalfTurn / kPi;
}

engine::Point CLaserGun::getPointStart(const engine::Point& start, const engine::Point& end, float /*unused*/) {
    // A vertical line has no slope, and the division below would be by zero. m_fSlope and
    // m_fIntercept are not set in that case, which is why _isInBeam asks m_bVertical before it
    // uses them.
    m_bVertical = end.x == start.x;
    if (m_bVertical) {
        return engine::Point(start.x, end.y < start.y ? kFieldHeight : 0.0f);
    }
    const float k = (end.y - start.y) / (end.x - start.x);
    const float b = start.y - (end.y - start.y) * start.x / (end.x - start.x);
    m_fSlope = k;
    m_fIntercept = b;
    const bool rightward = start.x <= end.x;
    if (k >= 0.0f && rightward) {
        // From (200, 300) to (400, 400), k is 0.5 and b is 200, so the beam enters at (0, 200).
        // From (400, 100) to (500, 200), b is -300 and the line enters through the bottom, at
        // (300, 0).
        return b >= 0.0f ? engine::Point(0.0f, b) : engine::Point(-b / k, 0.0f);
    }
    if (k >= 0.0f) {
        const float y = kFieldWidth * k + b;
        // The line with k = 0.5 and b = 200, swiped to the left, is at y = 680 where x is 960.
        // That is above the field, so it enters through the top at ((640 - 200) / 0.5, 640), which
        // is (880, 640).
        return y <= kFieldHeight ? engine::Point(kFieldWidth, y) : engine::Point((kFieldHeight - b) / k, kFieldHeight);
    }
    if (rightward) {
        return b >= kFieldHeight ? engine::Point((kFieldHeight - b) / k, kFieldHeight) : engine::Point(0.0f, b);
    }
    const float x = -b / k;
    // From (400, 300) to (200, 400), k is -0.5 and b is 500. The line reaches y = 0 at x = 1000,
    // past the right edge, so the entry is (960, 20).
    return x >= kFieldWidth ? engine::Point(kFieldWidth, kFieldWidth * k + b) : engine::Point(x, 0.0f);
}

bool CLaserGun::_ScopeCalculate(float slope, float intercept, const engine::Point& point) {
    const float line = slope * point.x + intercept;
    // The distance is vertical, so the band gets narrower across as the line gets steeper: at
    // slope 1 it reaches only about 106 px to each side, measured square to the line.
    return line - kBand < point.y && point.y < line + kBand;
}

bool CLaserGun::_isInBeam(const engine::Point& point) const {
    if (!m_bVertical && _ScopeCalculate(m_fSlope, m_fIntercept, point)) {
        return true;
    }
    return m_pBeamBox->getBoundingBox().containsPoint(point);
}

void CLaserGun::_castEffect() {
    CGameCore* core = CGameCore::running();
    if (core == nullptr) {
        return;
    }
    CPlayer::Instance()->setGuideView(kLaserGuide, true, true);
    if (core->m_pFightUI != nullptr && core->m_pFightUI->m_pItemShow != nullptr) {
        core->m_pFightUI->m_pItemShow->usedEndDeal();
    }
    if (core->m_pFlyLayer == nullptr) {
        return;
    }
    unsigned kills = 0;
    // A kill may reach code that changes the list, so the walk goes over a copy.
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        if (fly->m_iState == kDead || fly->m_iFlyType == E_FLY_BOSS) {
            continue;
        }
        if (!_isInBeam(fly->getPosition())) {
            fly->dispelPercentHp(E_DAMAGE_FIRE, E_DEAD_ASHES, 0);
            continue;
        }
        fly->setDirectDeath(E_DAMAGE_FIRE, E_DEAD_ASHES);
        ++kills;
    }
    if (kills == 0 || core->m_pCoreAchieve == nullptr) {
        return;
    }
    core->m_pCoreAchieve->m_iBombKillMax = std::max(core->m_pCoreAchieve->m_iBombKillMax, kills);
    core->m_pCoreAchieve->addSkillEffectNums(kLaserItem, kills);
}

void CLaserGun::_scheSpread(float /*dt*/) {
    m_pSpread = engine::ParticleSystem::create(kSpreadFile);
    if (m_pSpread == nullptr) {
        return;
    }
    addChild(m_pSpread, 0);
    m_pSpread->setRotation(m_fAngle);
    m_pSpread->setScaleY(kSpreadScaleY);
    m_pSpread->setPosition(m_ptStart + kSpreadRaise);
    m_pSpread->setPositionType(engine::ParticlePositionType::Relative);
    // Keeps a finished glow as a child, so m_pSpread stays valid until OnRemoveSkill removes it
    // with the beams and sets all three pointers to null.
    m_pSpread->setAutoRemoveOnFinish(false);
}

void CLaserGun::OnRemoveSkill(engine::Node* /*node*/) {
    setVisible(false);
    removeAllChildrenWithCleanup(true);
    m_pBeam = nullptr;
    m_pBeamBox = nullptr;
    m_pSpread = nullptr;
}
