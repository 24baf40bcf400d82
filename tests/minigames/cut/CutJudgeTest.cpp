/*
 * Plays the cutting scene in its three modes and checks what a stroke does to the enemies under it
 * and to the score, clock, lives and tips. A test usually starts with play, which enters the mode,
 * taps Go and empties the field; it then ages the newest wave, places enemies and drags across
 * them. The wave's age sets the points, so any ageing step has to come before the stroke. Enemies
 * live in the global g_EmenyVect, where a tag of 0 marks one that has been cut. The last tests
 * cover draw order, the list's lifetime, building with a sprite frame missing and each mode's
 * touch setup.
 */
#include "CutGameFixture.h"

#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/testing/Recorders.h"
#include "minigames/cut/CVNRating.h"
#include "widgets/CKXLabelTTF.h"

namespace {

using cut_test::CVNGameCore;
using cut_test::kHalf;

// The scene of a mode with Go tapped and the field emptied, so each test places
// its own enemies in the newest wave and cuts them by strokes.
class CutJudge : public cut_test::CutGameFixture {
protected:
    // Go must come before quietField: the tap starts the waves, and quietField then stops the
    // layer's timers and clears the enemies that came with them. Returns null when the scene never
    // comes up, so callers assert on the result first.
    CVNGameCore* play(int mode) {
        CVNGameCore* scene = enterCutGame(mode);
        if (scene == nullptr) {
            return nullptr;
        }
        tapGo();
        quietField();
        return scene;
    }

    // The rating hangs on the enemy as its user object; an enemy without one gives an empty
    // string, so a missing rating fails the comparison and not the test process.
    static std::string ratingOf(const engine::Sprite* enemy) {
        const auto* rating = dynamic_cast<const CutGameCore::CVNRating*>(enemy->getUserObject());
        return rating != nullptr ? rating->getRating() : "";
    }

    // Counts over the whole recorded call list, so a test takes the count before a stroke and
    // compares the difference afterwards.
    static int effectPlays() {
        int count = 0;
        for (const engine::Audio::Call& call : engine::testing::audioCalls()) {
            count += call.name == "playEffect" ? 1 : 0;
        }
        return count;
    }

    // Places n flies of kind 1 in rows of eight and cuts them, a stroke a row.
    static void cutFlies(int n) {
        // Fly i stands in column i % 8 and row i / 8, so fly 9 is at x 200, y 250.
        for (int i = 0; i < n; ++i) {
            placeEnemy(1, {100.0f + 100.0f * static_cast<float>(i % 8), 150.0f + 100.0f * static_cast<float>(i / 8)});
        }
        // Runs one stroke for each started row: 8 flies take one, 9 take two. With 100 moves over
        // 860 points the samples lie 8.6 apart, close enough that none of the flies falls between
        // two of them.
        for (int row = 0; row * 8 < n; ++row) {
            stroke(40, 900, 150.0f + 100.0f * static_cast<float>(row), 100);
        }
    }
};

// The age limits differ by mode: 0.65 s is already "102" in mode 1 but still "101" in mode 2, and
// 0.901 s is "103" in mode 1 but "102" in mode 2. The ages 0.9 and 0.901 pin the mode 1 limit to
// the millisecond.
TEST_F(CutJudge, RatingsAndPointsFollowTheNewestWavesAge) {
    struct Case {
        int mode;
        double age;
        const char* rating;
        int points;
    };
    // Mode 2 at y 320 with a throw height of 320: a height factor of 1.
    const Case cases[] = {
        {1, 0.6, "101", 7},  {1, 0.65, "102", 6}, {1, 0.9, "102", 6},   {1, 0.901, "103", 5},
        {2, 0.65, "101", 7}, {2, 0.8, "101", 7},  {2, 0.901, "102", 6}, {2, 1.2, "103", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.age) + " s");
        CVNGameCore* scene = play(c.mode);
        ASSERT_NE(scene, nullptr);
        stepSeconds(c.age);
        // The small addend keeps a product that lands just under a whole number, as 0.901 * 1000
        // may, from being cut down to the millisecond below.
        ASSERT_EQ(wave()->getMillis(), static_cast<int>(c.age * 1000 + 1e-6));
        // The fly is placed after the ageing step, yet is rated by the wave's age and not by its
        // own time on the field.
        engine::Sprite* fly = placeEnemy(3, {480, 320}, 320);
        stroke(380, 580, 320);
        EXPECT_EQ(fly->getTag(), 0);
        EXPECT_EQ(ratingOf(fly), c.rating);
        EXPECT_EQ(scene->getScore(), c.points);
        EXPECT_EQ(scene->getScoreLabel()->getFrontLabel()->getString(), std::to_string(c.points));
        EXPECT_EQ(wave()->getKills(), 1);
    }
}

