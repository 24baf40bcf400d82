/*
 * Plays mode 3, where the player picks the card hiding a sought fly after a shuffle. shuffledRound
 * brings the scene to a level with its touches on, card finds a right or wrong card by comparing
 * tags with the sought fly, and the tests tap it. A right pick scores by the time since the
 * shuffle ended and leads to the next round, while a wrong one turns all cards over and ends the
 * game. Touches being on is the sign that a pick is accepted.
 */
#include "CutGameFixture.h"

#include "engine/SpriteFrame.h"
#include "frame/CStateCenter.h"
#include "widgets/CKXLabelTTF.h"

namespace {

using cut_test::CVNFlyModel;
using cut_test::CVNGameCore;

// The finding game from Go: rounds are skipped through the scene's own
// StartGame, the test waits for the shuffle to end and picks by a tap.
class CutPick : public cut_test::CutGameFixture {
protected:
    // The scene with the round of the level shuffled and its end time stored.
    CVNGameCore* shuffledRound(int level) {
        CVNGameCore* scene = enterCutGame(3);
        if (scene == nullptr) {
            return nullptr;
        }
        tapGo();
        // Go starts level 0 and each StartGame call moves on by one, so level 21 takes 21 calls.
        // The skipped rounds are never waited for; only the last one has to finish its shuffle.
        for (int round = 0; round < level; ++round) {
            scene->StartGame(0.0f);
        }
        if (!stepUntil([scene] { return scene->isTouchEnabled(); })) {
            return nullptr;
        }
        // The touches come on before the end time can be relied on, so one more frame passes
        // before a test measures from it.
        engine::testing::step();
        return scene;
    }
    // The card that hides the sought fly, or a wrong one.
    static engine::Sprite* card(bool right) {
        // Both kinds of search share one comparison: with right false, the first card whose tag
        // differs from the sought one is returned.
        const int sought = wave()->getSoughtFly()->getTag();
        for (engine::Sprite* candidate : wave()->getCards()) {
            if ((candidate->getTag() == sought) == right) {
                return candidate;
            }
        }
        return nullptr;
    }
    static std::string frameName(const engine::Sprite* sprite) {
        return sprite->displayFrame() != nullptr ? sprite->displayFrame()->getName() : "";
    }
    static std::string faceOf(const engine::Sprite* card) {
        return "Fly_Fly_" + std::to_string(card->getTag()) + "_1_1.png";
    }
};

// At level 0 the gain falls from 5 to 1 as the reaction slows, with 800 ms still giving 4 and 801
// ms giving 3. Later levels are stricter and pay more: 620 ms is worth 5 at level 0, 8 at levels
// 21 and 34, and 12 at level 35.
TEST_F(CutPick, RightPicksScoreByTheReactionTime) {
    struct Case {
        int level;
        int reaction;
        int gain;
        const char* tip;
    };
    const Case cases[] = {
        {0, 620, 5, "正确！分数 +5"},    {0, 651, 4, "非常棒！分数 +4"},    {0, 800, 4, "非常棒！分数 +4"},
        {0, 801, 3, "很厉害！分数 +3"},  {0, 951, 2, "不错！分数 +2"},      {0, 1100, 2, "不错！分数 +2"},
        {0, 1101, 1, "正确！分数 +1"},   {21, 600, 10, "正确！分数 +10"},   {21, 620, 8, "非常棒！分数 +8"},
        {34, 620, 8, "非常棒！分数 +8"}, {35, 620, 12, "非常棒！分数 +12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " after " + std::to_string(c.reaction) + " ms");
        CVNGameCore* scene = shuffledRound(c.level);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(wave()->getLevel(), c.level);
        // The whole reaction passes in a single frame, so the measured time matches the case to
        // the millisecond.
        stepSeconds(c.reaction / 1000.0);
        ASSERT_EQ(wave()->getMillis() - wave()->getEndTime(), c.reaction);
        engine::Sprite* right = card(true);
        engine::testing::tap(engine::testing::worldCentre(right));
        EXPECT_EQ(scene->getScore(), c.gain);
        EXPECT_EQ(scene->getScoreLabel()->getFrontLabel()->getString(), std::to_string(c.gain));
        EXPECT_FALSE(scene->isTouchEnabled());
        EXPECT_EQ(frameName(right), faceOf(right));
        EXPECT_TRUE(right->isFlipX());
        const std::vector<std::string> tip = tipLines(scene->getUpperTip());
        EXPECT_NE(std::find(tip.begin(), tip.end(), c.tip), tip.end());
    }
}

// Picks without the extra frame shuffledRound allows. Getting the full 5 points shows that the
// time spent shuffling is not counted as reaction.
TEST_F(CutPick, APickAsTheTouchesTurnOnMeasuresFromTheShuffleEnd) {
    CVNGameCore* scene = enterCutGame(3);
    ASSERT_NE(scene, nullptr);
    tapGo();
    ASSERT_TRUE(stepUntil([scene] { return scene->isTouchEnabled(); }));
    engine::testing::tap(engine::testing::worldCentre(card(true)));
    EXPECT_EQ(scene->getScore(), 5);
}

// The old wave is hidden but stays alive, which is why first can still be read after the change.
// Its enemies do leave the list: the 4 entries are three cards and the sought fly.
TEST_F(CutPick, ARightPickStartsTheNextRoundTwoSecondsLater) {
    CVNGameCore* scene = shuffledRound(0);
    ASSERT_NE(scene, nullptr);
    CVNFlyModel* first = wave();
    engine::testing::tap(engine::testing::worldCentre(card(true)));
    engine::testing::advance(1.9);
    EXPECT_EQ(wave(), first);
    engine::testing::advance(0.1);
    ASSERT_NE(wave(), first);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(wave()->getLevel(), 1);
    EXPECT_EQ(scene->getFlyLayer()->getSpeedUps(), 2);
    EXPECT_EQ(CutGameCore::g_EmenyVect.size(), 4u) << "the new round's cards and sought fly only";
    EXPECT_FALSE(resultShown());
}

// The message goes to the overlay's screen tip and not to the scene's own tips. The result comes 2
// s after the pick, with the seconds already standing still.
TEST_F(CutPick, AWrongPickShowsEveryFaceAndEndsTheGame) {
    CVNGameCore* scene = shuffledRound(0);
    ASSERT_NE(scene, nullptr);
    engine::testing::tap(engine::testing::worldCentre(card(false)));
    EXPECT_FALSE(scene->isTouchEnabled());
    for (engine::Sprite* each : wave()->getCards()) {
        EXPECT_EQ(frameName(each), faceOf(each));
        EXPECT_TRUE(each->isFlipX());
    }
    const std::vector<std::string> tip = tipLines(manager()->getStateCenter()->getScreenTip());
    EXPECT_NE(std::find(tip.begin(), tip.end(), "失败！请重新开始游戏！"), tip.end());
    EXPECT_EQ(scene->getScore(), 0);
    const int seconds = scene->getSeconds();
    engine::testing::advance(1.9);
    EXPECT_FALSE(resultShown());
    EXPECT_EQ(scene->getSeconds(), seconds) << "the tick stops";
    engine::testing::advance(0.1);
    EXPECT_TRUE(resultShown());
}

TEST_F(CutPick, TouchesOffTheCardsOrOnAnEmptyFieldAreTakenAndIgnored) {
    CVNGameCore* scene = shuffledRound(0);
    ASSERT_NE(scene, nullptr);
    engine::testing::tap({480, 100});
    EXPECT_TRUE(scene->isTouchEnabled());
    // The list is swapped out under the running scene to tap where a card lies with no entries,
    // and then with just one. Neither tap may count as a pick.
    const std::vector<engine::Weak<engine::Sprite>> kept = CutGameCore::g_EmenyVect;
    CutGameCore::g_EmenyVect.clear();
    engine::testing::tap({180, 400});
    CutGameCore::g_EmenyVect.assign(kept.begin(), kept.begin() + 1);
    engine::testing::tap({180, 400});
    EXPECT_TRUE(scene->isTouchEnabled());
    EXPECT_EQ(scene->getScore(), 0);
    EXPECT_FALSE(resultShown());
    // Waits longer than the 2 s a pick needs to bring the result, so a wrongly accepted tap would
    // show up here.
    engine::testing::advance(2.5);
    EXPECT_FALSE(resultShown());
}

}  // namespace
