#include "battle/skills/CNet.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "data/st_Skill_Info.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "engine/EaseExponentialOut.h"
#include "engine/FadeTo.h"
#include "engine/RefVector.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrameCache.h"
#include "profile/CPlayer.h"

namespace {

constexpr unsigned kNetSkill = 5;
constexpr const char* kFirstFrame = "Skill_5_1.png";
constexpr const char* kWebAnimation = "Skill_5_";
constexpr int kStepPriority = 1;
// The swell: four beats of 0.25 s out to 1.1 times the scale and 0.25 s back to 0.9.
constexpr unsigned kSwellBeats = 4;
constexpr float kSwellHalfBeat = 0.25f;
constexpr float kSwellOut = 1.1f;
constexpr float kSwellIn = 0.9f;
// The closing fade to half opacity over the last 0.3 s.
constexpr float kFadeTime = 0.3f;
constexpr std::uint8_t kFadedOpacity = 128;
// How long a fly stays stuck after the last pass that found it in the web.
constexpr float kStickLife = 0.1f;

CCoreAchieve* statistics() {
    CGameCore* core = CGameCore::running();
    return core != nullptr ? core->m_pCoreAchieve.get() : nullptr;
}

// The flies a web never sticks: one eating a cake, and the boss.
bool isSpared(const CFlyBase& fly) {
    return fly.m_iState == 3 || fly.m_iFlyType == E_FLY_BOSS;
}

}  // namespace

CNet* CNet::create() {
    return engine::create(new CNet());
}

bool CNet::init() {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(kFirstFrame);
    if (frame == nullptr || !initWithSpriteFrame(frame)) {
        return false;
    }
    const st_Skill_Info record = CPlayer::Instance()->getSkillInfo(kNetSkill);
    // Without a picture size the web's scale would be infinite.
    if (record.id == 0 || record.scaleBase == 0) {
        return false;
    }
    m_iArtSize = record.scaleBase;
    m_iRadius = record.reach;
    m_fLife = static_cast<float>(record.lifeTime) / 10.0f;
    m_bFaded = false;
    m_bFirstPass = true;
    m_iFirstPassNums = 0;
    return true;
}

void CNet::start(const engine::Point& point) {
    const float scale = static_cast<float>(m_iRadius) / static_cast<float>(m_iArtSize);
    setScale(scale);
    setPosition(point);
    engine::Sequence* beat = engine::Sequence::create(engine::ScaleTo::create(kSwellHalfBeat, scale * kSwellOut),
                                                      engine::ScaleTo::create(kSwellHalfBeat, scale * kSwellIn));
    runAction(engine::EaseExponentialOut::create(engine::Repeat::create(beat, kSwellBeats)));
    if (engine::Animation* web = engine::AnimationCache::getInstance()->animationByName(kWebAnimation)) {
        runAction(engine::RepeatForever::create(engine::Animate::create(web)));
    }
    if (CCoreAchieve* achieve = statistics()) {
        achieve->markSkillCast(kNetSkill);
    }
    scheduleUpdateWithPriority(kStepPriority);
}

void CNet::update(float dt) {
    if (!(m_fLife > 0.0f)) {
        return;
    }
    _castEffect();
    m_fLife -= dt;
    if (m_fLife <= 0.0f) {
        m_fLife = 0.0f;
        _removeSkill();
        return;
    }
    if (m_fLife <= kFadeTime && !m_bFaded) {
        runAction(engine::FadeTo::create(kFadeTime, kFadedOpacity));
        m_bFaded = true;
    }
}

void CNet::_castEffect() {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return;
    }
    // Sticking a fly may reach code that changes the list, so the walk goes over a copy.
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        if (isSpared(*fly) || !fly->checkColision(getPosition(), m_iRadius)) {
            continue;
        }
        if (fly->addSkillEffect(kNetSkill, kStickLife, 0.0f, 0.0f, true)) {
            fly->setStick();
            countFirstPass();
        }
    }
    closePass(kNetSkill);
}

void CNet::_removeSkill() {
    stopAllActions();
    unscheduleUpdate();
    setVisible(false);
    m_bIsOver = true;
}
