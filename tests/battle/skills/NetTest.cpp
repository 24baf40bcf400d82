// The spider web: cast by taps through the skill bar, it sticks the flies in
// it for its life and lets them go shortly after it ends (unless a vortex holds
// them), spares eating flies and the boss, fades and is purged, and records its
// first pass for the achievements, driven by the battle's clock and injected
// touches.

#include "SecondSlotSkill.h"

#include "battle/CCheese.h"
#include "battle/CCheeseLayer.h"
#include "battle/CCoreAchieve.h"
#include "battle/skills/CNet.h"
#include "battle/skills/CNetsMg.h"
#include "engine/ResourceMisses.h"
#include "engine/SpriteBatch.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "engine/testing/Recorders.h"

#include <string>
#include <vector>

namespace {

using battle_test::StillFly;
namespace input = engine::testing;

constexpr unsigned kNetSkill = 5;
constexpr unsigned kVortex = 7;
const char* const kNetSound = "Music/SkillEffect_5.mp3";
const engine::Point kSpot(300, 400);
// Frames of 1/60 s in the web's life of 4.0 s and its cooldown of 7.0 s.
constexpr int kLifeFrames = 240;
constexpr int kCooldownFrames = 420;

class NetTest : public battle_test::SecondSlotSkill {
protected:
    // Runs the battle into its fight and picks the web's icon.
    void startFight(bool endless) {
        ASSERT_TRUE(startWith(kNetSkill, endless));
        m_pNets = battle_test::childrenOf<CNetsMg>(battle()).at(0);
    }

    // A fly released next to the first cake once it eats there; null if it
    // does not come to eat.
    static CFlyBase* eatingFly() {
        const engine::Point cake = battle()->m_pCheeseLayer->m_pCheeseArray.at(0)->getPosition();
        st_Fly_Group_DB group = battle_test::flyGroup(1, 0, 1, E_FLY_COMMON, cake + engine::Point(20, 0));
        group.fly.speed = 50;
        group.fly.hp = 200;
        battle_test::replaceGroups(battle()->m_pFlyLayer, {group});
        battle()->m_pFlyLayer->updateSentFlies(1);
        CFlyBase* fly = battle()->m_pFlyLayer->m_pFlyArray.back();
        return stepUntil([fly] { return fly->m_iState == 3; }) ? fly : nullptr;
    }

    // The webs in the batch, oldest first.
    std::vector<CNet*> webs() const { return battle_test::childrenOf<CNet>(m_pNets->m_pBatchNode); }

