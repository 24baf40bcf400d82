// The title screen after start-up, driven by the engine's clock and injected
// taps: the first-login reward, Start, the switches, the repeller and the
// picture.

#include "TitleFixture.h"

#include "base/GameRandom.h"
#include "battle/CGameCore.h"
#include "engine/ResourceMisses.h"
#include "engine/testing/Recorders.h"
#include "frame/CStateCenter.h"
#include "frame/GameEventBridge.h"
#include "menus/CFirstReward.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTip.h"
#include "widgets/KXCommon.h"

#include <string>
#include <vector>

namespace menus_test {
namespace {

using frame_test::childrenOf;

const char* const kMenuMusic = "Music/BGMusic_Login.mp3";
const char* const kBattleMusic = "Music/BGMusic_Game.mp3";

CFirstReward* rewardOf(const CLoginMain* screen) {
    const std::vector<CFirstReward*> popups = childrenOf<CFirstReward>(screen);
    return popups.empty() ? nullptr : popups.front();
}

CKXButton* okOf(const CFirstReward* popup) {
    return childrenOf<CKXButton>(popup->m_pPanel).at(0);
}

// The title's own button showing the frame, or null.
CKXButton* buttonShowing(const CLoginMain* screen, const std::string& frame) {
    for (CKXButton* button : childrenOf<CKXButton>(screen)) {
        if (frameOf(button) == frame) {
            return button;
        }
    }
    return nullptr;
}

// The repeller's rings now out.
std::vector<engine::Sprite*> rings(const CLoginMain* screen) {
    std::vector<engine::Sprite*> found;
    for (engine::Sprite* sprite : childrenOf<engine::Sprite>(screen)) {
        if (frameOf(sprite) == "FlyRing.png") {
            found.push_back(sprite);
        }
    }
    return found;
}

// The visible lines of the screen tip, sorted.
std::vector<std::string> screenTips() {
    std::vector<std::string> shown;
    for (const engine::LabelTTF* line :
         childrenOf<engine::LabelTTF>(CGameManager::Instance()->getStateCenter()->getScreenTip())) {
        if (line->isVisible()) {
            shown.push_back(line->getString());
        }
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

class TitleScreenTest : public TitleFixture {};

TEST_F(TitleScreenTest, AFreshProfileClaimsTheRewardThenStartPlaysTheBattleOfStageOne) {
    CLoginMain* screen = title();
    CFirstReward* reward = rewardOf(screen);
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(reward->isVisible());
    std::vector<std::string> amounts;
    for (const CKXLabelTTF* label : {reward->m_pGoldLabel, reward->m_pCakeLabel, reward->m_pDiamondLabel}) {
        amounts.push_back(label->getFrontLabel()->getString());
    }
    EXPECT_EQ(amounts, (std::vector<std::string>{"1000", "0", "0"}));
    const unsigned gold = player()->getGold();

    // The popup swallows every touch on the title until its OK.
    for (const CKXButton* button : {screen->m_pStartBtn, screen->m_pMusicBtn, screen->m_pProducerBtn}) {
        tapOn(button);
    }
    input::advance(kCrossFadeSeconds);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_LOGIN);
    EXPECT_TRUE(player()->isOpenSound());
    EXPECT_EQ(clicksPlayed(), 0u);

    const std::size_t flushes = input::storeFlushes().size();
    tapOn(okOf(reward));
    EXPECT_EQ(player()->getGold(), gold + 1000);
    EXPECT_TRUE(player()->isGetPrice());
    EXPECT_EQ(input::storeFlushes().size(), flushes + 2) << "the gold and the flag, each flushed";
    EXPECT_FALSE(reward->isVisible());
    tapOn(okOf(reward));
    EXPECT_EQ(player()->getGold(), gold + 1000) << "taken once";

    tapOn(screen->m_pStartBtn);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_GAME);
    EXPECT_EQ(manager()->m_uStageNum, 1u);
    EXPECT_FALSE(manager()->m_bOpenEndless);
    EXPECT_FALSE(manager()->m_bSecondStages);
    // The click follows the screen change, whose battle music starts first.
    const auto& calls = engine::Audio::getInstance()->calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].file, kBattleMusic);
    EXPECT_EQ(calls.back().file, kClickFile);
    input::advance(kCrossFadeSeconds);
    ASSERT_NE(CGameCore::running(), nullptr);
    EXPECT_TRUE(CGameCore::running()->isRunning());

