// The cutting scene's rules popup, pause popup and finger trail, driven in the
// real scene 9 through the engine clock and injected touches.

#include "CutFixture.h"

#include "engine/FileUtils.h"
#include "engine/LabelTTF.h"
#include "engine/ParticleSystem.h"
#include "engine/ResourceManifest.h"
#include "engine/Weak.h"
#include "engine/testing/Recorders.h"
#include "frame/CStateCenter.h"
#include "menus/CGetAchievementLayer.h"
#include "minigames/cut/CVNBurns.h"
#include "minigames/cut/CVNFlyLayer.h"
#include "minigames/cut/CVNGameStop.h"
#include "minigames/cut/CVNIntroduce.h"
#include "minigames/cut/CVNVictoryUI.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTip.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace cut_popup_test {
namespace {

namespace input = engine::testing;
using CutGameCore::CVNGameCore;

// Names as the audio recorder reports them; the tests compare them with the played effects and the
// current music.
const char* const kClickFile = "Music/Click.mp3";
const char* const kGameMusic = "Music/BGMusic_Game.mp3";

engine::Audio* audio() {
    return engine::Audio::getInstance();
}

// Adds to the shared fixture a way past the rules popup and finders for things the tests reach
// only through the scene's children. A null scene is passed on by playCutGame, so its callers
// assert before using it.
class CutPopupsTest : public CutFixture {
protected:
    // The scene with the rules popup closed by Go.
    static CVNGameCore* playCutGame(int mode) {
        CVNGameCore* core = enterCutGame(mode);
        if (core != nullptr) {
            tapOn(core->getIntroduce()->getStartButton());
        }
        return core;
    }
    // Finds the button by the name of the frame it shows, and gives null when no child shows that
    // frame.
    static CKXButton* pauseButton(const CVNGameCore* core) {
        for (CKXButton* button : childrenOf<CKXButton>(core)) {
            if (frameOf(button) == "Pause.png") {
                return button;
            }
        }
        return nullptr;
    }
    // The visible lines of the overlay's screen tip, oldest first.
    static std::vector<std::string> screenTips() {
        std::vector<std::string> shown;
        for (const engine::LabelTTF* line : childrenOf<engine::LabelTTF>(manager()->getStateCenter()->getScreenTip())) {
            if (line->isVisible()) {
                shown.push_back(line->getString());
            }
        }
        return shown;
    }
};

// ------------------------------------------------------------------ the scene

TEST_F(CutPopupsTest, SceneNineBuildsItsPlateAndHiddenPopupsForTheMode) {
    CVNGameCore* core = enterCutGame(2);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_CUT_GAME);
    EXPECT_EQ(core->getMode(), 2);
    EXPECT_EQ(core->getScore(), 0);
    EXPECT_EQ(core->getLives(), 3);
    EXPECT_EQ(core->getScoreLabel()->getFrontLabel()->getString(), "0");
    EXPECT_EQ(core->getFlyLayer()->getParent(), core);
    EXPECT_FALSE(core->getVictoryUI()->isVisible());
    // The z-orders decide which popup covers which: the pause popup at 3 lies over the result
    // popup at 2, and the achievement layer at 16383 over both.
    EXPECT_EQ(core->getVictoryUI()->getZOrder(), 2);
    EXPECT_EQ(core->getVictoryUI()->getMode(), 2u);
    EXPECT_FALSE(core->getStopUI()->isVisible());
    EXPECT_EQ(core->getStopUI()->getZOrder(), 3);
    EXPECT_EQ(core->getAchievementLayer()->getZOrder(), 16383);
    EXPECT_TRUE(core->getIntroduce()->isVisible());
    EXPECT_EQ(core->getIntroduce()->getMode(), 2);
    EXPECT_EQ(core->getUpperTip()->getPosition(), engine::Point(480, 500));
    EXPECT_EQ(core->getLowerTip()->getPosition(), engine::Point(130, 430));
    ASSERT_NE(pauseButton(core), nullptr);
    EXPECT_EQ(audio()->musicFile(), kGameMusic);
}

