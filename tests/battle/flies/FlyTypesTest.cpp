// The fly layer's classes for every type, the rocket fly's bursts and the
// self-healing fly's heals.

#include "FlyTypesFixture.h"

#include "battle/flies/CFlyBoss.h"
#include "battle/flies/CFlyFlour.h"
#include "battle/flies/CFlyGhost.h"
#include "battle/flies/CFlyGold.h"
#include "battle/flies/CFlyNibbrel.h"
#include "battle/flies/CFlyNinja.h"
#include "battle/flies/CFlyRageNibbrel.h"
#include "battle/flies/CFlyRageNinja.h"
#include "battle/flies/CFlyRageRapidly.h"
#include "battle/flies/CFlyRapidly.h"
#include "engine/ParticleSystem.h"
#include "engine/ResourceMisses.h"

#include <cmath>
#include <ostream>
#include <typeinfo>
#include <vector>

namespace battle_test {
namespace {

using engine::Point;

// Placed away from kField so that the flies under test keep flying instead of settling on a cake.
const Point kFarCake(100.0f, 600.0f);
const Point kField(480.0f, 320.0f);

using FlyTypesTest = FlyTypesFixture;

TEST_F(FlyTypesTest, TheFlyLayerMakesEveryTypeWithItsClassAndItsResources) {
    placeCakes({cakeAt(kFarCake)});
    // Entry i belongs to type i + 1, so the order here is part of the test. Types 1, 3 and 13 have
    // no class of their own and use CFlyBase.
    const std::vector<const std::type_info*> classes = {
        &typeid(CFlyBase),  &typeid(CFlyRapidly),     &typeid(CFlyBase),        &typeid(CFlyNibbrel),
        &typeid(CFlyGhost), &typeid(CFlyNinja),       &typeid(CFlyGold),        &typeid(CFlyFlour),
        &typeid(CFlyBoss),  &typeid(CFlyRageRapidly), &typeid(CFlyRageNibbrel), &typeid(CFlyRageNinja),
        &typeid(CFlyBase)};
    CFlyLayer* layer = m_pCore->m_pFlyLayer;
    // One group with a single fly is queued per type, so the flies come out in type order and can
    // be matched with the list by index.
    for (unsigned type = 1; type <= classes.size(); ++type) {
        st_Fly_Group_DB group;
        group.count = 1;
        group.remaining = 1;
        group.fly = typedRecordAt(static_cast<E_FLY_TYPE>(type), kField);
        layer->m_vFlyGroups.push_back(group);
    }
    // Type 14 is one past the last known type. Its group goes in last, so a fly made for it would
    // make the array one longer than the list.
    st_Fly_Group_DB unknown;
    unknown.count = 1;
    unknown.remaining = 1;
    unknown.fly = typedRecordAt(static_cast<E_FLY_TYPE>(14), kField);
    layer->m_vFlyGroups.push_back(unknown);
    // The cursor is put at the first group so that sending starts with type 1.
    layer->m_iGroupCursor = 0;
    const std::size_t missesBefore = engine::resourceMisses().size();

    layer->updateSentFlies(m_pCore->m_iFightTime);
    // This has to stop the test on a mismatch, because the loop below indexes the array by the
    // size of the list.
    ASSERT_EQ(layer->m_pFlyArray.size(), classes.size()) << "a type the game does not know makes no fly";
    for (std::size_t i = 0; i < classes.size(); ++i) {
        CFlyBase* fly = layer->m_pFlyArray[i];
        // typeid compares the exact class, so a plain ninja in place of a rage ninja fails here,
        // where a dynamic_cast to the base would pass.
        EXPECT_EQ(typeid(*fly), *classes[i]) << "type " << i + 1;
        EXPECT_EQ(fly->m_iFlyType, i + 1);
    }
    // Two seconds of battle let the flies ask for their frames and particles; a name that cannot
    // be found adds to the misses counted before the sending.
    frames(16);
    EXPECT_EQ(engine::resourceMisses().size(), missesBefore) << "every type finds its frames and particles";
}

// A rocket fly at full speed rate starts a leg after these draws.
struct BurstCase {
    // rage picks the class, secondSet the stage set, and burstDraw is the number that decides the
    // burst. The other draws of the leg are the same in each case, apart from the bend, which the
    // rage rocket skips.
    const char* name;
    bool rage;
    bool secondSet;
    long burstDraw;
    bool bursts;
};

void PrintTo(const BurstCase& c, std::ostream* out) {
    *out << c.name;
}

class RocketBurstTest : public FlyTypesFixture, public ::testing::WithParamInterface<BurstCase> {};

// The scripted numbers have to be used in this order: bend, leg time, burst, angle, look. A
// changed order would put a number into the wrong decision and show up in the leg time or the
// destination.
TEST_P(RocketBurstTest, TheBurstIsDrawnAfterTheLegTimeAndDoublesTheLeg) {
    const BurstCase& leg = GetParam();
    // The stage set is chosen before the leg starts, since it decides the odds of the burst.
    manager()->m_bSecondStages = leg.secondSet;
    placeCakes({cakeAt(kFarCake)});
    const st_Fly_DB record = typedRecordAt(leg.rage ? E_FLY_RAGE_RAPIDLY : E_FLY_RAPIDLY, kField);
    CFlyRapidly* rocket = leg.rage ? addTyped<CFlyRageRapidly>(record) : addTyped<CFlyRapidly>(record);
    ASSERT_NE(rocket, nullptr);
    std::vector<long> scripted;
    if (!leg.rage) {
        scripted.push_back(99);  // no bend
    }
    // h = (0.5 x 41 + 80) / 100, the burst, the first angle, the flying look.
    scripted.insert(scripted.end(), {drawForFraction(0.5), leg.burstDraw, drawForCase(0, 5), drawForCase(1, 3)});
    // Queued after the spawn, so that the numbers serve the leg started by setFlying and not
    // anything drawn while the fly was added.
    gameRandom().queueScripted(scripted);
    const auto before = draws();
    rocket->setFlying();

    EXPECT_EQ(draws() - before, scripted.size()) << "the rage rocket draws no bend";
    EXPECT_EQ(rocket->m_bBurst, leg.bursts);
    EXPECT_EQ(rocket->m_iSpeedRate, leg.bursts ? 200u : 100u);
    ASSERT_NE(rocket->m_pRocket, nullptr);
    EXPECT_EQ(rocket->m_pRocket->isVisible(), leg.bursts) << "the flame shows only in a burst";
    // h is (20.5 + 80) / 100 = 1.005 s. At speed 64 that makes a leg of 64.32, or 128.64 in a
    // burst: the time stays the same and the doubled rate doubles the way.
    const float h = (0.5f * 41.0f + 80.0f) / 100.0f;
    const float length = 64.0f * h * (leg.bursts ? 2.0f : 1.0f);
    EXPECT_FLOAT_EQ(rocket->m_fLegTime, h);
    // (0.259, 0.966) is the first angle's direction, 15 degrees off the vertical, rounded to three
    // digits. Without a burst the fly is sent about 16.66 to the right and 62.13 up.
    EXPECT_NEAR(rocket->m_ptDest.x - kField.x, 0.259f * length, 1e-3f);
    EXPECT_NEAR(rocket->m_ptDest.y - kField.y, 0.966f * length, 1e-3f);
}

// The first set bursts for the lowest third of the draws, so 0.34 just misses. The second set
// bursts for the lower half, so 0.49 still counts. The rage rocket has the half even in the first
// set.
INSTANTIATE_TEST_SUITE_P(Fly, RocketBurstTest,
                         ::testing::Values(BurstCase{"firstSetOneInThree", false, false, drawForCase(0, 3), true},
                                           BurstCase{"firstSetNoBurst", false, false, drawForFraction(0.34), false},
                                           BurstCase{"secondSetOneInTwo", false, true, drawForFraction(0.49), true},
                                           BurstCase{"secondSetNoBurst", false, true, drawForCase(1, 2), false},
                                           BurstCase{"rageOneInTwoInTheFirstSet", true, false, drawForFraction(0.49),
                                                     true},
                                           BurstCase{"rageNoBurst", true, false, drawForCase(1, 2), false}));

using RocketTest = FlyTypesFixture;

TEST_F(RocketTest, ABurstEndsWithItsLegAtRate100EvenUnderASlow) {
    placeCakes({cakeAt(kFarCake)});
    CFlyRapidly* rocket = addTyped<CFlyRapidly>(typedRecordAt(E_FLY_RAPIDLY, kField));
    ASSERT_NE(rocket, nullptr);
    rocket->setFrost(60);
    // 99 means no bend, and the fraction 0.0 gives the shortest leg, 80 / 100 = 0.8 s. That is
    // seven frames of 0.125 s, inside the limit of ten below.
    gameRandom().queueScripted({99, drawForFraction(0.0), drawForCase(0, 3), drawForCase(2, 5), drawForCase(1, 3)});
    rocket->setFlying();
    ASSERT_TRUE(rocket->m_bBurst);
    // The burst doubles the slowed rate: 60 x 2 = 120. When it ends the rate becomes 100, neither
    // halved back to 60 nor left at 120.
    EXPECT_EQ(rocket->m_iSpeedRate, 120u);
    ASSERT_TRUE(framesUntil([rocket] { return !rocket->m_bBurst; }, 10));
    EXPECT_EQ(rocket->m_iSpeedRate, 100u);
    EXPECT_FALSE(rocket->m_pRocket->isVisible());
}

// A hurt self-healing fly of 100 hit points flying for 5 s.
struct HealCase {
    // hp is what the fly has left of its 100 when the flight begins, healed what it must have
    // right after the first heal.
    const char* name;
    bool rage;
    bool secondSet;
    unsigned hp;
    unsigned healed;
};

void PrintTo(const HealCase& c, std::ostream* out) {
    *out << c.name;
}

class HealTest : public FlyTypesFixture, public ::testing::WithParamInterface<HealCase> {
protected:
    // record.hp is the maximum the heal is measured against; a test makes the fly hurt afterwards
    // by lowering m_iHp. The target gives the fly its way, so that it stays in flight for the
    // whole wait.
    CFlyNibbrel* addHealer(bool rage, const Point& at, const Point& target) {
        st_Fly_DB record = typedRecordAt(rage ? E_FLY_RAGE_NIBBREL : E_FLY_NIBBREL, at);
        record.hp = 100;
        record.target = target;
        if (rage) {
            return addTyped<CFlyRageNibbrel>(record);
        }
        return addTyped<CFlyNibbrel>(record);
    }
};

TEST_P(HealTest, EveryFiveSecondsOfFlightAHurtFlyHeals) {
    const HealCase& heal = GetParam();
    manager()->m_bSecondStages = heal.secondSet;
    placeCakes({cakeAt(kFarCake)});
    CFlyNibbrel* fly = addHealer(heal.rage, kField, Point(960.0f, 640.0f));
    ASSERT_NE(fly, nullptr);
    fly->m_iHp = heal.hp;
    // 40 frames of 0.125 s are exactly 5 s. The clock reaches its end in the last of them, and the
    // heal follows one frame later.
    frames(40);
    EXPECT_EQ(fly->m_iHp, heal.hp) << "the clock has only just run out";
    ASSERT_EQ(fly->m_iState, 1u);
    frame();
    EXPECT_EQ(fly->m_iHp, heal.healed);
    auto* sparkle = fly->m_pRecover.get();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getParent(), fly);
    // Nine frames are 1.125 s, just past the sparkle's 1 s. The handle on the fly must then read
    // as null.
    frames(9);
    EXPECT_EQ(fly->m_pRecover.get(), nullptr) << "the sparkle goes after 1 s";
}

// The plain fly gets a third of 100 in whole numbers, 33: 10 becomes 43, while 90 would become 123
// and stops at 100. In the second set, or as a rage fly, it is filled up at once.
INSTANTIATE_TEST_SUITE_P(Fly, HealTest,
                         ::testing::Values(HealCase{"firstSetUpToTheMaximum", false, false, 90, 100},
                                           HealCase{"firstSetAThird", false, false, 10, 43},
                                           HealCase{"secondSetFull", false, true, 10, 100},
                                           HealCase{"rageFull", true, false, 10, 100}));

TEST_F(HealTest, AnEatingFlyDoesNotHealAndAHealthyFlightLeavesTheClockWaiting) {
    const Point cake(480.0f, 320.0f);
    placeCakes({cakeAt(cake)});
    // The eater starts 30 to the right of the cake and heads left, so it soon begins to eat, while
    // the flyer starts far off and keeps flying.
    CFlyNibbrel* eater = addHealer(false, Point(cake.x + 30.0f, cake.y), Point(-1.0f, 0.0f));
    CFlyNibbrel* flyer = addHealer(false, Point(700.0f, 100.0f), Point(960.0f, 0.0f));
    ASSERT_NE(eater, nullptr);
    ASSERT_NE(flyer, nullptr);
    eater->m_iHp = 50;
    // Ten seconds are twice the healing time, so an eater that did heal would have done it by now.
    frames(80);
    EXPECT_EQ(eater->m_iState, 3u);
    EXPECT_EQ(eater->m_iHp, 50u) << "no heal while eating";

    ASSERT_EQ(flyer->m_iState, 1u);
    bool killed = false;
    // The flyer is hurt long after its clock ran out. The clock does not start again while the fly
    // is healthy, so 100 - 40 = 60 becomes 93 in the next frame.
    ASSERT_TRUE(flyer->damaged(40, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    frame();
    EXPECT_EQ(flyer->m_iHp, 93u) << "hurt after 10 s of healthy flight, it heals at the next flying frame";
    // The heal is what winds the clock back to 5 s, so the next one needs a full wait again.
    EXPECT_FLOAT_EQ(flyer->m_fRecoverTime, 5.0f);
}

}  // namespace
}  // namespace battle_test