    // Built again, as after a restart of the game, the title has no popup.
    EXPECT_EQ(rewardOf(showTitle()), nullptr);
}

TEST_F(TitleScreenTest, StartLeadsToTheStageMapOnceStageOneHasStars) {
    struct Case {
        unsigned stars;
        std::int32_t scene;
    };
    for (const Case& c : {Case{0, E_SCENE_GAME}, Case{1, E_SCENE_STAGE_SELECT}, Case{3, E_SCENE_STAGE_SELECT}}) {
        SCOPED_TRACE(c.stars);
        manager()->m_uStageNum = 7;
        CLoginMain* screen = showTitle([&](CPlayer& p) {
            p.setGetPrice(true, false);
            p.setFinishedStars(1, c.stars, false);
        });
        ASSERT_NE(screen, nullptr);
        const std::size_t clicks = clicksPlayed();
        tapOn(screen->m_pStartBtn);
        EXPECT_EQ(manager()->m_iCurrState, c.scene);
        EXPECT_EQ(manager()->m_uStageNum, c.scene == E_SCENE_GAME ? 1u : 7u);
        EXPECT_EQ(clicksPlayed(), clicks + 1);
        input::advance(kCrossFadeSeconds);
    }
}

TEST_F(TitleScreenTest, ExactlySixButtonsAndTheSwitchesShowTheProfile) {
    CLoginMain* screen = showTitle([](CPlayer& p) {
        p.setGetPrice(true, false);
        p.setOpenSound(false, false);
        p.setOpenAudioEffect(false, false);
    });
    EXPECT_EQ(childrenOf<CKXButton>(screen).size(), 6u);
    EXPECT_EQ(frameOf(screen->m_pMusicBtn), "Muise_Close.png");
    EXPECT_EQ(frameOf(screen->m_pEffectBtn), "Sound_Close.png");
    EXPECT_EQ(frameOf(screen->m_pStartBtn), "Login_StartBtn_Normal.png");
    EXPECT_EQ(screen->m_pStartBtn->effectFlags, 0) << "pressing shows only the pressed frame";
    EXPECT_EQ(frameOf(screen->m_pTitle), "Login_Title_cn.png");
}

TEST_F(TitleScreenTest, TheMusicSwitchStopsTheMusicAndStartsTheMenuTrackAfresh) {
    CLoginMain* screen = showTitle([](CPlayer& p) { p.setGetPrice(true, false); });
    ASSERT_TRUE(engine::Audio::getInstance()->isBackgroundMusicPlaying());
    const std::size_t clicks = clicksPlayed();
    const std::size_t starts = audioCalls("playBackgroundMusic", kMenuMusic);

    tapOn(screen->m_pMusicBtn);
    EXPECT_FALSE(player()->isOpenSound());
    EXPECT_EQ(frameOf(screen->m_pMusicBtn), "Muise_Close.png");
    EXPECT_FALSE(engine::Audio::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(clicksPlayed(), clicks + 1);

    tapOn(screen->m_pMusicBtn);
    EXPECT_TRUE(player()->isOpenSound());
    EXPECT_EQ(frameOf(screen->m_pMusicBtn), "Muise_Open.png");
    EXPECT_TRUE(engine::Audio::getInstance()->isBackgroundMusicPlaying());
    EXPECT_EQ(audioCalls("playBackgroundMusic", kMenuMusic), starts + 1) << "started from its beginning";
    EXPECT_TRUE(engine::Audio::getInstance()->calls().back().loop);
}

TEST_F(TitleScreenTest, TheEffectsSwitchSilencesThePlayingEffectsItsOwnClickIncluded) {
    CLoginMain* screen = showTitle([](CPlayer& p) { p.setGetPrice(true, false); });
    const std::size_t clicks = clicksPlayed();
    tapOn(screen->m_pEffectBtn);
    EXPECT_FALSE(player()->isOpenAudioEffect());
    EXPECT_EQ(frameOf(screen->m_pEffectBtn), "Sound_Close.png");
    const auto& calls = engine::Audio::getInstance()->calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].file, kClickFile);
    EXPECT_EQ(calls.back().name, "stopAllEffects") << "the click is stopped with the rest";

    tapOn(screen->m_pEffectBtn);
    EXPECT_TRUE(player()->isOpenAudioEffect());
    EXPECT_EQ(frameOf(screen->m_pEffectBtn), "Sound_Open.png");
    EXPECT_EQ(clicksPlayed(), clicks + 1) << "switched on after a silent click";
}

