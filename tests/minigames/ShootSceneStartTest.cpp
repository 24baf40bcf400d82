/*
 * Exercises the shooting mini-game's scene from creation to teardown: what it builds, how its
 * ticks drive refills, buffs and shots, what a pause halts, and which values pass between the
 * player profile and the scene's save record. The tests enter through the fixture, some with a
 * callback that prepares the profile, then step ticks and compare the scene, the spider and the
 * profile. Starting profile values and scripted random draws have to be in place before entry,
 * because the scene uses them while it starts. Arrow kinds count from 1 in the profile but from 0
 * on the spider. Scores in the profile and in m_nScore are three times the plain scores of the
 * save record.
 */
#include "MiniGameFixture.h"

#include "base/GameRandom.h"
#include "engine/Ref.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Weak.h"
#include "minigames/shoot/CCorpseData.h"
#include "minigames/shoot/stCorpseSaveDB.h"

#include <array>
#include <string>
#include <vector>

namespace {

using CJQ::CCorpseManager;
using minigame_test::MiniGameFixture;

using ShootSceneStart = MiniGameFixture;

// A null sprite or a sprite without a frame gives an empty name, so a missing picture shows up as
// a failed comparison instead of a crash.
std::string frameName(const engine::Sprite* sprite) {
    return sprite != nullptr && sprite->displayFrame() != nullptr ? sprite->displayFrame()->getName() : "";
}

// Joins the recorded misses into one line for the failure message, so a failing run names each
// resource that was not found.
std::string missesText() {
    std::string text;
    for (const engine::ResourceMiss& miss : engine::resourceMisses()) {
        text += miss.kind + " " + miss.name + "; ";
    }
    return text;
}

// The stored carry limits of arrow kinds 1 to 4.
std::array<unsigned, 4> storedCarryLimits() {
    std::array<unsigned, 4> limits{};
    for (unsigned kind = 1; kind <= 4; ++kind) {
        // The profile's kind 1 lands at index 0, which lines this array up with the spider's kind
        // 0 in spiderLimits().
        limits.at(kind - 1) = CPlayer::Instance()->getArrowCarryNums(kind);
    }
    return limits;
}

// The spider's arrow counts and carry limits of kinds 0 to 3.
std::array<int, 4> spiderCounts() {
    std::array<int, 4> counts{};
    for (std::size_t kind = 0; kind < 4; ++kind) {
        // Reads through the static instance, so a spider must be alive when this is called; at()
        // throws on a kind outside the button array.
        counts.at(kind) = CJQ::CCorpseSpider::m_pThis->m_aButtons.at(kind).nNum;
    }
    return counts;
}
std::array<int, 4> spiderLimits() {
    std::array<int, 4> limits{};
    for (std::size_t kind = 0; kind < 4; ++kind) {
        limits.at(kind) = CJQ::CCorpseSpider::m_pThis->m_aButtons.at(kind).nMax;
    }
    return limits;
}

TEST_F(ShootSceneStart, SceneTenBuildsItsFieldWithEveryResource) {
    // Clearing first means the check at the end counts only misses from this scene's own building
    // and play.
    engine::clearResourceMisses();
    CCorpseManager* game = enterShootGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(manager()->getSceneLayer(E_SCENE_CORPSE_GAME), game);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_CORPSE_GAME);
    EXPECT_EQ(CCorpseManager::CreateCout, 1);
    EXPECT_EQ(gameRandom().seeds().back(), 1700000000000L) << "reseeded with the clock in milliseconds";
    EXPECT_EQ(game->getAppearRows().size(), 78u);

    const auto sprites = minigame_test::childrenOf<engine::Sprite>(game);
    // The background and the three cheeses make four; the background has to be the first sprite
    // child, since sprites[0] is checked for its picture.
    ASSERT_GE(sprites.size(), 4u);
    EXPECT_EQ(frameName(sprites[0]), "FightScene_4.png");
    EXPECT_EQ(sprites[0]->getPosition(), engine::Point(480, 320));
    // Home positions by lane: the same x, with y going down by 90 per lane from 510.
    const std::array<engine::Point, 3> homes = {{{50, 510}, {50, 420}, {50, 330}}};
    for (int lane = 0; lane < 3; ++lane) {
        engine::Sprite* cheese = game->getCheese(lane);
        ASSERT_NE(cheese, nullptr);
        EXPECT_EQ(cheese->getParent(), game);
        EXPECT_EQ(frameName(cheese), "GameCheese.png");
        EXPECT_FLOAT_EQ(cheese->getScale(), 0.5f);
        EXPECT_EQ(cheese->getPosition(), homes.at(static_cast<std::size_t>(lane)));
        EXPECT_EQ(game->getCheeseHome(lane), homes.at(static_cast<std::size_t>(lane)));
        EXPECT_TRUE(game->isCheeseHere(lane));
    }

