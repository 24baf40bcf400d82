/*
 * Shows a short animation on a fly and hides it when its life has run out. init builds the picture
 * and sets one timer; the timer starts the fade and the fade's end hides the layer, so no
 * per-frame update is needed.
 */
#include "battle/flies/CTwine.h"

#include "battle/flies/CFlyBase.h"
#include "engine/Animate.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/FadeOut.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "widgets/KXCommon.h"

namespace {

constexpr const char* kTwineFrames = "Spider_Skill_4_2_";
constexpr unsigned kTwineFrameCount = 3;
constexpr float kTwineFrameTime = 1.0f / 12.0f;
// The picture's offset from the fly's centre.
const engine::Point kTwineOffset(15.0f, 15.0f);
constexpr float kFadeTime = 0.3f;

}  // namespace

CTwine* CTwine::create(CFlyBase* fly, float life) {
    return engine::create(new CTwine(), fly, life);
}

bool CTwine::init(CFlyBase* fly, float life) {
    if (fly == nullptr || !engine::Layer::init()) {
        return false;
    }
    m_fLife = life;
    m_pFly = fly;
    m_pSprite = engine::Sprite::create();
    addChild(m_pSprite);
    m_pSprite->runAction(
        engine::Animate::create(createWithSpriteFrameName(kTwineFrames, kTwineFrameCount, kTwineFrameTime)));
    m_pSprite->setScale(m_fScale);
    // Half the content size is the fly's centre in its own unscaled coordinates.
    const engine::Size half = fly->getContentSize() * 0.5f;
    m_pSprite->setPosition(half.width + kTwineOffset.x, half.height + kTwineOffset.y);
    // The fade is part of the life: a life of 3 s waits 2.7 s and then fades for 0.3 s.
    scheduleOnce(schedule_selector(CTwine::_scheFunc), m_fLife - kFadeTime);
    return true;
}

void CTwine::_scheFunc(float /*dt*/) {
    m_pSprite->runAction(engine::Sequence::create(
        engine::FadeOut::create(kFadeTime), engine::CallFunc::create(this, callfunc_selector(CTwine::_removeSelf))));
}

void CTwine::_removeSelf() {
    setVisible(false);
}
