// The poison swamp: cast by taps through the skill bar, it poisons every fly
// that comes into its reach for the life the swamp has left, so a fly keeps
// losing hit points after it has gone; its first pass counts every fly in reach,
// and its purge switches itself off. Driven by the battle's clock and injected
// touches.

#include "SecondSlotSkill.h"

#include "battle/CCoreAchieve.h"
#include "battle/skills/CPoison.h"
#include "battle/skills/CPoisonMg.h"
#include "engine/ParticleSystem.h"
#include "engine/ResourceMisses.h"
#include "engine/Weak.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "engine/testing/Recorders.h"

#include <string>
#include <vector>

namespace {

using battle_test::StillFly;
namespace input = engine::testing;

constexpr unsigned kPoisonSkill = 6;
const char* const kPoisonSound = "Music/SkillEffect_6.mp3";
const engine::Point kSpot(300, 400);
const engine::Point kFarAway(800, 150);
// Frames of 1/60 s in the swamp's cooldown of 8.0 s.
constexpr int kCooldownFrames = 480;
constexpr double kFrame = 1.0 / 60.0;

// The director's clock.
double now() {
    return engine::Director::getInstance()->getTotalTime();
}

class PoisonTest : public battle_test::SecondSlotSkill {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_TRUE(startWith(kPoisonSkill));
        m_pSwamps = battle_test::childrenOf<CPoisonMg>(battle()).at(0);
    }

    // The live swamps, oldest first.
    std::vector<CPoison*> swamps() const {
        std::vector<CPoison*> found;
        for (CSkillEffect* effect : m_pSwamps->m_pEffectArray) {
            found.push_back(dynamic_cast<CPoison*>(effect));
        }
        return found;
    }

    CPoisonMg* m_pSwamps = nullptr;
};

TEST_F(PoisonTest, TheSwampLaysItsGasAtTheTouchAndMarksTheSkillUsed) {
    input::tap(kSpot);
    ASSERT_EQ(swamps().size(), 1u);
    CPoison* swamp = swamps()[0];
    EXPECT_EQ(plays(kPoisonSound), 1u);
    EXPECT_EQ(swamp->m_ptCenter, kSpot);
    EXPECT_FLOAT_EQ(swamp->m_fLife, 15.0f);
    auto* gas = dynamic_cast<engine::ParticleSystem*>(swamp->getChildByTag(0));
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas, swamp->m_pParticle.get());
    EXPECT_EQ(gas->getFile(), "Particle/poison.plist");
    EXPECT_EQ(gas->getPosition(), kSpot);
    EXPECT_FLOAT_EQ(gas->getScale(), 40.0f * 1.5f / 33.0f);
    EXPECT_EQ(gas->getPositionType(), engine::ParticlePositionType::Relative);
    EXPECT_TRUE(statistics()->isSkillUsed(kPoisonSkill));
    EXPECT_TRUE(statistics()->m_bWaveSkillUsed[kPoisonSkill - 1]);
    EXPECT_TRUE(engine::resourceMisses().empty());
}

// A fly put into the swamp some seconds after the cast and taken far away in
// the next frame, and how many hits it takes after that.
struct InheritCase {
    const char* name;
    double enterAt;
    std::size_t hits;
};

TEST_F(PoisonTest, AFlyThatWasInTheSwampLosesHitPointsEverySecondUntilTheSwampsEnd) {
    const std::vector<InheritCase> cases = {
        {"at the start: about 15 s", 0.0, 15},
        {"at 10 s: about 5 s more", 10.0, 5},
    };
    for (const InheritCase& c : cases) {
        SCOPED_TRACE(c.name);
        input::steps(kCooldownFrames * 2);
        input::tap(kSpot);
        const double cast = now();
        input::advance(c.enterAt);
        CFlyBase* fly = still({{kSpot, 5000}}).at(0);
        input::step();
        fly->setPosition(kFarAway);

        // The seconds after the cast at which the fly lost hit points.
        std::vector<double> hits;
        unsigned hp = fly->m_iHp;
        while (now() - cast < 20.0) {
            input::step();
            if (fly->m_iHp < hp) {
                EXPECT_EQ(hp - fly->m_iHp, 100u);
                hits.push_back(now() - cast);
            }
            hp = fly->m_iHp;
        }
        ASSERT_EQ(hits.size(), c.hits);
        EXPECT_NEAR(hits.front(), c.enterAt, 0.05) << "the first tick at the fly's next update";
        for (std::size_t k = 1; k < hits.size(); ++k) {
            // The fly's clock counts the second down in single precision.
            EXPECT_NEAR(hits[k] - hits[k - 1], 1.0, 0.02) << k;
        }
        EXPECT_LT(hits.back(), 15.0) << "none after the swamp's end";
        EXPECT_FALSE(fly->findSkillEffect(kPoisonSkill));
    }
}

TEST_F(PoisonTest, TheSwampPoisonsTheBossAndFliesInAnyState) {
    const std::vector<CFlyBase*> flies = still({{kSpot}, {{300, 440}}});
    flies[1]->setStick();
    CFlyBase* theBoss = still({{.at = {340, 400}, .hp = 1000, .type = E_FLY_BOSS}}).at(0);
    ASSERT_EQ(theBoss->m_iFlyType, E_FLY_BOSS);

    input::tap(kSpot);
    input::steps(2);
    EXPECT_EQ(flies[0]->m_iHp, 100u);
    EXPECT_EQ(flies[1]->m_iHp, 100u) << "stuck";
    EXPECT_EQ(theBoss->m_iHp, 900u);
}

TEST_F(PoisonTest, TheFirstPassCountsTheFliesPoisonedAlready) {
    const std::vector<CFlyBase*> flies = still({{kSpot, 1000}, {{300, 420}, 1000}, {kFarAway, 1000}});
    ASSERT_TRUE(flies[1]->addSkillEffect(kPoisonSkill, 30.0f, 1.0f, 100.0f, true));
    statistics()->setSkillEffectNums(kPoisonSkill, 1);
    input::tap(kSpot);
    input::step();
    EXPECT_EQ(statistics()->getSkillEffectNums(kPoisonSkill), 2u);
    input::steps(kCooldownFrames);
    input::tap(kFarAway);
    input::step();
    EXPECT_EQ(statistics()->getSkillEffectNums(kPoisonSkill), 2u) << "a later swamp of one fly leaves it";
}

TEST_F(PoisonTest, TheFirstEndSwitchesThePurgeOffUntilTheNextCast) {
    input::tap(kSpot);
    input::steps(kCooldownFrames + 1);
    input::tap(kFarAway);
    ASSERT_EQ(swamps().size(), 2u);
    const engine::Weak<CPoison> first(swamps()[0]);
    CPoison* second = swamps()[1];

    input::advance(15.0 - 8.0);
    EXPECT_EQ(first.get(), nullptr) << "the first swamp ends and is purged";
    EXPECT_EQ(swamps(), std::vector<CPoison*>{second}) << "the first end is purged";
    input::advance(8.0 + kFrame);
    ASSERT_TRUE(second->m_bIsOver);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(swamps(), std::vector<CPoison*>{second}) << "the purge is off";

    input::tap(kSpot);
    ASSERT_EQ(swamps().size(), 2u);
    CPoison* third = swamps()[1];
    input::step();
    EXPECT_EQ(swamps(), std::vector<CPoison*>{third}) << "the next cast switches it on";
}

}  // namespace