    ASSERT_NE(spider(), nullptr);
    EXPECT_EQ(spider(), CJQ::CCorpseSpider::m_pThis);
    EXPECT_EQ(spider()->getParent(), game);
    EXPECT_EQ(spider()->getZOrder(), 2);
    ASSERT_EQ(flies().size(), 1u);
    EXPECT_EQ(flies()[0]->getParent(), game);
    EXPECT_EQ(flies()[0]->getZOrder(), 1);

    ASSERT_TRUE(playOpening());
    ASSERT_TRUE(stepTicks(12));
    // Each panel is filled and its end callback called directly, without taps, so that pictures
    // loaded only when a panel or the result opens are also covered by the miss check below.
    for (int kind = 0; kind < CCorpseManager::kPanelKinds; ++kind) {
        game->updataPanelDB(kind);
        game->onFillUpBoxEnd(game->getPanel(kind));
    }
    game->endGameVictory(nullptr);
    engine::testing::advance(2.5);
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the panels and the result too: " << missesText();
}

TEST_F(ShootSceneStart, TheFirstFlyIsOfKindOneToThreeByTheFirstDraw) {
    struct Case {
        long draw;
        int kind;
    };
    // The draws sit on both sides of a third of the range 0 to 2147483647. Three times 715827882
    // is 2147483646, just under 2^31, so the kind is still 1; three times 715827883 is 2147483649,
    // just over, so it is 2. Likewise 1431655766 is the first draw past two thirds and gives 3,
    // and the largest draw must stay at 3.
    const Case cases[] = {{0, 1}, {715827882, 1}, {715827883, 2}, {1431655766, 3}, {2147483647, 3}};
    for (const Case& c : cases) {
        // Queued before entry because the first fly already exists when runShootGame() returns;
        // queued later, the value would not decide its kind.
        gameRandom().queueScripted({c.draw});
        ASSERT_NE(runShootGame(), nullptr);
        ASSERT_EQ(flies().size(), 1u);
        EXPECT_EQ(flies()[0]->m_nKind, c.kind) << "draw " << c.draw;
        EXPECT_FLOAT_EQ(flies()[0]->m_stFly.fHp, CJQ::CCorpseData::Instance()->readCorpserTypeDB(c.kind).fHp)
            << "made from the kind alone, unscaled";
        // Leaving after each case gives the next one a new scene, whose only fly comes from the
        // next scripted draw.
        leaveMiniGame();
    }
}

TEST_F(ShootSceneStart, TheSecondFiringReloadsTheCarryLimitsAndFillsEveryKind) {
    // The limits differ from kind to kind, so a mix-up between the profile's numbering and the
    // spider's would show in the comparisons below.
    CCorpseManager* game = runShootGame([](CPlayer& p) {
        const std::array<unsigned, 4> limits = {6, 2, 3, 4};
        for (unsigned kind = 1; kind <= 4; ++kind) {
            p.setArrowCarryNums(kind, limits.at(kind - 1), true);
        }
    });
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(stepToTick(1));
    EXPECT_NE(spiderCounts(), (std::array<int, 4>{6, 2, 3, 4})) << "nothing is filled at the first firing";
    // True means that no run is open, false that one is under way; the save record's bGameOver
    // follows the same sense.
    EXPECT_TRUE(player()->isCorpseOpenContinue()) << "a new profile's run has ended";

    ASSERT_TRUE(passAimHint());
    EXPECT_EQ(spiderLimits(), (std::array<int, 4>{6, 2, 3, 4}));
    EXPECT_EQ(spiderCounts(), (std::array<int, 4>{6, 2, 3, 4}));
    EXPECT_EQ(storedCarryLimits(), (std::array<unsigned, 4>{6, 2, 3, 4})) << "saved back";
    EXPECT_FALSE(player()->isCorpseOpenContinue()) << "a new run is under way";
    EXPECT_FALSE(game->getSaveDB().bGameOver);

    // Spending 4 of 6 leaves 2. If the reload ran again on a later tick, the count would be back
    // at 6 by tick 40.
    spider()->chgSilkNum(-4);
    ASSERT_TRUE(passArrowShop());
    ASSERT_TRUE(stepToTick(40));
    EXPECT_EQ(spiderCounts()[0], 2) << "the reload runs once";
}

