/*
 * Runs the boss fly on top of the roaming fly's movement. Each frame the inherited update calls
 * _DecayTime, which counts the skill down, and _updateState, which flies a live boss or settles a
 * dead one. The skill strengthens the other flies and sets m_bSkillUsed, and that flag later
 * decides what the death does. The indicator is created hidden in init, so init must have run
 * before start shows it and sets it bobbing.
 */
#include "battle/flies/CFlyBoss.h"

#include "base/GameRandom.h"
#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyEffectMg.h"
#include "engine/Create.h"
#include "engine/MoveBy.h"
#include "engine/RefVector.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr float kSkillPeriod = 10.0f;
constexpr float kDefenseDelay = 10.0f;
constexpr unsigned kArrivalSound = 29;
constexpr unsigned kFirstSkillSound = 30;
constexpr const char* kIndicatorFrame = "indicator.png";
constexpr float kIndicatorScale = 0.8f;
constexpr float kBobTime = 0.5f;
constexpr float kBobHeight = 20.0f;

// Variant 3 of type 9 gives "Fly_Fly_9_3_".
std::string flyingAnimation(unsigned variant) {
    char name[32];
    std::snprintf(name, sizeof name, "Fly_Fly_%u_%u_", static_cast<unsigned>(E_FLY_BOSS), variant);
    return name;
}

}  // namespace

CFlyBoss* CFlyBoss::create(st_Fly_DB* record) {
    return engine::create(new CFlyBoss(), record);
}

CFlyBoss::CFlyBoss() {
    // The countdown starts full, so the boss cannot use its skill on its first flying frame.
    m_fSkillTime = kSkillPeriod;
}

bool CFlyBoss::init(st_Fly_DB* record) {
    if (!CFlyBase::init(record)) {
        return false;
    }
    // The marks are truncated to whole hit points: a record with 999 gives 699 and 199.
    m_iHpMark70 = static_cast<std::uint32_t>(static_cast<float>(record->hp) * 0.7f);
    m_iHpMark20 = static_cast<std::uint32_t>(static_cast<float>(record->hp) * 0.2f);
    // The indicator is optional: without its frame init still succeeds, and every later use tests
    // the pointer.
    m_pIndicator = engine::Sprite::createWithSpriteFrameName(kIndicatorFrame);
    if (m_pIndicator != nullptr) {
        const engine::Size size = getContentSize();
        m_pIndicator->setScale(kIndicatorScale);
        m_pIndicator->setPosition(size.width * 0.5f, size.height);
        m_pIndicator->setVisible(false);
        addChild(m_pIndicator);
    }
    return true;
}

void CFlyBoss::start() {
    CFlyBase::start();
    if (m_pIndicator != nullptr) {
        m_pIndicator->setVisible(true);
    }
    _bobIndicator();
    PlayAudioEffect(kArrivalSound, false);
}

void CFlyBoss::_bobIndicator() {
    if (m_pIndicator == nullptr) {
        return;
    }
    // Dropping the old loop first keeps a restart from running two bobs at once. The two moves
    // cancel out, so a full cycle ends where it began.
    m_pIndicator->stopAllActions();
    m_pIndicator->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kBobTime, engine::Point(0.0f, -kBobHeight)),
                                 engine::MoveBy::create(kBobTime, engine::Point(0.0f, kBobHeight)))));
}

void CFlyBoss::OnGameMsgTimeStopEnabled(unsigned value) {
    CFlyBase::OnGameMsgTimeStopEnabled(value);
    if (m_iState != 5 && m_pIndicator != nullptr) {
        m_pIndicator->stopAllActions();
    }
}

void CFlyBoss::OnGameMsgTimeStopDisabled(unsigned value) {
    CFlyBase::OnGameMsgTimeStopDisabled(value);
    if (m_iState != 5) {
        _bobIndicator();
    }
}

// With marks 699 and 199, 800 hit points draw variant 1 or 2 evenly, and 500 draw variant 3 two
// times in three. Exactly 699 or 199 matches no branch and keeps 1.
void CFlyBoss::_setFlyingAnim() {
    unsigned variant = 1;
    if (m_iHp > m_iHpMark70) {
        variant = (gameRandom().lrand48() & 1) != 0 ? 1 : 2;
    } else if (m_iHp > m_iHpMark20 && m_iHp < m_iHpMark70) {
        variant = gameRandom().lrand48() % 3 != 0 ? 3 : 2;
    } else if (m_iHp > 0 && m_iHp < m_iHpMark20) {
        variant = 4;
    }
    // The variant doubles as the animation kind, so drawing the running variant again does not
    // restart its loop.
    _setFlyAnimate(flyingAnimation(variant), static_cast<E_FLY_ANIM_TYPE>(variant));
}

