/*
 * Plays shooting runs on a live game layer and checks how a run is saved, resumed, refilled and
 * ended. Tests enter through the shared fixture, then write ticks, arrow counts, scores or cheeses
 * straight into the game and let a few ticks run, so that the game's own timer handling produces
 * the result. Panels are answered by taps, and outcomes are read from the profile, the labels, the
 * recorded sounds and the log. Scores held in the game and in the profile are three times the
 * number shown on screen, which is why factors of 3 appear throughout. The last part checks the
 * drawing order of the result screen.
 */
#include "MiniGameFixture.h"

#include "base/GameRandom.h"
#include "data/CStaticDB.h"
#include "engine/BitmapLabel.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Weak.h"
#include "frame/CStateCenter.h"
#include "menus/CGetAchievement.h"
#include "menus/CGetAchievementLayer.h"
#include "minigames/shoot/CCorpseOtherTool.h"
#include "minigames/shoot/CCorpseVictoryUI.h"
#include "widgets/CKXUpdateLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using CJQ::CCorpseFly;
using CJQ::CCorpseManager;
using CJQ::CCorpseVictoryUI;
using engine::Point;
using minigame_test::MiniGameFixture;

constexpr const char* kEndLine = "!!!WARNING  This Game is End";

// Matches the end of the path, so the folder in front of the file name doesn't matter. The count
// covers whatever has been recorded so far; tests take it before the step they check and compare
// the difference.
int playsOf(const char* file) {
    int count = 0;
    for (const engine::Audio::Call& call : engine::testing::audioCalls()) {
        if (call.name == "playEffect" && call.file.ends_with(file)) {
            ++count;
        }
    }
    return count;
}

// Compares whole lines, so a line that merely contains the text isn't counted.
int linesOf(const std::string& line) {
    int count = 0;
    for (const std::string& logged : engine::loggedLines()) {
        count += logged == line ? 1 : 0;
    }
    return count;
}

// Looks among the children of the current game layer, so it has to be called while that layer is
// still alive. An empty list means that the run hasn't ended yet.
std::vector<CCorpseVictoryUI*> results() {
    return minigame_test::childrenOf<CCorpseVictoryUI>(CCorpseManager::m_pThis);
}

class ShootRun : public MiniGameFixture {
protected:
    // Enters the game and plays the opening through to the field. Returns null when either step
    // fails, so callers assert on the result before using it. Tests that expect the offer of a
    // saved run call enterShootGame and passAimHint instead, because that panel follows the aim
    // hint.
    CCorpseManager* enterPlaying(const std::function<void(CPlayer&)>& profile = nullptr) {
        CCorpseManager* game = enterShootGame(profile);
        return game != nullptr && playOpening() ? game : nullptr;
    }

    // A carrier of the lane's cheese leaves past the right edge in the next frame.
    static void loseCheese(int lane) {
        CCorpseManager* game = shootGame();
        // Queued before the fly is added, so that the spawn draws this value instead of a random
        // one.
        gameRandom().queueScripted({0});
        game->addCorpseFly(game->m_nTick, true);
        CCorpseFly* thief = flies().back();
        // With its own timers and movement stopped, the fly stays where the test puts it. It is
        // the last in the list because it has just been added.
        thief->unscheduleAllSelectors();
        thief->m_pSprite->stopAllActions();
        thief->m_stFly.fHp = 1000.0f;
        thief->m_pSprite->setPosition(game->getCheeseHome(lane));
        // This frame lets the fly take the cheese of the lane it was placed on.
        engine::testing::step();
        // Stopped a second time because the frame before may have started new movement, which
        // would carry the sprite away from the position set next.
        thief->m_pSprite->stopAllActions();
        thief->m_pSprite->setPosition(1011.0f, 400.0f);
        engine::testing::step();
    }
};

// --- the saved run

