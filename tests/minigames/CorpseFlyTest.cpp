/*
 * Plays single flies through the shoot minigame and checks where they are, what they show and
 * whether they can be hit. The fixture enters the game, plays its opening and then puts flies on
 * the field by hand, scripting the random draws so that look, lane, bob and dash are known in
 * advance. Time passes only when a test steps frames, 60 to the second, so positions can be worked
 * out from speed and time. The tests cover the walk, turning back, fright, hurt, blinking and the
 * two ways to die.
 */
#include "MiniGameFixture.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/RepeatForever.h"
#include "engine/SpriteFrame.h"
#include "minigames/shoot/CCorpseData.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using CJQ::CCorpseFly;
using CJQ::CCorpseManager;
using CJQ::stCorpserFlyAppear;
using engine::Point;
using minigame_test::MiniGameFixture;

// A scripted draw that reads as u in [0, 1).
long drawOf(double u) {
    // Scales u to 31 bits, so 0.5 becomes 1073741824. The cast cuts off the fraction, and the
    // value read back can be a hair below u.
    return static_cast<long>(u * 2147483648.0);
}

// Draws, in the order a fly makes them: look variant (1 below 0.5, else 2),
// lane (thirds), first bob (rise = whole part of 100u - 50), dash roll (100u).
const long kVariant1 = drawOf(0.0);
// Lane draws are split in thirds, so 0.1 gives lane 0 and 0.5 gives lane 1.
const long kVariant2 = drawOf(0.75);
const long kLane0 = drawOf(0.1);
const long kLane1 = drawOf(0.5);
const long kNoRise = drawOf(0.5);
const long kRise40 = drawOf(0.905);
const long kRoll70 = drawOf(0.705);
const long kRoll71 = drawOf(0.715);

// Set over the kind's own speed by rowOf(), so the expected positions do not depend on the kind
// table.
constexpr float kSpeed = 153.0f;
constexpr int kFramesPerSecond = 60;

// Gives an empty name for a missing sprite or frame, so a comparison fails with a message where a
// crash would hide the cause.
std::string frameName(const engine::Sprite* sprite) {
    return sprite != nullptr && sprite->displayFrame() != nullptr ? sprite->displayFrame()->getName() : "";
}

// The frames of the fly's look (its tag-1 animation forever).
std::size_t lookFrames(const CCorpseFly* fly) {
    // The look is an endless repeat around an animation, so both layers are unwrapped. If either
    // is something else the count is 0, which no test expects.
    const auto* look = dynamic_cast<const engine::RepeatForever*>(fly->m_pSprite->getActionByTag(1));
    const auto* animate = look != nullptr ? dynamic_cast<const engine::Animate*>(look->getInnerAction()) : nullptr;
    return animate != nullptr ? animate->getAnimation()->getFrames().size() : 0;
}

class CorpseFlyTest : public MiniGameFixture {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use m_pGame without
    // checking it.
    void SetUp() override {
        MiniGameFixture::SetUp();
        m_pGame = enterShootGame();
        ASSERT_NE(m_pGame, nullptr);
        ASSERT_TRUE(playOpening());
    }

    // An appearance row of the kind, its speed and behaviour set as the test wants.
    static stCorpserFlyAppear rowOf(int kind, int special, float speed = kSpeed) {
        // Takes the first row of the kind and changes a copy, so the shared table stays as it was
        // for later flies.
        for (const stCorpserFlyAppear& row : CJQ::CCorpseData::Instance()->getAppearRows()) {
            if (row.nKind == kind) {
                stCorpserFlyAppear copy = row;
                copy.nSpecial = special;
                copy.stFly.fSpeed = speed;
                return copy;
            }
        }
        // Marks the test as failed but lets it go on with an empty row.
        ADD_FAILURE() << "no row of kind " << kind;
        return {};
    }

    // A fly of the row, made with the scripted draws, put on the field now.
    CCorpseFly* spawn(stCorpserFlyAppear row, const std::vector<long>& draws) {
        // The draws must be queued before create(), which takes them while it builds the fly. The
        // difference in drawCount() covers creation alone, so draws made later during play do not
        // count.
        gameRandom().queueScripted(draws);
        const std::uint64_t before = gameRandom().drawCount();
        CCorpseFly* fly = CCorpseFly::create(row);
        m_nDraws = gameRandom().drawCount() - before;
        return place(fly);
    }

    // A fly of a kind alone, made with the scripted draws, put on the field now.
    CCorpseFly* spawnKind(int kind, const std::vector<long>& draws) {
        gameRandom().queueScripted(draws);
        const std::uint64_t before = gameRandom().drawCount();
        CCorpseFly* fly = CCorpseFly::create(kind);
        m_nDraws = gameRandom().drawCount() - before;
        return place(fly);
    }

