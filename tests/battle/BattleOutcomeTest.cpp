/*
 * Ends real fights by calling the battle core directly and checks what the outcome sets off and
 * how many stars it leaves. The tests get their battle from fightWithProbe, which brings the stage
 * into its fight and starts listening for the pause message. Health is taken off the cakes with
 * biteEveryCake, and the star count is then read from the core's achievement object, either after
 * victory() or after a direct updateFinishedStars().
 */
#include "BattleFixture.h"
#include "WaveTestHelpers.h"

#include "battle/CCheeseLayer.h"
#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/flies/CFlyBase.h"
#include "engine/Create.h"
#include "frame/CGuide.h"

#include <vector>

namespace battle_test {
namespace {

constexpr unsigned kKillAllStage = 3;     // one cake of 300, no lines before the fight
constexpr unsigned kKeepCakesStage = 52;  // 28 cakes of 300, 21 to keep, no lines

// A node that counts the pause messages it hears.
class PauseProbe : public engine::Node {
public:
    static PauseProbe* create() { return engine::create(new PauseProbe()); }
    void onPause(unsigned) { ++pauses; }
    int pauses = 0;

private:
    PauseProbe() = default;
};

class BattleOutcomeTest : public BattleFixture {
protected:
    // The fight of the stage with one fly out and the probe listening.
    CGameCore* fightWithProbe(unsigned stage) {
        CGameCore* core = fightBattle({.stage = stage, .profile = seenEveryTutorial});
        if (core == nullptr || core->m_iState != 3) {
            return nullptr;
        }
        replaceGroups(core->m_pFlyLayer, {flyGroup(1, 0, 1)});
        // The outcome test reads m_pFlyArray[0], so a fly must be out before this returns.
        core->m_pFlyLayer->updateSentFlies(1);
        m_pProbe = PauseProbe::create();
        core->addChild(m_pProbe);
        // Registering only now, with the fight already running, keeps earlier pause messages out
        // of the count, so one outcome must give exactly 1.
        manager()->registerMsgFunction(E_GAME_MSG_PAUSE, m_pProbe, &PauseProbe::onPause);
        return core;
    }

    // Bites every cake of the field by the same amount.
    static void biteEveryCake(unsigned bite) {
        CCheeseLayer* cakes = battle()->m_pCheeseLayer;
        // Tags are taken to run from 1 to the list's size, which holds only while no cake has left
        // the list.
        for (int tag = 1; tag <= static_cast<int>(cakes->m_pCheeseArray.size()); ++tag) {
            cakes->reduceCheeseHp(bite, tag);
        }
    }

    PauseProbe* m_pProbe = nullptr;
};

TEST_F(BattleOutcomeTest, TheFirstVictoryOrDefeatDecidesTheBattleAndLaterCallsDoNothing) {
    struct Case {
        const char* name;
        bool victoryFirst;
        unsigned stars;
    };
    for (const Case& c : {Case{"victory", true, 3}, Case{"defeat", false, 0}}) {
        SCOPED_TRACE(c.name);
        // An outcome cannot be taken back, so each case restarts the game. The first pass drops
        // the start-up the test framework has just made, and the framework's own teardown ends the
        // last one.
        TearDown();
        SetUp();
        CGameCore* core = fightWithProbe(kKillAllStage);
        ASSERT_NE(core, nullptr);
        CFlyBase* fly = core->m_pFlyLayer->m_pFlyArray[0];
        // A guide is put under way by hand with non-zero values, so the zeros checked below must
        // come from the outcome.
        core->m_iGuideId = 4;
        core->m_iGuideStep = 1;
        core->m_pGuide->setShow(true);

        if (c.victoryFirst) {
            core->victory();
        } else {
            core->defeated();
        }
        EXPECT_TRUE(core->m_bBattleOver);
        EXPECT_EQ(core->m_pCoreAchieve->m_iStars, c.stars);
        EXPECT_FALSE(core->m_pGuide->isVisible());
        EXPECT_EQ(core->m_iGuideId, 0u);
        EXPECT_EQ(core->m_iGuideStep, 0u);
        EXPECT_EQ(m_pProbe->pauses, 1);
        EXPECT_TRUE(fly->m_bPause) << "message 1 paused the flies";

        const int ticks = core->m_iFightTicks;
        // The cake still has its full 300, so a second count in victory() would bring back 3 stars
        // and show here.
        core->m_pCoreAchieve->m_iStars = 0;
        core->victory();
        core->defeated();
        EXPECT_EQ(m_pProbe->pauses, 1) << "decided once";
        EXPECT_EQ(core->m_pCoreAchieve->m_iStars, 0u) << "no second count of the stars";
        stepTicks(2);
        EXPECT_EQ(core->m_iFightTicks, ticks) << "the fight clock is paused";
    }
}

TEST_F(BattleOutcomeTest, TheStarsOfAKillAllStageFollowTheHealthLeftOnTheField) {
    CGameCore* core = fightWithProbe(kKillAllStage);
    ASSERT_NE(core, nullptr);
    CCoreAchieve* achieve = core->m_pCoreAchieve.get();
    struct Bite {
        unsigned bite;
        unsigned left;
        unsigned stars;
    };
    // The bites add up from row to row: 300, 250, 249, 150, 149. Five sixths (250) still gives 3
    // stars and one half (150) still gives 2; one point less drops a star.
    for (const Bite& b : std::vector<Bite>{{0, 300, 3}, {50, 250, 3}, {1, 249, 2}, {99, 150, 2}, {1, 149, 1}}) {
        biteEveryCake(b.bite);
        ASSERT_EQ(core->m_pCheeseLayer->getCheesesHpSum(), b.left);
        achieve->updateFinishedStars();
        EXPECT_EQ(achieve->m_iStars, b.stars) << b.left << " left";
    }
}

TEST_F(BattleOutcomeTest, AKeepCakesVictoryTakesThreeHundredHealthACakeToKeepForThreeStars) {
    CGameCore* core = fightWithProbe(kKeepCakesStage);
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->m_pCheeseLayer->m_pCheeseArray.size(), 28u);
    // Each cake falls from 300 to 225, so none dies, and 28 x 225 = 6300 is exactly the health
    // needed.
    biteEveryCake(75);
    ASSERT_EQ(core->m_pCheeseLayer->getCheesesHpSum(), 6300u) << "21 cakes of 300, below five sixths of 8400";
    core->victory();
    EXPECT_EQ(core->m_pCoreAchieve->m_iStars, 3u);
    // The same 6300 is three quarters of 8400, between one half and five sixths, so the 3 above
    // came from victory() and not from this count.
    core->m_pCoreAchieve->updateFinishedStars();
    EXPECT_EQ(core->m_pCoreAchieve->m_iStars, 2u) << "the kill-all rule would give 2";
}

}  // namespace
}  // namespace battle_test
