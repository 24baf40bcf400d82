/*
 * Sends a small layer with one icon across the screen and ends it in a burst of sparks, each stage
 * started by the callback of the one before. init places the layer, onEnter picks picture and
 * speed by kind, and the arrival callback refreshes the HUD and throws the sparks. m_iStarsLeft
 * counts the sparks still running; the flight takes itself off the scene when it reaches zero.
 */
#include "battle/ui/CMoneyAction.h"

#include "base/GameRandom.h"
#include "battle/CGameCore.h"
#include "battle/ui/CFightUI.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/EaseSineOut.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "frame/KXAudio.h"
#include "widgets/KXCommon.h"

namespace {

// Where every flight ends: the HUD's gold icon.
constexpr engine::Point kGoldIcon(650.0f, 600.0f);

// What a flight looks and sounds like, by kind.
struct MoneyLook {
    const char* frame;
    unsigned speed;
    unsigned sound;
};

constexpr MoneyLook kGoldLook{"Gold.png", 550, 19};
constexpr MoneyLook kCakeLook{"Cheese.png", 500, 20};
constexpr MoneyLook kDiamondLook{"Diamond.png", 300, 21};

const MoneyLook& lookOf(unsigned kind) {
    if (kind == 1) {
        return kGoldLook;
    }
    return kind == 2 ? kCakeLook : kDiamondLook;
}

// The sparks of an arrival: 6 to 8 of them, each thrown 30 to 89 px along
// each axis (towards the negative side two times in three) and fading over
// 1, 2 or 3 s.
constexpr const char* kStarFrame = "SmallStar_2.png";
constexpr long kStarsMin = 6;
constexpr long kStarsSpread = 3;
constexpr long kThrowMin = 30;
constexpr long kThrowSpread = 60;
constexpr long kSignOdds = 3;
constexpr long kTimeMin = 2;
constexpr long kTimeSpread = 6;
constexpr double kTimeStep = 0.5;

// One axis of a spark's throw: the size first, then its sign.
float drawThrow() {
    const long size = gameRandom().lrand48() % kThrowSpread + kThrowMin;
    const bool negative = gameRandom().lrand48() % kSignOdds != 0;
    return static_cast<float>(negative ? -size : size);
}

}  // namespace

CMoneyAction* CMoneyAction::create(unsigned kind, const engine::Point& from) {
    return engine::create(new CMoneyAction(), kind, from);
}

bool CMoneyAction::init(unsigned kind, const engine::Point& from) {
    engine::log("CMoneyAppear::init");
    if (!engine::Layer::init()) {
        return false;
    }
    m_iMoneyType = kind;
    m_ptFrom = from;
    m_pMoneySprite = engine::Sprite::create();
    if (m_pMoneySprite == nullptr) {
        return false;
    }
    addChild(m_pMoneySprite);
    setPosition(from);
    return true;
}

void CMoneyAction::onEnter() {
    engine::Layer::onEnter();
    // A frame already set means the flight has begun, so entering the scene again does not start
    // it twice.
    if (m_pMoneySprite->displayFrame() != nullptr) {
        return;
    }
    const MoneyLook& look = lookOf(m_iMoneyType);
    SetSpriteDisplayFrame(m_pMoneySprite, look.frame);
    m_iSpeed = look.speed;
    _actionMoney();
}

void CMoneyAction::_actionMoney() {
    // A gold flight from (650, 50) covers 550 px at 550 px/s in 1 s, a diamond the same way in
    // about 1.8 s. The layer itself moves, so sparks added to it later start where the icon
    // arrived.
    const float duration = m_ptFrom.distance(kGoldIcon) / static_cast<float>(m_iSpeed);
    runAction(engine::Sequence::create(engine::MoveTo::create(duration, kGoldIcon),
                                       engine::CallFunc::create(this, callfunc_selector(CMoneyAction::_callFunc1))));
}

void CMoneyAction::_callFunc1() {
    CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pFightUI != nullptr) {
        core->m_pFightUI->updateGold();
        core->m_pFightUI->actionGoldNums();
    }
    m_pMoneySprite->setVisible(false);
    const long stars = gameRandom().lrand48() % kStarsSpread + kStarsMin;
    for (long i = 0; i < stars; ++i) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(kStarFrame);
        // A spark that could not be made is not counted, so the count matches the callbacks to
        // come; if none was made, the flight is removed below, as no callback would do it.
        if (star == nullptr) {
            continue;
        }
        addChild(star, 0);
        ++m_iStarsLeft;
        _actionStar(star);
    }
    PlayAudioEffect(lookOf(m_iMoneyType).sound, false);
    if (m_iStarsLeft == 0) {
        removeFromParentAndCleanup(true);
    }
}

void CMoneyAction::_actionStar(engine::Node* star) {
    // Drawn into locals rather than inside the Point call, where C++ leaves the order of the
    // arguments open and dx and dy could swap draws.
    const float dx = drawThrow();
    const float dy = drawThrow();
    const auto steps = gameRandom().lrand48() % kTimeSpread + kTimeMin;
    // The cast drops the half: 2 to 7 steps make 1.0 to 3.5 s, cut to 1, 2 or 3, so 5 steps last 2
    // s.
    const auto seconds = static_cast<float>(static_cast<int>(static_cast<double>(steps) * kTimeStep));
    engine::Spawn* throwOut =
        engine::Spawn::create(engine::MoveBy::create(seconds, engine::Point(dx, dy)), engine::FadeOut::create(seconds));
    star->runAction(
        engine::Sequence::create(engine::EaseSineOut::create(throwOut),
                                 engine::CallFuncN::create(this, callfuncN_selector(CMoneyAction::_callFunc2))));
}

void CMoneyAction::_callFunc2(engine::Node* star) {
    star->removeFromParentAndCleanup(true);
    --m_iStarsLeft;
    // Comes last, since the removal may destroy this object.
    if (m_iStarsLeft == 0) {
        removeFromParentAndCleanup(true);
    }
}