    // The field takes hold of the fly first and the reference from create() is released after
    // that; the other way round the fly could be gone before it was added. Null passes through for
    // the test to assert on. The returned pointer is borrowed from the field.
    CCorpseFly* place(CCorpseFly* fly) {
        if (fly != nullptr) {
            m_pGame->addChild(fly, 1);
            fly->release();
        }
        return fly;
    }

    // Steps whole seconds and parts of them at 60 frames a second.
    static void stepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame. 0.35 s is 21 frames, but the product may come
        // out just under 21 and a bare cast would lose one.
        engine::testing::steps(static_cast<int>(seconds * kFramesPerSecond + 0.5));
    }

    CCorpseManager* m_pGame = nullptr;
    // Draws taken while the latest fly was being created.
    std::uint64_t m_nDraws = 0;
};

// --- movement: a walk of 153 px a second to the left, a bob and a dash on top

struct PathCase {
    const char* name;
    int special;
    std::vector<long> draws;
    // Seconds after the fly came, and where its sprite is then.
    std::vector<std::pair<double, Point>> path;
    // May be less than the number of queued draws: the last case queues a dash roll and expects it
    // to stay unused.
    std::uint64_t drawsUsed;
};

// Lets googletest print the case by its name and not as raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class FlyPath : public CorpseFlyTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(FlyPath, WalkBobAndDashAddUp) {
    const PathCase& c = GetParam();
    CCorpseFly* fly = spawn(rowOf(1, c.special), c.draws);
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(m_nDraws, c.drawsUsed);
    // Every case draws lane 1, which enters at height 420.
    EXPECT_EQ(fly->m_nSite, 1);
    double now = 0.0;
    for (const auto& [at, where] : c.path) {
        // Path times count from the fly's arrival, so only the difference is stepped. They are
        // multiples of half a second, hence whole frames, and no rounding error builds up.
        stepSeconds(at - now);
        now = at;
        EXPECT_NEAR(fly->m_pSprite->getPositionX(), where.x, 1e-2) << "at " << at << " s";
        EXPECT_NEAR(fly->m_pSprite->getPositionY(), where.y, 1e-2) << "at " << at << " s";
    }
}

// The walk alone gives x = 960 - 153t, so 807 after 1 s and 195 after 5 s. The bob climbs 40 in 3
// s and sinks back in another 3 s: at 5.5 s it is 460 - 40 * 2.5 / 3 = 426.67. The dash adds 100
// to the left within the first second, so x is 960 - 76.5 - 50 = 833.5 at 0.5 s, and it stays 100
// ahead of the walk afterwards. A roll of 70 still dashes and 71 does not.
INSTANTIATE_TEST_SUITE_P(
    Table, FlyPath,
    ::testing::Values(
        PathCase{
            "WalkAlone", 1, {kVariant1, kLane1, kNoRise}, {{1.0, {807, 420}}, {2.0, {654, 420}}, {5.0, {195, 420}}}, 3},
        PathCase{"ScriptedBobRisesAndFallsBack",
                 1,
                 {kVariant1, kLane1, kRise40},
                 {{1.5, {730.5f, 440}}, {3.0, {501, 460}}, {4.5, {271.5f, 440}}, {5.5, {118.5f, 426.6667f}}},
                 3},
        PathCase{"DashRoll70DashesOnTop",
                 2,
                 {kVariant1, kLane1, kNoRise, kRoll70},
                 {{0.5, {833.5f, 420}}, {1.0, {707, 420}}, {2.0, {554, 420}}},
                 4},
        PathCase{
            "DashRoll71Walks", 2, {kVariant1, kLane1, kNoRise, kRoll71}, {{1.0, {807, 420}}, {2.0, {654, 420}}}, 4},
        PathCase{"SpecialOneNeverRollsADash",
                 1,
                 {kVariant1, kLane1, kNoRise, kRoll70},
                 {{1.0, {807, 420}}, {2.0, {654, 420}}},
                 3}),
    [](const ::testing::TestParamInfo<PathCase>& tested) { return std::string(tested.param.name); });

