// The running skill effects on a fly: the end rules as one table of running
// effects and what the fly does when one of them ends, the ticks of the
// lightning and of the damaging effects, the hold, and the attached visuals, on
// flies of a real battle driven by its clock.

#include "FlyFixture.h"

#include "engine/Create.h"
#include "engine/Weak.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace battle_test {
namespace {

using engine::Point;

// The cake lies about 472 px from the field point (380 across, 280 down), well outside the reach
// in which a fly locks on a cake. The fly thus stays in free flight, and its state changes come
// from the effects alone.
const Point kFarCake(100.0f, 600.0f);
const Point kField(480.0f, 320.0f);
const engine::Color3B kFrostTint(0, 245, 255);
const engine::Color3B kPlainTint(255, 255, 255);
// The effect that ends lives two frames; the others outlive the test.
constexpr float kShortLife = 0.25f;
constexpr float kLongLife = 10.0f;
// The speeds the frost and the spray poison leave a fly.
constexpr unsigned kFrostSpeed = 60;
constexpr unsigned kSpraySpeed = 50;
constexpr unsigned kSilkKey = 16;

// A fly that counts the times it is sent flying.
class CRuleProbeFly : public CFlyBase {
public:
    static CRuleProbeFly* create(st_Fly_DB* record) { return engine::create(new CRuleProbeFly(), record); }

    // The base class's own calls are dispatched here as well, so the count includes flights
    // started inside an end rule or a let-go. Setting up the fly may also count, which is why the
    // tests zero the counter just before the step they measure.
    void setFlying() override {
        ++flights;
        CFlyBase::setFlying();
    }

    unsigned flights = 0;
};

class EffectRulesTest : public FlyFixture {
protected:
    // A probe fly flying in the field, its first update done.
    CRuleProbeFly* flyInTheField() {
        // The battle needs a cake before the fly starts, since a started fly seeks one.
        placeCakes({cakeAt(kFarCake)});
        st_Fly_DB record = flyRecordAt(kField);
        CRuleProbeFly* fly = CRuleProbeFly::create(&record);
        if (fly == nullptr) {
            return nullptr;
        }
        // The fly joins the layer before it starts, so the battle's clock drives it from the next
        // frame on.
        m_pCore->m_pFlyLayer->addChild(fly, 0);
        fly->start();
        frame();
        // The first update may have moved the fly, so it is put back on the exact point the tests
        // calculate from.
        fly->setPosition(kField);
        return fly;
    }

    // Puts the effect of the id on the fly as its skill does: the control
    // operation first, then the running effect. Damaging ticks hit for 0.
    static void apply(CFlyBase& fly, unsigned id, float life) {
        // Ids 4, 6, 13 and 14 fall to the default because they have no control operation: whatever
        // they do to the fly comes from their ticks.
        switch (id) {
        case 3: fly.setFrost(kFrostSpeed); break;
        case 5: fly.setStick(); break;
        // The centre of the hold is the fly's own position, so the pull does not move it, and the
        // hold is given the same length as the effect.
        case 7: fly.setControled(fly.getPosition(), life, true); break;
        case 15: fly.setFrost(kSpraySpeed); break;
        case 16:
            fly.setStick();
            // The node stands for the silk's twine. Its key is the number of the silk's effect id,
            // but nodes and running effects are kept in separate maps, so one can outlast the
            // other.
            fly.addSubjoinNode(kSilkKey, engine::Node::create());
            break;
        default: break;
        }
        // Id 15 is in both groups: it slows the fly like the frost and also ticks as damage. The
        // value of 0 keeps the hit points out of the end rules.
        const bool damaging = id == 6 || id == 13 || id == 14 || id == 15;
        fly.addSkillEffect(id, life, damaging ? 1.0f : 0.0f, 0.0f, false);
    }
};

// The effects running on the fly (in the order their skills reached it), the
// one of them that ends, and what the fly shows in the frame it ends.
struct EndCase {
    const char* name;
    std::vector<unsigned> running;
    unsigned ending;
    // Sent flying by the end (once) or left as it was.
    bool fliesOn;
    // 2 means stuck and 1 means not stuck. A fly held by the vortex alone is in state 1, so this
    // has to be read together with held.
    std::uint32_t state;
    bool held;
    // 100 is the unslowed rate. When one of two slows ends, the rate written last stays: frost
    // over spray poison leaves 60 and spray poison over frost leaves 50, whichever of them ended.
    unsigned speedRate;
    // The tint, where the rule sets or keeps it.
    std::optional<engine::Color3B> tint;
    // No row leaves more than one effect running, so the order in which the map is walked does not
    // matter to the comparison.
    std::vector<unsigned> left;
    // Whether the silk's node is still attached. The silk's own end leaves it on the fly; the end
    // of the vortex takes it off.
    bool twine;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndCase. Failures then show the name of the row instead of its raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<unsigned> runningIds(const CFlyBase& fly) {
    std::vector<unsigned> ids;
    for (const auto& [id, effect] : fly.m_mapEffect) {
        ids.push_back(id);
    }
    return ids;
}

class EndRuleTest : public EffectRulesTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndRuleTest, WhatTheFlyDoesWhenOneOfItsEffectsEnds) {
    const EndCase& c = GetParam();
    CRuleProbeFly* fly = flyInTheField();
    ASSERT_NE(fly, nullptr);
    // The order of the list matters, because a later control operation overwrites the speed or
    // state set by an earlier one.
    for (const unsigned id : c.running) {
        apply(*fly, id, id == c.ending ? kShortLife : kLongLife);
    }
    // The first of the two frames of 0.125 s: each effect ticks and the ending one has 0.125 s
    // left.
    frame();
    ASSERT_TRUE(fly->findSkillEffect(c.ending)) << "still running after its first update";
    // Putting the effects on and their first ticks may send the fly flying, and only flights
    // caused by the end are to count.
    fly->flights = 0;