void CFlyBoss::_DecayTime(float dt) {
    CFlyBase::_DecayTime(dt);
    // The clamp holds a due skill at 0 until a frame on which the boss can fly.
    m_fSkillTime = std::max(0.0f, m_fSkillTime - dt);
}

void CFlyBoss::_updateState(float dt) {
    if (m_iState == 1) {
        _updateRoaming(dt);
    } else if (m_iState == 5) {
        _updateDead();
    }
}

void CFlyBoss::_updateRoaming(float dt) {
    if (!_legReady()) {
        return;
    }
    if (m_fSkillTime <= 0.0f) {
        // The period restarts at the firing, not at the moment the skill fell due: one due at 10 s
        // but held back until 13 s is next due at 23 s.
        m_fSkillTime = kSkillPeriod;
        _skillTriggerBoss();
    }
    _moveDispose(dt);
}

void CFlyBoss::_skillTriggerBoss() {
    PlayAudioEffect(kFirstSkillSound + static_cast<unsigned>(gameRandom().lrand48() % 3), false);
    CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pFlyLayer != nullptr && core->m_pFlyEffectMg != nullptr) {
        // Walking a copy keeps the loop's indices valid even if the layer's list changes
        // meanwhile.
        const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
        for (std::size_t i = 0; i < flies.size(); ++i) {
            CFlyBase* fly = flies[i];
            if (fly != this && fly->m_iState != 5) {
                core->m_pFlyEffectMg->addDefenseUpAction(fly, kDefenseDelay);
            }
        }
    }
    // Set even when no other fly was there to strengthen, since the death only asks whether the
    // skill was fired.
    m_bSkillUsed = true;
}

void CFlyBoss::_updateDead() {
    // The boss can stay in state 5 for many frames, so the flag limits the record or the removal
    // to the first.
    if (!m_bDeathDealt) {
        m_bDeathDealt = true;
        if (m_bSkillUsed) {
            _removeDefenseUps();
        } else {
            _recordKilledBeforeSkill();
        }
    }
    if (m_pIndicator != nullptr && m_pIndicator->isVisible()) {
        m_pIndicator->setVisible(false);
    }
}

void CFlyBoss::_recordKilledBeforeSkill() {
    CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pCoreAchieve != nullptr) {
        core->m_pCoreAchieve->m_bSkillBeforeBoss = true;
    }
    if (CGameManager::Instance()->m_bOpenEndless) {
        CPlayer::Instance()->BeSkillBeforeKillBoss(true, true);
    }
}

void CFlyBoss::_removeDefenseUps() {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr || core->m_pFlyEffectMg == nullptr) {
        return;
    }
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        if (fly->m_iFlyType != E_FLY_BOSS && fly->m_iState != 5) {
            core->m_pFlyEffectMg->removeDefenseUpAction(fly);
        }
    }
}

bool CFlyBoss::_moveDispose(float dt) {
    // Multiplying before dividing keeps the percentage in whole numbers: rate 50 and speed 75 give
    // 37, while 50 / 100 first would give 0.
    const std::uint32_t speed = m_iSpeedRate * m_iSpeed / 100;
    const engine::Point next = GetPointWithCondition1(static_cast<float>(speed) * dt);
    if (InvalidDecided(next)) {
        _setBorderReply();
        _roamOn();
        return false;
    }
    // The reach is the base speed, unaffected by a slow: a boss of speed 60 picks a new target
    // once it is within 60 pixels.
    if (getPosition().distance(m_ptTarget) >= static_cast<float>(m_iSpeed)) {
        setPosition(next);
        return true;
    }
    _roamOn();
    return false;
}

void CFlyBoss::_randDesignPos() {
    // The last two arguments are a width and a height: 200 + 560 and 200 + 240 give the far edges
    // 760 and 440.
    m_ptTarget = _randPointIn(200.0f, 200.0f, 560.0f, 240.0f);
}

void CFlyBoss::setLightning() {
    // A second overlay would replace the pointer to the first, which removeLightning could then no
    // longer reach.
    if (m_pLightning == nullptr) {
        _addLightningOverlay();
    }
}