TEST_F(CorpseFlyTest, AFlyOfAKindAloneKeepsItsScaleAndNeverBobs) {
    CCorpseFly* fly = spawnKind(2, {kVariant2, kLane0});
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(m_nDraws, 2u) << "look and lane only";
    EXPECT_FLOAT_EQ(fly->m_pSprite->getScale(), 0.6f);
    // With no row to copy from, the fly gets 40 and 50 here, not the 50 and 90 of the first table
    // row for kind 2.
    EXPECT_EQ(fly->m_stAppear.nExtra, 40);
    EXPECT_FLOAT_EQ(fly->m_stAppear.fExtra, 50.0f);
    EXPECT_EQ(fly->m_nMaxHp, 70);
    // The animation puts up its first frame on a step. The name reads kind, look variant, frame.
    engine::testing::step();
    EXPECT_EQ(frameName(fly->m_pSprite), "Fly_Fly_2_2_1.png");

    stepSeconds(7.0);
    EXPECT_NEAR(fly->m_pSprite->getPositionY(), 510.0f, 1e-3) << "no bob";
    // The extra 1/60 is the single step taken above: 421 frames in all, which leaves x at 12.75.
    EXPECT_NEAR(fly->m_pSprite->getPositionX(), 960.0f - 135.0f * (7.0f + 1.0f / 60.0f), 1e-2) << "its kind's speed";
}

TEST_F(CorpseFlyTest, ARowFlyTakesTheRowsScaleAndNumbers) {
    stCorpserFlyAppear row = rowOf(3, 1);
    // A fraction shows that the maximum health is cut down to a whole number and not rounded:
    // 123.9 gives 123.
    row.stFly.fHp = 123.9f;
    CCorpseFly* fly = spawn(row, {kVariant1, kLane0, kNoRise});
    ASSERT_NE(fly, nullptr);
    EXPECT_FLOAT_EQ(fly->m_pSprite->getScale(), 0.9f);
    EXPECT_EQ(fly->m_nMaxHp, 123);
    EXPECT_EQ(fly->m_nKind, 3);
    EXPECT_EQ(fly->m_pSprite->getPosition(), Point(960, 510));
}

TEST_F(CorpseFlyTest, KindsFromTenEnterBelowTheCheesesWhateverLaneTheyDrew) {
    CCorpseFly* fly = spawn(rowOf(11, 1), {kVariant1, kLane1, kNoRise});
    ASSERT_NE(fly, nullptr);
    // The drawn lane is still recorded as the site, though the fly enters at 260, the fourth entry
    // height, and not at lane 1's 420.
    EXPECT_EQ(fly->m_nSite, 1);
    EXPECT_EQ(fly->m_pSprite->getPosition(), Point(960, 260));
    stepSeconds(2.0);
    EXPECT_NEAR(fly->m_pSprite->getPositionY(), 260.0f, 1e-3);
}

TEST_F(CorpseFlyTest, KindsEightAndNineShowEightFramesTheOthersTen) {
    // Takes 8 and 9 together with a kind below and one above, to show that the shorter animation
    // belongs to these two.
    const std::vector<std::pair<int, std::size_t>> kinds{{4, 10}, {8, 8}, {9, 8}, {13, 10}};
    for (const auto& [kind, frames] : kinds) {
        CCorpseFly* fly = spawn(rowOf(kind, 1), {kVariant1, kLane0, kNoRise});
        ASSERT_NE(fly, nullptr);
        EXPECT_EQ(lookFrames(fly), frames) << "kind " << kind;
    }
    CCorpseFly* boss = spawn(rowOf(9, 1), {kVariant2, kLane0, kNoRise});
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_pSprite->getContentSize(), engine::Size(160, 160));
    engine::testing::step();
    EXPECT_EQ(frameName(boss->m_pSprite), "Fly_Fly_9_2_1.png");
}

// --- turning back, with or without a cheese

TEST_F(CorpseFlyTest, ACarrierTurnsBackFlippedWithItsCheeseAboveTheOthers) {
    CCorpseFly* fly = spawn(rowOf(1, 1), {kVariant1, kLane1, kNoRise});
    ASSERT_NE(fly, nullptr);
    stepSeconds(1.0);

    fly->addCheese(true);
    fly->setBack();

    EXPECT_TRUE(fly->m_bHasCheese);
    EXPECT_TRUE(fly->m_bBack);
    EXPECT_TRUE(fly->m_pSprite->isFlipX());
    // place() adds flies at order 1, so 2 draws the carrier over them.
    EXPECT_EQ(fly->getZOrder(), 2) << "a carrier walks above the field";
    engine::Node* cheese = fly->m_pSprite->getChildByTag(100);
    ASSERT_NE(cheese, nullptr);
    EXPECT_FLOAT_EQ(cheese->getScale(), 0.3f);
    EXPECT_EQ(cheese->getPosition(), Point(40, 95));
    EXPECT_EQ(cheese->getNumberOfRunningActions(), 1u) << "it blinks";
    engine::testing::step();
    // The fly drew look 1, but a carrier that has turned back shows look 2. Without cheese it
    // would be look 3, as the next test shows.
    EXPECT_EQ(frameName(fly->m_pSprite), "Fly_Fly_1_2_1.png");
    const float x = fly->m_pSprite->getPositionX();
    stepSeconds(1.0);
    EXPECT_NEAR(fly->m_pSprite->getPositionX(), x + kSpeed, 1e-2) << "walking right";

    fly->addCheese(true);
    EXPECT_FALSE(cheese->isVisible()) << "asked again while carrying, the cheese is hidden";
    // A blink still running could make the cheese visible again, so it is checked once more after
    // a second.
    stepSeconds(1.0);
    EXPECT_FALSE(cheese->isVisible());
}