    CNetsMg* m_pNets = nullptr;
};

TEST_F(NetTest, AWebSticksTheFliesInItsReachForItsLifeAndFadesBeforeItGoes) {
    startFight(false);
    // Reach 40: a fly of radius 20 is caught up to 60 from the centre.
    const std::vector<CFlyBase*> flies = still({{kSpot}, {{359, 400}}, {{361, 400}}});
    input::tap(kSpot);
    ASSERT_EQ(webs().size(), 1u);
    CNet* web = webs()[0];
    EXPECT_EQ(plays(kNetSound), 1u);
    EXPECT_EQ(web->getPosition(), kSpot);
    EXPECT_FLOAT_EQ(web->getScale(), 40.0f / 22.0f);
    EXPECT_TRUE(statistics()->isSkillUsed(kNetSkill));
    EXPECT_TRUE(statistics()->m_bWaveSkillUsed[kNetSkill - 1]);
    EXPECT_TRUE(m_pNets->m_pEffectArray.empty()) << "webs live in the batch only";
    EXPECT_NE(flies[0]->m_iState, 2u) << "the first pass comes in the next frame";

    input::step();
    EXPECT_EQ(flies[0]->m_iState, 2u);
    EXPECT_EQ(flies[1]->m_iState, 2u);
    EXPECT_NE(flies[2]->m_iState, 2u) << "out of reach";

    input::advance(2.0);
    EXPECT_FLOAT_EQ(web->getScale(), 40.0f / 22.0f * 0.9f) << "the swell is over";
    input::steps(kLifeFrames - 120 - 30);
    EXPECT_EQ(web->getOpacity(), 255) << "0.5 s before the end";
    EXPECT_EQ(flies[0]->m_iState, 2u);
    input::steps(28);
    EXPECT_EQ(flies[0]->m_iState, 2u) << "stuck until 4.0 s";
    EXPECT_LT(web->getOpacity(), 255);
    EXPECT_FALSE(web->m_bIsOver);

    input::steps(2);
    ASSERT_TRUE(web->m_bIsOver) << "at 4.0 s the web ends";
    EXPECT_FALSE(web->isVisible());
    EXPECT_EQ(webs().size(), 1u) << "purged in the next frame";
    input::step();
    EXPECT_TRUE(webs().empty());

    input::steps(4);
    EXPECT_EQ(flies[0]->m_iState, 2u) << "the last pass holds the fly for 0.1 s more";
    input::steps(2);
    EXPECT_NE(flies[0]->m_iState, 2u);
    EXPECT_NE(flies[1]->m_iState, 2u);
    EXPECT_FALSE(flies[0]->findSkillEffect(kNetSkill));
    EXPECT_TRUE(engine::resourceMisses().empty());
}

TEST_F(NetTest, AFlyHeldByAVortexWhenItsWebEndsStaysHeldUntilTheVortexEnds) {
    startFight(false);
    CFlyBase* fly = still({{kSpot}}).at(0);
    input::tap(kSpot);
    input::advance(3.0);
    ASSERT_EQ(fly->m_iState, 2u);
    // A vortex centred on the fly catches it for 2.0 s.
    ASSERT_TRUE(fly->addSkillEffect(kVortex, 2.0f, 0.0f, 0.0f, false));
    fly->setControled(kSpot, 2.0f, true);

    input::advance(1.2);
    EXPECT_FALSE(fly->findSkillEffect(kNetSkill)) << "the web's hold has ended";
    EXPECT_TRUE(fly->m_bControled);
    EXPECT_EQ(fly->getPosition(), kSpot);
    input::advance(1.0);
    EXPECT_FALSE(fly->findSkillEffect(kVortex));
    EXPECT_FALSE(fly->m_bControled) << "free once the vortex ends";
    EXPECT_NE(fly->m_iState, 2u);
}

TEST_F(NetTest, AnEatingFlyAndTheBossAreNotStuck) {
    startFight(false);
    CFlyBase* eater = eatingFly();
    ASSERT_NE(eater, nullptr);
    const engine::Point onCake = eater->getPosition();
    CFlyBase* theBoss = still({{.at = kSpot, .hp = 1000, .type = E_FLY_BOSS}}).at(0);
    ASSERT_EQ(theBoss->m_iFlyType, E_FLY_BOSS);

    input::tap(onCake);
    input::steps(kCooldownFrames + 1);
    input::tap(kSpot);
    input::steps(30);
    EXPECT_EQ(eater->m_iState, 3u) << "it eats on under the web";
    EXPECT_FALSE(eater->findSkillEffect(kNetSkill));
    EXPECT_NE(theBoss->m_iState, 2u);
    EXPECT_FALSE(theBoss->findSkillEffect(kNetSkill));
}

TEST_F(NetTest, AFlyThatStopsEatingUnderALiveWebIsStuckByTheNextPass) {
    startFight(false);
    CFlyBase* eater = eatingFly();
    ASSERT_NE(eater, nullptr);
    input::tap(eater->getPosition());
    input::steps(30);
    ASSERT_EQ(eater->m_iState, 3u);

    // A knock-back takes the fly off its cake.
    eater->setFlick(eater->getPosition() + engine::Point(-10, 0), 35.0f, 0.2f);
    ASSERT_EQ(eater->m_iState, 1u);
    input::step();
    EXPECT_EQ(eater->m_iState, 2u);
    EXPECT_TRUE(eater->findSkillEffect(kNetSkill));
}

// The first pass's count against the battle's counter before the web.
struct CountCase {
    const char* name;
    unsigned before;
    unsigned flies;
    unsigned after;
};

TEST_F(NetTest, TheFirstPassRaisesTheBattlesCounterToItsCount) {
    startFight(false);
    const std::vector<CountCase> cases = {
        {"three flies raise 2 to 3", 2, 3, 3},
        {"one fly leaves 3", 3, 1, 3},
        {"no fly leaves 0", 0, 0, 0},
    };
    float x = 100.0f;
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        statistics()->setSkillEffectNums(kNetSkill, c.before);
        std::vector<StillFly> wanted;
        for (unsigned i = 0; i < c.flies; ++i) {
            wanted.push_back({{x, 200.0f + 10.0f * static_cast<float>(i)}});
        }
        still(wanted);
        input::tap({x, 200.0f});
        input::step();
        EXPECT_EQ(statistics()->getSkillEffectNums(kNetSkill), c.after);
        x += 300.0f;
        input::steps(kCooldownFrames);
    }
    EXPECT_EQ(player()->getSkillEffectNums(kNetSkill), 0u) << "the campaign keeps the profile's counter";
}

TEST_F(NetTest, InTheEndlessModeTheProfilesCounterIsSetAndStoredAtOnce) {
    player()->setSkillEffectNums(kNetSkill, 1, true);
    startFight(true);
    ASSERT_EQ(statistics()->getSkillEffectNums(kNetSkill), 1u);
    still({{kSpot}, {{300, 420}}, {{300, 380}}});
    input::tap(kSpot);
    const std::size_t flushes = input::storeFlushes().size();
    input::step();
    EXPECT_EQ(statistics()->getSkillEffectNums(kNetSkill), 3u);
    EXPECT_EQ(player()->getSkillEffectNums(kNetSkill), 3u);
    EXPECT_GT(input::storeFlushes().size(), flushes);

    input::steps(kCooldownFrames);
    still({{{700, 200}}});
    input::tap({700, 200});
    input::step();
    EXPECT_EQ(player()->getSkillEffectNums(kNetSkill), 3u) << "a later web of one fly leaves it";
}

}  // namespace