TEST_F(CutJudge, ACutFlyFallsWithItsRatingLabel) {
    CVNGameCore* scene = play(1);
    ASSERT_NE(scene, nullptr);
    // At 0.3 s the wave is younger than the 0.6 s that still earns the top rating in mode 1.
    stepSeconds(0.3);
    engine::Sprite* fly = placeEnemy(2, {480, 320});
    stroke(380, 580, 320);
    engine::testing::step();
    EXPECT_TRUE(showsMessage("perfect"));
    // The fall is over after 0.7 s: the fly has dropped straight down to y -50, turned half round
    // and been hidden. The label outlasts it and is gone 1.5 s later.
    engine::testing::advance(0.2 + 0.2 + 0.3);
    EXPECT_NEAR(fly->getPositionY(), -50.0f, 1e-3);
    EXPECT_NEAR(fly->getPositionX(), 480.0f, 1e-3);
    EXPECT_FLOAT_EQ(fly->getRotation(), 180.0f);
    EXPECT_FALSE(fly->isVisible());
    engine::testing::advance(1.5);
    EXPECT_FALSE(showsMessage("perfect"));
    EXPECT_EQ(CutGameCore::g_EmenyVect.size(), 1u) << "a cut enemy stays in the vector";
    EXPECT_EQ(wave()->getGone(), 0) << "a cut enemy never counts as got away";
}

// Only the sampled touch points cut, not the line between them. One move from 400 to 560 samples
// just its two ends, 80 points either side of the fly; two moves add a sample at 480.
TEST_F(CutJudge, PointSamplesOnEitherSideOfAnEnemyCutNothing) {
    CVNGameCore* scene = play(1);
    ASSERT_NE(scene, nullptr);
    engine::Sprite* fly = placeEnemy(1, {480, 320});
    stroke(400, 560, 320, 1);
    EXPECT_EQ(fly->getTag(), 1);
    stroke(400, 560, 320, 2);
    EXPECT_EQ(fly->getTag(), 0) << "a sample at 480 cuts";
}

// The flies overlap at x 485, so the order of placing decides which is cut. The next move at 486
// passes over the first, now tagged 0, and reaches the second.
TEST_F(CutJudge, OneMoveCutsTheFirstEnemyInVectorOrder) {
    CVNGameCore* scene = play(1);
    ASSERT_NE(scene, nullptr);
    engine::Sprite* first = placeEnemy(4, {480, 320});
    engine::Sprite* second = placeEnemy(5, {490, 320});
    engine::testing::press({300, 320});
    engine::testing::move({485, 320});
    EXPECT_EQ(first->getTag(), 0);
    EXPECT_EQ(second->getTag(), 5);
    engine::testing::move({486, 320});
    EXPECT_EQ(second->getTag(), 0);
    engine::testing::release({486, 320});
}

// The seconds value counts time used, so winning time back lowers it: a wave of 6 flies cut whole
// takes 6 off, or 12 once the waves' intervals add up to 90 s.
TEST_F(CutJudge, AWholeWaveWinsTimeBackTwiceFromNinetySeconds) {
    CVNGameCore* scene = play(1);
    ASSERT_NE(scene, nullptr);
    const int flies = wave()->getFlies();
    ASSERT_GT(flies, 0);
    const int seconds = scene->getSeconds();
    cutFlies(flies);
    EXPECT_EQ(wave()->getKills(), flies);
    EXPECT_EQ(scene->getSeconds(), seconds - flies);
    EXPECT_TRUE(showsMessage("Time+ " + std::to_string(flies)));

    // Play on until 90 s of waves have come; the newest wave then doubles the time.
    leaveMiniGame();
    scene = enterCutGame(1);
    ASSERT_NE(scene, nullptr);
    tapGo();
    // With -1000 seconds used, 1120 s are left of the 120 s game, so the clock cannot run out
    // while the waves come.
    scene->SetVNValue(CVNGameCore::kSecondsValue, -1000);
    ASSERT_TRUE(stepUntil([scene] { return scene->getFlyLayer()->getSummedIntervals() >= 90.0f; }));
    quietField();
    // Read again because the newest wave is a different one by now, with its own number of flies.
    const int lateFlies = wave()->getFlies();
    const int before = scene->getSeconds();
    cutFlies(lateFlies);
    EXPECT_EQ(scene->getSeconds(), before - 2 * lateFlies);
    EXPECT_TRUE(showsMessage("Time+ " + std::to_string(lateFlies) + "  X 2"));
}

