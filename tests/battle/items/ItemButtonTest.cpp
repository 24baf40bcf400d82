// The HUD's item button in a running fight: the instant use by touch and by
// shake, the buy dialog's branches, a targeted item chosen, dropped and chosen
// again, and the recharge kept between battles.

#include "ItemBattle.h"

#include "engine/Log.h"
#include "profile/PlayerKeys.h"

#include <algorithm>
#include <string>
#include <vector>

namespace battle_test {
namespace {

namespace input = engine::testing;

// The icon's tint while the item recharges; the tests expect it as soon as a use starts the
// recharge.
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kWhite(255, 255, 255);
// Full recharge times in ticks of 0.1 s: 700 ticks are 70 s and 3000 ticks are 300 s. The kept
// charge in the profile counts whole seconds, so a kept value of 300 fills the laser.
constexpr std::uint32_t kTimeStopTicks = 700;
constexpr std::uint32_t kLaserTicks = 3000;

// Counts the lines that equal the text exactly, over everything in the log so far. A test that
// wants only its own lines has to subtract a count taken beforehand.
std::size_t loggedCount(const std::string& text) {
    const std::vector<std::string>& lines = engine::loggedLines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), text));
}

class ItemButtonTest : public ItemBattle {};

TEST_F(ItemButtonTest, AnInstantUseByTouchTakesOneUseRechargesAndGivesTheSkillBack) {
    // The setup leaves the kept charge at 0, yet this item must start charged. A laser set up the
    // same way starts out recharging, as the last test shows.
    CItemShow* item = startWithItem({.item = kTimeStop, .stock = 2});
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isWobbling()) << "charged at the fight's start";
    EXPECT_EQ(item->m_pStockLabel->getFrontLabel()->getString(), "2");

    tapItem();

    EXPECT_EQ(player()->getItemUseNums(kTimeStop), 1u);
    EXPECT_EQ(item->m_pStockLabel->getFrontLabel()->getString(), "1");
    EXPECT_EQ(m_pFlow->messages(), std::vector<unsigned>{E_GAME_MSG_ITEM_USED});
    EXPECT_EQ(battle()->m_iToolChoice, 1u) << "the next field touch casts the skill again";
    EXPECT_EQ(item->getChargeTicksLeft(), kTimeStopTicks);
    EXPECT_TRUE(item->isCharging());
    EXPECT_FALSE(item->isWobbling());
    EXPECT_EQ(item->m_pItemIcon->getColor(), kGrey);
    EXPECT_EQ(item->m_iChargePercent, 0u);

    // Twelve steps make 0.2 s, or two ticks: 700 falls to 698 here, and the same wait with the
    // dialog open brings it to 696.
    input::steps(12);
    EXPECT_EQ(item->getChargeTicksLeft(), kTimeStopTicks - 2) << "0.1-s ticks";
    tapItem();
    EXPECT_TRUE(buyTip()->isVisible()) << "a touch while recharging offers to buy";
    EXPECT_EQ(buyText(), "时间未到 需消耗￥ 1 个钻石");
    // The time-stop message was absent right after the first tap, so it must come during the steps
    // that follow and ahead of the pause that the second tap causes.
    EXPECT_EQ(m_pFlow->messages(),
              (std::vector<unsigned>{E_GAME_MSG_ITEM_USED, E_GAME_MSG_TIME_STOP_ON, E_GAME_MSG_PAUSE}));
    // While the dialog is open the item stays the chosen tool, although nothing has been used or
    // paid yet.
    EXPECT_EQ(battle()->m_iToolChoice, kTimeStop);
    EXPECT_EQ(player()->getItemUseNums(kTimeStop), 1u);
    input::steps(12);
    EXPECT_EQ(item->getChargeTicksLeft(), kTimeStopTicks - 4) << "the dialog's pause does not hold the recharge";
}

