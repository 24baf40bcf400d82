// The fly's legs and steps, driven by the engine's clock in a real battle.

#include "FlyFixture.h"

#include <cmath>
#include <ostream>
#include <vector>

namespace battle_test {
namespace {

using engine::Point;

const Point kFarCake(100.0f, 600.0f);
// Both coordinates lie inside the field, so targets up right and down left of it give both signs
// on each axis.
const Point kSpawn(200.0f, 200.0f);
constexpr float kSpeed = 64.0f;
// Cosines of 75, 60, 45, 30 and 15 degrees, with the matching sines below, rounded to three
// places. Index 0 is the steepest leg and index 4 the flattest. The expected ends use these
// rounded values, since exact ones would miss the float comparison.
const float kUnitX[5] = {0.259f, 0.5f, 0.707f, 0.866f, 0.966f};
const float kUnitY[5] = {0.966f, 0.866f, 0.707f, 0.5f, 0.259f};

// One new leg: the draws that decide it and where it ends.
struct LegCase {
    const char* name;
    Point target;
    // The bend draw (% 100), then the bend's kind when bent.
    std::vector<long> bendDraws;
    // Index into kUnitX and kUnitY, also used to script the angle draw.
    unsigned angle;
    // Signs of the leg along x and y after the bend: the target's side gives them, and a bend
    // turns one or both. In the cases below the sprite is flipped exactly when sx is positive.
    float sx;
    float sy;
    bool flipped;
};

void PrintTo(const LegCase& c, std::ostream* out) {
    *out << c.name;
}

class LegGeometryTest : public FlyFixture, public ::testing::WithParamInterface<LegCase> {};

// The draws are scripted in the order in which the update takes them: bend, kind if bent, leg
// time, angle, loop variant. A changed order would feed a value to the wrong decision and show up
// in the leg's end or in the variant.
TEST_P(LegGeometryTest, TheFirstUpdateDrawsTheLegInOrderAndAimsItByTheSignsAndTheAngle) {
    const LegCase& leg = GetParam();
    placeCakes({cakeAt(kFarCake)});
    st_Fly_DB record = flyRecordAt(kSpawn);
    record.target = leg.target;
    CFlyBase* fly = addFly(record);
    ASSERT_NE(fly, nullptr);

    std::vector<long> scripted = leg.bendDraws;
    scripted.push_back(drawForFraction(0.5));  // h = (0.5 x 101 + 151) / 100
    scripted.push_back(drawForCase(leg.angle, 5));
    scripted.push_back(drawForCase(1, 3));  // the flying loop keeps variant 1
    gameRandom().queueScripted(scripted);
    // Counted before the frame, so the difference below covers the fly's first update: four draws
    // for a straight leg, five for a bent one.
    const std::uint64_t before = draws();
    frame();

    EXPECT_EQ(draws() - before, scripted.size()) << "a bend kind is drawn only for a bent leg";
    // This is 2.015 s, so at speed 64 the leg is 128.96 px long. For angle 0 up and to the right
    // it ends at x = 200 + 0.259 x 128.96, about 233.4, and y = 200 + 0.966 x 128.96, about 324.6.
    const float h = (0.5f * 101.0f + 151.0f) / 100.0f;
    EXPECT_FLOAT_EQ(fly->m_fLegTime, h);
    EXPECT_FLOAT_EQ(fly->m_ptDest.x, kSpawn.x + kUnitX[leg.angle] * kSpeed * h * leg.sx);
    EXPECT_FLOAT_EQ(fly->m_ptDest.y, kSpawn.y + kUnitY[leg.angle] * kSpeed * h * leg.sy);
    EXPECT_EQ(fly->isFlipX(), leg.flipped);
    EXPECT_FLOAT_EQ(fly->getRotation(), 0.0f);
    EXPECT_EQ(fly->m_iAnimType, E_FLY_ANIM_FLY_1);
}

const Point kUpRight(960.0f, 640.0f);
const Point kDownLeft(0.0f, 0.0f);
// Has the same x as kSpawn. The fly goes right only for a target with a greater x, so this one
// sends it left.
const Point kStraightUp(200.0f, 640.0f);

// A bend draw below 25 after the modulo bends the leg: 24 does, 25 does not, and 124 does because
// 124 % 100 is 24. Kind 0 turns both signs, 1 and 2 turn x, 3 and 5 turn y.
INSTANTIATE_TEST_SUITE_P(
    Fly, LegGeometryTest,
    ::testing::Values(LegCase{"straightAt25Angle0", kUpRight, {25}, 0, 1.0f, 1.0f, true},
                      LegCase{"bentAt24Kind0FlipsBoth", kUpRight, {24, drawForCase(0, 6)}, 1, -1.0f, -1.0f, false},
                      LegCase{"bentKind1FlipsX", kUpRight, {0, drawForCase(1, 6)}, 2, -1.0f, 1.0f, false},
                      LegCase{"bentKind2FlipsX", kUpRight, {10, drawForCase(2, 6)}, 3, -1.0f, 1.0f, false},
                      LegCase{"bentKind3FlipsY", kUpRight, {124, drawForCase(3, 6)}, 4, 1.0f, -1.0f, true},
                      LegCase{"bentKind5FlipsY", kUpRight, {24, drawForCase(5, 6)}, 0, 1.0f, -1.0f, true},
                      LegCase{"straightDownLeft", kDownLeft, {99}, 2, -1.0f, -1.0f, false},
                      LegCase{"equalXCountsAsLeft", kStraightUp, {25}, 3, -1.0f, 1.0f, false}));

// The whole step of a speed and a rate, in pixels a second.
struct StepCase {
    unsigned speed;
    unsigned rate;
    // The rate the fly keeps; the case asking for 0 expects it raised to 1.
    unsigned storedRate;
    // Speed times rate over 100, with the fraction dropped before the frame time is applied: 64 x
    // 60 / 100 = 38.4 gives 38, 33 x 50 / 100 = 16.5 gives 16, and 64 x 1 / 100 = 0.64 gives 0, a
    // fly that stands still.
    float pixelsPerSecond;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << "speed" << c.speed << "rate" << c.rate;
}

class StepArithmeticTest : public FlyFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepArithmeticTest, TheStepIsTheWholeRatedSpeedTimesTheFrameTime) {
    const StepCase& step = GetParam();
    placeCakes({cakeAt(kFarCake)});
    st_Fly_DB record = flyRecordAt(Point(480.0f, 320.0f));
    record.speed = step.speed;
    CFlyBase* fly = addFly(record);
    ASSERT_NE(fly, nullptr);
    // Set before the first frame, so all eight steps run at this rate.
    fly->setSpeedRate(step.rate);
    EXPECT_EQ(fly->m_iSpeedRate, step.storedRate);

