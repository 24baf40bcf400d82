// The stage map's mini-game chooser and the endless continue popup, driven
// through the map's buttons.

#include "StageMapFixture.h"

#include "data/MiniGameFactors.h"
#include "menus/CBuyTip.h"
#include "menus/CContinueUI.h"
#include "menus/CSmallGameLayer.h"

namespace stage_map_test {
namespace {

// Enters the stage map with a prepared profile, opens a popup by tapping the map's own buttons,
// and reads the outcome from the player, the manager and the popup's nodes. One group follows the
// mini-games through unlocking, best scores, starting and buying; the other follows a saved
// endless run that is kept or restarted. Taps on a popup wait for its opening motion to end. The
// helpers that open a popup also set m_pMap, so they have to run before anything that reads it.
class ChooserTest : public StageMapFixture {
protected:
    // Enters the map and opens the chooser through its button, past the pop.
    CSmallGameLayer* openChooser(const std::function<void(CPlayer&)>& profile = nullptr) {
        m_pMap = enterMap(profile);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // passed on as nullptr and the test asserts on it.
        if (m_pMap == nullptr) {
            return nullptr;
        }
        tapNode(m_pMap->getSmallGameButton());
        engine::testing::advance(kPopSeconds);
        return m_pMap->getSmallGameLayer();
    }
    // Reads the map stored by openChooser, which therefore has to be called first.
    CKXButton* buyTipButton(int tag) const { return dynamic_cast<CKXButton*>(m_pMap->getBuyTip()->getChildByTag(tag)); }
    std::string buyTipLine(int tag) const {
        return text(dynamic_cast<CKXLabelTTF*>(m_pMap->getBuyTip()->getChildByTag(tag)));
    }