// One shake scenario. The swings index a fixed array of four values in the test, so a case may ask
// for at most 4.
struct ShakeCase {
    const char* name;
    unsigned swings;
    unsigned stock;
    bool paused;
    bool fires;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure prints the parameter's raw bytes.
void PrintTo(const ShakeCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface supplies GetParam() to the shared fight fixture. Its tests must be written
// with TEST_P, because a TEST_F on this class would have no parameter to read.
class ItemShakeTest : public ItemBattle, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ItemShakeTest, FourAlternatingSwingsFireOnceWhenTheirWindowEnds) {
    const ShakeCase& c = GetParam();
    CItemShow* item = startWithItem({.item = kTimeStop, .stock = c.stock});
    ASSERT_NE(item, nullptr);
    if (c.paused) {
        post(E_GAME_MSG_PAUSE);
    }
    // Taken before the first swing, because the log may already hold equal lines.
    const std::size_t downs = loggedCount("ShakingZ=-0.200000");
    const double swings[] = {1.0, -1.0, 1.0, -1.0};
    // A step follows each injected value, so the swings reach the game spread over several frames
    // and not all at once.
    for (unsigned i = 0; i < c.swings; ++i) {
        input::injectAcceleration(0.0, 0.0, swings[i]);
        input::step();
    }
    // The two waits bracket the moment of firing: after 40 further steps the stock must be
    // untouched, and within the next 20 the use must have happened. A change to the shake window's
    // length has to keep its end between these two points.
    input::steps(40);
    EXPECT_EQ(player()->getItemUseNums(kTimeStop), c.stock) << "not at the fourth swing";
    input::steps(20);

    const unsigned used = c.fires ? 1u : 0u;
    EXPECT_EQ(player()->getItemUseNums(kTimeStop), c.stock - used);
    // Counts only the item's message, since a paused case also records the pause and a fired time
    // stop may add its own message.
    EXPECT_EQ(std::count_if(m_pFlow->entries.begin(), m_pFlow->entries.end(),
                            [](const FlowLog::Entry& e) { return e.msg == E_GAME_MSG_ITEM_USED; }),
              static_cast<std::ptrdiff_t>(used));
    // The item starts charged, so ticks can be left only if a use has started the recharge.
    EXPECT_EQ(item->getChargeTicksLeft() > 0, c.fires);
    if (!c.paused) {
        // Every second swing is the negative one, hence the integer division: four swings give 2
        // such lines and three give 1. The paused case is left out of this check.
        EXPECT_EQ(loggedCount("ShakingZ=-0.200000") - downs, c.swings / 2) << "each report logs the sum";
    }
}

// The first case fires; each of the others changes one condition, namely the number of swings, the
// pause or the stock. The last argument turns the case name into the test name, so names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Shakes, ItemShakeTest,
                         ::testing::Values(ShakeCase{"FourSwings", 4, 2, false, true},
                                           ShakeCase{"ThreeSwings", 3, 2, false, false},
                                           ShakeCase{"Paused", 4, 2, true, false},
                                           ShakeCase{"OutOfStock", 4, 0, false, false}),
                         [](const ::testing::TestParamInfo<ShakeCase>& shake) { return shake.param.name; });

// One way through the buy dialog: the profile to start from, the button to press, and the state
// expected afterwards. The kept charge is in whole seconds, and the text tells whether missing
// uses or missing charge opened the dialog.
struct BuyCase {
    const char* name;
    unsigned item;
    unsigned stock;
    unsigned kept;
    unsigned diamonds;
    bool cancel;
    const char* text;
    // After OK or Cancel.
    std::vector<unsigned> messages;
    unsigned diamondsLeft;
    std::uint32_t toolChoice;
    bool dialogShown;
};

void PrintTo(const BuyCase& c, std::ostream* out) {
    *out << c.name;
}

class ItemBuyTest : public ItemBattle, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ItemBuyTest, TheDialogSellsOneUseForItsPrice) {
    const BuyCase& c = GetParam();
    CItemShow* item = startWithItem({.item = c.item, .stock = c.stock, .kept = c.kept, .diamonds = c.diamonds});
    ASSERT_NE(item, nullptr);
    // Read before the tap, to show later that a paid instant use starts no recharge. The time stop
    // begins charged, so this is 0, and a normal use would have raised it to 700.
    const std::uint32_t ticks = item->getChargeTicksLeft();
    tapItem();
    // Fatal on failure, because the steps below press a button in this dialog.
    ASSERT_TRUE(buyTip()->isVisible());
    EXPECT_EQ(buyText(), c.text);
    EXPECT_EQ(item->m_iBuyPrice, 1u);

    // This helper lets half a second pass before it taps, so the opening animation is over and the
    // button is at its final place.
    tapBuyButton(c.cancel ? CBuyTip::kTagCancelButton : CBuyTip::kTagOKButton);

