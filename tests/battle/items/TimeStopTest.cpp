// The time stop, item 11, used from the item button in a running fight: the
// battle's time held for the item's life, a use during a running stop, and the
// stop's end under a tutorial's hold.

#include "ItemBattle.h"

#include "battle/skills/CSkillLayer.h"
#include "battle/skills/CTimeStop.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

#include <vector>

namespace battle_test {
namespace {

namespace input = engine::testing;

constexpr unsigned kUseScore = 40;

class TimeStopTest : public ItemBattle {
protected:
    // Null stands for none and for more than one, so the tests' check against null also proves
    // that the battle holds exactly one time stop.
    static CTimeStop* timeStop() {
        const std::vector<CTimeStop*> stops = battleChildren<CTimeStop>();
        return stops.size() == 1 ? stops.front() : nullptr;
    }
};

TEST_F(TimeStopTest, AUseHoldsTheFightClockForSixSecondsWhileTheRechargeRuns) {
    CItemShow* item = startWithItem({.item = kTimeStop, .stock = 1});
    ASSERT_NE(item, nullptr);
    CTimeStop* stop = timeStop();
    ASSERT_NE(stop, nullptr);
    EXPECT_FLOAT_EQ(stop->m_fStopTime, 6.0f);
    const unsigned score = player()->getGameScore();

    tapItem();
    EXPECT_EQ(plays("Music/SkillEffect_11.mp3"), 1u);
    EXPECT_EQ(player()->getGameScore(), score + kUseScore);
    EXPECT_EQ(statistics()->getItemUseNums(kTimeStop), 1u);
    EXPECT_TRUE(stop->m_pClockFace->isVisible());
    ASSERT_NE(stop->m_pSnow, nullptr);
    EXPECT_FALSE(battle()->m_bTimeStop) << "switched on in the stop's first frame";
    input::step();
    EXPECT_TRUE(battle()->m_bTimeStop);
    const int fightTime = battle()->m_iFightTime;
    // Taken with the stop already on, so the 58 ticks or more that go by during the next 5.9 s are
    // recharge made while the fight clock stands still.
    const std::uint32_t ticks = item->getChargeTicksLeft();

    input::advance(5.9);
    EXPECT_TRUE(battle()->m_bTimeStop);
    EXPECT_EQ(battle()->m_iFightTime, fightTime) << "no fight second counts";
    EXPECT_LE(item->getChargeTicksLeft(), ticks - 58) << "the recharge runs on";
    EXPECT_GT(stop->m_pClockHand->getRotation(), 340.0f);
    input::advance(0.2);

    EXPECT_FALSE(battle()->m_bTimeStop);
    EXPECT_FALSE(stop->m_pClockFace->isVisible());
    EXPECT_EQ(stop->m_pSnow, nullptr);
    // The whole list is compared, so a repeated switch-off or a stray message fails the test just
    // as a missing one does.
    EXPECT_EQ(m_pFlow->messages(),
              (std::vector<unsigned>{E_GAME_MSG_ITEM_USED, E_GAME_MSG_TIME_STOP_ON, E_GAME_MSG_TIME_STOP_OFF}));
    ASSERT_TRUE(stepCountedSeconds(1)) << "the fight clock counts again";
}

TEST_F(TimeStopTest, AUseDuringAStopStartsTheCountAgainAndKeepsTheSnow) {
    ASSERT_NE(startWithItem({.item = kTimeStop, .stock = 1}), nullptr);
    CTimeStop* stop = timeStop();
    ASSERT_NE(stop, nullptr);
    tapItem();
    input::advance(4.0);
    // The pointer is kept to tell the same snow from a new one, since a check for non-null would
    // pass for either.
    const engine::ParticleSystem* snow = stop->m_pSnow;

    post(E_GAME_MSG_ITEM_USED);
    input::step();
    EXPECT_EQ(stop->m_pSnow, snow);
    // This ends about 9.8 s after the first use, well past its 6.0 s, so the stop can still be on
    // just because the second use began the count again. The 0.3 s that follow bring the second
    // count to about 6.1 s.
    input::advance(5.8);
    EXPECT_TRUE(battle()->m_bTimeStop) << "the full length again from the second use";
    input::advance(0.3);

    EXPECT_FALSE(battle()->m_bTimeStop);
    // The second use sends its own switch-on with no switch-off before it, and the two uses
    // together end in a single switch-off.
    EXPECT_EQ(m_pFlow->messages(),
              (std::vector<unsigned>{E_GAME_MSG_ITEM_USED, E_GAME_MSG_TIME_STOP_ON, E_GAME_MSG_ITEM_USED,
                                     E_GAME_MSG_TIME_STOP_ON, E_GAME_MSG_TIME_STOP_OFF}));
}

TEST_F(TimeStopTest, AStopThatEndsUnderATutorialsHoldLeavesTheFieldFrozen) {
    ASSERT_NE(startWithItem({.item = kTimeStop, .stock = 1}), nullptr);
    tapItem();
    input::step();
    // Set after the stop's first frame, so the stop's switch-on is already in the list and the
    // second one belongs to the hold.
    battle()->setActionStop(true);
    // The stop's count runs on under the hold: 6.1 s are enough to clear the battle's flag, but
    // the switch-off message is held back.
    input::advance(6.1);

    EXPECT_FALSE(battle()->m_bTimeStop);
    EXPECT_EQ(m_pFlow->messages(),
              (std::vector<unsigned>{E_GAME_MSG_ITEM_USED, E_GAME_MSG_TIME_STOP_ON, E_GAME_MSG_TIME_STOP_ON}))
        << "the hold's own freeze, and no thaw";
}

// The button still reports a use, so the time stop has to look at which item is equipped before it
// acts.
TEST_F(TimeStopTest, AnotherEquippedItemLeavesTheTimeStopIdle) {
    ASSERT_NE(startWithItem({.item = kShield, .stock = 1}), nullptr);
    tapItem();
    input::advance(0.5);
    EXPECT_FALSE(battle()->m_bTimeStop);
    EXPECT_EQ(plays("Music/SkillEffect_11.mp3"), 0u);
}

}  // namespace
}  // namespace battle_test