// From the fifth fly on, each cut adds twice the stroke's plain points so far: 25 x 2 = 50 at the
// fifth and 30 x 2 = 60 at the sixth, on top of the 30 for the cuts themselves. A pumpkin cut in
// an earlier stroke already stops this, leaving the 30.
TEST_F(CutJudge, CombosFromTheFifthFlyOfAStrokeUntilAPumpkin) {
    struct Case {
        bool pumpkinFirst;
        int score;
    };
    // Six plain cuts (5 points each) in one stroke.
    for (const Case c : {Case{false, 30 + 50 + 60}, Case{true, 30}}) {
        SCOPED_TRACE(c.pumpkinFirst ? "after a pumpkin" : "no pumpkin");
        CVNGameCore* scene = play(1);
        ASSERT_NE(scene, nullptr);
        // At 1.0 s the wave is past the 0.9 s limit of mode 1, so a fly is worth the lowest 5
        // points.
        stepSeconds(1.0);
        if (c.pumpkinFirst) {
            placeEnemy(15, {480, 500});
            stroke(400, 560, 500);
        }
        for (int i = 0; i < 6; ++i) {
            placeEnemy(1, {100.0f + 100.0f * static_cast<float>(i), 300.0f});
        }
        stroke(40, 700, 300, 72);
        EXPECT_EQ(scene->getScore(), c.score);
        EXPECT_EQ(scene->getComboLabel()->isVisible(), !c.pumpkinFirst);
        if (!c.pumpkinFirst) {
            EXPECT_EQ(scene->getComboLabel()->getString(), "Score+ 30  X 2");
        }
        engine::testing::advance(1.5);
        EXPECT_FALSE(scene->getComboLabel()->isVisible()) << "the combo fades";
    }
}

