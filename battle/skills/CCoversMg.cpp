/*
 * Turns a use of the shield into covers and keeps them standing on the cakes. setUpdate connects
 * _start to the item message, _start appends one cover per cake to m_pEffectArray, and update
 * first drops the finished covers and then places the rest. A cover stores no cake: the pairing is
 * its index in m_pEffectArray against the cake list, so the order of both lists matters.
 */
#include "battle/skills/CCoversMg.h"

#include "battle/BattleData.h"
#include "battle/CCheese.h"
#include "battle/CCheeseLayer.h"
#include "battle/CCoreAchieve.h"
#include "battle/CGameCore.h"
#include "data/CStaticDB.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "widgets/KXCommon.h"

#include <optional>

namespace {

constexpr unsigned kShieldItem = 9;
constexpr const char* kShieldAnimation = "Skill_9_";
constexpr unsigned kShieldFrames = 12;
constexpr float kFrameTime = 1.0f / 12.0f;

}  // namespace

CCoversMg* CCoversMg::create() {
    return engine::create(new CCoversMg());
}

bool CCoversMg::init() {
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    engine::log("CCoversMg::init");
    // Cached here because CCover::start looks the animation up by this key. Twelve frames of 1/12
    // s make a loop of one second.
    engine::AnimationCache::getInstance()->addAnimation(
        createWithSpriteFrameName(kShieldAnimation, kShieldFrames, kFrameTime), kShieldAnimation);
    scheduleUpdate();
    return true;
}

void CCoversMg::setUpdate(bool update) {
    if (update) {
        CGameManager::Instance()->registerMsgFunction(E_GAME_MSG_ITEM_USED, this, &CCoversMg::_start);
        return;
    }
    // With no game manager left there is no subscription to remove. Covers already standing stay
    // in m_pEffectArray.
    if (CGameManager* manager = CGameManager::existingInstance()) {
        manager->removeMsgFunction(E_GAME_MSG_ITEM_USED, this);
    }
    stopAllActions();
}

void CCoversMg::_start(unsigned /*value*/) {
    CPlayer* player = CPlayer::Instance();
    CGameCore* core = CGameCore::running();
    if (player->getEquipItem() != kShieldItem || core == nullptr) {
        return;
    }
    // The count, sound and score come before the cake layer is looked up, so a use without that
    // layer still counts.
    if (core->m_pCoreAchieve != nullptr) {
        core->m_pCoreAchieve->addItemUseNums(kShieldItem, 1);
    }
    PlayAudioEffect(kShieldItem, false);
    player->setGameScore(player->getGameScore() + GetStaticDB()->getScoreByUseItem(kShieldItem), true);
    if (core->m_pCheeseLayer == nullptr) {
        return;
    }
    const engine::RefVector<CCheese> cakes = core->m_pCheeseLayer->m_pCheeseArray;
    for (std::size_t i = 0; i < cakes.size(); ++i) {
        CCover* cover = CCover::create();
        // Covers made before the failure stay; the remaining cakes get none.
        if (cover == nullptr) {
            return;
        }
        addChild(cover, 0);
        m_pEffectArray.pushBack(cover);
        cover->start(cakes[i]->m_fScale, cakes[i]->m_pCheeseSprite->getPosition());
    }
}

void CCoversMg::update(float /*dt*/) {
    // Purging first closes the gaps before the pairing: when cover 0 is over, the former cover 1
    // becomes index 0 and moves to cake 0 in this same frame.
    _purgeCovers();
    _followCakes();
}

void CCoversMg::_purgeCovers() {
    // eraseObject shortens the member list, so the walk uses a copy whose indexes stay put.
    const engine::RefVector<CCover> covers = m_pEffectArray;
    for (std::size_t i = 0; i < covers.size(); ++i) {
        CCover* cover = covers[i];
        if (!cover->m_bIsOver) {
            continue;
        }
        removeChild(cover, true);
        m_pEffectArray.eraseObject(cover);
    }
}

void CCoversMg::_followCakes() {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pCheeseLayer == nullptr) {
        return;
    }
    const engine::RefVector<CCheese>& cakes = core->m_pCheeseLayer->m_pCheeseArray;
    // Keeps the last cake position across the loop. With 3 cakes and 6 covers, covers 3 to 5 all
    // take the position of cake 2.
    std::optional<engine::Point> paired;
    for (std::size_t i = 0; i < m_pEffectArray.size(); ++i) {
        if (i < cakes.size()) {
            paired = cakes[i]->m_pCheeseSprite->getPosition();
        }
        if (paired) {
            m_pEffectArray[i]->setPosition(*paired);
        }
    }
}