    EXPECT_EQ(m_pFlow->messages(), c.messages);
    EXPECT_EQ(player()->getDiamond(), c.diamondsLeft);
    EXPECT_EQ(battle()->m_iToolChoice, c.toolChoice);
    EXPECT_EQ(buyTip()->isVisible(), c.dialogShown);
    EXPECT_EQ(player()->getItemUseNums(c.item), c.stock) << "a paid use takes no stock";
    EXPECT_EQ(item->m_bPause, c.dialogShown) << "the battle stays held while the dialog shows";
    // Too few diamonds: OK leaves the dialog open with a tip on the screen. The checks after this
    // block assume a closed dialog, so the case ends here.
    if (c.dialogShown) {
        EXPECT_EQ(screenTips(), std::vector<std::string>{"您的钻石不够"});
        return;
    }
    EXPECT_TRUE(screenTips().empty());
    // Paying for the laser fills its charge and selects it, but does not use it. That is why its
    // case expects no item message, and why the saved progress jumps from the initial 100 s to the
    // full 300.
    if (c.item == kLaser && !c.cancel) {
        EXPECT_EQ(item->getChargeTicksLeft(), 0u) << "a paid targeted use is chosen charged";
        EXPECT_EQ(player()->getItemSaveProgress(kLaser), 300u);
        EXPECT_TRUE(item->m_pChoiceRing->isVisible());
    } else if (c.item == kTimeStop) {
        EXPECT_EQ(item->getChargeTicksLeft(), ticks) << "a paid instant use leaves the recharge alone";
    }
    // The order check below reads entries 1 and 2, which are the item's message and the resume
    // only when three messages came. Only the paid instant use gets past this point.
    if (c.cancel || c.messages.size() < 3) {
        return;
    }
    // The diamonds are stored after the item's message and before the resume.
    const auto& sets = input::storeSets();
    // Each entry holds the number of profile writes at the time of its message, which serves as an
    // index into the write list. If the item's message came after 4 writes and the resume after 6,
    // the range covers writes 4 and 5.
    const auto first = sets.begin() + static_cast<std::ptrdiff_t>(m_pFlow->entries[1].setsBefore);
    const auto last = sets.begin() + static_cast<std::ptrdiff_t>(m_pFlow->entries[2].setsBefore);
    EXPECT_TRUE(std::any_of(first, last, [](const auto& set) { return set.first == PlayerKeys::kDiamond; }));
}

// The price is 1 diamond, so a paid case goes from 5 to 4 and a cancelled one keeps 5. A closed
// dialog gives the tool back to skill 1, except for the paid laser, which stays chosen as 12.
INSTANTIATE_TEST_SUITE_P(Branches, ItemBuyTest,
                         ::testing::Values(BuyCase{"InstantOutOfStockTooFewDiamonds",
                                                   11,
                                                   0,
                                                   0,
                                                   0,
                                                   false,
                                                   "次数不足 需消耗￥ 1 个钻石",
                                                   {E_GAME_MSG_PAUSE},
                                                   0,
                                                   11,
                                                   true},
                                           BuyCase{"InstantOutOfStockPaid",
                                                   11,
                                                   0,
                                                   0,
                                                   5,
                                                   false,
                                                   "次数不足 需消耗￥ 1 个钻石",
                                                   {E_GAME_MSG_PAUSE, E_GAME_MSG_ITEM_USED, E_GAME_MSG_RESUME},
                                                   4,
                                                   1,
                                                   false},
                                           BuyCase{"TargetedRechargingPaid",
                                                   12,
                                                   0,
                                                   100,
                                                   5,
                                                   false,
                                                   "时间未到 需消耗￥ 1 个钻石",
                                                   {E_GAME_MSG_PAUSE, E_GAME_MSG_RESUME},
                                                   4,
                                                   12,
                                                   false},
                                           BuyCase{"Cancelled",
                                                   11,
                                                   0,
                                                   0,
                                                   5,
                                                   true,
                                                   "次数不足 需消耗￥ 1 个钻石",
                                                   {E_GAME_MSG_PAUSE, E_GAME_MSG_RESUME},
                                                   5,
                                                   1,
                                                   false}),
                         [](const ::testing::TestParamInfo<BuyCase>& buy) { return buy.param.name; });

