// The knock-back of a fly: its reach, its refusals, and the end of overlapping
// knock-backs, on flies of a real battle driven by its clock.

#include "FlyFixture.h"

#include <ostream>
#include <vector>

namespace battle_test {
namespace {

using engine::Point;

// About 472 px from kField, so the fly finds no cake to lock onto and the knock-back alone decides
// where it goes.
const Point kFarCake(100.0f, 600.0f);
const Point kField(480.0f, 320.0f);
// Reach 18 plus the fly's radius 32: the knock-back's K is 50.
constexpr float kReach = 18.0f;
// Shorter than one 0.125-s frame, so the whole push is done after a single frame and the tests can
// read the final position there.
constexpr float kMoveTime = 0.1f;
// A knock-back ends after its move and its rest of 0.5 s: in the fifth frame of 0.125 s.
constexpr int kFramesToEnd = 5;

class FlyFlickTest : public FlyFixture {
protected:
    // The frame lets the fly run its first update and take up a leg, which also moves it. The
    // position is then put back to kField so that the expected shifts can be counted from an exact
    // point.
    CFlyBase* flyInTheField() {
        placeCakes({cakeAt(kFarCake)});
        CFlyBase* fly = addFly(flyRecordAt(kField));
        frame();
        fly->setPosition(kField);
        return fly;
    }
};

// A source point and how far the fly is pushed along x.
struct ReachCase {
    const char* name;
    Point from;
    // With d the fly's x minus the source's x, the push is d x (50 - |d|) / 50. From 25 px to the
    // left it is 25 x 25 / 50 = 12.5, from 10 px to the right -10 x 40 / 50 = -8, and at 0 or 50
    // px it is 0.
    float shift;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then show the case's name instead of its raw bytes.
void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.name;
}

class FlickReachTest : public FlyFlickTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(FlickReachTest, TheFlyMovesByItsOffsetScaledByWhatIsLeftOfTheReach) {
    const ReachCase& c = GetParam();
    CFlyBase* fly = flyInTheField();
    // The expected shifts rest on this radius: 18 + 32 gives the 50 of the formula. Another radius
    // would make the table wrong, so the test stops here.
    ASSERT_EQ(fly->m_iRadius, 32u);
    fly->setFlick(c.from, kReach, kMoveTime);
    EXPECT_EQ(fly->m_iState, 1u);
    EXPECT_EQ(fly->m_fLegTime, 0.0f) << "the leg is over";
    EXPECT_TRUE(fly->m_bFlicking);
    EXPECT_EQ(fly->m_iFlickCount, 1u);

    frame();
    EXPECT_NEAR(fly->getPositionX(), kField.x + c.shift, 1e-3);
    EXPECT_NEAR(fly->getPositionY(), kField.y, 1e-3);
    // With the frame above this makes four frames, 0.5 s, which is still short of the 0.6 s of
    // move and rest. The next frame reaches 0.625 s and ends the knock-back.
    frames(kFramesToEnd - 2);
    EXPECT_TRUE(fly->m_bFlicking) << "resting";
    EXPECT_NEAR(fly->getPositionX(), kField.x + c.shift, 1e-3) << "no walking while knocked back";
    frame();
    EXPECT_FALSE(fly->m_bFlicking);
    EXPECT_EQ(fly->m_iFlickCount, 0u);
    EXPECT_GT(fly->m_fLegTime, 0.0f) << "flying on a new leg";
}

INSTANTIATE_TEST_SUITE_P(Flick, FlickReachTest,
                         ::testing::Values(ReachCase{"fromTheFlyItself", kField, 0.0f},
                                           ReachCase{"fromTheEdgeOfTheReach", {kField.x - 50.0f, kField.y}, 0.0f},
                                           ReachCase{"fromHalfwayOutTheMost", {kField.x - 25.0f, kField.y}, 12.5f},
                                           ReachCase{"fromTheRightPushesLeft", {kField.x + 10.0f, kField.y}, -8.0f}),
                         [](const ::testing::TestParamInfo<ReachCase>& tested) {
                             return std::string(tested.param.name);
                         });

// A state of the fly in which a knock-back is refused.
struct RefusalCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*set)(CFlyBase&);
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class FlickRefusalTest : public FlyFlickTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FlickRefusalTest, AStuckPausedDeadOrHeldFlyIsNotKnockedBack) {
    CFlyBase* fly = flyInTheField();
    GetParam().set(*fly);
    // Read after the case has changed the fly, so the check below compares with the refused state
    // itself and not with the flying state 1.
    const std::uint32_t state = fly->m_iState;
    fly->setFlick({kField.x - 25.0f, kField.y}, kReach, kMoveTime);
    EXPECT_EQ(fly->m_iState, state);
    EXPECT_FALSE(fly->m_bFlicking);
    EXPECT_EQ(fly->m_iFlickCount, 0u);
    // A pause or a hold could hide a push that was wrongly started. Lifting both and setting the
    // stuck state leaves a running knock-back as the one thing that could move the fly in the next
    // frame.
    fly->m_bPause = false;
    fly->m_bControled = false;
    fly->m_iState = 2;  // stays put for the look at its position
    frame();
    EXPECT_EQ(fly->getPosition(), kField);
}

INSTANTIATE_TEST_SUITE_P(Flick, FlickRefusalTest,
                         ::testing::Values(RefusalCase{"stuck", [](CFlyBase& fly) { fly.m_iState = 2; }},
                                           RefusalCase{"paused", [](CFlyBase& fly) { fly.m_bPause = true; }},
                                           RefusalCase{"dead", [](CFlyBase& fly) { fly.m_iState = 5; }},
                                           RefusalCase{"held", [](CFlyBase& fly) { fly.m_bControled = true; }}),
                         [](const ::testing::TestParamInfo<RefusalCase>& tested) {
                             return std::string(tested.param.name);
                         });

// Each knock-back counts up m_iFlickCount and its own end counts it down, and m_bFlicking falls
// when the count reaches 0. The first part checks this on two pushes that overlap, the second how
// a hold cuts it short.
TEST_F(FlyFlickTest, OverlappingKnockBacksEndWithTheLastAndAHoldEndsThemAll) {
    CFlyBase* fly = flyInTheField();
    const Point from(kField.x - 25.0f, kField.y);
    fly->setFlick(from, kReach, kMoveTime);
    frames(2);
    fly->setFlick(from, kReach, kMoveTime);
    EXPECT_EQ(fly->m_iFlickCount, 2u);
    // Two frames have passed since the first push, so three more bring it to its fifth frame and
    // its end. The second push is then in its third frame and needs the two frames stepped below.
    frames(kFramesToEnd - 2);
    EXPECT_EQ(fly->m_iFlickCount, 1u) << "the first one ended";
    EXPECT_TRUE(fly->m_bFlicking);
    frames(2);
    EXPECT_EQ(fly->m_iFlickCount, 0u);
    EXPECT_FALSE(fly->m_bFlicking);

    fly->setFlick(from, kReach, kMoveTime);
    frame();
    fly->setFlick(from, kReach, kMoveTime);
    fly->m_bControled = true;
    // The first push reaches its fifth frame here, while the second is only in its fourth. A count
    // of 0 therefore comes from the hold and not from the second push running out.
    frames(kFramesToEnd - 1);
    EXPECT_EQ(fly->m_iFlickCount, 0u) << "the first end under a hold drops both";
    EXPECT_FALSE(fly->m_bFlicking);
}

}  // namespace
}  // namespace battle_test