    // The leg time is at least 1.51 s, so one second cannot reach a second leg. The path is then
    // one straight line, and the distance from the start equals the length walked.
    frames(8);  // one second, all on the first leg
    EXPECT_NEAR(fly->getPosition().distance(Point(480.0f, 320.0f)), step.pixelsPerSecond, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Fly, StepArithmeticTest,
                         ::testing::Values(StepCase{64, 60, 60, 38.0f}, StepCase{64, 1, 1, 0.0f},
                                           StepCase{64, 0, 1, 0.0f}, StepCase{64, 100, 100, 64.0f},
                                           StepCase{33, 50, 50, 16.0f}, StepCase{64, 150, 150, 96.0f}));

// --- a new leg asked for (setFlying)

TEST_F(FlyFixture, SetFlyingDoesNothingForADeadFlyOrAFlyingFlyLockedOnACake) {
    const Point cake(480.0f, 320.0f);
    placeCakes({cakeAt(cake)});
    CFlyBase* fly = addFly(flyRecordAt(Point(cake.x + 70.0f, cake.y)));
    ASSERT_NE(fly, nullptr);
    frame();
    ASSERT_TRUE(fly->m_bLockCheese) << "70 px from a cake of radius 40 is within reach";
    ASSERT_EQ(fly->m_iState, 1u);
    // A locked fly aims at the cake's own point instead of an end worked out from draws, which is
    // why a fresh leg would lead it away.
    ASSERT_EQ(fly->m_ptDest, cake);

    const std::uint64_t before = draws();
    const float legTime = fly->m_fLegTime;
    fly->setFlying();
    EXPECT_EQ(draws(), before);
    EXPECT_EQ(fly->m_ptDest, cake);
    EXPECT_FLOAT_EQ(fly->m_fLegTime, legTime);

    // The fly is still locked here, but state 5 must hold by itself: setFlying may not bring a
    // dead fly back to state 1.
    fly->m_iState = 5;
    fly->setFlying();
    EXPECT_EQ(fly->m_iState, 5u);
    EXPECT_EQ(draws(), before);
}

TEST_F(FlyFixture, ALockedFlyThatStopsEatingFliesOnWithoutANewLeg) {
    const Point cake(480.0f, 320.0f);
    placeCakes({cakeAt(cake)});
    CFlyBase* fly = addFly(flyRecordAt(Point(cake.x + 30.0f, cake.y)));
    ASSERT_NE(fly, nullptr);
    frame();
    ASSERT_EQ(fly->m_iState, 3u) << "30 px from the cake's centre touches it";
    ASSERT_TRUE(fly->m_bLockCheese);

    // A value no new leg can have, since a drawn leg lasts at least 1.51 s. If it is still 0 after
    // setFlying, no leg time was written.
    fly->m_fLegTime = 0.0f;
    const std::uint64_t before = draws();
    fly->setFlying();
    EXPECT_EQ(fly->m_iState, 1u);
    EXPECT_EQ(draws() - before, 1u) << "only the flying loop's variant is drawn";
    EXPECT_EQ(fly->m_ptDest, cake);
    EXPECT_FLOAT_EQ(fly->m_fLegTime, 0.0f);
    // The variant's draw is not scripted in this test, so either loop is right.
    EXPECT_TRUE(fly->m_iAnimType == E_FLY_ANIM_FLY_1 || fly->m_iAnimType == E_FLY_ANIM_FLY_2);
}

// An x of -1 marks a record without a target. The first update only changes the state to 0, and
// the second one searches: the cake at (300, 300) is about 141 px away, the far one about 361 px,
// so the fly takes the second cake, tag 2.
TEST_F(FlyFixture, ATargetOfMinusOneTurnsTheFlyToSeekingAndTheNextUpdateTakesTheNearestCake) {
    const Point nearCake(300.0f, 300.0f);
    placeCakes({cakeAt(kFarCake), cakeAt(nearCake)});
    st_Fly_DB record = flyRecordAt(Point(400.0f, 400.0f));
    record.target = Point(-1.0f, 0.0f);
    CFlyBase* fly = addFly(record);
    ASSERT_NE(fly, nullptr);

    const std::uint64_t before = draws();
    frame();
    EXPECT_EQ(fly->m_iState, 0u);
    EXPECT_EQ(fly->getPosition(), Point(400.0f, 400.0f)) << "the flying branch ends with the state change";
    EXPECT_EQ(draws() - before, 1u) << "no leg is drawn, only the flying loop's variant";

    frame();
    EXPECT_EQ(fly->m_iState, 1u);
    EXPECT_EQ(fly->m_ptTarget, nearCake);
    EXPECT_EQ(fly->m_iCheeseTag, 2);
    EXPECT_GT(fly->m_fLegTime, 0.0f);
}

// --- a fly standing on the point it turns to or steps toward

struct TurnCase {
    const char* name;
    // The fly's offset from the cake's point.
    Point offset;
    // This is 320 minus the slope angle of the fly's offset in degrees: 0 when level on either
    // side, 90 straight above (230), 45 on the diagonal (275) and -90 straight below, giving 410,
    // which is not wrapped to 50.
    float rotation;
    // The flip set before the turn. A fly with the same x as the cake keeps it, so those cases
    // expect the same value before and after, while the others start from the opposite one.
    bool flippedBefore;
    bool flippedAfter;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

class EatingTurnTest : public FlyFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(EatingTurnTest, TheFlyTurnsTowardTheCakeAndFacesItsSide) {
    const TurnCase& turn = GetParam();
    const Point cake(480.0f, 320.0f);
    placeCakes({cakeAt(cake)});
    CFlyBase* fly = addFly(flyRecordAt(cake + turn.offset));
    ASSERT_NE(fly, nullptr);
    // No frame has run, so the fly has not found a cake yet. The tag and the point that setEating
    // works with are set by hand.
    fly->m_iCheeseTag = 1;
    fly->m_ptTarget = cake;
    fly->setFlipX(turn.flippedBefore);