TEST_F(ShootRun, ARunSavedAtStageThreeIsOfferedAndRestoredOnTheNextVisit) {
    // Carrying 6 plain silks raises the limit, so the 2 taken off below leave 4. That is the
    // number expected in the profile and again after the restore.
    CCorpseManager* game = enterPlaying([](CPlayer& p) { p.setArrowCarryNums(1, 6, true); });
    ASSERT_NE(game, nullptr);
    spider()->chgSilkNum(-2);
    spider()->m_aButtons[2].nNum = 0;
    game->addScoreAndGold(77, 0);
    // Stage 3 begins at tick 600, so a single tick from 599 crosses the boundary and triggers the
    // save.
    game->m_nTick = 599;
    ASSERT_TRUE(stepTicks(1));
    EXPECT_EQ(game->m_nStage, 3);
    EXPECT_EQ(player()->getCorpseCout(), 3u);
    // 77 points are held as 77 * 3 = 231, and the profile keeps that same value. The label shows
    // 77 again after the restore.
    EXPECT_EQ(player()->getCorpseScore(), 231u) << "stored times the shooting factor";
    // The profile numbers arrow kinds from 1 and the spider's buttons from 0, so kind 1 here is
    // m_aButtons[0] and kind 3 is m_aButtons[2].
    EXPECT_EQ(player()->getCorpseArrowNums(1), 4u);
    EXPECT_EQ(player()->getCorpseArrowNums(3), 0u);
    EXPECT_FALSE(player()->isCorpseOpenContinue());
    leaveMiniGame();

    // No profile setup is passed this time: the visit must find what the first one stored.
    game = enterShootGame();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(passAimHint());
    ASSERT_TRUE(isPanelShown(4));
    EXPECT_EQ(game->getPanel(4)->m_pQuestion->getString(), "上次记录为第03波 ");
    tapPanel(4, true);
    EXPECT_EQ(game->m_nTick, 600);
    EXPECT_EQ(game->m_nScore, 231);
    EXPECT_EQ(game->m_pScoreLabel->getString(), "77");
    EXPECT_EQ(game->getCheeses(), 3);
    EXPECT_EQ(spider()->m_aButtons[0].nNum, 4);
    EXPECT_EQ(spider()->m_aButtons[2].nNum, 0);
    EXPECT_EQ(game->getRefills(), (std::array<int, 4>{1, 1, 1, 1})) << "at least 1";
    // Accepting the offer only puts the values back. The shop and the stage banner are checked
    // after the first tick that follows.
    ASSERT_TRUE(stepTicks(1));
    EXPECT_TRUE(isShopShown());
    EXPECT_EQ(game->m_pStageBanner->getString(), "STAGE 3");
}