TEST_F(ShootSceneStart, EveryTenthTickCountsTheBuffsDown) {
    ASSERT_NE(enterShootGame(), nullptr);
    ASSERT_TRUE(playOpening());
    // The buff is added once tick 10 has passed, so the first countdown it meets is the one at
    // tick 20, and tick 19 must still show the full time.
    ASSERT_TRUE(stepToTick(10));
    spider()->addBuff(1);
    const int full = spider()->m_aBuffs[0].nTime;
    // Two countdowns follow, so the buff needs at least 2 to last through both.
    ASSERT_GT(full, 1);
    ASSERT_TRUE(stepToTick(19));
    EXPECT_EQ(spider()->m_aBuffs[0].nTime, full);
    ASSERT_TRUE(stepToTick(20));
    EXPECT_EQ(spider()->m_aBuffs[0].nTime, full - 1);
    ASSERT_TRUE(stepToTick(30));
    EXPECT_EQ(spider()->m_aBuffs[0].nTime, full - 2);
}

TEST_F(ShootSceneStart, ADragOnTheFieldShootsOneSilkWithTheScenesTicks) {
    ASSERT_NE(enterShootGame(), nullptr);
    ASSERT_TRUE(playOpening());
    ASSERT_EQ(spiderCounts()[0], 3);
    // One drag is one shot, whatever number of ticks it is held: the count of plain silk drops
    // from 3 to 2.
    aimByDrag(engine::Point(480, 400), engine::Point(480, 300), 3);
    ASSERT_EQ(silks().size(), 1u);
    EXPECT_TRUE(silks()[0]->pSprite->isVisible());
    EXPECT_EQ(spiderCounts()[0], 2);
}

TEST_F(ShootSceneStart, PauseAllHaltsTheFieldUntilOneResume) {
    CCorpseManager* game = enterShootGame();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(playOpening());
    aimByDrag(engine::Point(480, 400), engine::Point(480, 300), 1);
    ASSERT_EQ(silks().size(), 1u);
    CJQ::CCorpseFly* fly = flies().at(0);
    engine::Sprite* silk = silks()[0]->pSprite;

    game->pauseAll();
    // The second call is deliberate: pauses do not add up, and the single remuseAll() below must
    // set everything running again.
    game->pauseAll();
    EXPECT_TRUE(game->isSchedulerPaused());
    EXPECT_TRUE(fly->isSchedulerPaused());
    EXPECT_TRUE(fly->m_pSprite->isSchedulerPaused());
    EXPECT_TRUE(silk->isSchedulerPaused());
    EXPECT_FALSE(spider()->isSchedulerPaused()) << "the spider's own timers go on";
    const int tick = game->m_nTick;
    const engine::Point flyAt = fly->m_pSprite->getPosition();
    // Thirty frames with neither a new tick nor a moved fly show that the halt is real and not
    // just a flag.
    engine::testing::steps(30);
    EXPECT_EQ(game->m_nTick, tick);
    EXPECT_EQ(fly->m_pSprite->getPosition(), flyAt);

    game->remuseAll();
    EXPECT_FALSE(game->isSchedulerPaused());
    EXPECT_FALSE(fly->isSchedulerPaused());
    EXPECT_FALSE(fly->m_pSprite->isSchedulerPaused());
    EXPECT_FALSE(silk->isSchedulerPaused());
    ASSERT_TRUE(stepTicks(1));

    // Visibility decides whether pauseAll() touches a fly. A hidden one keeps its timers running,
    // as does its sprite.
    fly->setVisible(false);
    game->pauseAll();
    EXPECT_FALSE(fly->isSchedulerPaused()) << "a fly off the field is left alone";
    EXPECT_FALSE(fly->m_pSprite->isSchedulerPaused());
    game->remuseAll();
}