    fly->setEating();
    EXPECT_EQ(fly->m_iState, 3u);
    EXPECT_NEAR(fly->getRotation(), turn.rotation, 1e-3);
    EXPECT_EQ(fly->isFlipX(), turn.flippedAfter);
    EXPECT_FLOAT_EQ(fly->m_fEatTime, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Fly, EatingTurnTest,
    ::testing::Values(TurnCase{"onThePointTurnsAsALevelCake", Point(0.0f, 0.0f), 320.0f, true, true},
                      TurnCase{"levelOnTheRightIsNotFlipped", Point(20.0f, 0.0f), 320.0f, true, false},
                      TurnCase{"levelOnTheLeftIsFlipped", Point(-20.0f, 0.0f), 320.0f, false, true},
                      TurnCase{"straightAbove", Point(0.0f, 20.0f), 230.0f, false, false},
                      TurnCase{"straightBelow", Point(0.0f, -20.0f), 410.0f, true, true},
                      TurnCase{"diagonal", Point(20.0f, 20.0f), 275.0f, true, false}));

// With the fly exactly on its destination the direction has length 0, and dividing by it would
// give NaN. The step must treat this as an arrival instead.
TEST_F(FlyFixture, AStepFromTheLegsEndEndsTheLegAndStoresNoNaN) {
    placeCakes({cakeAt(kFarCake)});
    CFlyBase* fly = addFly(flyRecordAt(Point(480.0f, 320.0f)));
    ASSERT_NE(fly, nullptr);
    frame();
    const Point standing = fly->getPosition();
    fly->m_ptDest = standing;
    // Left to the countdown alone, this would be 0.875 after the next frame. Reading 0 therefore
    // shows that the arrival ended the leg.
    fly->m_fLegTime = 1.0f;

    frame();
    EXPECT_EQ(fly->getPosition(), standing);
    EXPECT_FLOAT_EQ(fly->m_fLegTime, 0.0f);

    frame();
    EXPECT_GT(fly->m_fLegTime, 0.0f) << "a new leg begins";
    EXPECT_NE(fly->getPosition(), standing);
}

// A NaN differs from itself, so the position checks below would fail if one stayed in the fly.
TEST_F(FlyFixture, TheGuardPutsANonFinitePositionBackAndSkipsTheRestOfThatFrame) {
    placeCakes({cakeAt(kFarCake)});
    CFlyBase* fly = addFly(flyRecordAt(Point(480.0f, 320.0f)));
    ASSERT_NE(fly, nullptr);
    frame();
    // The guard keeps the position each frame starts from.
    const Point valid = fly->m_ptLastPos;
    // The fly has already moved on by a step, yet the kept point is still the spawn point, because
    // it is stored at the start of the frame.
    EXPECT_EQ(valid, Point(480.0f, 320.0f));
    const float legTime = fly->m_fLegTime;
    fly->setPosition(Point(std::nanf(""), 320.0f));

    frame();
    EXPECT_EQ(fly->getPosition(), valid);
    EXPECT_FLOAT_EQ(fly->m_fLegTime, legTime) << "the countdowns wait for the next frame";

    frame();
    EXPECT_NE(fly->getPosition(), valid);
    // Exactly one frame is taken off, so the frame in which the guard stepped in cost the leg no
    // time.
    EXPECT_FLOAT_EQ(fly->m_fLegTime, legTime - 0.125f);
}

}  // namespace
}  // namespace battle_test