// One stored run and what the game should make of it. The two applied values count only when
// offered is true; rows that expect no offer leave them at 0.
struct DamageCase {
    const char* name;
    unsigned stage;
    unsigned cheeses;
    unsigned plain;
    bool offered;
    int cheesesApplied;
    int plainApplied;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class ShootDamagedSave : public ShootRun, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(ShootDamagedSave, StoredValuesAreCheckedBeforeUse) {
    const DamageCase& c = GetParam();
    CCorpseManager* game = enterShootGame([&c](CPlayer& p) {
        // False marks a run that can still be continued; a finished run sets the flag to true.
        // Without this line no offer would be expected, whatever the other values are.
        p.setCorpseOpenContinue(false, true);
        p.setCorpseCout(c.stage, true);
        p.setCorpseCakeNums(c.cheeses, true);
        p.setCorpseArrowNums(1, c.plain, true);
    });
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(passAimHint());
    ASSERT_EQ(isPanelShown(4), c.offered);
    if (!c.offered) {
        return;
    }
    tapPanel(4, true);
    EXPECT_EQ(game->getCheeses(), c.cheesesApplied);
    EXPECT_EQ(spider()->m_aButtons[0].nNum, c.plainApplied);
    // Restored cheeses fill the lanes from 0 upwards, so a count of 1 leaves lanes 1 and 2 empty.
    // The state of the lane and the visible sprite must agree.
    for (int lane = 0; lane < 3; ++lane) {
        EXPECT_EQ(game->isCheeseHere(lane), lane < c.cheesesApplied);
        EXPECT_EQ(game->getCheese(lane)->isVisible(), lane < c.cheesesApplied);
    }
}

// An offer needs a stage of at least 2, a cheese and a plain silk. Stages are 300 ticks long, so
// stage 7158280 would start at 7158279 * 300 = 2147483700, past the largest 32-bit int,
// 2147483647. Counts that are too high don't prevent the offer: 7 cheeses become 3, and 99 silks
// become the limit of 3.
INSTANTIATE_TEST_SUITE_P(
    Table, ShootDamagedSave,
    ::testing::Values(DamageCase{"StageZero", 0, 2, 2, false, 0, 0}, DamageCase{"StageOne", 1, 2, 2, false, 0, 0},
                      DamageCase{"StagePastTheTickRange", 7158280, 2, 2, false, 0, 0},
                      DamageCase{"NoCheese", 4, 0, 2, false, 0, 0}, DamageCase{"NoPlainSilk", 4, 2, 0, false, 0, 0},
                      DamageCase{"OneCheeseLeavesTwoLanesEmpty", 4, 1, 2, true, 1, 2},
                      DamageCase{"SevenCheesesReadAsThree", 4, 7, 2, true, 3, 2},
                      DamageCase{"CountsAboveTheLimitAreClamped", 4, 2, 99, true, 2, 3}),
    [](const ::testing::TestParamInfo<DamageCase>& tested) { return std::string(tested.param.name); });

// --- refills

TEST_F(ShootRun, OutOfSilkOpensPanelZeroAndOneDiamondRefillsIt) {
    CCorpseManager* game = enterPlaying([](CPlayer& p) { p.setDiamond(1, true); });
    ASSERT_NE(game, nullptr);
    // Takes all 3 plain silks and sets the flag by hand, so no shot has to be fired. The panel
    // then waits for the next whole second, which is every tenth tick.
    spider()->chgSilkNum(-3);
    spider()->m_bNoSilk = true;
    ASSERT_TRUE(stepUntil([] { return isPanelShown(0); }));
    EXPECT_EQ(game->m_nTick % 10, 0) << "at a whole second";
    EXPECT_EQ(game->getPanel(0)->m_pCost->getString(), "需要 1 ");
    const int refillSounds = playsOf("LvUp.mp3");
    tapPanel(0, true);
    EXPECT_FALSE(isPanelShown(0)) << "closed at once";
    EXPECT_EQ(spider()->m_aButtons[0].nNum, 3);
    EXPECT_FALSE(spider()->m_bNoSilk);
    EXPECT_EQ(player()->getDiamond(), 0u);
    // The count starts at 1 and goes up with each paid refill.
    EXPECT_EQ(game->getRefills()[0], 2);
    EXPECT_EQ(playsOf("LvUp.mp3"), refillSounds + 1);
    EXPECT_FALSE(game->isSchedulerPaused());
    EXPECT_TRUE(engine::hasLoggedLine("本次花费 金币：0 宝石：1 奶酪：0"));
}

TEST_F(ShootRun, ARefillWithoutADiamondAsksAgainUnderTheShop) {
    CCorpseManager* game = enterPlaying();
    ASSERT_NE(game, nullptr);
    // With none left, a tap on the kind's button asks for a refill at once instead of waiting for
    // a whole second as plain silk does.
    spider()->m_aButtons[1].nNum = 0;
    engine::testing::tap(Point(680, 80));
    ASSERT_TRUE(isPanelShown(1));
    EXPECT_EQ(game->getPanel(1)->m_pCost->getString(), "需要 1 ");
    tapPanel(1, true);
    EXPECT_TRUE(isPanelShown(1));
    EXPECT_EQ(game->getPanel(1)->m_pQuestion->getString(), "是否补满多重箭？") << "the question again at once";
    CKXUpdateLayer* shop = manager()->getStateCenter()->getShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isVisible()) << "the overlay's shop over the panel";
    EXPECT_EQ(spider()->m_aButtons[1].nNum, 0);

    // The diamond is set directly, without a purchase. The shop has to be hidden before the next
    // tap, since it lies over the panel and would take the tap itself.
    player()->setDiamond(1, true);
    shop->setShow(false);
    tapPanel(1, true);
    EXPECT_FALSE(isPanelShown(1));
    EXPECT_EQ(spider()->m_aButtons[1].nNum, 1);
}

// --- the end

TEST_F(ShootRun, TheThirdCheeseLostEndsTheRunAtTheNextWholeSecondOnce) {
    CCorpseManager* game = enterPlaying();
    ASSERT_NE(game, nullptr);
    // Starts just after a whole second, so the cheeses are gone before the next check at tick 160.
    game->m_nTick = 151;
    for (int lane = 0; lane < 3; ++lane) {
        loseCheese(lane);
    }
    ASSERT_EQ(game->getCheeses(), 0);
    // Running out of silk in the same second makes the refill panel and the end of the run fall
    // together, the case in which a second result could appear.
    spider()->chgSilkNum(-3);
    spider()->m_bNoSilk = true;
    const unsigned cakes = player()->getCake();
    ASSERT_TRUE(stepUntil([] { return !results().empty(); }));
    EXPECT_EQ(game->m_nTick, 160);
    EXPECT_TRUE(isPanelShown(0)) << "panel 0 opened in the same second";
    // Both calls ask for the end again after it has happened. Neither may add another result or
    // log the end line twice.
    game->endGameVictory(game->getPanel(0));
    game->onFillUpBoxEnd(game->getPanel(0));
    engine::testing::advance(3.0);
    EXPECT_EQ(results().size(), 1u);
    EXPECT_EQ(linesOf(kEndLine), 1);
    EXPECT_TRUE(game->isEnded());
    EXPECT_TRUE(player()->isCorpseOpenContinue()) << "the run has ended";
    EXPECT_EQ(player()->getCake(), cakes) << "stage 1 credits nothing";
    EXPECT_EQ(results()[0]->getZOrder(), 101);
    EXPECT_EQ(game->m_nTick, 160) << "the timers stay stopped";
}

