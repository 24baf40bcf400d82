/*
 * Launches the game through AppDelegate and follows its start frame by frame: 120 frames of logo,
 * then 59 loading steps, one per frame, the last of which asks for the title menu. The first test
 * walks the whole path, and the others run to a chosen frame to check the cached animations, the
 * shutdown, the reset and the stored music switch. The frame numbers carry meaning: the static
 * data is loaded at frame 121 and the profile at frame 122, so a test that needs the profile has
 * to step at least that far.
 */
#include "FrameTestSupport.h"

#include "data/CStaticDB.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Rand48.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/testing/Harness.h"
#include "frame/AppDelegate.h"
#include "frame/CGameLogo.h"
#include "frame/CGameManager.h"
#include "frame/CLoadingBar.h"
#include "frame/GameEventBridge.h"
#include "menus/CAchievementMg.h"
#include "base/GameRandom.h"
#include "profile/CPlayer.h"
#include "widgets/CKXResolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The loading marks in the order the frames reach them.
std::vector<unsigned> expectedMarks() {
    // These 11 marks, 13 from 51 to 63, 34 from 65 to 98 and the final 100 make 59, the number of
    // loading frames the other tests step through. The marks 64 and 99 never appear.
    std::vector<unsigned> marks = {1, 2, 3, 10, 18, 26, 34, 42, 47, 49, 50};
    for (unsigned mark = 51; mark <= 63; ++mark) {
        marks.push_back(mark);
    }
    for (unsigned mark = 65; mark <= 98; ++mark) {
        marks.push_back(mark);
    }
    marks.push_back(100);
    return marks;
}

// Whether the lines appear in the log in this order (others may come between).
bool loggedInOrder(const std::vector<std::string>& lines) {
    const auto& log = engine::loggedLines();
    auto at = log.begin();
    for (const std::string& line : lines) {
        // Each search starts where the last match ended, which is what enforces the order.
        at = std::find(at, log.end(), line);
        if (at == log.end()) {
            return false;
        }
        // Moves past the match, so a line listed twice needs two entries in the log.
        ++at;
    }
    return true;
}

// Gives an empty path for a missing sprite or texture, so the comparison fails instead of reading
// through null.
std::string texturePath(const engine::Sprite* sprite) {
    return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getPath() : "";
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { engine::testing::resetAll(); }
    void TearDown() override { engine::testing::resetAll(); }

    // The first T in the running scene, or null. A screen that has been replaced is no longer
    // found, which is how the tests see the change of scene.
    template <class T>
    T* screen() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto found = frame_test::childrenOf<T>(scene);
        return found.empty() ? nullptr : found.front();
    }

    // Null unless the logo holds exactly one sprite, so an extra sprite shows up as a failure.
    static engine::Sprite* logoSprite(CGameLogo* logo) {
        auto sprites = frame_test::childrenOf<engine::Sprite>(logo);
        return sprites.size() == 1 ? sprites.front() : nullptr;
    }

    engine::testing::Harness harness_;
};

