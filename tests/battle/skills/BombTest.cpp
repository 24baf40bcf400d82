// The pumpkin grenade: thrown by taps through the skill bar's charges, its blast
// after the fuse with the hit, the knock-back and the kill counts, driven by the
// battle's clock and injected touches.

#include "../BattleFixture.h"
#include "StillFlies.h"

#include "battle/CCoreAchieve.h"
#include "battle/skills/CBomb.h"
#include "battle/skills/CBombMg.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CSkillShow.h"
#include "battle/ui/CSkillUILayer.h"
#include "engine/ResourceMisses.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "engine/testing/Recorders.h"

#include <string>
#include <vector>

namespace {

using battle_test::BattleFixture;
using battle_test::StillFly;
namespace input = engine::testing;

constexpr unsigned kStage = 3;  // no lines before the fight, no tutorial of its own
// The slot and the grenade's skill number are both 2 here. Calls such as isSkillUsed(2) and
// getSkillEffectNums(2) take the skill, while the wave's record is an array from zero, where the
// grenade is entry 1.
constexpr unsigned kBombSlot = 2;
const char* const kBombSound = "Music/SkillEffect_2.mp3";
const engine::Point kThrow(100, 100);
// Frames of 1/60 s in the grenade's fuse and in one charge's recharge, 2.0 s.
constexpr int kFuseFrames = 120;

// Burn in slot 1, the grenade at level 1 in slot 2; every tutorial seen.
void burnAndGrenade(CPlayer& player) {
    battle_test::seenEveryTutorial(player);
    player.setSkillSlots(2, false);
    player.setSkillLvUp(2, 1, false);
    player.setEquipSkill(kBombSlot, 2, false);
}

// How many times the sound was played.
std::size_t plays(const std::string& file) {
    std::size_t count = 0;
    for (const engine::Audio::Call& call : input::audioCalls()) {
        // Other recorded audio calls don't count, even if they name the same file. The condition
        // binds looser than the &&, so the whole match yields 1 or 0.
        count += call.name == "playEffect" && call.file == file ? 1 : 0;
    }
    return count;
}

// Each test starts on an empty field with the grenade as the chosen tool, so a tap on the field
// throws at once and the flies it can hit are those the test released.
class BombTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_NE(fightBattle({.stage = kStage, .profile = burnAndGrenade}), nullptr);
        // A fly from the stage itself could be hit as well and would upset the exact hit points
        // and kill counts.
        ASSERT_TRUE(battle()->m_pFlyLayer->m_pFlyArray.empty());
        m_pBombs = battle_test::childrenOf<CBombMg>(battle()).at(0);
        // The player picks the grenade's icon.
        input::tap(input::worldCentre(battle()->m_pFightUI->m_pSkillUILayer->getIcon(kBombSlot)->m_pIcon));
        ASSERT_EQ(battle()->m_iToolChoice, kBombSlot);
    }

    static std::vector<CFlyBase*> still(const std::vector<StillFly>& flies) {
        return battle_test::releaseStillFlies(battle()->m_pFlyLayer, flies);
    }

    CCoreAchieve* statistics() const { return battle()->m_pCoreAchieve.get(); }

    CBombMg* m_pBombs = nullptr;
};

TEST_F(BombTest, TheBlastHitsAndPushesAwayTheFliesWithinItsReachPlusTheirRadius) {
    // Reach 35: a fly of radius 20 is reached up to 55 from the centre.
    const std::vector<CFlyBase*> flies = still({{{150, 100}}, {{160, 100}}});
    // The distances below rest on this radius: 35 + 20 = 55 reaches the fly 50 px away and misses
    // the one at 60 px. If the radius changed, the test should stop here rather than fail later
    // for no clear reason.
    ASSERT_EQ(flies[0]->m_iRadius, 20u);
    input::tap(kThrow);
    ASSERT_EQ(m_pBombs->m_pEffectArray.size(), 1u);
    EXPECT_EQ(plays(kBombSound), 0u) << "the throw is silent";
    EXPECT_TRUE(statistics()->isSkillUsed(2));
    EXPECT_TRUE(statistics()->m_bWaveSkillUsed[1]);

    input::steps(kFuseFrames - 1);
    EXPECT_EQ(flies[0]->m_iHp, 200u) << "the fuse is still burning";
    // These two steps make 121 frames, one more than the fuse, so the check doesn't hang on the
    // exact frame of the blast. The hit takes 40 of 200 hit points.
    input::steps(2);
    EXPECT_EQ(plays(kBombSound), 1u);
    EXPECT_EQ(flies[0]->m_iHp, 160u);
    EXPECT_EQ(flies[1]->m_iHp, 200u);
    EXPECT_TRUE(flies[0]->m_bFlicking);

    input::steps(12);
    // The push grows as the fly stands nearer the edge's inside: at 50 px of 55, 5 px are left,
    // which gives 50 x 5 / 55, about 4.5 px. The fly is level with the blast, so its y must not
    // change.
    const float pushed = 150.0f + 50.0f * 5.0f / 55.0f;
    EXPECT_NEAR(flies[0]->getPositionX(), pushed, 1e-3);
    EXPECT_NEAR(flies[0]->getPositionY(), 100.0f, 1e-3);
    EXPECT_EQ(flies[1]->getPosition(), engine::Point(160, 100)) << "out of reach";
    input::advance(0.5);
    EXPECT_FALSE(flies[0]->m_bFlicking) << "the knock-back's rest is over";
    EXPECT_EQ(flies[0]->m_iFlickCount, 0u);
}