// Follows one charged laser through choosing, dropping, choosing again and finishing. Only
// finishing may start the recharge; dropping it must cost nothing.
TEST_F(ItemButtonTest, ATargetedItemDroppedForASkillStaysChargedAndIsChosenAgainFree) {
    CItemShow* item = startWithItem({.item = kLaser, .stock = 1, .kept = 300});
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->getChargeTicksLeft(), 0u);

    tapItem();
    EXPECT_EQ(battle()->m_iToolChoice, kLaser);
    EXPECT_TRUE(item->m_pChoiceRing->isVisible());
    EXPECT_FLOAT_EQ(item->m_pItemNode->getScale(), 1.2f);
    EXPECT_FALSE(item->isWobbling());
    EXPECT_FALSE(buyTip()->isVisible());

    // The first tap drops the laser and the second repeats the skill choice with the laser already
    // dropped. The action count below would exceed 1 if each tap started another wobble.
    tapSkill();
    tapSkill();
    EXPECT_EQ(battle()->m_iToolChoice, 1u);
    EXPECT_FALSE(item->m_pChoiceRing->isVisible());
    EXPECT_FLOAT_EQ(item->m_pItemNode->getScale(), 1.0f);
    EXPECT_EQ(item->m_pItemNode->getNumberOfRunningActions(), 1u) << "one wobble however often it is dropped";
    EXPECT_EQ(item->getChargeTicksLeft(), 0u);

    tapItem();
    EXPECT_EQ(battle()->m_iToolChoice, kLaser);
    EXPECT_FALSE(buyTip()->isVisible()) << "chosen again without paying";

    // Ends the use directly, without a shot on the field. The tool must return to skill 1, which
    // was chosen before the laser, and the full 3000 ticks start to run.
    item->usedEndDeal();
    EXPECT_EQ(battle()->m_iToolChoice, 1u) << "the choice held before the first touch";
    EXPECT_EQ(item->getChargeTicksLeft(), kLaserTicks);
    EXPECT_EQ(item->m_pItemIcon->getColor(), kGrey);
    EXPECT_FALSE(item->m_pChoiceRing->isVisible());

    // Waits until 127 ticks have passed, leaving 2873. The number is deliberately no multiple of
    // ten: 12.7 s must be saved as 12, where rounding would give 13.
    ASSERT_TRUE(stepUntil([item] { return item->getChargeTicksLeft() <= kLaserTicks - 127; }));
    EXPECT_EQ(item->getChargeTicksLeft(), kLaserTicks - 127);
    EXPECT_EQ(player()->getItemSaveProgress(kLaser), 12u) << "12.7 s kept as whole seconds";
}

// Builds the button straight from the profile, without starting a fight, so no time passes between
// reading the kept charge and checking it.
TEST_F(ItemButtonTest, TheKeptChargeIsReadBackInWholeSecondsAndNeverAboveFull) {
    const struct {
        unsigned kept;
        std::uint32_t ticksLeft;
        std::uint32_t percent;
    } cases[] = {{0, 3000, 0}, {12, 2880, 4}, {300, 0, 100}, {400, 0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        // The profile has to be written before the button is created, as the button takes its item
        // and charge from it.
        player()->setEquipItem(kLaser, false);
        player()->setItemSaveProgress(kLaser, c.kept, false);
        CItemShow* item = CItemShow::create(0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getChargeTicksLeft(), c.ticksLeft);
        EXPECT_FLOAT_EQ(item->m_fChargeLeft, static_cast<float>(c.ticksLeft) / 10.0f);
        EXPECT_EQ(item->m_iChargePercent, c.percent);
        // The bar's scale grows by 0.006 per percent, so a full charge gives 0.6 and not 1.
        EXPECT_FLOAT_EQ(item->m_pChargeBar->getScaleX(), static_cast<float>(c.percent) * 0.006f);
        EXPECT_EQ(item->m_pItemNode->getPosition(), engine::Point(900.0f, 70.0f));
        EXPECT_EQ(item->m_pStockLabel, nullptr) << "a targeted item shows no stock";
    }
}

TEST_F(ItemButtonTest, ATargetedItemRechargesFromTheLoadingOnAndAHeldBattleRefusesTouches) {
    CItemShow* item = startWithItem({.item = kLaser, .stock = 1, .kept = 0});
    ASSERT_NE(item, nullptr);
    // The exact loading time is not fixed here, so the test asks for at least 20 ticks, or 2 s,
    // and then compares the saved seconds with the ticks actually gained.
    const std::uint32_t charged = kLaserTicks - item->getChargeTicksLeft();
    EXPECT_GE(charged, 20u) << "the recharge ran through the loading";
    EXPECT_EQ(player()->getItemSaveProgress(kLaser), charged / 10);

    // The same tap is tried twice: during the pause it must change nothing, and after the resume
    // it must open the dialog. One use is in stock, so the missing charge is what opens it.
    post(E_GAME_MSG_PAUSE);
    tapItem();
    EXPECT_FALSE(buyTip()->isVisible());
    EXPECT_EQ(battle()->m_iToolChoice, 1u);
    post(E_GAME_MSG_RESUME);
    tapItem();
    EXPECT_TRUE(buyTip()->isVisible()) << "recharging: the dialog offers a use";
}

}  // namespace
}  // namespace battle_test