// The limits are exclusive: in mode 1 a score of 8000 keeps one star and 8001 earns the second,
// and in mode 2 the third comes at 7001 and not at 7000. A negative number of seconds must read
// back unchanged too, since time won back can take the value below zero.
TEST_F(CutPopupsTest, MaskedValuesReadBackPlainAndStarsFollowTheModesLimits) {
    const struct {
        int mode;
        int score;
        int stars;
    } cases[] = {
        {1, 8000, 1}, {1, 8001, 2}, {1, 10001, 3}, {2, 5000, 1}, {2, 7000, 2},
        {2, 7001, 3}, {3, 700, 1},  {3, 701, 2},   {3, 1001, 3},
    };
    for (int mode = 1; mode <= 3; ++mode) {
        CVNGameCore* core = enterCutGame(mode);
        ASSERT_NE(core, nullptr);
        core->SetVNValue(CVNGameCore::kSecondsValue, -7);
        EXPECT_EQ(core->getSeconds(), -7);
        core->SetVNValue(CVNGameCore::kLivesValue, 2);
        EXPECT_EQ(core->getLives(), 2);
        for (const auto& c : cases) {
            // The scene is built once for each mode, and the rows of the other modes are skipped.
            if (c.mode != mode) {
                continue;
            }
            core->SetVNValue(CVNGameCore::kScoreValue, c.score);
            EXPECT_EQ(core->getScore(), c.score);
            // CalScore works out the stars from the score just set; getStars is read after it and
            // has to agree.
            EXPECT_EQ(core->CalScore(), c.stars) << mode << " " << c.score;
            EXPECT_EQ(core->getStars(), c.stars);
        }
    }
}

// ------------------------------------------------------------------ rules popup

