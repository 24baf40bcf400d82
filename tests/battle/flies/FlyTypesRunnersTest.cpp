// The ninja's dodge and dash, the gold fly's payments and escape, and the flour
// fly's cloud.

#include "FlyTypesFixture.h"

#include "battle/CCoreAchieve.h"
#include "battle/flies/CFlyFlour.h"
#include "battle/flies/CFlyGold.h"
#include "battle/flies/CFlyNinja.h"
#include "battle/flies/CFlyRageNinja.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace battle_test {
namespace {

using engine::Point;

// The test cake lies well away from kField, so a fly started there is not on top of it and the
// checks can look at flight alone.
const Point kFarCake(100.0f, 600.0f);
const Point kField(480.0f, 320.0f);

// Compares whole lines, so a text must match to the last character, trailing spaces and the wide
// colon included; a line that merely contains the text does not count.
bool logged(const std::string& text) {
    const auto& lines = engine::loggedLines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// A hit on a flying ninja of speed 64 after the dodge draw.
struct DodgeCase {
    // The name labels the case in test output; rage picks the class; dodgeDraw is the raw number
    // handed out first, from which the ninja works out a remainder; dodges is the expected
    // outcome.
    const char* name;
    bool rage;
    long dodgeDraw;
    bool dodges;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// DodgeCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const DodgeCase& c, std::ostream* out) {
    *out << c.name;
}

class NinjaDodgeTest : public FlyTypesFixture, public ::testing::WithParamInterface<DodgeCase> {
protected:
    // Both classes come back as CFlyNinja, so one test body serves both. The record's type and the
    // template class must agree, hence the one flag choosing both. The caller checks for null.
    CFlyNinja* addNinja(bool rage) {
        const st_Fly_DB record = typedRecordAt(rage ? E_FLY_RAGE_NINJA : E_FLY_NINJA, kField);
        if (rage) {
            return addTyped<CFlyRageNinja>(record);
        }
        return addTyped<CFlyNinja>(record);
    }
};

// A dodge uses five draws and a landed hit one. Scripting exactly those numbers and then counting
// the draws pins down their order as well as their meaning.
TEST_P(NinjaDodgeTest, ADodgeRefusesTheHitAndDashesTowardTheDrawnPoint) {
    const DodgeCase& dodge = GetParam();
    placeCakes({cakeAt(kFarCake)});
    CFlyNinja* ninja = addNinja(dodge.rage);
    ASSERT_NE(ninja, nullptr);
    std::vector<long> scripted = {dodge.dodgeDraw};
    if (dodge.dodges) {
        // The point (0.9 x 960 - 100, 0.9 x 640 - 100) lies right of and above
        // the fly; no bend; the third offset.
        scripted.insert(scripted.end(),
                        {drawForFraction(0.9), drawForFraction(0.9), drawForCase(1, 5), drawForCase(2, 5)});
    }
    // Queued after the fly is added, so that nothing drawn while it spawns can use up the scripted
    // numbers.
    gameRandom().queueScripted(scripted);
    const auto before = draws();
    bool killed = false;

    EXPECT_EQ(ninja->damaged(50, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed), !dodge.dodges);
    // One draw is expected for a hit that lands, five for a dodge: the dodge draw, two for the
    // point, one for the bend and one for the offset.
    EXPECT_EQ(draws() - before, scripted.size());
    EXPECT_FALSE(killed);
    // The fly starts with 200 hit points: a dodged hit of 50 takes nothing, a landed one leaves
    // 150.
    EXPECT_EQ(ninja->m_iHp, dodge.dodges ? 200u : 150u);
    EXPECT_EQ(ninja->m_bDash, dodge.dodges);
    if (!dodge.dodges) {
        return;
    }
    // 999 / 64 is 15 in whole numbers, so the rate is 1500 and not the 1560 that a fraction would
    // give.
    EXPECT_EQ(ninja->m_iSpeedRate, 1500u) << "(999 / 64) x 100 in whole numbers";
    EXPECT_FLOAT_EQ(ninja->m_fLegTime, 0.15f);
    // 105.94396 is 999 x 0.15 x 0.707. The leg is measured with the full 999, not with the rounded
    // 64 x 15 = 960, and it runs along the diagonal although the drawn point lies (284, 156) away.
    EXPECT_FLOAT_EQ(ninja->m_ptDest.x, kField.x + 105.94396f);
    EXPECT_FLOAT_EQ(ninja->m_ptDest.y, kField.y + 105.94396f);
    EXPECT_TRUE(ninja->isFlipX()) << "facing right";
    // The smoke is looked up by its tag, and the cast gives null both for a missing child and for
    // a child of another class, so one check covers both.
    auto* smoke = dynamic_cast<engine::ParticleSystem*>(ninja->getChildByTag(1));
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->getZOrder(), 101);
}

// The draws sit on both sides of each rule. For the plain ninja 6 is even and dodges, 7 is odd and
// does not. For the rage ninja the remainder by 3 counts: 9 gives 0 and 10 gives 1, both dodges,
// while 11 gives 2 and is hit.
INSTANTIATE_TEST_SUITE_P(Fly, NinjaDodgeTest,
                         ::testing::Values(DodgeCase{"ninjaEvenDodges", false, 6, true},
                                           DodgeCase{"ninjaOddIsHit", false, 7, false},
                                           DodgeCase{"rageRemainder0Dodges", true, 9, true},
                                           DodgeCase{"rageRemainder1Dodges", true, 10, true},
                                           DodgeCase{"rageRemainder2IsHit", true, 11, false}));

using NinjaTest = FlyTypesFixture;

// A ninja that is dashing, controlled or stuck takes the hit without a draw. The draw count
// matters as much as the damage, since an extra draw would shift the random numbers of whatever
// comes after it.
TEST_F(NinjaTest, OnlyAFreeFlyingNinjaDrawsADodge) {
    placeCakes({cakeAt(kFarCake)});
    CFlyNinja* ninja = addTyped<CFlyNinja>(typedRecordAt(E_FLY_NINJA, kField));
    ASSERT_NE(ninja, nullptr);
    bool killed = false;
    // Each entry puts the ninja into one state that rules out a dodge. The stuck state comes last
    // because the loop resets just the two flags and does not undo setStick.
    const std::vector<std::function<void(CFlyNinja&)>> notFree = {
        [](CFlyNinja& n) { n.m_bDash = true; },
        [](CFlyNinja& n) { n.m_bControled = true; },
        [](CFlyNinja& n) { n.setStick(); },
    };
    for (std::size_t i = 0; i < notFree.size(); ++i) {
        notFree[i](*ninja);
        const auto before = draws();
        // Read afresh in each round because the same ninja is hit three times: 200 falls to 190,
        // 180 and 170.
        const unsigned hp = ninja->m_iHp;
        EXPECT_TRUE(ninja->damaged(10, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed)) << "case " << i;
        EXPECT_EQ(draws(), before) << "case " << i;
        EXPECT_EQ(ninja->m_iHp, hp - 10) << "case " << i;
        // Clearing the flags lets the next case stand on its own; a dash left on would hide
        // whether being controlled or stuck is enough by itself.
        ninja->m_bDash = false;
        ninja->m_bControled = false;
    }
}

TEST_F(NinjaTest, TheDashEndsWithinItsTimeAtRate100EvenUnderASlow) {
    placeCakes({cakeAt(kFarCake)});
    CFlyNinja* ninja = addTyped<CFlyNinja>(typedRecordAt(E_FLY_NINJA, kField));
    ASSERT_NE(ninja, nullptr);
    frame();
    // The slow is laid on before the dodge, so that the end of the dash has a lower rate it could
    // return to; the test shows that it returns to 100 instead.
    ninja->setFrost(60);
    // 0 is even, so the dodge is certain. The draws for the direction are left unscripted, as the
    // checks do not depend on where the dash goes.
    gameRandom().queueScripted({0});
    bool killed = false;
    ASSERT_FALSE(ninja->damaged(10, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    ASSERT_TRUE(ninja->m_bDash);
    // A battle frame is 0.125 s, so two frames make 0.25 s and outlast the 0.15 s of the dash; one
    // frame would not.
    frames(2);
    EXPECT_FALSE(ninja->m_bDash) << "0.15 s at most";
    EXPECT_EQ(ninja->m_iSpeedRate, 100u) << "the slow is lost with the dash";
}

// A surviving hit on a gold fly of bite 100 and 1000 hit points.
struct PayCase {
    // defence is the percentage taken off the damage, and paid is the gold expected at once from
    // the hit, 0 meaning no payment and no log line.
    const char* name;
    unsigned defence;
    unsigned damage;
    unsigned paid;
};

void PrintTo(const PayCase& c, std::ostream* out) {
    *out << c.name;
}

class GoldPayTest : public FlyTypesFixture, public ::testing::WithParamInterface<PayCase> {};

// The payment is damage after defence x bite / maximum hit points, rounded down. With bite 100 and
// 1000 hit points that is a tenth of the reduced damage.
TEST_P(GoldPayTest, AHitItSurvivesPaysTheReducedDamageTimesBiteOverMaximum) {
    const PayCase& pay = GetParam();
    placeCakes({cakeAt(kFarCake)});
    st_Fly_DB record = typedRecordAt(E_FLY_GOLD, kField);
    record.hp = 1000;
    record.bite = 100;
    CFlyGold* gold = addTyped<CFlyGold>(record);
    ASSERT_NE(gold, nullptr);
    // Set on the live fly after the spawn and before the hit, since the payment is worked out from
    // the damage left after defence.
    gold->m_iDefense = pay.defence;
    CPlayer* profile = player();
    // Both counters are compared with their values before the hit, so gold already held by the
    // profile does not matter.
    const unsigned goldBefore = profile->getGold();
    const unsigned countedBefore = m_pCore->m_pCoreAchieve->m_iGold;
    bool killed = false;

    // The hit counts as taken in the lethal case too, where the fly does not survive it and the
    // gold must be unchanged straight afterwards.
    ASSERT_TRUE(gold->damaged(pay.damage, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    EXPECT_EQ(profile->getGold(), goldBefore + pay.paid);
    // For a payment of 0 the check turns round: no line with a 0 may have been logged.
    EXPECT_EQ(logged("get gold：" + std::to_string(pay.paid)), pay.paid != 0);
    EXPECT_EQ(m_pCore->m_pCoreAchieve->m_iGold, countedBefore) << "the statistics do not count it";
}

INSTANTIATE_TEST_SUITE_P(Fly, GoldPayTest,
                         ::testing::Values(PayCase{"noDefence", 0, 50, 5}, PayCase{"defence20", 20, 50, 4},
                                           PayCase{"belowOneGold", 0, 9, 0},
                                           PayCase{"theLethalHitPaysOnlyItsDeath", 0, 1000, 0}));

using GoldTest = FlyTypesFixture;

TEST_F(GoldTest, ItRefusesPoisonDeathsAndTheSwamp) {
    placeCakes({cakeAt(kFarCake)});
    CFlyGold* gold = addTyped<CFlyGold>(typedRecordAt(E_FLY_GOLD, kField));
    ASSERT_NE(gold, nullptr);
    bool killed = false;
    // The refusal shows in the return value, and the hit point check at the end confirms that none
    // of the 10 was taken.
    EXPECT_FALSE(gold->damaged(10, E_DAMAGE_POISON, E_DEAD_POISONED, killed));
    EXPECT_FALSE(gold->addSkillEffect(6, 2.0f, 1.0f, 5.0f, false));
    EXPECT_TRUE(gold->addSkillEffect(15, 2.0f, 1.0f, 5.0f, false)) << "the spray poison is taken";
    EXPECT_EQ(gold->m_iHp, 200u);
}

TEST_F(GoldTest, ItEscapesOffTheLeftEdgeUnpaidAndUncounted) {
    placeCakes({cakeAt(kFarCake)});
    // Queued before the spawn because the escape target is already fixed once the fly has been
    // added. Half of the field's height of 640 gives the target's y of 320.
    gameRandom().queueScripted({drawForFraction(0.5)});
    // Starting at x 60 keeps the way to the target at x -100 short, 160 in all, and level with the
    // fly.
    CFlyGold* gold = addTyped<CFlyGold>(typedRecordAt(E_FLY_GOLD, Point(60.0f, 320.0f)));
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->m_ptTarget, Point(-100.0f, 320.0f));
    const unsigned goldBefore = player()->getGold();
    const unsigned countedBefore = m_pCore->m_pFlyLayer->m_deadedTotal;
    float leftMost = gold->getPositionX();

    ASSERT_TRUE(framesUntil(
        [&] {
            // The smallest x is recorded as the frames run, which proves that the fly crossed x 0
            // on its way and was not held at the edge.
            leftMost = std::min(leftMost, gold->getPositionX());
            return gold->isRemove();
        },
        400));
    EXPECT_LT(leftMost, 0.0f) << "the field's left edge does not stop it";
    // The fly need not land on the target exactly: it is taken away once it is less than 64 from
    // it.
    EXPECT_LT(gold->getPosition().distance(gold->m_ptTarget), 64.0f);
    EXPECT_FALSE(gold->isVisible());
    EXPECT_EQ(player()->getGold(), goldBefore);
    EXPECT_EQ(m_pCore->m_pFlyLayer->m_deadedTotal, countedBefore);
}

// What happens to a flour fly of 200 hit points, and the clouds it leaves.
struct CloudCase {
    // act does something to the fly, and clouds is how many clouds that must leave, counted by
    // plays of the cloud's sound.
    const char* name;
    std::function<void(CFlyFlour&)> act;
    std::size_t clouds;
};

void PrintTo(const CloudCase& c, std::ostream* out) {
    *out << c.name;
}

class FlourCloudTest : public FlyTypesFixture, public ::testing::WithParamInterface<CloudCase> {};

// The cloud is observed through its sound and its log line. The sound is counted as a difference,
// so a second cloud would show, while the log check merely tells some from none.
TEST_P(FlourCloudTest, OnlyTheLethalHitLeavesACloud) {
    placeCakes({cakeAt(kFarCake)});
    CFlyFlour* flour = addTyped<CFlyFlour>(typedRecordAt(E_FLY_FLOUR, kField));
    ASSERT_NE(flour, nullptr);
    const std::size_t soundsBefore = plays("Music/Flour.mp3");
    GetParam().act(*flour);
    EXPECT_EQ(plays("Music/Flour.mp3") - soundsBefore, GetParam().clouds);
    EXPECT_EQ(logged("FlyFlour dead skill "), GetParam().clouds != 0);
}

// The result and the killed flag are dropped because the cases judge a hit by its clouds alone.
void hit(CFlyFlour& flour, unsigned damage) {
    bool killed = false;
    flour.damaged(damage, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed);
}

// With 200 hit points a hit of 200 just kills and one of 199 leaves 1, so the pair marks the exact
// border. Turning the fly to ashes ends it without a hit and leaves no cloud.
INSTANTIATE_TEST_SUITE_P(Fly, FlourCloudTest,
                         ::testing::Values(CloudCase{"lethalHit", [](CFlyFlour& f) { hit(f, 200); }, 1},
                                           CloudCase{"survivedHit", [](CFlyFlour& f) { hit(f, 199); }, 0},
                                           CloudCase{"hitOnTheDead",
                                                     [](CFlyFlour& f) {
                                                         hit(f, 500);
                                                         // The second blow meets a fly that is already dead
                                                         // and must not set off another cloud.
                                                         hit(f, 500);
                                                     },
                                                     1},
                                           CloudCase{"ashes", [](CFlyFlour& f) { f.setAshes(); }, 0}));

using FlourTest = FlyTypesFixture;

TEST_F(FlourTest, ItRoamsWithoutCakesAndARevivePutsItAtTheOrigin) {
    // The cake lies right under the fly, the place where a fly that eats would be most likely to
    // start.
    placeCakes({cakeAt(kField)});
    CFlyFlour* flour = addTyped<CFlyFlour>(typedRecordAt(E_FLY_FLOUR, kField));
    ASSERT_NE(flour, nullptr);
    // 40 frames are 5 s of battle time. State 1 is flying, and a cheese tag of 0 shows that no
    // cake was picked as a target.
    frames(40);
    EXPECT_EQ(flour->m_iState, 1u) << "it flies over the cake without eating";
    EXPECT_EQ(flour->m_iCheeseTag, 0);
    flour->resetPosition();
    EXPECT_EQ(flour->getPosition(), Point());
}

}  // namespace
}  // namespace battle_test