    CStageSelectMain* m_pMap = nullptr;
};

TEST_F(ChooserTest, GamesOpenForGoodOnceTheLeadingFinishedStagesReachTheirStage) {
    struct Case {
        unsigned progress;
        bool open;
    };
    // Game 1 opens at stage 14, so these two cases sit on either side of the limit.
    for (const Case c : {Case{13, false}, Case{14, true}}) {
        SCOPED_TRACE(c.progress);
        CSmallGameLayer* chooser = openChooser([&c](CPlayer& p) {
            starStages(p, false, c.progress, 1);
            // Leaves a gap after the leading stages: with progress 13, stage 14 is unfinished and
            // stage 15 has three stars. The stray later stage must not count towards the limit.
            p.setFinishedStars(c.progress + 2, 3, false);
        });
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(chooser->isVisible());
        EXPECT_TRUE(m_pMap->getShield()->isVisible());
        EXPECT_TRUE(m_pMap->getDimLayer()->isVisible());
        // The player's own flag is checked besides the picture, because the opening has to last
        // beyond this visit to the map.
        EXPECT_EQ(player()->isOpenGame(1), c.open);
        EXPECT_EQ(frameOf(chooser->gameButton(1)), c.open ? "SmallGame_1.png" : "SmallGame_Disable_1.png");
        EXPECT_EQ(chooser->lockLabel(1)->isVisible(), !c.open);
        // The text is set in both cases; only the label's visibility depends on the lock.
        EXPECT_EQ(text(chooser->lockLabel(1)), "完成关卡14后开启");
        EXPECT_FALSE(player()->isOpenGame(2));
        EXPECT_EQ(frameOf(chooser->gameButton(2)), "SmallGame_Disable_2.png");
    }
}

TEST_F(ChooserTest, TheBestScoresAreTheStoredRecordsWithoutTheirFactors) {
    CSmallGameLayer* chooser = openChooser([](CPlayer& p) {
        // Games 1 and 4 are stored through mask and have to read back as the plain 12 and 5. Game
        // 3 is given as a fixed stored value that must read 10, so a change of the stored form
        // shows up even if masking and reading change together. Game 2 has no record and reads 0.
        p.setCutFliesScore(1, minigame_factors::mask(12, minigame_factors::kCutBestScore), false);
        p.setCutFliesScore(3, 71, false);
        p.setCutFliesScore(4, minigame_factors::mask(5, minigame_factors::kShootScore), false);
    });
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(text(chooser->bestScoreLabel(1)), "12");
    EXPECT_EQ(text(chooser->bestScoreLabel(2)), "0");
    EXPECT_EQ(text(chooser->bestScoreLabel(3)), "10");
    EXPECT_EQ(text(chooser->bestScoreLabel(4)), "5");
}

TEST_F(ChooserTest, AnOpenGameStartsItsSceneAndOnlyTheCuttingGamesSetTheMode) {
    struct Case {
        unsigned game;
        std::int32_t scene;
        std::int32_t mode;
    };
    for (const Case c : {Case{2, E_SCENE_CUT_GAME, 2}, Case{4, E_SCENE_CORPSE_GAME, 3}}) {
        SCOPED_TRACE(c.game);
        // The starting mode makes both outcomes visible: game 2 has to turn 3 into 2, while game 4
        // has to leave the 3 alone.
        manager()->m_iCutGameMode = 3;
        CSmallGameLayer* chooser = openChooser([&c](CPlayer& p) { p.setOpenGame(c.game, true, false); });
        ASSERT_NE(chooser, nullptr);
        const std::size_t mark = audioMark();
        tapNode(chooser->gameButton(c.game));
        EXPECT_EQ(plays(kClick, mark), 1);
        EXPECT_EQ(manager()->m_iCurrState, c.scene);
        EXPECT_EQ(manager()->m_iCutGameMode, c.mode);
        // Lets the change of scene finish before the next case enters the map again.
        engine::testing::advance(kCrossFadeSeconds);
    }
}

TEST_F(ChooserTest, ALockedGameIsSoldThroughTheBuyTipAboveTheChooserWhichStaysOpen) {
    struct Case {
        unsigned diamonds;
        bool opens;
    };
    // The price is 5 diamonds. With exactly 5 the game opens and none are left; with 4 nothing is
    // taken, the game stays locked and the shop opens instead.
    for (const Case c : {Case{5, true}, Case{4, false}}) {
        SCOPED_TRACE(c.diamonds);
        CSmallGameLayer* chooser = openChooser([&c](CPlayer& p) {
            p.setDiamond(c.diamonds, false);
            // Locked explicitly, so that the purchase made in the first case cannot carry over
            // into the second.
            p.setOpenGame(4, false, false);
        });
        ASSERT_NE(chooser, nullptr);
        tapNode(chooser->gameButton(4));
        EXPECT_EQ(manager()->m_iCurrState, E_SCENE_STAGE_SELECT) << "a locked game never starts";
        ASSERT_TRUE(m_pMap->getBuyTip()->isVisible());
        EXPECT_EQ(buyTipLine(CBuyTip::kTagMainLabel), "完成关卡46后可免费开启");
        EXPECT_EQ(buyTipLine(CBuyTip::kTagFirstPriceLabel), "提前开启该关卡需5个钻石");
        // The dialog opens with a pop, so its button is tapped only after that has ended.
        engine::testing::advance(kPopSeconds);
        tapNode(buyTipButton(CBuyTip::kTagOKButton));

        EXPECT_FALSE(m_pMap->getBuyTip()->isVisible());
        EXPECT_TRUE(chooser->isVisible());
        EXPECT_EQ(player()->isOpenGame(4), c.opens);
        EXPECT_EQ(player()->getDiamond(), c.opens ? 0u : c.diamonds);
        EXPECT_EQ(frameOf(chooser->gameButton(4)), c.opens ? "SmallGame_4.png" : "SmallGame_Disable_4.png");
        EXPECT_EQ(manager()->getStateCenter()->getShop()->isVisible(), !c.opens);
    }
}

TEST_F(ChooserTest, CancelAndBackCloseThePopupsAndReleaseTheMap) {
    CSmallGameLayer* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    tapNode(chooser->gameButton(2));
    engine::testing::advance(kPopSeconds);
    // Marked directly before the tap, so the clicks that opened the two popups are not counted.
    std::size_t mark = audioMark();
    tapNode(buyTipButton(CBuyTip::kTagCancelButton));
    EXPECT_EQ(plays(kClick, mark), 1);
    EXPECT_FALSE(m_pMap->getBuyTip()->isVisible());
    EXPECT_FALSE(player()->isOpenGame(2));

    mark = audioMark();
    tapNode(findByFrame(chooser, "StageSelect_Back.png"));
    EXPECT_EQ(plays(kClick, mark), 1);
    EXPECT_FALSE(chooser->isVisible());
    // The shield and the dim layer have to go together with the chooser; a shield left behind
    // would keep the map locked.
    EXPECT_FALSE(m_pMap->getShield()->isVisible());
    EXPECT_FALSE(m_pMap->getDimLayer()->isVisible());
}

// The endless start with a saved run, the continue popup, and what its buttons keep or reset.
class ContinueTest : public StageMapFixture {
protected:
    // Opens the popup over a saved run at the given wave. The profile sets what a restart is
    // expected to clear to something other than its cleared value, so that keeping and clearing
    // give different results. Returns nullptr when the map does not come up.
    CContinueUI* openContinueUI(unsigned wave) {
        m_pMap = enterMap([wave](CPlayer& p) {
            openSecondSet(p);
            p.setOpenNewWould(true, false);
            p.setEndlessCount(wave, false);
            p.setEndlessCheeseHpRatio(60, false);
            for (unsigned pass = 1; pass <= CPlayer::kTwoSkillConditions; ++pass) {
                p.setUseTwoSkillPass(pass, true, false);
            }
            p.setNoUseharmSkillPass(true, false);
            p.BeSkillBeforeKillBoss(true, false);
            // Each id gets its own nonzero count, 11 for id 1 up to 22 for id 12, so both a reset
            // and a mix-up between ids would show.
            for (unsigned id = 1; id <= 12; ++id) {
                p.setSkillEffectNums(id, id + 10, false);
            }
        });
        if (m_pMap == nullptr) {
            return nullptr;
        }
        tapNode(m_pMap->getEndlessStartButton());
        // The start button's wiggle time has to pass before the popup is looked at.
        engine::testing::advance(kWiggleSeconds);
        return m_pMap->getContinueUI();
    }
    // The panel has sprung to rest.
    static void waitForEntrance() { engine::testing::advance(1.0); }

