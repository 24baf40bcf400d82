/*
 * Throws a ring of lightning balls from the touched point and removes those that are over. init
 * caches the animation that CLightning looks up by name, both for the flying ball and for its
 * blast, and starts the purge, which this code does not switch off again. _castAt spends the skill
 * and _showCell then makes the balls.
 */
#include "battle/skills/CLightningMg.h"

#include "battle/skills/CLightning.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "profile/CPlayer.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr unsigned kLightningSkill = 4;
constexpr const char* kBallAnimation = "Skill_4_";
constexpr unsigned kBallFrames = 13;
constexpr float kBallFrameTime = 1.0f / 12.0f;
constexpr int kBallZ = 0;
constexpr int kPurgePriority = 1;
// The ring has the level plus this many balls; levels run from 1 to 6.
constexpr unsigned kExtraBalls = 2;
constexpr unsigned kFirstLevel = 1;
constexpr unsigned kLastLevel = 6;

}  // namespace

CLightningMg* CLightningMg::create() {
    return engine::create(new CLightningMg());
}

CLightningMg::CLightningMg() : CTouchSkillMg(kLightningSkill) {}

bool CLightningMg::init() {
    if (!CTouchSkillMg::init()) {
        return false;
    }
    engine::log("CLightningMg::init");
    engine::AnimationCache::getInstance()->addAnimation(
        createWithSpriteFrameName(kBallAnimation, kBallFrames, kBallFrameTime), kBallAnimation);
    scheduleUpdateWithPriority(kPurgePriority);
    return true;
}

void CLightningMg::update(float /*dt*/) {
    _purgeEffects();
}

bool CLightningMg::_castAt(unsigned slot, const engine::Point& point) {
    _playSound();
    _castSkill(slot);
    _showCell(point);
    // False leaves the touch untaken although the skill was cast, unlike CFrostMg, which answers
    // true after its cast.
    return false;
}

void CLightningMg::_showCell(const engine::Point& point) {
    // A level of 0 counts as 1 and a level of 9 as 6, so the ring has from 3 to 8 balls and the
    // division below is never by zero.
    const unsigned level = std::clamp(CPlayer::Instance()->getSkillLvUp(kLightningSkill), kFirstLevel, kLastLevel);
    const unsigned balls = level + kExtraBalls;
    for (unsigned i = 1; i <= balls; ++i) {
        // Level 1 gives 3 balls at 120, 240 and 360 degrees, the last one flying along +x; level 6
        // gives 8 balls, 45 degrees apart.
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(balls);
        CLightning* ball = CLightning::create(engine::Point(std::cos(angle), std::sin(angle)), point);
        if (ball == nullptr) {
            continue;
        }
        addChild(ball, kBallZ);
        m_pEffectArray.pushBack(ball);
        ball->start();
    }
}
