/*
 * Places decoys and answers questions about them from two views of the same objects: the child
 * list, searched by tag, and m_pEffectArray, walked in order. _castAt enters each decoy in both,
 * and update purges the finished ones every frame. A decoy that has blown up stays registered
 * until its picture has faded, so the walks test m_bIsLive before using it. The manager also owns
 * the cache entry that each decoy's blast looks up by name.
 */
#include "battle/skills/CFalseCheesesMg.h"

#include "battle/CCoreAchieve.h"
#include "battle/CGameCore.h"
#include "battle/skills/CFalseCheese.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "frame/CGameManager.h"
#include "widgets/KXCommon.h"

#include <algorithm>

namespace {

// The decoy cake's skill id.
constexpr unsigned kSkillId = 8;
// The blast's numbered frames, cached under their common prefix.
constexpr const char* kBlastAnimation = "Skill_8_";
// Eight frames at a twelfth of a second play for about 0.67 s, before the decoy's own fade begins.
constexpr unsigned kBlastFrames = 8;
constexpr float kBlastFrameTime = 1.0f / 12.0f;
constexpr int kDecoyZ = 0;
constexpr int kPurgePriority = 1;

}  // namespace

CFalseCheesesMg* CFalseCheesesMg::create() {
    return engine::create(new CFalseCheesesMg());
}

CFalseCheesesMg::CFalseCheesesMg() : CTouchSkillMg(kSkillId) {}

CFalseCheesesMg::~CFalseCheesesMg() {
    // Empty when init did not get as far as caching an animation, so there is nothing to take
    // back.
    if (!m_pBlastAnimation) {
        return;
    }
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    if (cache->hasAnimation(kBlastAnimation) && cache->animationByName(kBlastAnimation) == m_pBlastAnimation.get()) {
        cache->removeAnimationByName(kBlastAnimation);
    }
}

bool CFalseCheesesMg::init() {
    if (!CTouchSkillMg::init()) {
        return false;
    }
    m_pBlastAnimation = createWithSpriteFrameName(kBlastAnimation, kBlastFrames, kBlastFrameTime);
    // CFalseCheese::explosion finds the animation under this same name. Without the entry the
    // blast would show a single fading frame.
    engine::AnimationCache::getInstance()->addAnimation(m_pBlastAnimation.get(), kBlastAnimation);
    setStateEnabled(true);
    scheduleUpdateWithPriority(kPurgePriority);
    return true;
}

void CFalseCheesesMg::update(float /*dt*/) {
    _purgeEffects();
}

bool CFalseCheesesMg::_castAt(unsigned slot, const engine::Point& point) {
    // Made before the sound and the slot are touched, so a decoy that cannot be made costs the
    // player nothing.
    CFalseCheese* decoy = CFalseCheese::create();
    if (decoy == nullptr) {
        return false;
    }
    _playSound();
    _castSkill(slot);
    decoy->start(point);
    // The tag is worked out before the decoy becomes a child, so only the other children count as
    // taken.
    addChild(decoy, kDecoyZ, _getOnlyTag());
    m_pEffectArray.pushBack(decoy);
    return true;
}

bool CFalseCheesesMg::getRecentlyFalseCheese(const engine::Point& point, unsigned& tag, engine::Point& position) const {
    const CFalseCheese* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < m_pEffectArray.size(); ++i) {
        // The static cast relies on _castAt being the place that fills this array, with decoys
        // only.
        const auto* decoy = static_cast<const CFalseCheese*>(m_pEffectArray[i]);
        if (!decoy->m_bIsLive) {
            continue;
        }
        const float distance = decoy->m_ptPosition.distance(point);
        // The null test lets the first intact decoy in whatever its distance. After that only a
        // strictly smaller one wins: of 50, 30 and 30 the second is kept.
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = decoy;
            nearestDistance = distance;
        }
    }
    // Both output arguments are left untouched in this case, so callers must check the result
    // first.
    if (nearest == nullptr) {
        return false;
    }
    tag = static_cast<unsigned>(nearest->getTag());
    position = nearest->m_ptPosition;
    return true;
}

CFalseCheese* CFalseCheesesMg::getFalseCheese(unsigned tag) const {
    // Gives null for an unknown tag and for a child of another type. Tags are reused after a
    // purge, so one kept for long may name a newer decoy.
    return dynamic_cast<CFalseCheese*>(getChildByTag(static_cast<int>(tag)));
}

void CFalseCheesesMg::alseCheeseAllBomb() {
    unsigned setOff = 0;
    for (std::size_t i = 0; i < m_pEffectArray.size(); ++i) {
        auto* decoy = static_cast<CFalseCheese*>(m_pEffectArray[i]);
        if (!decoy->m_bIsLive) {
            continue;
        }
        decoy->timing();
        // Decoys already counting down are included, although timing does nothing for them. With
        // four on the field and one blown, the count is 3, and a stored best of 5 stays.
        ++setOff;
    }
    const CGameCore* core = CGameCore::running();
    if (!CGameManager::Instance()->m_bOpenEndless || core == nullptr || core->m_pCoreAchieve == nullptr) {
        return;
    }
    core->m_pCoreAchieve->m_iFalseCheeseMax = std::max(core->m_pCoreAchieve->m_iFalseCheeseMax, setOff);
}

int CFalseCheesesMg::_getOnlyTag() const {
    int tag = 1;
    // With tags 1 and 3 in use the loop stops at 2; with no children it returns 1 at once.
    while (getChildByTag(tag) != nullptr) {
        ++tag;
    }
    return tag;
}