// The seconds column is the total added since the start, not the cost of one cut: the first and
// third pumpkins add 10 each, the second and fourth nothing. No time passes between the cuts, so a
// label shown by one can still be up at the next.
TEST_F(CutJudge, PumpkinsCostTimeAtTheFirstAndThird) {
    CVNGameCore* scene = play(1);
    ASSERT_NE(scene, nullptr);
    const int start = scene->getSeconds();
    const struct {
        int seconds;
        const char* label;
    } cuts[] = {{10, "Time - 10"}, {10, "Time - 10"}, {20, "Time - 20"}, {20, "Time - 20"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("pumpkin " + std::to_string(i + 1));
        const int sounds = effectPlays();
        engine::Sprite* pumpkin = placeEnemy(15, {480, 320});
        stroke(400, 560, 320);
        EXPECT_EQ(pumpkin->getTag(), 0);
        EXPECT_EQ(scene->getSeconds(), start + cuts[i].seconds);
        EXPECT_TRUE(showsMessage(cuts[i].label));
        EXPECT_EQ(scene->getBombs(), i + 1);
        EXPECT_EQ(effectPlays(), sounds + 2) << "the stroke's sound and the pumpkin's";
    }
    EXPECT_FALSE(showsMessage("Time - 10")) << "the third drops the first's label";
    engine::testing::advance(1.5);
    EXPECT_FALSE(showsMessage("Time - 20"));
}

// The base points grow by throw height over y: at y 265 of 530 the factor is 2, making 6 into 12
// and 5 into 10; at y 50 of 500 it is 10, making 5 into 50. The tip appears for gains of 12 and
// more here, but not for 10.
TEST_F(CutJudge, ThrownPointsScaleByTheHeight) {
    struct Case {
        double age;
        float y;
        int height;
        int points;
        bool tip;
    };
    const Case cases[] = {
        {0.9, 265, 530, 12, true},
        {1.2, 265, 530, 10, false},
        {0.5, 40, 530, 75, true},
        {1.2, 50, 500, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("y " + std::to_string(c.y) + " at " + std::to_string(c.age));
        CVNGameCore* scene = play(2);
        ASSERT_NE(scene, nullptr);
        stepSeconds(c.age);
        placeEnemy(6, {480, c.y}, c.height);
        stroke(400, 560, c.y);
        EXPECT_EQ(scene->getScore(), c.points);
        const std::vector<std::string> tip = tipLines(scene->getLowerTip());
        // Both sides are booleans, so the check also fails when a tip shows that should not.
        EXPECT_EQ(std::find(tip.begin(), tip.end(), "Score+ " + std::to_string(c.points)) != tip.end(), c.tip);
    }
}

TEST_F(CutJudge, BombsTakeLivesAndTheLastEndsAfterItsBlast) {
    CVNGameCore* scene = play(2);
    ASSERT_NE(scene, nullptr);
    for (int lost = 1; lost <= 3; ++lost) {
        SCOPED_TRACE("bomb " + std::to_string(lost));
        placeEnemy(15, {480, 320});
        stroke(400, 560, 320);
        EXPECT_EQ(scene->getLives(), 3 - lost);
        EXPECT_TRUE(showsMessage("BOMB!!!"));
        bool marked = false;
        for (engine::Node* child : scene->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            marked = marked || (sprite != nullptr && sprite->displayFrame() != nullptr &&
                                sprite->displayFrame()->getName() == "x_filled-hd.png" &&
                                sprite->getPositionX() == 55.0f * static_cast<float>(lost));
        }
        EXPECT_TRUE(marked) << "the lost life's icon is marked";
    }
    engine::testing::advance(1.0);
    EXPECT_FALSE(resultShown()) << "the last blast plays first";
    engine::testing::advance(0.2);
    EXPECT_TRUE(resultShown());
}

// A hit raises the tally by 2 and then adds the whole tally to the score: 2, then 4, making 6.
// Both scripted draws, 0.5 and 0, give the same raise at this height factor of 1. The boss keeps
// its tag, so it can be hit again once 0.1 s has passed.
TEST_F(CutJudge, TheBossTalliesItsHitsThroughTheGate) {
    CVNGameCore* scene = play(2);
    ASSERT_NE(scene, nullptr);
    engine::Sprite* boss = placeEnemy(9, {480, 320}, 320);
    // u = 0.5: tally 0 + 2 x 1 = 2; two samples in one stroke count once.
    gameRandom().queueScripted({kHalf});
    stroke(380, 580, 320);
    EXPECT_EQ(boss->getTag(), 9);
    EXPECT_EQ(scene->getBossHits(), 1);
    EXPECT_EQ(scene->getBossTally(), 2);
    EXPECT_EQ(scene->getScore(), 2);
    EXPECT_EQ(scene->getBossLabel()->getString(), "Score+ 2");
    EXPECT_TRUE(engine::hasLoggedLine("2\n") || engine::hasLoggedLine("2"));
    engine::testing::steps(3);
    stroke(380, 580, 320);
    EXPECT_EQ(scene->getBossHits(), 1) << "within 0.1 s of the hit";
    engine::testing::advance(0.1);
    gameRandom().queueScripted({0});
    stroke(380, 580, 320);
    EXPECT_EQ(scene->getBossTally(), 4);
    EXPECT_EQ(scene->getScore(), 6);
    int score = scene->getScore();
    for (int hit = 3; hit <= 26; ++hit) {
        engine::testing::advance(0.1);
        stroke(380, 580, 320);
        ASSERT_EQ(scene->getBossHits(), hit);
        // The gain stops growing at 50: hit 24 adds 48, hit 25 adds 50, and hit 26 adds 50 again
        // where 2 x 26 would be 52.
        EXPECT_EQ(scene->getScore() - score, hit < 25 ? 2 * hit : 50) << "hit " << hit;
        score = scene->getScore();
    }
}

// While finger 0 is down, finger 1 neither gets a trail nor cuts, even though it moves right onto
// the fly. Cancelling finger 0 has to clear both the trail and the stroke's kills, or the next
// stroke would start with leftovers.
TEST_F(CutJudge, ACancelledStrokeLeavesNoTrailAndASecondFingerDrawsNothing) {
    CVNGameCore* scene = play(1);
    ASSERT_NE(scene, nullptr);
    engine::Sprite* fly = placeEnemy(1, {480, 320});
    engine::testing::press({100, 100}, 0);
    EXPECT_EQ(scene->getBurnCount(), 1u);
    engine::testing::press({400, 320}, 1);
    engine::testing::move({480, 320}, 1);
    EXPECT_EQ(scene->getBurnCount(), 1u);
    EXPECT_EQ(fly->getTag(), 1) << "the second finger cuts nothing";
    engine::testing::release({480, 320}, 1);
    engine::testing::cancel({100, 100}, 0);
    EXPECT_EQ(scene->getBurnCount(), 0u);
    EXPECT_EQ(scene->getStrokeKills(), 0);
    stroke(400, 560, 320);
    EXPECT_EQ(fly->getTag(), 0) << "the next stroke cuts";
    EXPECT_EQ(scene->getBurnCount(), 0u);
}

TEST_F(CutJudge, TheClockReadsTheTimeLeftAndEndsAtZero) {
    CVNGameCore* scene = enterCutGame(1);
    ASSERT_NE(scene, nullptr);
    const auto clock = [scene] { return scene->getClockLabel()->getFrontLabel()->getString(); };
    for (int second = 0; second < 5; ++second) {
        engine::testing::advance(1.0);
        EXPECT_EQ(clock(), "02:00") << "held while the rules show";
    }
    // Before Go there is no wave, so placeEnemy puts this fly straight into the fly layer.
    engine::Sprite* early = placeEnemy(1, {480, 150});
    engine::testing::press({400, 150});
    EXPECT_EQ(scene->getBurnCount(), 0u) << "no trail under the rules popup";
    engine::testing::release({400, 150});
    stroke(400, 560, 150);
    EXPECT_EQ(early->getTag(), 1) << "the rules popup takes the stroke";
    tapGo();
    quietField();
    // The clock shows 120 s less the seconds used: 1 gives 119 s, or 01:59, and -250 gives 370 s,
    // or 06:10. The label is rewritten by the frame's tick, hence the step before each reading.
    const struct {
        int seconds;
        const char* text;
    } readings[] = {{1, "01:59"}, {60, "01:00"}, {-250, "06:10"}, {-7, "02:07"}, {119, "00:01"}};
    for (const auto& reading : readings) {
        scene->SetVNValue(CVNGameCore::kSecondsValue, reading.seconds);
        engine::testing::step();
        EXPECT_EQ(clock(), reading.text);
    }
    // The pumpkin takes the used seconds from 115 to 125, past the 120 s of the game. The end is
    // noticed by the next frame's tick and not by the cut, and the clock stops at 00:00 without
    // going negative.
    scene->SetVNValue(CVNGameCore::kSecondsValue, 115);
    engine::testing::step();
    placeEnemy(15, {480, 320});
    stroke(400, 560, 320);
    EXPECT_FALSE(resultShown());
    engine::testing::step();
    EXPECT_EQ(clock(), "00:00");
    EXPECT_TRUE(resultShown()) << "the game ends on that frame";
    const int seconds = scene->getSeconds();
    engine::testing::advance(2.0);
    EXPECT_EQ(scene->getSeconds(), seconds) << "the tick stops";
}

// Enemies that get away leave the list, unlike cut ones, which stay in it. Only the fly costs a
// life; the second lives check comes after the boss has gone too.
TEST_F(CutJudge, AnEscapedThrownFlyCostsALifeAndAPumpkinOrTheBossNothing) {
    CVNGameCore* scene = play(2);
    ASSERT_NE(scene, nullptr);
    // Two throws with no start delay: a pumpkin (the first chance picks position 1), then a fly of kind 3.
    gameRandom().queueScripted({0, 9, 0, 0, 200, kHalf, 70, kHalf, kHalf, 0, 2, 200, kHalf, 70, kHalf, kHalf, 0});
    cut_test::CVNFlyModel* throws = cut_test::CVNFlyModel::create();
    // The script must be queued before GameStart, which makes both throws and uses the draws in
    // their order.
    throws->GameStart();
    scene->getFlyLayer()->addChild(throws);
    cut_test::CVNFlyModel* boss = cut_test::CVNFlyModel::create();
    boss->InitModel2_2();
    scene->getFlyLayer()->addChild(boss);
    ASSERT_EQ(throws->getAdded(), 2);
    engine::testing::advance(2.0);
    EXPECT_EQ(throws->getGone(), 1) << "the fly fell out";
    EXPECT_EQ(scene->getLives(), 2);
    engine::testing::advance(2.5);
    EXPECT_EQ(boss->getAdded(), 1);
    EXPECT_TRUE(CutGameCore::g_EmenyVect.empty()) << "the pumpkin and the boss got away too";
    EXPECT_EQ(scene->getLives(), 2);
}

TEST_F(CutJudge, TheFieldLiesUnderThePlateAndTheClock) {
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        CVNGameCore* scene = enterCutGame(mode);
        ASSERT_NE(scene, nullptr);
        const std::vector<engine::Node*> order = scene->getChildrenInDrawOrder();
        const auto place = [&order](const engine::Node* node) {
            return std::find(order.begin(), order.end(), node) - order.begin();
        };
        const auto* background = dynamic_cast<const engine::Sprite*>(order.front());
        ASSERT_NE(background, nullptr);
        ASSERT_NE(background->getTexture(), nullptr);
        EXPECT_NE(background->getTexture()->getPath().find("LoadingBG.png"), std::string::npos);
        // Index 0 is the background, so the fly layer comes directly over it and everything else
        // is drawn above the enemies.
        EXPECT_EQ(place(scene->getFlyLayer()), 1);
        EXPECT_LT(place(scene->getFlyLayer()), place(scene->getScoreLabel()));
        if (mode == 1) {
            EXPECT_LT(place(scene->getFlyLayer()), place(scene->getClockLabel()));
        }
        leaveMiniGame();
    }
}

// The list is global and outlives any scene, so leaving has to empty it or the next game would
// start with entries of the last one. The field is not quieted here, so that the list holds the
// enemies the game itself made.
TEST_F(CutJudge, TheEnemyListEndsWithItsScene) {
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        ASSERT_NE(enterCutGame(mode), nullptr);
        tapGo();
        ASSERT_FALSE(CutGameCore::g_EmenyVect.empty());
        leaveMiniGame();
        EXPECT_EQ(cutGame(), nullptr);
        EXPECT_TRUE(CutGameCore::g_EmenyVect.empty());
    }
}

