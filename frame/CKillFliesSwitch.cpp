/*
 * Flips a stored on/off switch and draws its state on a pair of sprites. The player profile is the
 * one place the state lives: toggle writes it there and showLook reads it back, with nothing kept
 * between calls. toggle does not touch the sprites, so a screen has to call showLook afterwards
 * for the change to be seen.
 */
#include "frame/CKillFliesSwitch.h"

#include "engine/Animate.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "profile/CPlayer.h"
#include "widgets/KXCommon.h"

#include <array>

namespace {

constexpr bool kFlush = true;

const char* const kOnFrame = "KillFlies_Die.png";
constexpr float kWaveTurnTime = 1.0f;
constexpr float kWaveTurn = 360.0f;
const char* const kFlyFrames = "Fly_Fly_4_2_";
const char* const kFlyFirstFrame = "Fly_Fly_4_2_1.png";
constexpr unsigned kFlyFrameCount = 10;
constexpr float kFlyFrameTime = 0.1f;
constexpr float kFlyScale = 0.5f;

const std::array<const char*, 3> kOffTips = {"", "", "您已关闭驱蚊声波"};
const std::array<const char*, 3> kOnTips = {"", "您已开启驱蚊声波", "蚊虫去无踪哦"};
const engine::Color3B kTipRed(255, 0, 0);

void showTips(const std::array<const char*, 3>& tips) {
    CStateCenter* overlay = CGameManager::Instance()->getStateCenter();
    // Without an overlay the lines are dropped; by then toggle has already stored the new state.
    if (overlay == nullptr) {
        return;
    }
    for (const char* tip : tips) {
        overlay->setScreenTip(tip, kTipRed);
    }
}

}  // namespace

bool CKillFliesSwitch::toggle() {
    CPlayer* player = CPlayer::Instance();
    const bool on = !player->isOpenKilledFlies();
    player->setOpenKilledFlies(on, kFlush);
    showTips(on ? kOnTips : kOffTips);
    return on;
}

void CKillFliesSwitch::showLook(engine::Sprite* picture, engine::Sprite* wave, bool flapping) {
    if (picture == nullptr || wave == nullptr) {
        return;
    }
    // Stopping both before the state is read also ends a wave still turning when the switch has
    // gone off.
    picture->stopAllActions();
    wave->stopAllActions();
    if (CPlayer::Instance()->isOpenKilledFlies()) {
        wave->setVisible(true);
        // Both states share this sprite, so full size is set again here; otherwise the 0.5 of the
        // off look would stay.
        picture->setScale(1.0f);
        SetSpriteDisplayFrame(picture, kOnFrame);
        wave->runAction(engine::RepeatForever::create(engine::RotateBy::create(kWaveTurnTime, kWaveTurn)));
        return;
    }
    wave->setVisible(false);
    picture->setScale(kFlyScale);
    SetSpriteDisplayFrame(picture, kFlyFirstFrame);
    if (flapping) {
        engine::Animation* frames = createWithSpriteFrameName(kFlyFrames, kFlyFrameCount, kFlyFrameTime);
        picture->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    }
}