TEST_F(TitleScreenTest, TheRepellerSendsARingEverySixTenthsOfASecondAndTheLastRingsFinish) {
    CLoginMain* screen = showTitle([](CPlayer& p) { p.setGetPrice(true, false); });
    CKXButton* repeller = buttonShowing(screen, "KillFlies_BG.png");
    ASSERT_NE(repeller, nullptr);
    EXPECT_FALSE(screen->m_pRepellerGlow->isVisible());
    EXPECT_FLOAT_EQ(screen->m_pRepellerFly->getScale(), 0.5f);
    EXPECT_EQ(frameOf(screen->m_pRepellerFly).rfind("Fly_Fly_4_2_", 0), 0u);
    const std::size_t clicks = clicksPlayed();

    tapOn(repeller);
    EXPECT_TRUE(player()->isOpenKilledFlies());
    EXPECT_EQ(screenTips(), (std::vector<std::string>{"", "您已开启驱蚊声波", "蚊虫去无踪哦"}));
    EXPECT_TRUE(screen->m_pRepellerGlow->isVisible());
    EXPECT_EQ(frameOf(screen->m_pRepellerFly), "KillFlies_Die.png");
    EXPECT_FLOAT_EQ(screen->m_pRepellerFly->getScale(), 1.0f);
    EXPECT_TRUE(rings(screen).empty());
    input::advance(0.6);
    ASSERT_EQ(rings(screen).size(), 1u);
    EXPECT_EQ(rings(screen)[0]->getPosition(), engine::Point(900.0f, 250.0f));
    EXPECT_NEAR(rings(screen)[0]->getScale(), 0.1f, 0.02f);
    // Rings live 2 s: a fresh one every 0.6 s keeps three or four out.
    input::advance(2.4);
    EXPECT_EQ(rings(screen).size(), 4u);
    const float glowTurn = screen->m_pRepellerGlow->getRotation();

    tapOn(repeller);
    EXPECT_FALSE(player()->isOpenKilledFlies());
    EXPECT_EQ(screenTips(), (std::vector<std::string>{"", "", "您已关闭驱蚊声波"}));
    EXPECT_FALSE(screen->m_pRepellerGlow->isVisible());
    EXPECT_EQ(rings(screen).size(), 4u) << "the rings out go on";
    input::advance(1.0);
    EXPECT_FALSE(rings(screen).empty());
    EXPECT_EQ(screen->m_pRepellerGlow->getRotation(), glowTurn) << "the glow stopped";
    input::advance(1.1);
    EXPECT_TRUE(rings(screen).empty()) << "no new ring, the last ones finished";
    EXPECT_EQ(clicksPlayed(), clicks) << "the repeller plays no click";
}

TEST_F(TitleScreenTest, TheRingRunsOnlyWhileTheScreenIsShown) {
    CLoginMain* screen = showTitle([](CPlayer& p) {
        p.setGetPrice(true, false);
        p.setOpenKilledFlies(true, false);
    });
    input::advance(0.6);
    EXPECT_EQ(rings(screen).size(), 1u);
    screen->setShow(false);
    input::advance(2.1);
    EXPECT_TRUE(rings(screen).empty());
    screen->setShow(true);
    input::advance(0.6);
    EXPECT_EQ(rings(screen).size(), 1u);
    EXPECT_EQ(screen->m_pRepellerGlow->getNumberOfRunningActions(), 1u) << "one turn, not one per showing";
}

TEST_F(TitleScreenTest, QuitAsksForTheQuitDialogWithoutAClick) {
    CLoginMain* screen = showTitle([](CPlayer& p) { p.setGetPrice(true, false); });
    CKXButton* quit = buttonShowing(screen, "Close.png");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->getPosition(), engine::Point(900.0f, 580.0f));
    const std::size_t clicks = clicksPlayed();
    ASSERT_FALSE(g_IsOpenExitTip);
    tapOn(quit);
    EXPECT_TRUE(g_IsOpenExitTip) << "the quit dialog is open";
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_LOGIN);
    EXPECT_EQ(clicksPlayed(), clicks);
}

