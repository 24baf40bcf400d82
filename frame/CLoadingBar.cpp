/*
 * Loads the game's resources in small steps, one per frame, and then switches to the login scene.
 * Each step has a mark, a number that is both its place in the order and the percentage shown on
 * the bar. update picks the first mark above m_uMaxMark, _addResource records and shows it, and
 * _runStep does the work that belongs to it. The sprite sheets are loaded ahead of the animations,
 * which look up their frames by name.
 */
#include "frame/CLoadingBar.h"

#include "data/CStaticDB.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/CGameHooks.h"
#include "frame/CGameManager.h"
#include "frame/GameEventBridge.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Where the logo and its bar lie, scaled and tilted alike.
const engine::Point kLogoPosition(480.0f, 334.0f);
constexpr float kLogoScale = 1.2f;
constexpr float kLogoRotation = 8.0f;

constexpr std::uint32_t kDatabaseMark = 1;
constexpr std::uint32_t kProfileMark = 2;
// Thirteen fly types take marks 51 to 63 and 34 effects take 65 to 98, so the ranges neither
// overlap nor reach the final 100. Raising a count has to keep it so.
constexpr std::uint32_t kFirstFlyMark = 51;
constexpr unsigned kFlyTypes = 13;
constexpr std::uint32_t kFirstEffectMark = 65;
constexpr unsigned kEffectCount = 34;
constexpr std::uint32_t kDoneMark = 100;

// The sprite sheets, by the mark that loads them.
struct SheetStep {
    std::uint32_t mark;
    std::vector<const char*> sheets;
};

const std::vector<SheetStep>& sheetSteps() {
    static const std::vector<SheetStep> kSteps = {
        {3, {"Image/Resources_1.plist"}},
        {10, {"Image/Resources_2.plist"}},
        {18, {"Image/Resources_3.plist"}},
        {26, {"Image/Resources_4.plist"}},
        {34, {"Image/Resources_5.plist"}},
        {42, {"Image/Resources_6.plist"}},
        {47, {"Image/Resources_7.plist"}},
        {49, {"Image/Resources_8.plist"}},
        {50, {"Image/Resources_10.plist", "Image/Resources_13.plist"}},
    };
    return kSteps;
}

// Every mark in the order the frames reach them: 59 steps.
const std::vector<std::uint32_t>& loadingMarks() {
    // Built once, on first use. The marks must rise from first to last: _addResource refuses a
    // mark that is not above the highest reached, so a smaller one placed after a larger would
    // never run.
    static const std::vector<std::uint32_t> kMarks = [] {
        std::vector<std::uint32_t> marks = {kDatabaseMark, kProfileMark};
        for (const SheetStep& step : sheetSteps()) {
            marks.push_back(step.mark);
        }
        for (unsigned type = 1; type <= kFlyTypes; ++type) {
            marks.push_back(kFirstFlyMark - 1 + type);
        }
        for (unsigned index = 0; index < kEffectCount; ++index) {
            marks.push_back(kFirstEffectMark + index);
        }
        marks.push_back(kDoneMark);
        return marks;
    }();
    return kMarks;
}

// Frame times are single precision, as the animations store them.
constexpr float kFastFrame = 1.0f / 12.0f;
constexpr float kSlowFrame = 1.0f / 6.0f;
constexpr unsigned kBossType = 9;

std::string formatName(const char* format, unsigned first, unsigned second = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, first, second);
    return name;
}

// Builds the numbered animation of the prefix and keeps it in the cache under the prefix.
void cacheAnimation(const std::string& prefix, unsigned frames, float delay) {
    engine::Animation* animation = createWithSpriteFrameNameFromStartIndex(prefix, 1, frames, delay);
    engine::AnimationCache::getInstance()->addAnimation(animation, prefix);
}

void cacheBossAnimations() {
    for (unsigned pose = 1; pose <= 4; ++pose) {
        cacheAnimation(formatName("Fly_Fly_9_%d_", pose), 8, kFastFrame);
        engine::log("boss fly fly i is %d", pose);
    }
    cacheAnimation("Fly_Death_9_", 30, kFastFrame);
}

// Frame counts differ by type, so they are chosen here: type 5 gets 10 frames for each flying
// pose, 8 for eating and 4 for sticking, while type 8 gets 8 for each flying pose, no eating and 4
// for sticking. The counts have to match the numbered frames in the sheets.
void cacheFlyAnimations(unsigned type) {
    for (unsigned pose = 1; pose <= 3; ++pose) {
        const unsigned frames = type == 8 ? 8 : 10;
        // The third pose plays at half speed: 10 frames take about 1.67 s instead of 0.83 s.
        cacheAnimation(formatName("Fly_Fly_%d_%d_", type, pose), frames, pose == 3 ? kSlowFrame : kFastFrame);
        engine::log("fly fly type is %d, j is %d", type, pose);
    }
    if (type != 7 && type != 8) {
        cacheAnimation(formatName("Fly_Eat_%d_", type), type == 5 ? 8 : 10, kFastFrame);
        engine::log("fly eat type is %d", type);
    }
    const bool shortStick = type == 4 || type == 5 || type == 7 || type == 8 || type == 11;
    cacheAnimation(formatName("Fly_Stick_%d_", type), shortStick ? 4 : 5, kFastFrame);
    engine::log("fly stick type is %d", type);
}

}  // namespace