TEST_F(ShootSceneStart, PanelsThatDoNotExistOpenNothing) {
    CCorpseManager* game = enterShootGame();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(playOpening());
    for (const int kind : {-1, 6, 7}) {
        game->updataPanelDB(kind);
        // An open panel pauses the scene, so a running scheduler is the sign that nothing opened.
        EXPECT_FALSE(game->isSchedulerPaused()) << "kind " << kind;
    }
    EXPECT_TRUE(stepTicks(4));
}

// A stored run: scores in the stored (scaled) form.
void storeRun(CPlayer& p) {
    // Stored scores are three times the plain ones: 90 here is a best of 30, and 150 below is a
    // run score of 50.
    p.setCutFliesScore(4, 90, true);
    p.setCorpseScore(150, true);
    p.setCorpseCout(4, true);
    p.setCorpseCakeNums(2, true);
    // False marks the run as still open, so the scene takes up the stored stage, score and arrows.
    p.setCorpseOpenContinue(false, true);
    // Each count stays within the limit of its kind below: 5 of 5, 1 of 2, 0 of 2 and 2 of 2.
    const std::array<unsigned, 4> arrows = {5, 1, 0, 2};
    const std::array<unsigned, 4> refills = {2, 0, 1, 0};
    const std::array<unsigned, 4> limits = {5, 2, 2, 2};
    for (unsigned kind = 1; kind <= 4; ++kind) {
        p.setCorpseArrowNums(kind, arrows.at(kind - 1), true);
        p.setCorpseBuyArrowNums(kind, refills.at(kind - 1), true);
        p.setArrowCarryNums(kind, limits.at(kind - 1), true);
    }
}

TEST_F(ShootSceneStart, TheSaveRecordIsReadAtInitAndHandedOutWithPlainScores) {
    CCorpseManager* game = runShootGame(&storeRun);
    ASSERT_NE(game, nullptr);
    CJQ::stCorpseSaveDB expected;
    expected.bGameOver = false;
    expected.nBestScore = 30;
    expected.anCarryMax = {5, 2, 2, 2};
    expected.anRefills = {2, 0, 1, 0};
    expected.nStage = 4;
    expected.nScore = 50;
    expected.anArrowNums = {5, 1, 0, 2};
    expected.nCheeses = 2;
    EXPECT_EQ(game->getSaveDB(), expected);

    // The stage is changed in the profile only to show that it is not read again: the expected
    // record keeps stage 4.
    player()->setCorpseCout(9, true);
    player()->setArrowCarryNums(1, 7, true);
    // The division drops the remainder, so a stored 301 becomes a plain best of 100.
    player()->setCutFliesScore(4, 301, true);
    game->readSaveFixedData();
    expected.anCarryMax[0] = 7;
    expected.nBestScore = 100;
    EXPECT_EQ(game->getSaveDB(), expected) << "only the flag, the best and the limits are read again";
}

TEST_F(ShootSceneStart, ALimitsSaveStoresTheFlagAndTheBestOfTheRecordsScore) {
    CCorpseManager* game = enterShootGame(&storeRun);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(passAimHint());
    EXPECT_EQ(player()->getCutFliesScore(4), 150u) << "the stored run's score beats the stored best";
    EXPECT_EQ(game->getSaveDB().nBestScore, 50);

    // The profile is set to values that differ from the record and the spider, so each one the
    // save writes can be seen changing back: the flag to false, the best from 0 to 150, the limit
    // of kind 2 from 9 to 2.
    player()->setCorpseOpenContinue(true, true);
    player()->setCutFliesScore(4, 0, true);
    player()->setArrowCarryNums(2, 9, true);
    // Differs from the record's score, 50 plain or 150 stored, which shows which of the two the
    // limits save takes for the best.
    game->m_nScore = 600;
    game->collectSaveData(false);
    EXPECT_FALSE(player()->isCorpseOpenContinue()) << "the record's flag is stored";
    EXPECT_EQ(player()->getCutFliesScore(4), 150u) << "the record's score, not the running one";
    EXPECT_EQ(storedCarryLimits(), (std::array<unsigned, 4>{5, 2, 2, 2})) << "the spider's limits are stored";
    EXPECT_EQ(player()->getCorpseScore(), 150u) << "no run value is written";
    EXPECT_EQ(player()->getCorpseCout(), 4u);
}

