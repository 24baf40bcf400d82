#include "BattleFixture.h"

#include "battle/CCheese.h"
#include "battle/CCheeseLayer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <string>
#include <vector>

namespace battle_test {
namespace {

// A kill-all stage without lines before the fight; its cake stands at
// (220, 256) at scale 0.67 with 300 health.
constexpr unsigned kPlainStage = 3;
// A second-set stage whose cake shuttles across the field.
constexpr unsigned kMovingStage = 56;

const engine::Point kCake(220.0f, 256.0f);
constexpr float kCakeScale = 0.67f;

engine::Sprite* star(const CCheese* cake, int tag) {
    return dynamic_cast<engine::Sprite*>(cake->getChildByTag(tag));
}

void expectNear(const engine::Point& actual, const engine::Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

bool showsFrame(const engine::Sprite* sprite, const std::string& name) {
    return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

// What a cake's stars show: how many stand and whether the top one is a half
// star. A star still standing keeps its place in the row and runs no action.
struct StarsShown {
    int standing = 0;
    bool topHalf = false;
};

void expectStars(const CCheese* cake, const StarsShown& expected) {
    EXPECT_EQ(cake->m_iStarTop, expected.standing);
    for (int k = 1; k <= cake->m_iStarNums; ++k) {
        const engine::Sprite* shown = star(cake, k);
        ASSERT_NE(shown, nullptr) << "star " << k;
        const bool standing = k <= expected.standing;
        EXPECT_EQ(shown->getNumberOfRunningActions() == 0, standing) << "star " << k << " falls";
        if (!standing) {
            continue;
        }
        const bool half = k == expected.standing && expected.topHalf;
        EXPECT_TRUE(showsFrame(shown, half ? "SmallStar_1.png" : "SmallStar_2.png")) << "star " << k;
    }
}

// A cake of the record standing on its own in the battle layer, so nothing but
// the test bites it and no cake layer removes it.
CCheese* freeCheese(unsigned hp, const std::vector<stCheeseMoveInfo>& moves = {}) {
    CCheese* cake = CCheese::create(st_Cheese_DB(hp, kCake, kCakeScale, moves));
    if (cake != nullptr) {
        CGameCore::running()->addChild(cake, 9);
    }
    return cake;
}

using CheeseStarsTest = BattleFixture;

// The cake of 300 stands under three stars in a row, the middle one 8 pixels
// higher; each star stands for 100 health.
TEST_F(CheeseStarsTest, AFullCakeShowsItsRowOfStarsAndItsRadiusFromThePicture) {
    ASSERT_NE(fightBattle({.stage = kPlainStage}), nullptr);
    const CCheese* cake = battle()->m_pCheeseLayer->getCheese(1);
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->m_iHp, 300u);
    EXPECT_EQ(cake->m_iRadius, 40u) << "half of 120 x 0.67, truncated";
    EXPECT_EQ(cake->m_pCheeseSprite->getPosition(), kCake);
    ASSERT_EQ(cake->m_iStarNums, 3);
    const float rowY = kCake.y + 78.0f * kCakeScale + 15.0f;
    EXPECT_EQ(star(cake, 1)->getPosition(), engine::Point(kCake.x - 36.0f * kCakeScale, rowY - 8.0f));
    EXPECT_EQ(star(cake, 2)->getPosition(), engine::Point(kCake.x, rowY));
    EXPECT_EQ(star(cake, 3)->getPosition(), engine::Point(kCake.x + 36.0f * kCakeScale, rowY - 8.0f));
    expectStars(cake, {3, false});
}

struct StarCase {
    const char* name;
    // Bites taken one after the other from 300 health.
    std::vector<unsigned> bites;
    unsigned hp;
    StarsShown shown;
};

// The stars follow the health after every bite, however large: the top star is
// half while the last hundred is 1 to 49, and the last star falls at 0.
TEST_F(CheeseStarsTest, TheStarsFollowTheHealthAfterEachBite) {
    ASSERT_NE(fightBattle({.stage = kPlainStage}), nullptr);
    const std::vector<StarCase> cases = {
        {"290", {10}, 290, {3, false}},
        {"240", {10, 50}, 240, {3, true}},
        {"180", {10, 50, 60}, 180, {2, false}},
        {"0", {10, 50, 60, 180}, 0, {0, false}},
        {"300 to 140 at once", {160}, 140, {2, true}},
        {"300 to 50 at once", {250}, 50, {1, false}},
        {"300 to 49 at once", {251}, 49, {1, true}},
        {"a bite of 0", {0}, 300, {3, false}},
    };
    for (const StarCase& c : cases) {
        SCOPED_TRACE(c.name);
        CCheese* cake = freeCheese(300);
        ASSERT_NE(cake, nullptr);
        for (unsigned bite : c.bites) {
            cake->reduceHp(bite);
        }
        engine::testing::advance(0.25);
        EXPECT_EQ(cake->m_iHp, c.hp);
        expectStars(cake, c.shown);
    }
}

TEST_F(CheeseStarsTest, AFallenStarDropsBelowTheFieldInSevenSeconds) {
    ASSERT_NE(fightBattle({.stage = kPlainStage}), nullptr);
    CCheese* cake = freeCheese(300);
    ASSERT_NE(cake, nullptr);
    cake->reduceHp(120);
    const float x = star(cake, 3)->getPositionX();
    engine::testing::advance(7.5);
    expectNear(star(cake, 3)->getPosition(), engine::Point(x, -360.0f));
    EXPECT_EQ(star(cake, 3)->getNumberOfRunningActions(), 0u) << "the rocking ends with the fall";
    EXPECT_GT(star(cake, 2)->getPositionY(), 0.0f);
}

struct EndlessCase {
    unsigned percent;
    unsigned hp;
    StarsShown shown;
};

// In the endless mode the stored cake percentage scales the health; a cake is
// never made with none, and a last hundred of 50 shows a full star.
TEST_F(CheeseStarsTest, EndlessCakesComeBackAtTheStoredPercentage) {
    ASSERT_NE(loadBattle({.endless = true}), nullptr);
    const std::vector<EndlessCase> cases = {
        {100, 300, {3, false}}, {50, 150, {2, false}}, {49, 147, {2, true}}, {1, 3, {1, true}}, {0, 1, {1, true}},
    };
    for (const EndlessCase& c : cases) {
        SCOPED_TRACE(c.percent);
        player()->setEndlessCheeseHpRatio(c.percent, false);
        const CCheese* cake = freeCheese(300);
        ASSERT_NE(cake, nullptr);
        EXPECT_EQ(cake->m_iHp, c.hp);
        EXPECT_EQ(cake->m_iStarNums, c.shown.standing);
        expectStars(cake, c.shown);
    }
}

using CheeseDeathTest = BattleFixture;

// The death shakes the picture for 1.92 s, squashes it and lets it vanish:
// 2.34 s in all, and only then is the cake ready for removal.
TEST_F(CheeseDeathTest, TheCakeIsDeadAtOnceAndReadyForRemovalAfterItsDeath) {
    ASSERT_NE(fightBattle({.stage = kPlainStage}), nullptr);
    CCheese* cake = freeCheese(300);
    ASSERT_NE(cake, nullptr);
    EXPECT_FALSE(cake->reduceHp(299));
    EXPECT_TRUE(cake->m_bAlive);
    EXPECT_TRUE(cake->reduceHp(5));
    EXPECT_EQ(cake->m_iHp, 0u);
    EXPECT_FALSE(cake->m_bAlive);
    EXPECT_FALSE(cake->reduceHp(5)) << "a dead cake dies once";

    engine::testing::advance(2.30);
    EXPECT_FALSE(cake->m_bRemoved);
    engine::testing::advance(0.1);
    EXPECT_TRUE(cake->m_bRemoved);
    EXPECT_EQ(cake->m_pCheeseSprite->getOpacity(), 0);
}

// ------------------------------------------------------------------ paths

struct PathCase {
    unsigned stage;
    bool moves;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << "stage" << c.stage << (c.moves ? "Moves" : "Stays");
}

class CheesePathTest : public BattleFixture, public ::testing::WithParamInterface<PathCase> {};

// The same cake with a path of one step, 0.5 s and then 300 pixels to the
// right: in three hops of 1.0 s in all in the second set, never in the first.
TEST_P(CheesePathTest, CakesFollowTheirPathsOnlyInTheSecondSet) {
    ASSERT_NE(fightBattle({.stage = GetParam().stage}), nullptr);
    CCheeseLayer* layer = battle()->m_pCheeseLayer;
    const engine::Point target(kCake.x + 300.0f, kCake.y);
    layer->setCheeseInfo({st_Cheese_DB(300, kCake, kCakeScale, {{target, 0.5f}})});
    layer->initCheese();
    layer->cheeseStart();
    const CCheese* cake = layer->getCheese(1);
    ASSERT_NE(cake, nullptr);
    const engine::Point starStart = star(cake, 1)->getPosition();

    engine::testing::advance(0.45);
    EXPECT_EQ(cake->m_pCheeseSprite->getPosition(), kCake);
    engine::testing::advance(2.0);
    const engine::Point expected = GetParam().moves ? target : kCake;
    expectNear(cake->m_pCheeseSprite->getPosition(), expected);
    SCOPED_TRACE("the stars come along");
    expectNear(star(cake, 1)->getPosition(), starStart + (expected - kCake));
}

INSTANTIATE_TEST_SUITE_P(Stages, CheesePathTest,
                         ::testing::Values(PathCase{kPlainStage, false}, PathCase{kMovingStage, true}),
                         ::testing::PrintToStringParamName());

using CheeseJumpTest = BattleFixture;

// Moving right, the rightmost star goes first; moving left, the leftmost; a
// step shorter than 100 pixels is no jump at all.
TEST_F(CheeseJumpTest, StarsOnTheLeadingSideJumpFirstAndShortStepsStay) {
    ASSERT_NE(fightBattle({.stage = kPlainStage}), nullptr);
    struct JumpCase {
        float dx;
        int first;
        int last;
    };
    for (const JumpCase& c : {JumpCase{300.0f, 3, 1}, JumpCase{-200.0f, 1, 3}}) {
        SCOPED_TRACE(c.dx);
        CCheese* cake = freeCheese(300);
        ASSERT_NE(cake, nullptr);
        const float firstX = star(cake, c.first)->getPositionX();
        const float lastX = star(cake, c.last)->getPositionX();
        cake->setJumpToSharp(kCake + engine::Point(c.dx, 0.0f));
        engine::testing::advance(0.25);
        EXPECT_NE(star(cake, c.first)->getPositionX(), firstX) << "the leading star has left";
        EXPECT_EQ(star(cake, c.last)->getPositionX(), lastX) << "the trailing star waits";
    }
    CCheese* cake = freeCheese(300);
    ASSERT_NE(cake, nullptr);
    cake->setJumpToSharp(kCake + engine::Point(60.0f, 70.0f));
    EXPECT_EQ(cake->m_pCheeseSprite->getNumberOfRunningActions(), 0u);
}

// A new endless layout: the cake's node comes down from 640 with the old
// background while its picture and stars seem to stand still, then they jump
// to the new place.
TEST_F(CheeseJumpTest, AtANewLayoutTheCakeSlidesDownAndJumpsToItsNewPlace) {
    ASSERT_NE(fightBattle({.stage = kPlainStage}), nullptr);
    CCheese* cake = freeCheese(300);
    ASSERT_NE(cake, nullptr);
    const engine::Point place(600.0f, 400.0f);
    const engine::Point starStart = star(cake, 3)->getPosition();
    cake->setJumpToTarget(place);
    EXPECT_EQ(cake->getPosition(), engine::Point(0.0f, 640.0f));
    expectNear(cake->getPosition() + cake->m_pCheeseSprite->getPosition(), kCake);
    expectNear(cake->getPosition() + star(cake, 3)->getPosition(), starStart);

    engine::testing::advance(3.0);
    expectNear(cake->getPosition(), engine::Point());
    expectNear(cake->m_pCheeseSprite->getPosition(), place);
    expectNear(star(cake, 3)->getPosition(), starStart + (place - kCake));
}

}  // namespace
}  // namespace battle_test