CLoadingBar* CLoadingBar::create() {
    auto* loading = new CLoadingBar();
    // Until autorelease is called nobody else owns the object, so a failed init deletes it here.
    if (!loading->init()) {
        delete loading;
        return nullptr;
    }
    loading->autorelease();
    return loading;
}

bool CLoadingBar::init() {
    engine::log("CSchedule::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    if (engine::Sprite* background = engine::Sprite::create("Image/LoadingBG.png")) {
        background->setPosition(480.0f, 320.0f);
        addChild(background);
    }
    if (engine::Sprite* logoBackground = engine::Sprite::create("Image/Logo_BG.png")) {
        logoBackground->setScale(kLogoScale);
        logoBackground->setPosition(kLogoPosition);
        logoBackground->setRotation(kLogoRotation);
        addChild(logoBackground);
    }
    _addProgressBar();
    if (CKXLabelTTF* version = CKXLabelTTF::create("v2.0", "ArialRoundedMTBold", 30.0f)) {
        version->setPosition(40.0f, 30.0f);
        SetKXLabelTTFColor(version, 4);
        addChild(version);
    }
    playBar(0);
    m_uMaxMark = 0;
    scheduleUpdate();
    return true;
}

void CLoadingBar::update(float) {
    // The scan starts over each frame; marks already reached are refused and the first new one
    // ends it. With 3 reached, 1, 2 and 3 are refused, 10 is taken, the bar shows 10 and the
    // second sheet loads.
    for (const std::uint32_t mark : loadingMarks()) {
        if (_addResource(mark)) {
            _runStep(mark);
            return;
        }
    }
}

void CLoadingBar::setUpdate(bool update) {
    if (!update) {
        stopAllActions();
    }
}

void CLoadingBar::playBar(std::uint32_t percent) {
    engine::log("iAmount is %d", static_cast<int>(percent));
    m_uCurrPercent = percent;
    if (m_pProgress != nullptr) {
        m_pProgress->setPercentage(static_cast<float>(percent));
    }
}

void CLoadingBar::_addProgressBar() {
    engine::Sprite* logo = engine::Sprite::create("Image/Logo.png");
    // Without the logo picture m_pProgress stays null; playBar then only stores the number and
    // loading goes on without a bar.
    m_pProgress = logo != nullptr ? engine::ProgressTimer::create(logo) : nullptr;
    if (m_pProgress == nullptr) {
        return;
    }
    // A bar from the left edge that fills to the right, lying over the logo's background.
    m_pProgress->setType(engine::ProgressTimerType::Bar);
    m_pProgress->setMidpoint(engine::Point(0.0f, 0.0f));
    m_pProgress->setBarChangeRate(engine::Point(1.0f, 0.0f));
    m_pProgress->setScale(kLogoScale);
    m_pProgress->setPosition(kLogoPosition);
    m_pProgress->setRotation(kLogoRotation);
    addChild(m_pProgress);
}

bool CLoadingBar::_addResource(std::uint32_t mark) {
    if (m_uMaxMark >= mark) {
        return false;
    }
    m_uMaxMark = mark;
    playBar(mark);
    return true;
}

void CLoadingBar::_runStep(std::uint32_t mark) {
    if (mark == kDatabaseMark) {
        if (CStaticDB::m_pThis == nullptr) {
            CStaticDB::m_pThis = new CStaticDB();
        }
        CStaticDB::m_pThis->init();
        return;
    }
    if (mark == kProfileMark) {
        // creditPendingPurchases does nothing until the profile is loaded, so it has to follow
        // CPlayer's init; called earlier, it would leave the credits held.
        CGameHooks::runStartupDataBuilders();
        CPlayer::Instance()->init();
        creditPendingPurchases();
        PlayBGMusic(E_BGMUSIC_LOGIN, true);
        return;
    }
    for (const SheetStep& step : sheetSteps()) {
        if (step.mark == mark) {
            for (const char* sheet : step.sheets) {
                engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
            }
            return;
        }
    }
    // Mark 59 gives 59 - 51 + 1 = 9, the boss type.
    if (mark >= kFirstFlyMark && mark < kFirstFlyMark + kFlyTypes) {
        _loadFlyAnimationCache(mark - kFirstFlyMark + 1);
        return;
    }
    // Mark 65 gives effect 0 and mark 98 gives effect 33.
    if (mark >= kFirstEffectMark && mark < kFirstEffectMark + kEffectCount) {
        PreloadEffect(mark - kFirstEffectMark);
        return;
    }
    if (mark == kDoneMark) {
        // Stopped before the switch, so no step can run again.
        unscheduleUpdate();
        CGameManager::Instance()->runScene(E_SCENE_LOGIN, E_TRANSITION_CROSS_FADE);
    }
}

bool CLoadingBar::_loadFlyAnimationCache(unsigned flyType) {
    if (flyType == kBossType) {
        cacheBossAnimations();
    } else {
        cacheFlyAnimations(flyType);
    }
    return true;
}