TEST_F(ShootSceneStart, AFullSaveStoresTheRunAndTheCurrentScoreAsTheBest) {
    CCorpseManager* game = enterShootGame(&storeRun);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(passAimHint());
    ASSERT_TRUE(isPanelShown(4));
    // This answer starts the run over: the save below holds stage 1 instead of the stored 4, 3
    // cheeses instead of 2, and one refill of each kind.
    tapPanel(4, false);
    spider()->chgSilkNum(-2);
    game->m_nScore = 600;
    game->collectSaveData(true);

    CPlayer* p = player();
    EXPECT_EQ(p->getCutFliesScore(4), 600u);
    EXPECT_EQ(p->getCorpseScore(), 600u);
    EXPECT_EQ(p->getCorpseCout(), 1u);
    EXPECT_EQ(p->getCorpseCakeNums(), 3u);
    for (unsigned kind = 1; kind <= 4; ++kind) {
        EXPECT_EQ(p->getCorpseBuyArrowNums(kind), 1u) << "kind " << kind;
    }
    // Kind 1 was filled to its limit of 5 and then lost 2, which leaves 3; the other kinds stand
    // at their limit of 2.
    EXPECT_EQ(p->getCorpseArrowNums(1), 3u);
    EXPECT_EQ(p->getCorpseArrowNums(2), 2u);
    EXPECT_EQ(p->getCorpseArrowNums(3), 2u);
    EXPECT_EQ(p->getCorpseArrowNums(4), 2u);
    // The full save also updates the record, in plain form: 600 divided by 3 is 200.
    EXPECT_EQ(game->getSaveDB().nScore, 200);
    EXPECT_EQ(game->getSaveDB().nBestScore, 200);

    game->m_nScore = 30;
    game->collectSaveData(true);
    EXPECT_EQ(p->getCutFliesScore(4), 600u) << "a lower score keeps the best";
}

TEST_F(ShootSceneStart, LeavingTheSceneLeavesNothingOfItAlive) {
    std::vector<std::size_t> counts;
    // Two visits are compared with each other, not with the state before the first, so objects
    // built once and kept, being in both counts, do not look like leaks.
    for (int round = 0; round < 2; ++round) {
        CCorpseManager* game = enterShootGame();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(playOpening());
        aimByDrag(engine::Point(480, 400), engine::Point(480, 300), 1);
        ASSERT_EQ(silks().size(), 1u);
        // Weak references turn false once their object is gone, whereas raw pointers could not be
        // tested after the scene is left.
        engine::Weak<CCorpseManager> layer(game);
        engine::Weak<CJQ::CCorpseSpider> spiderLeft(spider());
        engine::Weak<CJQ::CCorpseFly> fly(flies().at(0));
        engine::Weak<engine::Sprite> silk(silks()[0]->pSprite);
        engine::Weak<engine::Sprite> cheese(game->getCheese(0));

        leaveMiniGame();
        engine::testing::steps(2);
        EXPECT_FALSE(layer);
        EXPECT_FALSE(spiderLeft);
        EXPECT_FALSE(fly);
        EXPECT_FALSE(silk);
        EXPECT_FALSE(cheese);
        EXPECT_EQ(CCorpseManager::m_pThis, nullptr);
        EXPECT_EQ(CJQ::CCorpseSpider::m_pThis, nullptr);
        EXPECT_TRUE(silks().empty());
        counts.push_back(engine::Ref::liveCount());
    }
    EXPECT_EQ(counts[0], counts[1]) << "a second visit leaves as many objects as the first";
    // The creation count runs on across visits and is not lowered when a scene goes away.
    EXPECT_EQ(CCorpseManager::CreateCout, 2);
    EXPECT_EQ(CJQ::CCorpseData::Instance()->getAppearRows().size(), 78u) << "the tables are built once";
}

TEST_F(ShootSceneStart, AResetForgetsTheScenesAndTheTables) {
    ASSERT_NE(runShootGame(), nullptr);
    // Called while the scene is still running, so the reset itself has to clear the scene's
    // instance, the creation count and the tables.
    engine::testing::resetAll();
    EXPECT_EQ(CCorpseManager::CreateCout, 0);
    EXPECT_EQ(CCorpseManager::m_pThis, nullptr);
    EXPECT_EQ(CJQ::CCorpseData::m_pThis, nullptr);
}

}  // namespace