// One finished run and its result screen. Score and storedBest are the numbers as shown; the test
// multiplies both by 3 before handing them over. The reward is stage * (stage - 1) / 2 plus
// cakesWon, so stage 5 with 3 cakes gives 10 + 3 = 13.
struct ResultCase {
    const char* name;
    int stage;
    int cakesWon;
    int score;
    unsigned storedBest;
    int reward;
    int stars;
    bool best;
    const char* stageText;
};

void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class ShootResult : public ShootRun, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ShootResult, ShowsTheRewardStarsTitleAndSound) {
    const ResultCase& c = GetParam();
    CCorpseManager* game = enterPlaying([&c](CPlayer& p) { p.setCutFliesScore(4, c.storedBest * 3, true); });
    ASSERT_NE(game, nullptr);
    game->m_nStage = c.stage;
    game->m_nCakesWon = c.cakesWon;
    game->m_nScore = c.score * 3;
    const unsigned cakes = player()->getCake();
    const int victories = playsOf("Victory.mp3");
    const int defeats = playsOf("Defeated.mp3");
    game->endGameVictory(nullptr);
    ASSERT_EQ(results().size(), 1u);
    CCorpseVictoryUI* result = results()[0];
    EXPECT_EQ(result->getRewardCakes(), c.reward);
    // A reward of 0, as in stage 1, has no icon at all, so the label is checked only for a
    // positive reward.
    EXPECT_EQ(result->getRewardIcon() != nullptr, c.reward > 0);
    if (c.reward > 0) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "+%d", c.reward);
        EXPECT_EQ(result->getRewardLabel()->getString(), expected);
    }
    // Ending the run credits the stage's share alone. The cakes in m_nCakesWon appear in the
    // displayed reward but aren't added here: for stage 5 the profile gains 10 while the screen
    // shows 13.
    EXPECT_EQ(player()->getCake(), cakes + static_cast<unsigned>(c.stage * (c.stage - 1) / 2));
    EXPECT_EQ(result->isBest(), c.best);
    // The sound follows the best score, not the stars: stage 1 with no stars still plays the
    // victory sound when its score of 0 equals the stored best.
    EXPECT_EQ(playsOf("Victory.mp3") - victories, c.best ? 1 : 0);
    EXPECT_EQ(playsOf("Defeated.mp3") - defeats, c.best ? 0 : 1);
    EXPECT_EQ(result->getRowValues()[0]->getString(), c.stageText);
    // Gives the stars time to come in before the visible ones are counted.
    engine::testing::advance(1.2);
    int shown = 0;
    for (const engine::Sprite* star : result->getStars()) {
        shown += star->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(shown, c.stars);
}