TEST_F(CutPopupsTest, TheRulesPopupNamesEachModesTaskAndHint) {
    const struct {
        int mode;
        const char* task;
        const char* hint;
    } cases[] = {
        {1, "在短时间内消灭四面埋伏苍蝇。避开南瓜！它现在可是六亲不认。",
         "游戏提示：点击无效!不放手情况下连续击杀5只，分数会加倍！苍蝇若全中，有奖励时间！"},
        {2, "切开每只路过的苍蝇。小心南瓜！",
         "游戏提示：据屏幕下方越近，分数越高！漏苍蝇、碰南瓜会扣血！不定时会出现BOSS，可以刷分！"},
        {3, "找出指定的客人，虽然它藏的有点深！",
         "游戏提示：反映越快，分数越高！前20波只出三张牌里猜，20波后将出现四张牌，请不要分心！越往后所得分数越高！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        CVNGameCore* core = enterCutGame(c.mode);
        ASSERT_NE(core, nullptr);
        const CutIntroduce::CVNIntroduce* rules = core->getIntroduce();
        EXPECT_EQ(rules->getTaskLabel()->getFrontLabel()->getString(), c.task);
        EXPECT_EQ(rules->getHintLabel()->getFrontLabel()->getString(), c.hint);
        EXPECT_EQ(frameOf(rules->getPanel()), "CommonBG.png");
        EXPECT_EQ(rules->getPanel()->getPosition(), engine::Point(480, 370));
        // The panel is still at its tiny starting size once the scene stands alone, yet reaches
        // full size 0.2 s later, so most of its wait has already passed while the scene was coming
        // in.
        EXPECT_NEAR(rules->getPanel()->getScale(), 0.01f, 1e-4) << "the pop-in waits half a second";
        input::advance(0.2);
        EXPECT_FLOAT_EQ(rules->getPanel()->getScale(), 1.0f) << "popped in by now";
    }
}

// The hold runs after the scene's tick in a shared frame, so the clock never
// moves while the rules are open; after Go the tick counts again.
TEST_F(CutPopupsTest, WaitingOnTheRulesCostsNoTimeAndGoStartsTheWavesOnce) {
    CVNGameCore* core = enterCutGame(1);
    ASSERT_NE(core, nullptr);
    // Checks after each second, so that a tick slipping through and being taken back later would
    // still be seen.
    for (int second = 0; second < 10; ++second) {
        input::advance(1.0);
        EXPECT_EQ(core->getSeconds(), 0) << second;
    }
    EXPECT_EQ(core->getFlyLayer()->getStartCount(), 0);

    // The count is taken before the tap because earlier clicks stay in the record.
    const long clicks = effectsPlayed(kClickFile);
    tapOn(core->getIntroduce()->getStartButton());
    EXPECT_FALSE(core->getIntroduce()->isVisible());
    EXPECT_EQ(core->getFlyLayer()->getStartCount(), 1);
    EXPECT_EQ(effectsPlayed(kClickFile), clicks) << "Go plays no click";
    // The extra 0.05 s keeps frame rounding from leaving the third second just short of complete.
    input::advance(3.05);
    EXPECT_EQ(core->getSeconds(), 3);
    // Taps the place where Go was. The popup is only hidden, so its button still exists there and
    // must not start the waves a second time.
    input::tap(input::worldCentre(core->getIntroduce()->getStartButton()->getSprite()));
    EXPECT_EQ(core->getFlyLayer()->getStartCount(), 1) << "the hidden popup's Go takes nothing";
}

// The same tap on the pause button is tried twice: it does nothing while the rules are open and
// opens the popup after Go, which shows that the shield and not the button stopped the first one.
TEST_F(CutPopupsTest, TheRulesShieldTakesEveryTouchUntilGo) {
    CVNGameCore* core = enterCutGame(2);
    ASSERT_NE(core, nullptr);
    CKXButton* pause = pauseButton(core);
    ASSERT_NE(pause, nullptr);
    tapOn(pause);
    EXPECT_FALSE(core->getStopUI()->isVisible()) << "the pause button lies under the shield";

    tapOn(core->getIntroduce()->getStartButton());
    tapOn(pause);
    EXPECT_TRUE(core->getStopUI()->isVisible());
}

// ------------------------------------------------------------------ pause popup

TEST_F(CutPopupsTest, PauseButtonsAgainstTheBusTheDirectorAndTheSceneAskedFor) {
    const struct {
        const char* button;
        int resumes;
        std::int32_t scene;
    } cases[] = {
        {"resume", 1, E_SCENE_CUT_GAME},
        {"exit", 1, E_SCENE_STAGE_SELECT},
        {"restart", 1, E_SCENE_CUT_GAME},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        CVNGameCore* core = playCutGame(3);
        ASSERT_NE(core, nullptr);
        // Held by the test: a leaving scene takes its children along.
        FlowProbe* probe = listen(core);
        probe->retain();
        // The counts below are taken per case: a new probe is attached to each new scene, so one
        // pause and one resume are expected every time.
        input::step();
        CutGameStop::CVNGameStop* popup = core->getStopUI();
        const long clicks = effectsPlayed(kClickFile);
        tapOn(pauseButton(core));
        EXPECT_EQ(effectsPlayed(kClickFile), clicks + 1);
        EXPECT_EQ(probe->pauses, 1);
        EXPECT_TRUE(engine::Director::getInstance()->isPaused());
        EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Paused);
        const int seconds = core->getSeconds();
        // Time is driven on with the director paused, and the seconds must not move.
        input::advance(2.5);
        EXPECT_EQ(core->getSeconds(), seconds) << "the clock stands while the popup shows";
        input::tap(engine::Point(60.0f, 600.0f));
        EXPECT_TRUE(popup->isVisible()) << "a touch beside the buttons does nothing";

        const std::string button = c.button;
        CKXButton* pressed = button == "resume" ? popup->getResumeButton()
                             : button == "exit" ? popup->getExitButton()
                                                : popup->getRestartButton();
        // The weak handle shows whether the old scene still exists after the press without keeping
        // it alive itself.
        engine::Weak<CVNGameCore> old(core);
        tapOn(pressed);
        EXPECT_EQ(probe->pauses, 1);
        EXPECT_EQ(probe->resumes, c.resumes);
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        EXPECT_EQ(manager()->m_iCurrState, c.scene);
        EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Playing);
        // Let go only after the last reading of its counts, and before the checks that the old
        // scene is gone.
        probe->release();
        if (button == "exit") {
            // Exit fades, so the old scene lives on until the cross-fade is over. The core pointer
            // is used below only because this assertion has shown it to be alive. Although the
            // director runs again, the scene and its fly layer must stay halted, or waves would go
            // on during the fade.
            ASSERT_NE(old.get(), nullptr) << "the stage map fades in over it";
            EXPECT_TRUE(core->isSchedulerPaused()) << "the leaving run stays halted";
            EXPECT_TRUE(core->getFlyLayer()->isSchedulerPaused());
            input::advance(kCrossFadeSeconds);
            EXPECT_EQ(old.get(), nullptr);
        } else if (button == "restart") {
            // Restart uses no fade: the old scene is already gone when the tap returns, so core
            // must not be touched in this branch.
            EXPECT_EQ(old.get(), nullptr) << "the running scene is built anew at once";
        } else {
            // Resume continues the same count: two more seconds, with 0.05 s to spare for frame
            // rounding.
            input::advance(2.05);
            EXPECT_EQ(core->getSeconds(), seconds + 2);
        }
        // None of the buttons changes the chosen mode, and restart relies on that to build mode 3
        // again.
        EXPECT_EQ(manager()->m_iCutGameMode, 3);
        if (button == "restart") {
            ASSERT_NE(cutGame(), nullptr);
            EXPECT_EQ(cutGame()->getMode(), 3);
        }
    }
}