TEST_F(TitleScreenTest, TheTitleFollowsTheLanguageWithoutReloadingAnUnchangedFrame) {
    CLoginMain* screen = showTitle([](CPlayer& p) { p.setGetPrice(true, false); });
    ASSERT_EQ(frameOf(screen->m_pTitle), "Login_Title_cn.png");
    player()->setLanguage("_en", false);
    EXPECT_EQ(frameOf(screen->m_pTitle), "Login_Title_en.png");
    EXPECT_EQ(screen->m_strLanguage, "_en");

    // Shown again with the language unchanged, the title is not set again.
    screen->m_pTitle->setDisplayFrame(nullptr);
    SetSpriteDisplayFrame(screen->m_pTitle, "Login_Title_cn.png");
    screen->setShow(false);
    screen->setShow(true);
    EXPECT_EQ(frameOf(screen->m_pTitle), "Login_Title_cn.png");
    screen->setShow(false);
    player()->setLanguage("_cn", false);
    EXPECT_EQ(frameOf(screen->m_pTitle), "Login_Title_cn.png") << "not listening while hidden";
    EXPECT_EQ(screen->m_strLanguage, "_en");
}

TEST_F(TitleScreenTest, TheSeededPictureRepeatsAndTheGhostStaysInItsBox) {
    // Every part's place after 20 s of a picture seeded with the seed.
    const auto picture = [this](long seed) {
        gameRandom().srand48(seed);
        CLoginMain* screen = showTitle([](CPlayer& p) { p.setGetPrice(true, false); });
        std::vector<engine::Point> places;
        float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
        const std::uint64_t draws = gameRandom().drawCount();
        for (int frame = 0; frame < 60 * 20; ++frame) {
            input::step();
            const engine::Point ghost = screen->m_pGhostHolder->getPosition();
            lowX = std::min(lowX, ghost.x);
            highX = std::max(highX, ghost.x);
            lowY = std::min(lowY, ghost.y);
            highY = std::max(highY, ghost.y);
        }
        // A hop starts inside the box and goes at most 9 further.
        EXPECT_GE(lowX, 240.0f - 9.0f);
        EXPECT_LE(highX, 720.0f + 9.0f);
        EXPECT_GE(lowY, 100.0f - 9.0f);
        EXPECT_LE(highY, 400.0f + 9.0f);
        EXPECT_GT(highY - lowY, 100.0f) << "it wanders";
        EXPECT_GT(gameRandom().drawCount(), draws + 20);
        for (const engine::Sprite* fly : screen->m_pFlies) {
            places.push_back(fly->getPosition());
            places.push_back(engine::Point(fly->getRotation(), fly->isFlipX() ? 1.0f : 0.0f));
        }
        places.push_back(screen->m_pGhostHolder->getPosition());
        places.push_back(engine::Point(screen->m_pEyeClosed->getScaleY(), 0.0f));
        return places;
    };
    const std::vector<engine::Point> first = picture(5);
    EXPECT_EQ(picture(5), first);
    EXPECT_TRUE(picture(6) != first || picture(7) != first);
}

TEST_F(TitleScreenTest, TheTitleAndTheTeamScreenBuildWithEveryPictureTheyName) {
    engine::clearResourceMisses();
    CLoginMain* screen = showTitle([](CPlayer& p) { p.setOpenKilledFlies(true, false); });
    ASSERT_NE(rewardOf(screen), nullptr);
    player()->setLanguage("_en", false);
    input::advance(8.0);
    tapOn(okOf(rewardOf(screen)));
    tapOn(buttonShowing(screen, "KillFlies_BG.png"));
    input::advance(1.0);
    tapAndChange(screen->m_pProducerBtn);
    ASSERT_NE(team(), nullptr);
    input::advance(1.0);
    EXPECT_TRUE(engine::resourceMisses().empty()) << engine::resourceMisses().front().name;
}

}  // namespace
}  // namespace menus_test
