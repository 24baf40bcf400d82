// The ghost: what a faded ghost takes and refuses, its 3-s cycle around a time
// stop, and its rising death.

#include "FlyTypesFixture.h"

#include "battle/flies/CFlyGhost.h"

#include <functional>
#include <ostream>

namespace battle_test {
namespace {

using engine::Point;

// Far from kField, so the ghosts start out flying and not eating.
const Point kFarCake(100.0f, 600.0f);
const Point kField(480.0f, 320.0f);
// The 3-s phases in 0.125-s frames.
constexpr int kPhaseFrames = 24;

// One operation on a ghost, and whether it acted on the ghost.
struct FadeCase {
    const char* name;
    // Performs the operation and returns whether it left its mark. Operations without a result of
    // their own are judged by the field they change.
    std::function<bool(CFlyGhost&)> act;
    // Expected result for the faded ghost alone; a shown ghost must let each operation of the
    // table act.
    bool actsWhileFaded;
};

void PrintTo(const FadeCase& c, std::ostream* out) {
    *out << c.name;
}

// Needs a ghost at its full 200 points, so that a hit of 10 leaves 190. It asks for both the
// return value and the lost health, since a hit reported as taken could still have cost nothing.
bool hitTaken(CFlyGhost& ghost, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead) {
    bool killed = false;
    const bool taken = ghost.damaged(10, dmg, dead, killed);
    return taken && ghost.m_iHp == 190;
}

using GhostTest = FlyTypesFixture;

class GhostFadeTest : public FlyTypesFixture, public ::testing::WithParamInterface<FadeCase> {};

// Uses two ghosts, one for each phase, so that whatever the operation leaves on the shown one
// cannot spoil the check on the faded one.
TEST_P(GhostFadeTest, AFadedGhostTakesOnlyPoisonAndTheOperationsItDoesNotGuard) {
    placeCakes({cakeAt(kFarCake)});
    CFlyGhost* shown = addTyped<CFlyGhost>(typedRecordAt(E_FLY_GHOST, kField));
    ASSERT_NE(shown, nullptr);
    frame();
    ASSERT_FALSE(shown->m_bHide);
    EXPECT_TRUE(GetParam().act(*shown)) << "a shown ghost is a plain fly";

    CFlyGhost* faded = addTyped<CFlyGhost>(typedRecordAt(E_FLY_GHOST, kField));
    ASSERT_NE(faded, nullptr);
    // Waits for the flag instead of a fixed number of frames. The cap of 26 is the 24 frames of
    // the shown phase and two of slack.
    ASSERT_TRUE(framesUntil([faded] { return faded->m_bHide; }, kPhaseFrames + 2));
    // Faded means still faintly drawn, at 80 of 255, and not invisible.
    EXPECT_EQ(faded->getOpacity(), 80);
    EXPECT_EQ(GetParam().act(*faded), GetParam().actsWhileFaded);
}

INSTANTIATE_TEST_SUITE_P(
    Fly, GhostFadeTest,
    ::testing::Values(
        FadeCase{"fireHit", [](CFlyGhost& g) { return hitTaken(g, E_DAMAGE_FIRE, E_DEAD_BURNT); }, false},
        FadeCase{"poisonHit", [](CFlyGhost& g) { return hitTaken(g, E_DAMAGE_POISON, E_DEAD_POISONED); }, true},
        FadeCase{"frostEffect3", [](CFlyGhost& g) { return g.addSkillEffect(3, 2.0f, 0.0f, 0.0f, false); }, false},
        FadeCase{"swampEffect6", [](CFlyGhost& g) { return g.addSkillEffect(6, 2.0f, 1.0f, 5.0f, false); }, true},
        FadeCase{"slow",
                 [](CFlyGhost& g) {
                     // A ghost starts at another speed rate, so reading exactly 40 shows that the
                     // slowing was accepted.
                     g.setFrost(40);
                     return g.m_iSpeedRate == 40;
                 },
                 false},
        FadeCase{"hold",
                 [](CFlyGhost& g) {
                     g.setControled(Point(400.0f, 300.0f), 2.0f, true);
                     return g.m_bControled;
                 },
                 false},
        FadeCase{"knockBack",
                 [](CFlyGhost& g) {
                     g.setFlick(Point(450.0f, 320.0f), 100.0f, 0.2f);
                     return g.m_bFlicking;
                 },
                 false},
        FadeCase{"webStick",
                 [](CFlyGhost& g) {
                     // The ghost has no guard against this one: even faded it goes to state 2,
                     // stuck.
                     g.setStick();
                     return g.m_iState == 2;
                 },
                 true},
        FadeCase{"lightning",
                 [](CFlyGhost& g) {
                     // The overlay is created on a faded ghost too, so its pointer is set in both
                     // phases.
                     g.setLightning();
                     return g.m_pLightning != nullptr;
                 },
                 true}));

TEST_F(GhostTest, FadingEndsARunningSwampAtTheNextStep) {
    placeCakes({cakeAt(kFarCake)});
    CFlyGhost* ghost = addTyped<CFlyGhost>(typedRecordAt(E_FLY_GHOST, kField));
    ASSERT_NE(ghost, nullptr);
    frame();
    // Added while the ghost is still shown, so the effect is already running when the fade comes.
    ASSERT_TRUE(ghost->addSkillEffect(6, 100.0f, 1.0f, 1.0f, false));
    ASSERT_TRUE(framesUntil([ghost] { return ghost->m_bHide; }, kPhaseFrames + 2));
    // The fade itself does not remove the effect; the ghost's next step does, so one more frame is
    // needed before looking.
    frame();
    EXPECT_FALSE(ghost->findSkillEffect(6));
}

TEST_F(GhostTest, AGhostCaughtFadedByATimeStopShowsAgainWhenTimeRuns) {
    placeCakes({cakeAt(kFarCake)});
    CFlyGhost* ghost = addTyped<CFlyGhost>(typedRecordAt(E_FLY_GHOST, kField));
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(framesUntil([ghost] { return ghost->m_bHide; }, kPhaseFrames + 2));
    // Half a second into the faded phase, so the stop falls in its middle and not on a change.
    frames(4);
    m_pCore->setTimeStop(true);
    // Nine seconds, long enough for several changes if the cycle were still running.
    frames(3 * kPhaseFrames);
    EXPECT_TRUE(ghost->m_bHide) << "the cycle stands still with the time";

    m_pCore->setTimeStop(false);
    // About 20 frames of the faded phase were left when time stopped. They are not made up: the
    // ghost is shown at the first running frame and the cycle starts over.
    frame();
    EXPECT_FALSE(ghost->m_bHide) << "shown first";
    EXPECT_EQ(ghost->getOpacity(), 255);
    // With the frame above this makes 23 frames, 2.875 s, still inside the shown phase. Two more
    // pass the 3 s and the ghost fades.
    frames(kPhaseFrames - 2);
    EXPECT_FALSE(ghost->m_bHide);
    frames(2);
    EXPECT_TRUE(ghost->m_bHide) << "then the full 3-s cycle again";
}

// The hit asks for ashes, yet the ghost has its own death: it stays visible, rises 180 px and
// fades out. It is not put in the live-fly list, so the test can still read it after it has
// retired.
TEST_F(GhostTest, AGhostAlwaysDiesAsTheRisingGhost) {
    placeCakes({cakeAt(kFarCake)});
    CFlyGhost* ghost = addTyped<CFlyGhost>(typedRecordAt(E_FLY_GHOST, kField));
    ASSERT_NE(ghost, nullptr);
    frame();
    const unsigned countedBefore = m_pCore->m_pFlyLayer->m_deadedTotal;
    bool killed = false;
    ASSERT_TRUE(ghost->damaged(500, E_DAMAGE_FIRE, E_DEAD_ASHES, killed));
    // Read before a frame runs, since the rise is measured from the height of the killing hit.
    const float diedAt = ghost->getPositionY();
    frames(3);
    ASSERT_EQ(ghost->m_iState, 5u);
    EXPECT_TRUE(ghost->isVisible()) << "no ashes: the ghost rises";
    EXPECT_EQ(ghost->m_iAnimType, E_FLY_ANIM_STICK);
    // Waits until the ghost marks itself for removal, within 45 frames or about 5.6 s. The height
    // and opacity below are therefore those at the end of the rise.
    ASSERT_TRUE(framesUntil([ghost] { return ghost->isRemove(); }, 45));
    EXPECT_FLOAT_EQ(ghost->getPositionY(), diedAt + 180.0f);
    EXPECT_EQ(ghost->getOpacity(), 0);
    // The kill is counted once, although the ghost dies in its own way and not by the death asked
    // for.
    EXPECT_EQ(m_pCore->m_pFlyLayer->m_deadedTotal, countedBefore + 1);
}

}  // namespace
}  // namespace battle_test