// Both switches work while the director is paused. Music turned back on starts playing straight
// away, even though opening the popup had paused it, and the game itself stays paused.
TEST_F(CutPopupsTest, TheSwitchesPlayTheGameTrackAtOnceAndSilenceTheClick) {
    CVNGameCore* core = playCutGame(1);
    ASSERT_NE(core, nullptr);
    tapOn(pauseButton(core));
    CutGameStop::CVNGameStop* popup = core->getStopUI();
    EXPECT_EQ(frameOf(popup->getMusicButton()), "Muise_Open.png");
    EXPECT_EQ(frameOf(popup->getSoundButton()), "Sound_Open.png");

    tapOn(popup->getMusicButton());
    EXPECT_FALSE(player()->isOpenSound());
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Stopped);
    EXPECT_EQ(frameOf(popup->getMusicButton()), "Muise_Close.png");
    tapOn(popup->getMusicButton());
    EXPECT_TRUE(player()->isOpenSound());
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Playing) << "at once, though paused";
    EXPECT_EQ(audio()->musicFile(), kGameMusic);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());

    // Remembers how many calls were recorded, so that only those caused by the next tap are looked
    // at.
    const std::size_t before = audio()->calls().size();
    tapOn(popup->getSoundButton());
    EXPECT_FALSE(player()->isOpenAudioEffect());
    EXPECT_EQ(frameOf(popup->getSoundButton()), "Sound_Close.png");
    const std::vector<engine::Audio::Call> after(audio()->calls().begin() + static_cast<long>(before),
                                                 audio()->calls().end());
    // The order matters: the click plays while effects are still on, and switching them off then
    // stops it. The size is asserted first because both entries are read by index.
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0].name, "playEffect");
    EXPECT_EQ(after[0].file, kClickFile);
    EXPECT_EQ(after[1].name, "stopAllEffects") << "the click just played stops too";
    tapOn(popup->getSoundButton());
    EXPECT_TRUE(player()->isOpenAudioEffect());
    EXPECT_EQ(frameOf(popup->getSoundButton()), "Sound_Open.png");
}

// Each of the two looks has one running action: the flapping of the picture when the repeller is
// off, and the turning of the wave when it is on. Opening the popup again must not stack another
// copy, which is why it is opened and closed ten times in either state.
TEST_F(CutPopupsTest, TheRepellerShowsItsTipsAndOneLookPerSprite) {
    // Set before the scene is built, so the popup starts from the off state whatever an earlier
    // test left behind.
    player()->setOpenKilledFlies(false, true);
    CVNGameCore* core = playCutGame(2);
    ASSERT_NE(core, nullptr);
    CutGameStop::CVNGameStop* popup = core->getStopUI();
    for (int opening = 0; opening < 10; ++opening) {
        tapOn(pauseButton(core));
        tapOn(popup->getResumeButton());
    }
    tapOn(pauseButton(core));
    EXPECT_FALSE(popup->getKillFliesWave()->isVisible());
    EXPECT_FLOAT_EQ(popup->getKillFliesPicture()->getScale(), 0.5f);
    EXPECT_EQ(frameOf(popup->getKillFliesPicture()), "Fly_Fly_4_2_1.png");
    EXPECT_EQ(popup->getKillFliesPicture()->getNumberOfRunningActions(), 1u) << "the flapping, once";

    const long clicks = effectsPlayed(kClickFile);
    // Switching on must end the flapping as well as change the frame; a running animation would
    // put its own frames back over the new one.
    tapOn(popup->getKillFliesButton());
    EXPECT_TRUE(player()->isOpenKilledFlies());
    EXPECT_EQ(effectsPlayed(kClickFile), clicks) << "no click";
    EXPECT_EQ(screenTips(), (std::vector<std::string>{"", "您已开启驱蚊声波", "蚊虫去无踪哦"}));
    EXPECT_TRUE(popup->getKillFliesWave()->isVisible());
    EXPECT_FLOAT_EQ(popup->getKillFliesPicture()->getScale(), 1.0f);
    EXPECT_EQ(frameOf(popup->getKillFliesPicture()), "KillFlies_Die.png");
    EXPECT_EQ(popup->getKillFliesPicture()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(popup->getKillFliesWave()->getNumberOfRunningActions(), 1u);
    // The popup is open at this point, so each round closes it first and opens it again, and the
    // action count is read with it showing.
    for (int opening = 0; opening < 10; ++opening) {
        tapOn(popup->getResumeButton());
        tapOn(pauseButton(core));
    }
    EXPECT_EQ(popup->getKillFliesWave()->getNumberOfRunningActions(), 1u) << "the turning, once";

    tapOn(popup->getKillFliesButton());
    EXPECT_FALSE(player()->isOpenKilledFlies());
    EXPECT_FALSE(popup->getKillFliesWave()->isVisible());
    const std::vector<std::string> tips = screenTips();
    ASSERT_FALSE(tips.empty());
    // Only the newest line is compared, because lines from switching on may still be visible above
    // it.
    EXPECT_EQ(tips.back(), "您已关闭驱蚊声波");
}

// Coming back to the foreground normally restarts the music, but with the pause popup showing both
// the music and the director have to stay paused. The second half repeats the trip after resuming,
// to show that the music is held back by the popup alone.
TEST_F(CutPopupsTest, TheForegroundKeepsTheMusicPausedUnderTheShownPopup) {
    CVNGameCore* core = playCutGame(1);
    ASSERT_NE(core, nullptr);
    tapOn(pauseButton(core));
    m_harness.delegate()->applicationDidEnterBackground();
    m_harness.delegate()->applicationWillEnterForeground();
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Paused);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());

    tapOn(core->getStopUI()->getResumeButton());
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Playing);
    m_harness.delegate()->applicationDidEnterBackground();
    m_harness.delegate()->applicationWillEnterForeground();
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Playing) << "with no popup the music comes back";
}