TEST_F(CorpseFlyTest, AnEmptyHandedFlyTurnsBackWithTheThirdLook) {
    CCorpseFly* fly = spawn(rowOf(1, 1), {kVariant1, kLane1, kNoRise});
    ASSERT_NE(fly, nullptr);
    fly->setBack();
    engine::testing::step();
    EXPECT_EQ(frameName(fly->m_pSprite), "Fly_Fly_1_3_1.png");
    EXPECT_EQ(fly->getZOrder(), 1);
    EXPECT_EQ(fly->m_pSprite->getChildByTag(100), nullptr);
}

// --- reactions

TEST_F(CorpseFlyTest, AFrightenedFlyFreezesForHalfASecond) {
    CCorpseFly* fly = spawn(rowOf(1, 1), {kVariant1, kLane1, kNoRise});
    ASSERT_NE(fly, nullptr);
    stepSeconds(1.0);
    fly->setBack();
    fly->setAfraid();

    EXPECT_TRUE(fly->m_pSprite->isFlipX()) << "going back it is flipped, not flipped over";
    EXPECT_EQ(frameName(fly->m_pSprite), "Fly_Byhit_1.png");
    const Point frozen = fly->m_pSprite->getPosition();
    // Half a second is 30 frames. The checks at 28 and 32 leave two frames of slack on either
    // side, and the last two steps give the resumed walk time to show.
    engine::testing::steps(28);
    EXPECT_EQ(fly->m_pSprite->getPosition(), frozen);
    EXPECT_TRUE(fly->m_pSprite->isSchedulerPaused());
    engine::testing::steps(4);
    EXPECT_FALSE(fly->m_pSprite->isSchedulerPaused());
    engine::testing::steps(2);
    // The fly had turned back, so moving on means a larger x.
    EXPECT_GT(fly->m_pSprite->getPositionX(), frozen.x);
}

TEST_F(CorpseFlyTest, AHurtFlyCannotBeHitForHalfASecondAndShowsItsHurtFrames) {
    CCorpseFly* fly = spawn(rowOf(1, 1), {kVariant1, kLane1, kNoRise});
    ASSERT_NE(fly, nullptr);
    engine::testing::step();
    fly->setHurted();
    EXPECT_FALSE(fly->m_bCanHit);
    // Checks at 27 and 31 frames, on either side of the 30 that make half a second.
    engine::testing::steps(27);
    EXPECT_FALSE(fly->m_bCanHit);
    EXPECT_EQ(frameName(fly->m_pSprite), "Fly_Byhit_1.png");
    engine::testing::steps(4);
    EXPECT_TRUE(fly->m_bCanHit);
    EXPECT_EQ(frameName(fly->m_pSprite), "Fly_Fly_1_1_1.png") << "back to its look";
}

struct HurtLookCase {
    float hp;
    bool carrying;
    // The look expected after the hurt, not the one drawn at creation.
    int variant;
};

TEST_F(CorpseFlyTest, AfterAHurtTheLookFollowsHealthAgainstTheIntegerHalf) {
    // Half of 51 as an integer is 25. Health 25.2 is above it and keeps look 1, though it is below
    // the exact half of 25.5; 25.0 is not above it and gives look 3. Carrying a cheese wins over
    // low health and gives look 2.
    const HurtLookCase cases[] = {{50.0f, false, 1}, {26.0f, false, 1}, {25.2f, false, 1},
                                  {25.0f, false, 3}, {3.0f, false, 3},  {25.0f, true, 2}};
    for (const HurtLookCase& c : cases) {
        stCorpserFlyAppear row = rowOf(1, 1);
        row.stFly.fHp = 51.0f;
        // Drawing look 2 makes sure that a look 1 seen later was chosen by the hurt and not left
        // over from creation.
        CCorpseFly* fly = spawn(row, {kVariant2, kLane1, kNoRise});
        ASSERT_NE(fly, nullptr);
        // The maximum was fixed at 51 when the fly was made; this lowers the current health alone.
        fly->m_stFly.fHp = c.hp;
        if (c.carrying) {
            fly->addCheese(true);
        }
        fly->setHurted();
        engine::testing::steps(32);
        EXPECT_EQ(frameName(fly->m_pSprite), "Fly_Fly_1_" + std::to_string(c.variant) + "_1.png")
            << "health " << c.hp << " of 51 (half 25), carrying " << c.carrying;
    }
}