// The score plate is needed in every mode, the clock plate only in mode 1, which alone shows a
// clock.
TEST_F(CutJudge, ABuildWithoutItsPlateFails) {
    struct Case {
        int mode;
        const char* frame;
        bool builds;
    };
    const Case cases[] = {
        {1, "GameScore.png", false},          {2, "GameScore.png", false},         {3, "GameScore.png", false},
        {1, "StageProgressClock.png", false}, {2, "StageProgressClock.png", true}, {3, "StageProgressClock.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + " in mode " + std::to_string(c.mode));
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        engine::SpriteFrame* frame = cache->spriteFrameByName(c.frame);
        ASSERT_NE(frame, nullptr);
        // Removing the frame drops the cache's hold on it, so the test keeps its own until the
        // frame is back in the cache. The build check in between does not abort the test, so the
        // frame is always restored for the next case.
        frame->retain();
        cache->removeSpriteFrameByName(c.frame);
        manager()->m_iCutGameMode = c.mode;
        EXPECT_EQ(CVNGameCore::create() != nullptr, c.builds);
        cache->addSpriteFrame(frame, c.frame);
        frame->release();
    }
}

// Mode 3 enters with touches off, since they come on only when the cards have been shuffled. The
// list is still empty in every mode because nothing has tapped Go.
TEST_F(CutJudge, ModesTurnTheFieldsTouchesOnOrOff) {
    for (int mode = 1; mode <= 3; ++mode) {
        CVNGameCore* scene = enterCutGame(mode);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->isTouchEnabled(), mode != 3) << "mode " << mode;
        EXPECT_EQ(scene->getTouchPriority(), 1);
        EXPECT_EQ(scene->getClockLabel() != nullptr, mode == 1);
        EXPECT_TRUE(CutGameCore::g_EmenyVect.empty());
        leaveMiniGame();
    }
}

}  // namespace