// Equalling the stored best counts as a best, as with 9 against 9. The star count is 0 for stage
// 1, 1 for stages 2 to 10 in these rows, and 3 for stage 11.
INSTANTIATE_TEST_SUITE_P(Table, ShootResult,
                         ::testing::Values(ResultCase{"StageOneNothingWon", 1, 0, 0, 0, 0, 0, true, "01"},
                                           ResultCase{"StageTwoBelowTheBest", 2, 0, 5, 10, 1, 1, false, "02"},
                                           ResultCase{"StageFiveWithThreeCakes", 5, 3, 50, 10, 13, 1, true, "05"},
                                           ResultCase{"StageSevenPrintedWithTwoDigits", 7, 0, 9, 9, 21, 1, true, "07"},
                                           ResultCase{"StageTenOneStar", 10, 0, 9, 0, 45, 1, true, "10"},
                                           ResultCase{"StageElevenThreeStars", 11, 0, 9, 0, 55, 3, true, "11"}),
                         [](const ::testing::TestParamInfo<ResultCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(ShootRun, ADeclinedRefillStoresTheFinalScoreAsTheBest) {
    // The stored 30 stands for 10 points. The 40 scored below become 120, which replaces it, while
    // the result row shows 40.
    CCorpseManager* game = enterPlaying([](CPlayer& p) { p.setCutFliesScore(4, 30, true); });
    ASSERT_NE(game, nullptr);
    game->addScoreAndGold(40, 0);
    spider()->chgSilkNum(-3);
    spider()->m_bNoSilk = true;
    ASSERT_TRUE(stepUntil([] { return isPanelShown(0); }));
    // Declining the refill ends the run at once, so the result is there without another tick.
    tapPanel(0, false);
    ASSERT_EQ(results().size(), 1u);
    EXPECT_EQ(player()->getCutFliesScore(4), 120u);
    EXPECT_TRUE(results()[0]->isBest());
    EXPECT_EQ(results()[0]->getRowValues()[1]->getString(), "40");
}

TEST_F(ShootRun, ABestThatMeetsAchievementEightyOnePopsItsAward) {
    CCorpseManager* game = enterPlaying();
    ASSERT_NE(game, nullptr);
    const unsigned target = CStaticDB::m_pThis->getAchieveDB(81).target;
    // Scores exactly the target, times the factor of 3, so reaching it must be enough.
    game->m_nScore = static_cast<int>(target) * 3;
    game->endGameVictory(nullptr);
    engine::testing::step();
    EXPECT_EQ(player()->getAchieveState(81), 1u);
    EXPECT_FALSE(minigame_test::childrenOf<CGetAchievement>(game->getAchieveLayer()).empty());
}

TEST_F(ShootRun, MenuLeadsToTheStageMapAndLeavesNothingOfTheRunAlive) {
    CCorpseManager* game = enterPlaying();
    ASSERT_NE(game, nullptr);
    game->endGameVictory(nullptr);
    ASSERT_EQ(results().size(), 1u);
    // Weak references can be tested after their objects are gone. The plain game pointer must not
    // be used once the scene has changed.
    engine::Weak<CCorpseManager> layer(game);
    engine::Weak<CCorpseVictoryUI> result(results()[0]);
    engine::Weak<CCorpseFly> fly(flies().at(0));
    engine::testing::advance(1.5);
    result->OnMenuBtnClicked(nullptr);
    // Long enough for the change of scene to finish, after which the old layer and its children
    // have to be released.
    engine::testing::advance(1.0);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_STAGE_SELECT);
    EXPECT_FALSE(layer);
    EXPECT_FALSE(result);
    EXPECT_FALSE(fly);
    EXPECT_EQ(CCorpseManager::m_pThis, nullptr);
}

}  // namespace

namespace {

// Where a child stands in its parent's drawing order; -1 when it is not a child.
long drawIndex(const engine::Node* parent, const engine::Node* child) {
    // Uses the sorted drawing order, not the order in which children were added, so a higher index
    // is drawn later and on top.
    const std::vector<engine::Node*> order = parent->getChildrenInDrawOrder();
    const auto found = std::find(order.begin(), order.end(), child);
    return found == order.end() ? -1 : static_cast<long>(found - order.begin());
}

// The title drawn beneath the stars that fly up over it, the reward beneath the rows.
TEST_F(ShootRun, TheResultDrawsTitleRewardRowsAndStarsInThatOrder) {
    CCorpseManager* game = enterPlaying();
    ASSERT_NE(game, nullptr);
    // Stage 11 earns a reward, so the reward icon exists and can be compared; stage 1 would have
    // none.
    game->m_nStage = 11;
    game->endGameVictory(nullptr);
    ASSERT_EQ(results().size(), 1u);
    const CCorpseVictoryUI* result = results()[0];
    const engine::Node* title = nullptr;
    // The title is recognised by the name of its frame. Children that aren't sprites, or have no
    // frame, are skipped.
    for (const engine::Node* child : result->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite != nullptr && sprite->displayFrame() != nullptr &&
            sprite->displayFrame()->getName() == "Victory_Title.png") {
            title = sprite;
        }
    }
    ASSERT_NE(title, nullptr);
    const long titleAt = drawIndex(result, title);
    const long rewardAt = drawIndex(result, result->getRewardIcon());
    const long rowsAt = drawIndex(result, result->getRowValues()[0]);
    const long starsAt = drawIndex(result, result->getStars()[0]);
    // Together with the strict comparisons below, this also proves that the other three are
    // children of the result: a missing one would give -1 and break the rising order.
    EXPECT_GE(titleAt, 0);
    EXPECT_LT(titleAt, rewardAt);
    EXPECT_LT(rewardAt, rowsAt);
    EXPECT_LT(rowsAt, starsAt);
}

}  // namespace