// Follows one start from launch to title. The order of the checks is the order of the frames, so a
// step added or removed here shifts every later check.
TEST_F(StartupTest, LaunchShowsTwoLogosThenLoadsOneStepPerFrameAndAsksForTheTitle) {
    ASSERT_TRUE(harness_.launch(new AppDelegate()));
    EXPECT_TRUE(
        loggedInOrder({"================Sprocklet===============", "CKXResolution::init..........",
                       "CGameManager::init", "CGameManager::_loadInitUIPlist", "LoadMusic", "CGameLogo::init"}));
    engine::Director* director = engine::Director::getInstance();
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(engine::Audio::getInstance()->callCount("preloadBackgroundMusic"), 2u);
    // A second generator with the same seed must give the same first number. This holds only while
    // nothing in the launch draws from gameRandom first.
    engine::Rand48 seeded;
    seeded.srand48(static_cast<long>(engine::testing::Harness::kClockStart));
    EXPECT_EQ(gameRandom().lrand48(), seeded.lrand48()) << "seeded with the clock's seconds";

    // The logo starts the director at once, without its cross-fade.
    CGameManager* manager = CGameManager::Instance();
    EXPECT_EQ(manager->m_iCurrState, E_SCENE_LOGO);
    CGameLogo* logo = screen<CGameLogo>();
    ASSERT_NE(logo, nullptr);
    engine::Sprite* sprite = logoSprite(logo);
    EXPECT_EQ(texturePath(sprite), "Image/PlayLogo.png");
    const engine::Size window = director->getWinSize();
    EXPECT_EQ(sprite->getPosition(), engine::Point(window.width / 2, window.height / 2));

    // Frame 59 still shows the first picture and frame 60 changes it. The same pattern follows for
    // the second picture, which gives way at frame 120.
    engine::testing::steps(59);
    EXPECT_EQ(texturePath(sprite), "Image/PlayLogo.png");
    engine::testing::step();
    EXPECT_EQ(texturePath(sprite), "Image/Tarnwick_Logo.png") << "the same sprite changes its picture";
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.5f);
    engine::testing::steps(59);
    EXPECT_EQ(screen<CGameLogo>(), logo);
    engine::testing::step();

    // Two seconds in, the loading scene replaces the logo without a transition.
    EXPECT_EQ(manager->m_iCurrState, E_SCENE_LOADING);
    CLoadingBar* loading = screen<CLoadingBar>();
    ASSERT_NE(loading, nullptr);
    EXPECT_NE(manager->getStateCenter(), nullptr);
    // The frame that brings the loading scene does no loading step yet; the first mark comes with
    // the next step.
    EXPECT_EQ(loading->getCurrentPercent(), 0u);
    const auto bars = frame_test::childrenOf<engine::ProgressTimer>(loading);
    ASSERT_EQ(bars.size(), 1u);
    engine::ProgressTimer* bar = bars.front();
    EXPECT_EQ(bar->getType(), engine::ProgressTimerType::Bar);
    EXPECT_EQ(bar->getMidpoint(), engine::Point(0, 0)) << "fills from the left";
    EXPECT_EQ(bar->getBarChangeRate(), engine::Point(1, 0));

    for (const unsigned mark : expectedMarks()) {
        // Cleared for each frame, so the lines found below were logged by this very step.
        engine::clearCapturedLines();
        engine::testing::step();
        EXPECT_EQ(loading->getCurrentPercent(), mark);
        EXPECT_FLOAT_EQ(bar->getPercentage(), static_cast<float>(mark));
        EXPECT_TRUE(engine::hasLoggedLine("iAmount is " + std::to_string(mark)));
        // The static data comes first: the profile is not loaded yet at this mark.
        if (mark == 1) {
            EXPECT_TRUE(engine::hasLoggedLine("CStaticDB::init"));
            EXPECT_FALSE(CPlayer::Instance()->isInited());
        }
        // The music starts with the profile and not earlier, since the stored sound switch decides
        // whether it may play.
        if (mark == 2) {
            EXPECT_TRUE(CPlayer::Instance()->isInited());
            EXPECT_EQ(engine::Audio::getInstance()->musicFile(), "Music/BGMusic_Login.mp3");
            EXPECT_TRUE(engine::Audio::getInstance()->isBackgroundMusicPlaying());
        }
    }
    // The last step asked for the title menu, which is built at once.
    EXPECT_EQ(manager->m_iCurrState, E_SCENE_LOGIN);
    // The log was last cleared before the step to 100, so the menu was built within that same
    // frame.
    EXPECT_TRUE(engine::hasLoggedLine("CLoginMain::init"));
    EXPECT_FALSE(frame_test::hasLogLineStartingWith("[Error][CGameManager::runScene]"));
    engine::clearCapturedLines();
    engine::testing::steps(5);
    EXPECT_FALSE(frame_test::hasLogLineStartingWith("iAmount is")) << "no step runs twice";
    EXPECT_TRUE(engine::resourceMisses().empty()) << "every picture, sheet and frame of start-up exists";
    EXPECT_EQ(engine::Audio::getInstance()->callCount("preloadEffect"), 34u);
}