TEST_F(CorpseFlyTest, ABlinkingFlyCannotBeHitWhileFadedUnlessAHurtEnds) {
    CCorpseFly* fly = spawn(rowOf(5, 3), {kVariant1, kLane1, kNoRise});
    ASSERT_NE(fly, nullptr);
    // The clock runs 1.5, 1.85, 2.4, 3.0, 3.35 and 4.5 s. The hurt at 1.85 s makes the fly
    // hittable again by 2.4 s while it is still invisible, and the blink keeps its own 1.5 s
    // rhythm regardless.
    stepSeconds(1.5);
    EXPECT_FALSE(fly->m_bCanHit) << "it fades out at 1.5 s";
    stepSeconds(0.35);
    EXPECT_EQ(fly->m_pSprite->getOpacity(), 0);

    fly->setHurted();
    stepSeconds(0.55);
    EXPECT_TRUE(fly->m_bCanHit) << "half a second after a hurt it can be hit, faded or not";
    EXPECT_EQ(fly->m_pSprite->getOpacity(), 0);

    stepSeconds(0.6);
    EXPECT_TRUE(fly->m_bCanHit) << "it fades in at 3.0 s";
    stepSeconds(0.35);
    EXPECT_EQ(fly->m_pSprite->getOpacity(), 255);
    stepSeconds(1.15);
    EXPECT_FALSE(fly->m_bCanHit) << "and out again at 4.5 s";
}

TEST_F(CorpseFlyTest, AKilledFlyDropsItsCheeseAndFallsWrappedInSilk) {
    CCorpseFly* fly = spawn(rowOf(1, 1), {kVariant1, kLane1, kNoRise});
    ASSERT_NE(fly, nullptr);
    stepSeconds(1.0);
    fly->addCheese(true);
    fly->setDead();

    // One child means the cheese is gone and the web is all that hangs on the sprite.
    ASSERT_EQ(fly->m_pSprite->getChildrenCount(), 1u);
    auto* web = dynamic_cast<engine::Sprite*>(fly->m_pSprite->getChildren()[0]);
    EXPECT_EQ(frameName(web), "Spider_Skill_4_2_3.png");
    EXPECT_EQ(web->getPosition(), Point(40, 40));
    // Death sets its own scale; a living fly of kind 1 has 0.75.
    EXPECT_FLOAT_EQ(fly->m_pSprite->getScale(), 0.5f);
    const Point at = fly->m_pSprite->getPosition();
    // Falling 1500 in 4 s is 375 a second, so 750 after these two.
    stepSeconds(2.0);
    EXPECT_NEAR(fly->m_pSprite->getPositionX(), at.x, 1e-3) << "no walk, no bob";
    EXPECT_NEAR(fly->m_pSprite->getPositionY(), at.y - 750.0f, 1e-2) << "1500 down over 4 s";
}

TEST_F(CorpseFlyTest, ASkeweredFlyStopsWithItsHurtPicture) {
    CCorpseFly* fly = spawn(rowOf(1, 2), {kVariant1, kLane1, kNoRise, kRoll70});
    ASSERT_NE(fly, nullptr);
    // Half a second in, the dash is still under way, so this shows that it is cut short along with
    // the walk.
    stepSeconds(0.5);
    fly->setDead2();
    EXPECT_EQ(frameName(fly->m_pSprite), "Fly_Byhit_1.png");
    const Point at = fly->m_pSprite->getPosition();
    // Outlasts the first bob, 3 s up and 3 s down, so a fly that still took new moves would have
    // started one by now.
    stepSeconds(7.0);
    EXPECT_EQ(fly->m_pSprite->getPosition(), at);
    EXPECT_EQ(fly->m_pSprite->getNumberOfRunningActions(), 0u) << "no new bob or dash";
}

TEST_F(CorpseFlyTest, AnUnknownKindMakesNoFly) {
    // 14 and 0 lie just outside kinds 1 to 13. No fly is made, so there is nothing to place or
    // release.
    EXPECT_EQ(CCorpseFly::create(14), nullptr);
    EXPECT_EQ(CCorpseFly::create(0), nullptr);
}

}  // namespace