// ------------------------------------------------------------------ finger trail

TEST_F(CutPopupsTest, TheTrailFollowsOneStrokeAndGoesWithIt) {
    CVNBurns* trail = CVNBurns::create();
    ASSERT_NE(trail, nullptr);
    // The trail hangs directly in the running scene and its touch methods are called by hand, so
    // no game rules or popups take part.
    engine::Director::getInstance()->getRunningScene()->addChild(trail);
    trail->triggerTouchBegan(engine::Point(100, 200));
    // The fire is a child found by its tag. A move shifts this same particle system, and does not
    // make a new one.
    auto* fire = dynamic_cast<engine::ParticleSystem*>(trail->getChildByTag(CVNBurns::kEffectTag));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getFile(), "Particle/fire_s.plist");
    EXPECT_EQ(fire->getZOrder(), 1);
    EXPECT_EQ(fire->getPositionType(), engine::ParticlePositionType::Relative);
    EXPECT_TRUE(fire->isAutoRemoveOnFinish());
    EXPECT_FLOAT_EQ(fire->getScale(), 0.7f);
    EXPECT_EQ(fire->getPosition(), engine::Point(100, 200));
    trail->triggerTouchMoved(engine::Point(300, 250));
    EXPECT_EQ(fire->getPosition(), engine::Point(300, 250));
    // The child is out of the tree as soon as the stroke ends; after one more frame the weak
    // handle is empty, so nothing keeps the fire alive.
    engine::Weak<engine::ParticleSystem> watched(fire);
    trail->triggerTouchEnded(engine::Point(300, 250));
    EXPECT_EQ(trail->getChildByTag(CVNBurns::kEffectTag), nullptr);
    input::step();
    EXPECT_EQ(watched.get(), nullptr);
}

// Points the engine at a temporary resource root whose manifest lacks the fire's entry. The trail
// must still be created, and the move and the end of the stroke have to cope with there being no
// effect child.
TEST_F(CutPopupsTest, WithoutTheFireDescriptionTheStrokeShowsNothingAndGoesOn) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "cut-trail-res";
    std::filesystem::create_directories(root);
    // Opened before the root is switched, as the path is built from the current one.
    std::ifstream full(engine::FileUtils::getInstance()->getResourceRoot() + "/images.manifest");
    std::ofstream trimmed(root / "images.manifest");
    std::string line;
    while (std::getline(full, line)) {
        // Drops the lines naming the fire description and copies the others unchanged.
        if (line.find("fire_s.plist") == std::string::npos) {
            trimmed << line << '\n';
        }
    }
    // Closing writes out what is still buffered, so the manifest is complete before it is read
    // again.
    trimmed.close();
    engine::FileUtils::getInstance()->setResourceRoot(root.string());
    // Drops the manifest already loaded, so that the next use reads the trimmed one from the new
    // root.
    engine::ResourceManifest::destroyInstance();

    CVNBurns* trail = CVNBurns::create();
    ASSERT_NE(trail, nullptr);
    engine::Director::getInstance()->getRunningScene()->addChild(trail);
    trail->triggerTouchBegan(engine::Point(100, 200));
    EXPECT_TRUE(trail->getChildren().empty());
    trail->triggerTouchMoved(engine::Point(120, 220));
    trail->triggerTouchEnded(engine::Point(120, 220));
    input::step();
    EXPECT_TRUE(trail->getChildren().empty());
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace cut_popup_test
