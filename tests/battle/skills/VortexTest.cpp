// The black-hole vortex: cast by a tap through the skill bar, it catches the
// flies that come within its reach while it lives (never the boss), pulls them to
// its centre and holds them until its life runs out; the first pass's count goes
// to the statistics, and in the endless mode to the profile. Driven by the
// battle's clock and injected touches.

#include "OneSkillBattle.h"

#include "battle/CCoreAchieve.h"
#include "battle/skills/CVortex.h"
#include "battle/skills/CVortexsMg.h"
#include "engine/ResourceMisses.h"
#include "engine/testing/Frames.h"

#include <vector>

namespace {

using battle_test::OneSkillBattle;
namespace input = engine::testing;

constexpr unsigned kVortexSkill = 7;
const engine::Point kCentre(300, 300);
// Reach 60 plus the still flies' hit radius 20.
constexpr float kReach = 80.0f;
// Frames of 1/60 s in the vortex's life of 4.0 s.
constexpr int kLifeFrames = 240;

class VortexTest : public OneSkillBattle {
protected:
    void SetUp() override {
        OneSkillBattle::SetUp();
        ASSERT_TRUE(startWith(kVortexSkill));
        m_pVortices = battle_test::childrenOf<CVortexsMg>(battle()).at(0);
    }

    CCoreAchieve* statistics() const { return battle()->m_pCoreAchieve.get(); }

    CVortexsMg* m_pVortices = nullptr;
};

TEST_F(VortexTest, AFlyEnteringLateIsHeldForTheLifeLeftAndTheBossNever) {
    input::tap(kCentre);
    ASSERT_EQ(m_pVortices->m_pEffectArray.size(), 1u);
    EXPECT_EQ(plays("Music/SkillEffect_7.mp3"), 1u);
    EXPECT_TRUE(statistics()->isSkillUsed(kVortexSkill));
    EXPECT_TRUE(statistics()->m_bWaveSkillUsed[kVortexSkill - 1]);

    input::steps(kLifeFrames * 3 / 4);
    const std::vector<CFlyBase*> flies = still({{kCentre + engine::Point(kReach - 1.0f, 0)},
                                                {kCentre + engine::Point(0, 50)},
                                                {kCentre + engine::Point(kReach + 1.0f, 0)}});
    flies[1]->m_iFlyType = E_FLY_BOSS;
    input::step();
    CFlyBase* caught = flies[0];
    ASSERT_TRUE(caught->findSkillEffect(kVortexSkill)) << "3.0 s into the vortex";
    EXPECT_NEAR(caught->m_mapEffect.at(kVortexSkill).m_fLife, 1.0f, 1.5f / 60.0f);
    EXPECT_TRUE(caught->m_bControled);
    EXPECT_FALSE(flies[1]->findSkillEffect(kVortexSkill)) << "the boss";
    EXPECT_FALSE(flies[1]->m_bControled);
    EXPECT_FALSE(flies[2]->findSkillEffect(kVortexSkill)) << "out of reach";

    input::steps(58);
    EXPECT_TRUE(caught->m_bControled) << "held for the second left";
    EXPECT_NEAR(caught->getPositionX(), kCentre.x, 3.0f) << "pulled to the centre";
    EXPECT_EQ(flies[1]->getPosition(), kCentre + engine::Point(0, 50));
    input::steps(4);
    EXPECT_FALSE(caught->m_bControled) << "let go with the vortex's end";
    EXPECT_FALSE(caught->findSkillEffect(kVortexSkill));
    EXPECT_LE(caught->m_iState, 1u) << "flying again";
    EXPECT_TRUE(m_pVortices->m_pEffectArray.empty()) << "the ended vortex is purged";
    EXPECT_TRUE(m_pVortices->getChildren().empty());
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the vortex's picture is in the sheets";
}

TEST_F(VortexTest, TheFirstPassCountsForTheBattleAndACaughtFlyIsNotCaughtAgain) {
    statistics()->setSkillEffectNums(kVortexSkill, 2);
    const std::vector<CFlyBase*> flies = still({{kCentre + engine::Point(40, 0)},
                                                {kCentre + engine::Point(-40, 0)},
                                                {kCentre + engine::Point(0, 40)},
                                                {kCentre + engine::Point(0, -40)},
                                                {kCentre + engine::Point(30, 30)}});
    flies[4]->m_iFlyType = E_FLY_BOSS;
    input::tap(kCentre);
    input::step();
    EXPECT_EQ(statistics()->getSkillEffectNums(kVortexSkill), 4u) << "four caught, the boss not";
    EXPECT_EQ(player()->getSkillEffectNums(kVortexSkill), 0u) << "the profile only in the endless mode";

    input::steps(kLifeFrames / 2);
    const float lifeLeft = flies[0]->m_mapEffect.at(kVortexSkill).m_fLife;
    // A second vortex over the held flies, with a free fly in its own reach.
    CVortex* second = CVortex::create();
    ASSERT_NE(second, nullptr);
    m_pVortices->addChild(second);
    second->start(kCentre + engine::Point(60, 0));
    CFlyBase* newcomer = still({{kCentre + engine::Point(120, 0)}}).at(0);
    input::step();
    EXPECT_NEAR(flies[0]->m_mapEffect.at(kVortexSkill).m_fLife, lifeLeft - 1.0f / 60.0f, 1e-5f)
        << "a held fly's hold is not renewed";
    EXPECT_TRUE(newcomer->m_bControled);
    EXPECT_EQ(statistics()->getSkillEffectNums(kVortexSkill), 4u) << "a smaller first pass keeps the best";
}

class EndlessVortexTest : public OneSkillBattle {};

TEST_F(EndlessVortexTest, TheFirstPassIsStoredInTheProfileAtOnce) {
    ASSERT_TRUE(startWith(kVortexSkill, {.endless = true}));
    still({{kCentre + engine::Point(40, 0)}, {kCentre + engine::Point(-40, 0)}, {kCentre + engine::Point(0, 40)}});
    input::tap(kCentre);
    const std::size_t flushes = input::storeFlushes().size();
    input::step();
    EXPECT_EQ(battle()->m_pCoreAchieve->getSkillEffectNums(kVortexSkill), 3u);
    EXPECT_EQ(player()->getSkillEffectNums(kVortexSkill), 3u);
    EXPECT_GT(input::storeFlushes().size(), flushes) << "stored at once";
}

}  // namespace
