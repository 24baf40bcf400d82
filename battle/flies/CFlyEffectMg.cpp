/*
 * Lays visuals over flies and keeps no record of them, since each is handed to the fly that shows
 * it. A defence-up lives in two places, the number in m_iDefense and the child tagged -100, and a
 * number of 0 is what decides that a cover must be made.
 */
#include "battle/flies/CFlyEffectMg.h"

#include "battle/flies/CDefenseUp.h"
#include "battle/flies/CFlyBase.h"
#include "battle/flies/CTwine.h"
#include "engine/Create.h"

#include <algorithm>
#include <cstdint>

namespace {

// The fly's child that holds the cover of its defence-up.
constexpr int kCoverTag = -100;
constexpr std::uint32_t kFirstDefense = 20;
constexpr std::uint32_t kDefenseStep = 5;
constexpr std::uint32_t kMostDefense = 50;

}  // namespace

CFlyEffectMg* CFlyEffectMg::create() {
    return engine::create(new CFlyEffectMg());
}

bool CFlyEffectMg::init() {
    return engine::Layer::init();
}

void CFlyEffectMg::playAction(unsigned key, CFlyBase* fly, float life) {
    CTwine* twine = CTwine::create(fly, life);
    if (twine == nullptr) {
        return;
    }
    fly->addSubjoinNode(key, twine);
}

void CFlyEffectMg::addDefenseUpAction(CFlyBase* fly, float delay) {
    if (fly == nullptr) {
        return;
    }
    if (fly->m_iDefense != 0) {
        // From 20, six more calls reach 50 and later ones leave it there; the cover is not made
        // again.
        fly->m_iDefense = std::min(fly->m_iDefense + kDefenseStep, kMostDefense);
        return;
    }
    // Set before the cover is made, so the reduction holds even when create returns null.
    fly->m_iDefense = kFirstDefense;
    if (CDefenseUp* cover = CDefenseUp::create(fly, delay)) {
        fly->addChild(cover, 0, kCoverTag);
    }
}

void CFlyEffectMg::removeDefenseUpAction(CFlyBase* fly) {
    if (fly == nullptr || fly->m_iDefense == 0) {
        return;
    }
    fly->m_iDefense = 0;
    if (engine::Node* cover = fly->getChildByTag(kCoverTag)) {
        cover->removeAllChildren();
        fly->removeChild(cover, true);
    }
}
