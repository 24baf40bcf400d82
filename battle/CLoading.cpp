/*
 * Lays out the loading screen in init and sets it moving in setUpdate, which uses the fly and the
 * letters without a check and so relies on an init that succeeded. The screen shares the game's
 * random generator: one draw for the tip, if there are tips, then two for the fly each time it
 * starts. Adding, dropping or reordering a draw changes what later users of the same seed get.
 */
#include "battle/CLoading.h"

#include "base/GameRandom.h"
#include "battle/BattleData.h"
#include "data/CStaticDB.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFuncND.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"
#include "widgets/KXCommon.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr unsigned kLabelScheme = 4;
constexpr int kKeepCakesTask = 5;
// The size a letter rests at and also the end of its wobble, so repeated rounds leave it
// unchanged.
constexpr float kLetterScale = 0.8f;
// One letter starts its wobble this long after the one before.
constexpr float kLetterStep = 0.2f;
// The fly kinds the loading screen shows: 1 to 9, the boss (9) at half size.
constexpr long kFlyKinds = 9;
constexpr long kFlyPoses = 2;
constexpr long kBossKind = 9;

// The text of a printf format with one whole number.
std::string formatNumber(const char* format, int value) {
    char text[128];
    // A text longer than 127 bytes is cut there, still with its end mark.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The number of loading tips: the table answers an empty text past its last tip.
unsigned loadingTipCount(const CStaticDB& db) {
    unsigned count = 0;
    // The count ends at the first empty text, so an empty entry in the middle of the table would
    // hide the tips behind it.
    while (!db.getLoadingRandDialog(count).empty()) {
        ++count;
    }
    return count;
}

}  // namespace

CLoading* CLoading::create() {
    return engine::create(new CLoading());
}

bool CLoading::init() {
    engine::log("CLoading::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    CKXLayer* shield = CKXLayer::create();
    engine::Sprite* background = engine::Sprite::create("Image/LoadingBG.png");
    m_pFlySprite = engine::Sprite::create();
    if (shield == nullptr || background == nullptr || m_pFlySprite == nullptr) {
        return false;
    }
    // The children are added without a z order, so they are drawn in the order of adding: the
    // background covers the shield, and fly, texts and letters lie on top.
    shield->setShield(true);
    addChild(shield);
    background->setPosition(480.0f, 320.0f);
    addChild(background);
    m_pFlySprite->setPosition(250.0f, 320.0f);
    addChild(m_pFlySprite);
    // The first part that fails ends the building, and create then gives null.
    return _addCakeLine() && _addTip() && _addLetters();
}

bool CLoading::_addCakeLine() {
    st_Stage_DB stage;
    // True means that nothing failed, not that a line was added: another task or an unreadable
    // stage simply goes without it.
    if (!ReadCurrentStage(stage) || stage.task.kind != kKeepCakesTask) {
        return true;
    }
    CKXLabelTTF* line =
        CKXLabelTTF::create(formatNumber("提示：保护%d个以上的蛋糕不被苍蝇吃掉", stage.task.keep), kFont, 40.0f);
    if (line == nullptr) {
        return false;
    }
    SetKXLabelTTFColor(line, kLabelScheme);
    line->setPosition(480.0f, 500.0f);
    addChild(line);
    return true;
}

bool CLoading::_addTip() {
    const CStaticDB& db = *GetStaticDB();
    const unsigned count = loadingTipCount(db);
    // Leaving here avoids a division by zero below, and an empty table uses up no draw.
    if (count == 0) {
        return true;
    }
    const long draw = gameRandom().lrand48();
    const auto index = static_cast<unsigned>(draw % count);
    CKXLabelTTF* tip = CKXLabelTTF::create(db.getLoadingRandDialog(index), kFont, 35.0f, engine::Size(800.0f, 150.0f),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (tip == nullptr) {
        return false;
    }
    SetKXLabelTTFColor(tip, kLabelScheme);
    tip->setPosition(480.0f, 170.0f);
    addChild(tip);
    return true;
}

bool CLoading::_addLetters() {
    for (std::size_t i = 0; i < kLetterCount; ++i) {
        // Letters 1 to 7 have their own pictures on the upper line; 8 to 10 are dots below.
        const bool word = i < 7;
        const auto n = static_cast<float>(i);
        const std::string frame = word ? formatNumber("Loading_%d.png", static_cast<int>(i) + 1) : "Loading_8.png";
        engine::Sprite* letter = engine::Sprite::createWithSpriteFrameName(frame);
        if (letter == nullptr) {
            return false;
        }
        letter->setScale(kLetterScale);
        // The index runs on from the word into the dots. The word's letters stand at x 325 to 589,
        // and the dots, with i from 7 to 9, at 621, 659 and 697.
        letter->setPosition(word ? engine::Point(325.0f + 44.0f * n, 320.0f)
                                 : engine::Point(355.0f + 38.0f * n, 290.0f));
        addChild(letter);
        m_pLetters[i] = letter;
    }
    return true;
}

void CLoading::setUpdate(bool update) {
    if (!update) {
        // This stops only the layer's own wave. The fly's flapping and a wobble already begun are
        // actions of the sprites and run on.
        stopAllActions();
        return;
    }
    _actionfly();
    // One round is ten pairs of a call and a 0.2 s wait, 2 s in all. A wobble takes 0.8 s, so
    // about four letters move at once and each is at rest again before its next turn.
    std::vector<engine::FiniteTimeAction*> wave;
    for (engine::Sprite* letter : m_pLetters) {
        wave.push_back(engine::CallFuncND::create(this, callfuncND_selector(CLoading::_acitonFont), letter));
        wave.push_back(engine::DelayTime::create(kLetterStep));
    }
    runAction(engine::RepeatForever::create(engine::Sequence::create(wave)));
}

void CLoading::_actionfly() {
    const long kindDraw = gameRandom().lrand48();
    const long poseDraw = gameRandom().lrand48();
    // A kind draw of 17 gives 17 % 9 + 1 = 9, the boss, and a pose draw of 4 gives pose 1.
    const long kind = kindDraw % kFlyKinds + 1;
    const long pose = poseDraw % kFlyPoses + 1;
    m_pFlySprite->stopAllActions();
    m_pFlySprite->setScale(kind == kBossKind ? 0.5f : 1.0f);
    char name[32];
    std::snprintf(name, sizeof name, "Fly_Fly_%ld_%ld_", kind, pose);
    // The name is both the animation's key and the start of its frame names, as in
    // Fly_Fly_9_1_1.png. The first frame is set at once, so the fly shows even when the cache has
    // no such animation.
    SetSpriteDisplayFrame(m_pFlySprite, std::string(name) + "1.png");
    engine::Animation* flapping = engine::AnimationCache::getInstance()->animationByName(name);
    if (flapping == nullptr) {
        return;
    }
    m_pFlySprite->runAction(engine::RepeatForever::create(engine::Animate::create(flapping)));
}

void CLoading::_acitonFont(engine::Node* /*node*/, void* letter) {
    // The pointer must be the engine::Sprite pointer that setUpdate passed, since the cast checks
    // nothing. The scales are absolute, not relative to the current size.
    static_cast<engine::Sprite*>(letter)->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.4f, 0.96f), engine::ScaleTo::create(0.2f, 1.04f, 0.48f),
        engine::ScaleTo::create(0.1f, 0.72f, 0.96f), engine::ScaleTo::create(0.1f, 0.92f, 0.76f),
        engine::ScaleTo::create(0.1f, 0.76f, 0.88f), engine::ScaleTo::create(0.1f, kLetterScale, kLetterScale)));
}