    CStageSelectMain* m_pMap = nullptr;
};

TEST_F(ContinueTest, ASavedRunOpensThePopupWithItsWaveAndTheMapUnlocked) {
    CContinueUI* popup = openContinueUI(7);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_STAGE_SELECT);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(m_pMap->getShield()->isVisible()) << "an outside touch must not leave the map locked";
    EXPECT_EQ(text(popup->getWaveLabel()), "当前波次:7");
    waitForEntrance();
    EXPECT_FLOAT_EQ(popup->getPanel()->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(popup->getContinueButton()->getScale(), 1.0f);

    tapNode(popup->getPanel());
    EXPECT_TRUE(popup->isVisible()) << "a touch on the panel is left to its buttons";
    // This point is outside the panel, so the touch closes the popup. Closing must neither change
    // the saved wave and ratio nor switch endless mode on.
    engine::testing::tap(engine::Point(480.0f, 600.0f));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(player()->getEndlessCount(), 7u);
    EXPECT_EQ(player()->getEndlessCheeseHpRatio(), 60u);
    EXPECT_FALSE(manager()->m_bOpenEndless);
    // A real tap on another map button shows more than the shield's flag could: the touch has to
    // arrive and open the chooser.
    tapNode(m_pMap->getSmallGameButton());
    EXPECT_TRUE(m_pMap->getSmallGameLayer()->isVisible()) << "the map takes touches again";
}

TEST_F(ContinueTest, ContinueKeepsTheSavedRunAndRestartStoresAFreshOneBothSilently) {
    struct Case {
        bool restart;
        unsigned wave;
        unsigned ratio;
    };
    // Continuing keeps wave 7 and ratio 60 as saved, while restarting stores wave 1 and ratio 100.
    for (const Case c : {Case{false, 7, 60}, Case{true, 1, 100}}) {
        SCOPED_TRACE(c.restart ? "restart" : "continue");
        CContinueUI* popup = openContinueUI(7);
        ASSERT_NE(popup, nullptr);
        waitForEntrance();
        const std::size_t mark = audioMark();
        tapNode(c.restart ? popup->getRestartButton() : popup->getContinueButton());
        EXPECT_EQ(plays(kClick, mark), 0);
        EXPECT_EQ(manager()->m_iCurrState, E_SCENE_SKILL_SELECT);
        EXPECT_TRUE(manager()->m_bOpenEndless);
        EXPECT_EQ(manager()->m_uStageNum, 0u);
        EXPECT_EQ(player()->getEndlessCount(), c.wave);
        EXPECT_EQ(player()->getEndlessCheeseHpRatio(), c.ratio);
        // The profile set every pass up to kTwoSkillConditions, but a restart clears only passes 1
        // to 3.
        for (unsigned pass = 1; pass <= 3; ++pass) {
            EXPECT_EQ(player()->isUseTwoSkillPass(pass), !c.restart) << pass;
        }
        EXPECT_TRUE(player()->isUseTwoSkillPass(4)) << "pass 4 stays";
        EXPECT_EQ(player()->isNoUseharmSkillPass(), !c.restart);
        EXPECT_EQ(player()->isSkillBeforeKillBoss(), !c.restart);
        for (unsigned id = 1; id <= 12; ++id) {
            // Id 5, for example, still reads 15 after continuing and 0 after a restart.
            EXPECT_EQ(player()->getSkillEffectNums(id), c.restart ? 0u : id + 10) << id;
        }
        engine::testing::advance(kCrossFadeSeconds);
        // Both buttons switch endless mode on, so it is switched off again before the next case
        // enters the map.
        manager()->setOpenEndless(false);
    }
}

}  // namespace
}  // namespace stage_map_test
