// The cake shield: a tap on the item button covers every cake, the covers shock
// and push the flies touching them at most once each 0.1 s, count the first
// frame's shocks, follow their cakes by list position and end after their life,
// driven by the battle's clock and injected touches.

#include "ItemFieldBattle.h"

#include "battle/skills/CCover.h"
#include "battle/skills/CCoversMg.h"
#include "engine/ResourceMisses.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"

#include <vector>

namespace {

using battle_test::ItemFieldBattle;
using battle_test::StillFly;
namespace input = engine::testing;

constexpr unsigned kShield = 9;
const char* const kShieldSound = "Music/SkillEffect_9.mp3";
// Three cakes of different scales, in list order.
const std::vector<st_Cheese_DB> kThreeCakes = {st_Cheese_DB(300, {200.0f, 200.0f}, 0.5f, {}),
                                               st_Cheese_DB(300, {480.0f, 320.0f}, 0.67f, {}),
                                               st_Cheese_DB(300, {760.0f, 440.0f}, 1.0f, {})};
// Frames of 1/60 s in a cover's life of 6.0 s.
constexpr int kLifeFrames = 360;

class ShieldTest : public ItemFieldBattle {
protected:
    void SetUp() override {
        ItemFieldBattle::SetUp();
        ASSERT_TRUE(startWithItem(kShield, kThreeCakes));
        m_pCovers = battle_test::childrenOf<CCoversMg>(battle()).at(0);
    }

    std::vector<CCover*> covers() const {
        std::vector<CCover*> all;
        for (std::size_t i = 0; i < m_pCovers->m_pEffectArray.size(); ++i) {
            all.push_back(m_pCovers->m_pEffectArray[i]);
        }
        return all;
    }

    CCoversMg* m_pCovers = nullptr;
};

TEST_F(ShieldTest, AUseCoversEveryCakeInListOrderAtTwiceItsScale) {
    const unsigned score = player()->getGameScore();
    tapButton();
    ASSERT_EQ(covers().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(covers()[i]->getPosition(), kThreeCakes[i].position) << i;
        EXPECT_FLOAT_EQ(covers()[i]->getScale(), 2.0f * kThreeCakes[i].scale) << i;
    }
    EXPECT_EQ(statistics()->getItemUseNums(kShield), 1u);
    EXPECT_EQ(plays(kShieldSound), 1u);
    EXPECT_EQ(player()->getGameScore(), score + 20);

    // A second use while the first covers live adds a second set.
    CGameManager::Instance()->callMsgFunction(E_GAME_MSG_ITEM_USED, 0);
    EXPECT_EQ(covers().size(), 6u);
    EXPECT_EQ(statistics()->getItemUseNums(kShield), 2u);
    EXPECT_EQ(player()->getGameScore(), score + 40);
}

TEST_F(ShieldTest, AUseWithAnotherItemEquippedCoversNothing) {
    player()->setEquipItem(11, false);
    CGameManager::Instance()->callMsgFunction(E_GAME_MSG_ITEM_USED, 0);
    EXPECT_TRUE(covers().empty());
    EXPECT_EQ(plays(kShieldSound), 0u);
}

TEST_F(ShieldTest, AFlyInReachIsShockedAtMostOnceEachTenthOfASecondAndPushedOut) {
    // Reach 19 plus the fly's radius 20 around the cover at (480, 320).
    const std::vector<CFlyBase*> flies = still({{{480, 320}, 1000}, {{480 + 30, 320}, 1000}, {{480 + 40, 320}, 1000}});
    tapButton();
    input::step();
    EXPECT_EQ(flies[0]->m_iHp, 900u);
    EXPECT_EQ(flies[1]->m_iHp, 900u);
    EXPECT_EQ(flies[2]->m_iHp, 1000u) << "out of reach";
    EXPECT_TRUE(flies[1]->m_bFlicking);

    input::steps(4);
    EXPECT_EQ(flies[0]->m_iHp, 900u) << "blocked within 0.1 s";
    input::steps(4);
    EXPECT_EQ(flies[0]->m_iHp, 800u) << "the fly at the centre stays and is shocked again";
    // Pushed away from the centre: K = 50 + 2 x 19 + 20 = 108, shift 30 x 78 / 108.
    EXPECT_NEAR(flies[1]->getPositionX(), 510.0f + 30.0f * 78.0f / 108.0f, 1e-3);
    EXPECT_EQ(flies[1]->m_iHp, 900u) << "out of reach once pushed";
}

TEST_F(ShieldTest, TheCoversShockDuringATimeStop) {
    const std::vector<CFlyBase*> flies = still({{{480, 320}, 1000}});
    battle()->setTimeStop(true);
    tapButton();
    input::step();
    EXPECT_EQ(flies[0]->m_iHp, 900u);
}

TEST_F(ShieldTest, OnlyTheFirstFramesShocksCountForTheRecordAndBossesAreShockedToo) {
    // The record keeps the best first frame of one cover: two here, one at the boss's cake.
    const std::vector<CFlyBase*> flies =
        still({{{200, 200}, 1000}, {{210, 200}, 1000}, {{760, 440}, 5000, 0.625f, E_FLY_BOSS}});
    tapButton();
    input::step();
    EXPECT_LT(flies[2]->m_iHp, 5000u) << "the shield makes no exception for a boss";
    EXPECT_EQ(statistics()->getSkillEffectNums(kShield), 2u);

    still({{{480, 320}, 1000}, {{470, 320}, 1000}, {{490, 320}, 1000}});
    input::steps(2);
    EXPECT_EQ(statistics()->getSkillEffectNums(kShield), 2u) << "later shocks do not count";
}

TEST_F(ShieldTest, CoversFollowTheirCakesByListPositionAndStayPutWithNoCake) {
    tapButton();
    cake(1)->m_pCheeseSprite->setPosition(500, 300);
    input::step();
    EXPECT_EQ(covers()[1]->getPosition(), engine::Point(500, 300));

    // The first cake dies and leaves the list: the covers after it move one cake on,
    // and the last cover gathers on the last cake paired.
    cake(0)->reduceHp(1000);
    input::advance(2.5);
    ASSERT_EQ(battle()->m_pCheeseLayer->m_pCheeseArray.size(), 2u);
    EXPECT_EQ(covers()[0]->getPosition(), engine::Point(500, 300));
    EXPECT_EQ(covers()[1]->getPosition(), kThreeCakes[2].position);
    EXPECT_EQ(covers()[2]->getPosition(), kThreeCakes[2].position);

    // No cake is left: the covers stay where they stand.
    cake(1)->reduceHp(1000);
    cake(0)->reduceHp(1000);
    input::advance(2.5);
    ASSERT_TRUE(battle()->m_pCheeseLayer->m_pCheeseArray.empty());
    ASSERT_EQ(covers().size(), 3u);
    EXPECT_EQ(covers()[0]->getPosition(), engine::Point(500, 300));
    EXPECT_EQ(covers()[1]->getPosition(), kThreeCakes[2].position);
    EXPECT_EQ(covers()[2]->getPosition(), kThreeCakes[2].position);
}

TEST_F(ShieldTest, TheCoversEndAfterTheirLifeAndTheManagerRemovesThem) {
    tapButton();
    input::steps(kLifeFrames - 1);
    ASSERT_EQ(covers().size(), 3u);
    EXPECT_TRUE(covers()[0]->isVisible());
    input::steps(3);
    EXPECT_TRUE(covers().empty());
    EXPECT_TRUE(m_pCovers->getChildren().empty());
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the cover's frames are in the sheets";
}

}  // namespace