// Rebuilds by rule the list of animations that loading should leave in the cache, then compares
// names, frame counts and delays.
TEST_F(StartupTest, LoadingCachesEachFlyTypesAnimations) {
    ASSERT_TRUE(harness_.launch(new AppDelegate()));
    engine::testing::steps(120 + 59);
    struct Expected {
        std::string name;
        std::size_t frames;
        float delay;
    };
    std::vector<Expected> expected;
    const float fast = 1.0f / 12.0f;
    const float slow = 1.0f / 6.0f;
    for (unsigned type = 1; type <= 13; ++type) {
        const std::string t = std::to_string(type);
        // Type 9 has its own set, four poses and a death animation, and skips the eat and stick
        // entries below.
        if (type == 9) {
            for (unsigned pose = 1; pose <= 4; ++pose) {
                expected.push_back({"Fly_Fly_9_" + std::to_string(pose) + "_", 8, fast});
            }
            expected.push_back({"Fly_Death_9_", 30, fast});
            continue;
        }
        const std::size_t poseFrames = type == 8 ? 8 : 10;
        expected.push_back({"Fly_Fly_" + t + "_1_", poseFrames, fast});
        expected.push_back({"Fly_Fly_" + t + "_2_", poseFrames, fast});
        // The third pose runs at half speed, 1/6 second a frame against 1/12 for the others.
        expected.push_back({"Fly_Fly_" + t + "_3_", poseFrames, slow});
        if (type != 7 && type != 8) {
            expected.push_back({"Fly_Eat_" + t + "_", type == 5 ? 8u : 10u, fast});
        }
        const bool shortStick = type == 4 || type == 5 || type == 7 || type == 8 || type == 11;
        expected.push_back({"Fly_Stick_" + t + "_", shortStick ? 4u : 5u, fast});
    }
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    // Type 9 adds 5. The other 12 types add three poses and a stick each, 48, and all of them but
    // 7 and 8 an eat animation, 10 more: 63 in all. With the cache size equal to this, finding
    // each name also proves that there are no extra ones.
    EXPECT_EQ(expected.size(), 63u);
    EXPECT_EQ(cache->size(), expected.size());
    for (const Expected& e : expected) {
        ASSERT_TRUE(cache->hasAnimation(e.name)) << e.name;
        engine::Animation* animation = cache->animationByName(e.name);
        EXPECT_EQ(animation->getFrames().size(), e.frames) << e.name;
        EXPECT_EQ(animation->getDelayPerUnit(), e.delay) << e.name;
    }
    for (const char* absent : {"Fly_Eat_7_", "Fly_Eat_8_", "Fly_Eat_9_", "Fly_Stick_9_", "Fly_Fly_8_4_"}) {
        EXPECT_FALSE(cache->hasAnimation(absent)) << absent;
    }
    EXPECT_TRUE(engine::hasLoggedLine("fly fly type is 8, j is 3"));
    EXPECT_TRUE(engine::hasLoggedLine("boss fly fly i is 4"));
}

// Runs the whole start first, so that the singletons exist and a null pointer at the end means
// that they were deleted.
TEST_F(StartupTest, ShutdownDeletesTheGamesSingletonsAndEndsTheAudio) {
    ASSERT_TRUE(harness_.launch(new AppDelegate()));
    engine::testing::steps(120 + 59);
    ASSERT_NE(CStaticDB::m_pThis, nullptr);
    ASSERT_NE(CPlayer::m_pThis, nullptr);
    ASSERT_NE(CAchievementMg::Instance(), nullptr);
    // The engine's order: the scenes go first, then the delegate.
    engine::Director::getInstance()->purgeDirector();
    harness_.destroyDelegate();
    // Looks at the stored pointers, not at Instance(), which could make the object anew and hide
    // that it had not been deleted.
    EXPECT_EQ(CKXResolution::existingInstance(), nullptr);
    EXPECT_EQ(CGameManager::existingInstance(), nullptr);
    EXPECT_EQ(CStaticDB::m_pThis, nullptr);
    EXPECT_EQ(CPlayer::m_pThis, nullptr) << "deleted and not made again on the way out";
    EXPECT_EQ(CAchievementMg::m_pThis, nullptr) << "the judge goes with the manager";
    EXPECT_TRUE(engine::Audio::getInstance()->isEnded());
}

// These are globals, so without the reset a share pending in one test would be paid in another.
// They are given other values first to make the change visible.
TEST_F(StartupTest, ResetForgetsTheHostEventStateWithTheManager) {
    ASSERT_TRUE(harness_.launch(new AppDelegate()));
    g_IsOpenExitTip = true;
    g_iShareAchieveId = 5;
    g_iShareAchieveGold = 300;

    engine::testing::resetAll();

    EXPECT_FALSE(g_IsOpenExitTip);
    EXPECT_EQ(g_iShareAchieveId, 0u);
    EXPECT_EQ(g_iShareAchieveGold, 0u);
}

TEST_F(StartupTest, StoredMusicSwitchOffStartsNoMusicWhileLoading) {
    ASSERT_TRUE(harness_.launch(new AppDelegate()));
    // Frame 122 is the first with a loaded profile, so the switch is changed on real data and not
    // on a player still to be initialised.
    engine::testing::steps(120 + 2);
    // The next start sees this only through the stored profile, as the reset drops the player
    // object.
    CPlayer::Instance()->setOpenSound(false, true);
    engine::testing::resetAll();

    // Uses the same harness, so the second start reads what the first one stored.
    ASSERT_TRUE(harness_.launch(new AppDelegate()));
    engine::testing::steps(120 + 59);
    EXPECT_FALSE(CPlayer::Instance()->isOpenSound());
    // The first start did play music at its profile step, so zero here also relies on resetAll
    // clearing the audio's record of calls.
    EXPECT_EQ(engine::Audio::getInstance()->callCount("playBackgroundMusic"), 0u);
}

}  // namespace