TEST_F(BombTest, TwoChargesEachBackTwoSecondsAfterItsThrow) {
    input::tap(kThrow);
    input::tap(kThrow);
    input::tap(kThrow);
    EXPECT_EQ(m_pBombs->m_pEffectArray.size(), 2u) << "no third grenade without a charge";

    // After 118 frames the tap is refused and after 121 it is accepted. The first two grenades are
    // still in the array then, as their blasts have not faded, so the new throw makes three.
    input::steps(kFuseFrames - 2);
    input::tap(kThrow);
    EXPECT_EQ(m_pBombs->m_pEffectArray.size(), 2u) << "a frame before 2.0 s";
    input::steps(3);
    input::tap(kThrow);
    EXPECT_EQ(m_pBombs->m_pEffectArray.size(), 3u) << "a frame after 2.0 s";
}

TEST_F(BombTest, TheBestKillCountOfOneGrenadeAndTheEffectCounter) {
    // Three flies stand 0, 20 and 30 px from the throw and have 10 hit points against a hit of 40,
    // so all three die. The fourth is about 283 px away and lives on for the second blast.
    still({{kThrow, 10}, {{120, 100}, 10}, {{100, 130}, 10}, {{300, 300}, 10}});
    input::tap(kThrow);
    input::steps(kFuseFrames + 1);
    EXPECT_EQ(statistics()->m_iBombKillMax, 3u);
    EXPECT_EQ(statistics()->getSkillEffectNums(2), 3u);

    // This fly joins the survivor at the same spot, so the second grenade kills two. The best of
    // one grenade stays at 3, while the effect counter adds up to 3 + 2 = 5.
    still({{{300, 300}, 10}});
    input::tap({300, 300});
    input::steps(kFuseFrames + 1);
    EXPECT_EQ(statistics()->m_iBombKillMax, 3u) << "a smaller blast keeps the best";
    EXPECT_EQ(statistics()->getSkillEffectNums(2), 5u) << "the two at (300, 300)";
}

TEST_F(BombTest, AGrenadeIsPurgedOnceItsBlastHasFadedOut) {
    input::tap(kThrow);
    CBomb* grenade = dynamic_cast<CBomb*>(m_pBombs->m_pEffectArray[0]);
    ASSERT_NE(grenade, nullptr);
    // The parts add up to about 8.08 s from the throw. The test stops 0.1 s before that and then
    // goes 0.1 s beyond.
    input::advance(2.0 + 13.0 / 12.0 + 5.0 - 0.1);
    EXPECT_FALSE(grenade->m_bIsOver);
    EXPECT_TRUE(grenade->isVisible());
    // After this the manager may have let go of the grenade, so the checks read the manager and no
    // longer the pointer.
    input::advance(0.2);
    EXPECT_TRUE(m_pBombs->m_pEffectArray.empty());
    EXPECT_TRUE(m_pBombs->getChildren().empty());
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the pumpkin and its blast frames are in the sheets";
}

// ------------------------------------------------------------------ tutorial

class BombTutorialTest : public BattleFixture {};

TEST_F(BombTutorialTest, TheTapOnTheFlyThrowsTheGrenadeThereAndItsFuseRunsUnderTheHold) {
    CGameCore* core = fightBattle({.stage = kStage, .profile = [](CPlayer& player) {
                                       burnAndGrenade(player);
                                       // This must come after burnAndGrenade, which marks every
                                       // tutorial as seen and would undo it.
                                       player.setGuideView(1, false, false);
                                   }});
    ASSERT_NE(core, nullptr);
    ASSERT_TRUE(core->m_pFlyLayer->m_pFlyArray.empty());
    const engine::Point at(500, 300);
    // The tutorial needs a fly to point at, and it starts in the frame stepped after this release.
    CFlyBase* fly = battle_test::releaseStillFlies(core->m_pFlyLayer, {{at}}).at(0);
    input::step();
    ASSERT_EQ(core->m_iGuideId, 1u);
    CBombMg* bombs = battle_test::childrenOf<CBombMg>(core).at(0);

    input::tap(input::worldCentre(core->m_pFightUI->m_pSkillUILayer->getIcon(kBombSlot)->m_pIcon));
    EXPECT_EQ(core->m_iToolChoice, kBombSlot) << "the tap on the icon reaches the bar";
    EXPECT_TRUE(bombs->m_pEffectArray.empty());
    input::tap(at);
    EXPECT_EQ(core->m_iGuideStep, 2u);
    ASSERT_EQ(bombs->m_pEffectArray.size(), 1u) << "the tap on the fly throws the grenade";
    EXPECT_EQ(dynamic_cast<CBomb*>(bombs->m_pEffectArray[0])->m_pSprite->getPosition(), at);

    // The steps run while the battle is held, so the grenade's fuse has to be driven by something
    // the hold does not stop.
    input::steps(kFuseFrames + 1);
    EXPECT_TRUE(core->isActionStop()) << "the tutorial still holds the battle";
    EXPECT_EQ(fly->m_iHp, 160u) << "the fuse burnt down all the same";
    // The grenade thrown earlier is still fading, so a count of 1 means that no second one joined
    // it.
    input::tap({100, 600});
    EXPECT_EQ(core->m_iGuideId, 0u);
    EXPECT_EQ(bombs->m_pEffectArray.size(), 1u) << "the tap that ends the tutorial throws nothing";
}

}  // namespace
