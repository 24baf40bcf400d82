/*
 * Plays one notice of a completed achievement and then removes itself. init sets the start place
 * from the slot and the name from the static data; setUpdate(true) starts two sequences side by
 * side, one on the panel and one on its flash. The panel's last step calls _callFunc, which takes
 * the whole notice out of its parent. The slot alone decides where a notice starts and rests, so
 * notices running together need different slots.
 */
#include "menus/CGetAchievement.h"

#include "battle/BattleData.h"
#include "data/CStaticDB.h"
#include "engine/Animate.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr unsigned kNameColors = 4;
constexpr float kEnterX = 480.0f;
constexpr float kTopY = 500.0f;
constexpr float kEnterStep = 100.0f;
constexpr float kRestStep = 200.0f;
constexpr float kLeftX = 200.0f;
constexpr float kRightX = 760.0f;
constexpr unsigned kSlotsPerColumn = 3;
constexpr float kEnterScale = 0.1f;
// On the panel: the flash, the caption and the name, one above the other.
constexpr float kPanelMiddle = 220.0f;
constexpr float kFlashY = 100.0f;
constexpr float kCaptionY = 120.0f;
constexpr float kNameY = 90.0f;

// The panel's way: grow, wait, move to rest, wait, fade (4.8 s in all).
constexpr float kGrowTime = 0.7f;
constexpr float kBeforeMove = 0.8f;
constexpr float kMoveTime = 0.5f;
constexpr float kAtRest = 2.0f;
constexpr float kPanelFade = 0.8f;

// The flash: 16 frames of 0.2 s while it fades in, then it fades out.
constexpr const char* kFlashFrames = "Effect_LvUp_";
constexpr unsigned kFlashFrameCount = 16;
constexpr float kFlashFrameTime = 0.2f;
constexpr float kFlashFade = 1.6f;

// Where the panel rests: slots 0 to 2 down the left column, 3 to 5 down the right one.
engine::Point restingPlace(unsigned slot) {
    // Slot 1 is row 1 on the left, (200, 500 - 200 * 1) = (200, 300); slot 4 is row 4 - 3 = 1 on
    // the right, (760, 300). Slot 6 would give row 3 and y = -100, so slots are expected to stay
    // within 0 to 5.
    const bool left = slot < kSlotsPerColumn;
    const auto row = static_cast<float>(left ? slot : slot - kSlotsPerColumn);
    return engine::Point(left ? kLeftX : kRightX, kTopY - kRestStep * row);
}

}  // namespace

CGetAchievement* CGetAchievement::create(unsigned id, unsigned slot) {
    return engine::create(new CGetAchievement(), id, slot);
}

bool CGetAchievement::init(unsigned id, unsigned slot) {
    engine::log("CGetAchievement::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_iAchieveId = id;
    m_iSlot = slot;

    m_pPanel = engine::Sprite::createWithSpriteFrameName("Achievement_Get.png");
    m_pFlash = engine::Sprite::createWithSpriteFrameName(std::string(kFlashFrames) + "1.png");
    CKXLabelTTF* caption = CKXLabelTTF::create("恭喜完成成就:", kFont, 20.0f);
    m_pNameLabel = CKXLabelTTF::create("name", kFont, 30.0f);
    if (m_pPanel == nullptr || m_pFlash == nullptr || caption == nullptr || m_pNameLabel == nullptr) {
        return false;
    }
    // All slots start in one middle column, 100 apart, and spread out later: slot 4 starts at
    // (480, 500 - 400) = (480, 100) and moves to (760, 300).
    m_pPanel->setPosition(kEnterX, kTopY - kEnterStep * static_cast<float>(slot));
    m_pPanel->setScale(kEnterScale);
    addChild(m_pPanel);

    m_pFlash->setPosition(kPanelMiddle, kFlashY);
    // The flash is on the panel from the start but stays unseen until its fade-in begins.
    m_pFlash->setOpacity(0);
    m_pPanel->addChild(m_pFlash);

    caption->setPosition(kPanelMiddle, kCaptionY);
    m_pPanel->addChild(caption);

    SetKXLabelTTFColor(m_pNameLabel, kNameColors);
    m_pNameLabel->setPosition(kPanelMiddle, kNameY);
    m_pPanel->addChild(m_pNameLabel);
    // Replaces the "name" text, so it needs both the label and m_iAchieveId set beforehand.
    _initStaticData();
    return true;
}

void CGetAchievement::setUpdate(bool update) {
    if (update) {
        _actionBG();
    }
}

void CGetAchievement::_initStaticData() {
    m_pNameLabel->setString(GetStaticDB()->getAchieveDB(m_iAchieveId).name);
}

void CGetAchievement::_actionBG() {
    // The removal has to be the last step, since it takes away the panel this sequence runs on.
    m_pPanel->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kGrowTime, 1.0f), engine::DelayTime::create(kBeforeMove),
                                 engine::MoveTo::create(kMoveTime, restingPlace(m_iSlot)),
                                 engine::DelayTime::create(kAtRest), engine::FadeOut::create(kPanelFade),
                                 engine::CallFuncN::create(this, callfuncN_selector(CGetAchievement::_callFunc))));

    engine::Animation* sparkle = createWithSpriteFrameName(kFlashFrames, kFlashFrameCount, kFlashFrameTime);
    // The spawn lasts as long as its longer part: 16 * 0.2 = 3.2 s of frames against 1.6 s of
    // fade-in, so the flash is at full strength for the second half. With the 1.6 s fade-out it
    // ends at 4.8 s, together with the panel's sequence; lengthening it alone would let the
    // removal cut it short.
    m_pFlash->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Animate::create(sparkle), engine::FadeIn::create(kFlashFade)),
        engine::FadeOut::create(kFlashFade)));
}

void CGetAchievement::_callFunc(engine::Node* /*node*/) {
    // The cleanup also stops actions still running on the notice and its children.
    removeFromParentAndCleanup(true);
}