    // The short life reaches 0 here, while the long ones still have 9.75 s to run.
    frame();
    EXPECT_FALSE(fly->findSkillEffect(c.ending));
    EXPECT_EQ(fly->flights, c.fliesOn ? 1u : 0u);
    EXPECT_EQ(fly->m_iState, c.state);
    EXPECT_EQ(fly->m_bControled, c.held);
    EXPECT_EQ(fly->m_iSpeedRate, c.speedRate);
    if (c.tint) {
        EXPECT_EQ(fly->getColor(), *c.tint);
    }
    EXPECT_EQ(fly->m_pLightning, nullptr) << "no lightning is left or the lightning ended";
    EXPECT_EQ(runningIds(*fly), c.left);
    EXPECT_EQ(fly->m_mapSubjoin.contains(kSilkKey), c.twine);
}

// Take the last row: net, silk and vortex run, and only the vortex has the short life. Its end
// still clears the net and the silk, which had 9.75 s left, removes the twine and sends the fly
// flying once. In silkUnderVortexLeavesItHeld the silk ends instead, so the vortex keeps its hold
// and the twine stays.
INSTANTIATE_TEST_SUITE_P(
    Effects, EndRuleTest,
    ::testing::Values(
        EndCase{"frostAloneLiftsTheSlow", {3}, 3, false, 1, false, 100, kPlainTint, {}, false},
        EndCase{
            "frostUnderSprayPoisonKeepsTheSlow", {15, 3}, 3, false, 1, false, kFrostSpeed, std::nullopt, {15}, false},
        EndCase{"sprayPoisonAloneLiftsTheSlow", {15}, 15, false, 1, false, 100, kPlainTint, {}, false},
        EndCase{"sprayPoisonUnderFrostKeepsTheSlow", {3, 15}, 15, false, 1, false, kSpraySpeed, kPlainTint, {3}, false},
        EndCase{"swampRestoresTheTint", {6}, 6, false, 1, false, 100, kPlainTint, {}, false},
        EndCase{"fangsRestoreTheTint", {13}, 13, false, 1, false, 100, kPlainTint, {}, false},
        EndCase{"fartRestoresTheTint", {14}, 14, false, 1, false, 100, kPlainTint, {}, false},
        EndCase{"lightningAloneLetsTheFlyGo", {4}, 4, true, 1, false, 100, std::nullopt, {}, false},
        EndCase{"lightningUnderVortexLeavesItHeld", {7, 4}, 4, false, 2, true, 100, std::nullopt, {7}, false},
        EndCase{"lightningUnderNetLeavesItStuck", {5, 4}, 4, false, 2, false, 100, std::nullopt, {5}, false},
        EndCase{"lightningUnderSilkLeavesItStuck", {16, 4}, 4, false, 2, false, 100, std::nullopt, {16}, true},
        EndCase{"netAloneLetsTheFlyGo", {5}, 5, true, 1, false, 100, std::nullopt, {}, false},
        EndCase{"netUnderVortexLeavesItHeld", {5, 7}, 5, false, 1, true, 100, std::nullopt, {7}, false},
        EndCase{"silkAloneLetsTheFlyGo", {16}, 16, true, 1, false, 100, std::nullopt, {}, true},
        EndCase{"silkUnderNetLeavesItStuck", {5, 16}, 16, false, 2, false, 100, std::nullopt, {5}, true},
        EndCase{"silkUnderVortexLeavesItHeld", {16, 7}, 16, false, 1, true, 100, std::nullopt, {7}, true},
        EndCase{"vortexAloneLetsTheFlyGo", {7}, 7, true, 1, false, 100, std::nullopt, {}, false},
        EndCase{"vortexDropsNetAndSilkWithTheirTwine", {5, 16, 7}, 7, true, 1, false, 100, std::nullopt, {}, false}),
    [](const ::testing::TestParamInfo<EndCase>& tested) { return std::string(tested.param.name); });

// Both effects run out in the same frame. The walk goes by ascending id, so 7 ends before 16
// although the silk was put on first. If the silk's end rule ran too, the fly would be sent flying
// twice.
TEST_F(EffectRulesTest, AVortexEndingWithTheNetAndSilkItDropsRunsOnlyItsOwnRule) {
    CRuleProbeFly* fly = flyInTheField();
    ASSERT_NE(fly, nullptr);
    apply(*fly, 16, kShortLife);
    apply(*fly, 7, kShortLife);
    frame();
    fly->flights = 0;
    frame();
    EXPECT_TRUE(fly->m_mapEffect.empty());
    EXPECT_EQ(fly->flights, 1u) << "the silk, later in the walk, was dropped before its end";
    EXPECT_FALSE(fly->m_bControled);
}

TEST_F(EffectRulesTest, TheLightningTickHoldsAndElectrifiesAndTheDamagingTicksHitWithTheirRecordsTypes) {
    CRuleProbeFly* fly = flyInTheField();
    ASSERT_NE(fly, nullptr);
    const std::size_t children = fly->getChildrenCount();
    // The effect is added without any control operation, so the hold and state 2 checked below can
    // only come from its tick.
    ASSERT_TRUE(fly->addSkillEffect(4, kLongLife, 0.0f, 0.0f, false));
    frame();
    EXPECT_TRUE(fly->m_bControled);
    EXPECT_EQ(fly->m_iState, 2u);
    ASSERT_NE(fly->m_pLightning, nullptr);
    EXPECT_EQ(fly->m_pLightning->getParent(), fly);
    EXPECT_EQ(fly->getChildrenCount(), children + 1);
    frames(3);
    EXPECT_EQ(fly->getChildrenCount(), children + 1) << "electrified once, however often it ticks";
    // A removed effect does not go through its end rule, unlike one whose life runs out.
    fly->removeSkillEffect(4);

    const std::uint32_t hp = fly->m_iHp;
    // With a life of 1.5 s and an interval of 1 s the effect ticks on frames 1 and 9 and ends on
    // frame 12. Each tick takes 7 of the 7.9, so 200 hit points become 193 and then 186.
    ASSERT_TRUE(fly->addSkillEffect(6, 1.5f, 1.0f, 7.9f, false));
    frame();
    EXPECT_EQ(fly->m_iHp, hp - 7) << "the value truncated";
    EXPECT_EQ(fly->m_iDamageType, E_DAMAGE_POISON);
    EXPECT_EQ(fly->m_iDeadType, E_DEAD_POISONED);
    frames(7);
    EXPECT_EQ(fly->m_iHp, hp - 7) << "the next tick is a second later";
    frame();
    EXPECT_EQ(fly->m_iHp, hp - 14);

    // The new tick of 5 equals the hit points left, which is enough to kill. The poison from above
    // is still running but has no tick due in this frame, so the death belongs to effect 13.
    fly->m_iHp = 5;
    ASSERT_TRUE(fly->addSkillEffect(13, kLongLife, 1.0f, 5.0f, false));
    frame();
    EXPECT_EQ(fly->m_iState, 5u) << "a tick kills";
}

TEST_F(EffectRulesTest, AHoldPullsTheFlyToTheCentreInASecondAndALetGoSendsItFlying) {
    CRuleProbeFly* fly = flyInTheField();
    ASSERT_NE(fly, nullptr);
    fly->flights = 0;
    fly->m_bFlicking = true;
    const Point centre(kField.x + 80.0f, kField.y - 40.0f);

    // The pause is checked first, so a hold asked for during it is dropped and not kept for later.
    fly->m_bPause = true;
    fly->setControled(centre, 2.0f, true);
    EXPECT_FALSE(fly->m_bControled) << "a paused fly is not held";
    fly->m_bPause = false;

    // The fly starts out stuck, so the 1 below shows that the hold itself replaces the state.
    fly->m_iState = 2;
    fly->setControled(centre, 2.0f, true);
    EXPECT_TRUE(fly->m_bControled);
    EXPECT_EQ(fly->m_iState, 1u);
    EXPECT_FALSE(fly->m_bFlicking) << "the hold ends the knock-back";
    EXPECT_EQ(fly->m_fLegTime, 0.0f);
    const Point start = fly->getPosition();
    // The pull runs from x 480 to 560 in 1 s whatever the length of the hold, so 4 frames bring
    // the fly to 520 and 8 to 560.
    frames(4);
    EXPECT_NEAR(fly->getPositionX(), start.x + (centre.x - start.x) / 2.0f, 1e-3) << "halfway after 0.5 s";
    frames(4);
    EXPECT_NEAR(fly->getPositionX(), centre.x, 1e-3);
    EXPECT_NEAR(fly->getPositionY(), centre.y, 1e-3);
    // This makes 16 frames, or 2.0 s, while the seven turns last 2.1 s. Frame 17, at 2.125 s, is
    // the first one past them.
    frames(8);
    EXPECT_EQ(fly->getPosition(), centre) << "held where it was pulled";
    EXPECT_EQ(fly->flights, 0u);
    EXPECT_NE(fly->getActionByTag(4), nullptr) << "seven turns of 0.3 s outlast a hold of 2.0 s";
    frame();
    EXPECT_EQ(fly->getActionByTag(4), nullptr);

    fly->m_iFlickCount = 2;
    // With false as the last argument the call lets go at once. It also clears the flick count and
    // starts a new leg, whose time the hold had set to 0.
    fly->setControled(centre, 0.0f, false);
    EXPECT_FALSE(fly->m_bControled);
    EXPECT_EQ(fly->m_iFlickCount, 0u);
    EXPECT_EQ(fly->flights, 1u);
    EXPECT_GT(fly->m_fLegTime, 0.0f) << "flying on a new leg";
}

TEST_F(EffectRulesTest, ASecondNodeUnderAKeyReplacesTheFirstAndARemovalDropsIt) {
    CRuleProbeFly* fly = flyInTheField();
    ASSERT_NE(fly, nullptr);
    engine::Node* first = engine::Node::create();
    // The weak reference does not keep the node alive, so it turns false once the node is really
    // destroyed and not merely detached.
    engine::Weak<engine::Node> firstAlive(first);
    EXPECT_TRUE(fly->addSubjoinNode(kSilkKey, first));
    EXPECT_EQ(first->getParent(), fly);
    EXPECT_FALSE(fly->addSubjoinNode(kSilkKey, first)) << "attached there already";
    EXPECT_EQ(first->getParent(), fly);

    engine::Node* second = engine::Node::create();
    EXPECT_FALSE(fly->addSubjoinNode(kSilkKey, second)) << "it replaced one";
    frame();
    EXPECT_FALSE(firstAlive) << "the first is removed from the fly";
    EXPECT_EQ(second->getParent(), fly);
    // A node under another key shows that replacing and removing affect one key only: it is the
    // single entry left at the end.
    EXPECT_TRUE(fly->addSubjoinNode(3, engine::Node::create()));

    engine::Weak<engine::Node> secondAlive(second);
    fly->removeSubjoinNode(kSilkKey);
    // The second removal finds nothing under the key and has to leave the map as it is.
    fly->removeSubjoinNode(kSilkKey);
    frame();
    EXPECT_FALSE(secondAlive);
    EXPECT_EQ(fly->m_mapSubjoin.size(), 1u);
}

}  // namespace
}  // namespace battle_test
