// The skill bar in a running battle: its icons, the selection by touch, and the
// three ways an icon shows whether its skill may be cast.

#include "../BattleFixture.h"
#include "../FieldTouchProbe.h"
#include "../WaveTestHelpers.h"

#include "battle/ui/CFightUI.h"
#include "battle/ui/CSkillShow.h"
#include "battle/ui/CSkillUILayer.h"
#include "engine/LabelTTF.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/testing/Input.h"
#include "widgets/CKXLabelTTF.h"

#include <ostream>
#include <string>
#include <vector>

namespace battle_test {
namespace {

namespace input = engine::testing;

constexpr unsigned kKillAllStage = 3;   // no lines before the fight
constexpr unsigned kDialogueStage = 1;  // lines before the fight
constexpr unsigned kBurn = 1;
constexpr unsigned kGrenade = 2;
constexpr unsigned kFrost = 3;
// Stepping with this frame length advances a cooldown by exactly one tick per step, which lets the
// tests count ticks directly.
constexpr float kTick = 0.1f;

// The skills of slots 1 to 5, 0 for an empty slot; all five slots open.
using Loadout = std::vector<unsigned>;

// Opens all the slots and writes each one, so a loadout shorter than the bar leaves the rest
// empty: {1, 0, 3} fills slots 1 and 3 and puts 0 into 2, 4 and 5. The player is returned so that
// a caller can change it further.
CPlayer* equip(CPlayer& player, const Loadout& skills) {
    seenEveryTutorial(player);
    player.setSkillSlots(CSkillUILayer::kSlots, false);
    for (unsigned slot = 1; slot <= CSkillUILayer::kSlots; ++slot) {
        const unsigned skill = slot <= skills.size() ? skills[slot - 1] : 0;
        player.setEquipSkill(slot, skill, false);
    }
    return &player;
}

class SkillBarTest : public BattleFixture {
protected:
    // The bar of a battle with the loadout, in its fight.
    static CSkillUILayer* fightWith(const Loadout& skills, unsigned stage = kKillAllStage) {
        // The loadout is captured by value, so the profile function holds its own copy. When no
        // battle comes up the result is null, which the tests check before they use the bar.
        CGameCore* core = fightBattle({.stage = stage, .profile = [skills](CPlayer& p) { equip(p, skills); }});
        return core != nullptr ? core->m_pFightUI->m_pSkillUILayer : nullptr;
    }

    static std::string labelOf(const CSkillShow* icon) {
        // The cast gives null both when there is no child with this tag and when the child is of
        // another type, and either is reported as "(none)".
        const auto* label = dynamic_cast<CKXLabelTTF*>(icon->m_pIcon->getChildByTag(3));
        return label != nullptr ? label->getFrontLabel()->getString() : "(none)";
    }

    // Where a touch lands on the icon.
    static engine::Point centreOf(const CSkillShow* icon) {
        // The inner sprite's position is relative to the icon node, so it is the icon that
        // converts it to world space.
        return icon->convertToWorldSpace(icon->m_pIcon->getPosition());
    }
};

// ------------------------------------------------------------------ layout

struct RowCase {
    const char* name;
    Loadout skills;
    // Per icon in the row: its slot and the x of its centre.
    std::vector<std::pair<unsigned, float>> icons;
};

// GoogleTest finds this function by argument lookup and prints the case by its name, not as raw
// bytes.
void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

class SkillBarRowTest : public SkillBarTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SkillBarRowTest, FilledSlotsMakeARowAndTheFirstIsTheTool) {
    CSkillUILayer* bar = fightWith(GetParam().skills);
    ASSERT_NE(bar, nullptr);
    const auto& expected = GetParam().icons;
    // Checked before the loop, so an icon drawn for an empty slot is noticed even though the loop
    // only visits the expected ones.
    ASSERT_EQ(childrenOf<CSkillShow>(bar).size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const auto [slot, x] = expected[k];
        const CSkillShow* icon = bar->getIcon(slot);
        ASSERT_NE(icon, nullptr) << "slot " << slot;
        EXPECT_EQ(icon->getTag(), 1000 + static_cast<int>(slot));
        EXPECT_NEAR(icon->getPositionX(), x, 0.005f) << "slot " << slot;
        EXPECT_FLOAT_EQ(icon->getPositionY(), 70.0f);
        // The first icon of the row is the selected one, whatever its slot: it has the ring and
        // the larger scale of 0.9, the others 0.78.
        EXPECT_EQ(icon->m_pSelectedRing->isVisible(), k == 0) << "slot " << slot;
        EXPECT_FLOAT_EQ(icon->m_pIcon->getScale(), k == 0 ? 0.9f : 0.78f) << "slot " << slot;
    }
    // The choice holds a slot number, not a position in the row: with the first slot empty it is
    // 2.
    EXPECT_EQ(battle()->m_iToolChoice, expected.front().first);
}

// Neighbours stand 109.88 apart and the row is centred on 290.06, so two icons are at 290.06 -
// 54.94 = 235.12 and 290.06 + 54.94 = 345. Empty slots leave no gap: slots 1 and 3 stand where 1
// and 2 would. GoogleTest builds test names from the case names, so these must stay plain letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    SkillBar, SkillBarRowTest,
    ::testing::Values(
        RowCase{"one", {1}, {{1, 290.06f}}}, RowCase{"two", {1, 2}, {{1, 235.12f}, {2, 345.0f}}},
        RowCase{"three", {1, 2, 3}, {{1, 180.18f}, {2, 290.06f}, {3, 399.94f}}},
        RowCase{"four", {1, 2, 3, 4}, {{1, 125.24f}, {2, 235.12f}, {3, 345.0f}, {4, 454.88f}}},
        RowCase{"five", {1, 2, 3, 4, 5}, {{1, 70.3f}, {2, 180.18f}, {3, 290.06f}, {4, 399.94f}, {5, 509.82f}}},
        RowCase{"slotsOneAndThree", {1, 0, 3}, {{1, 235.12f}, {3, 345.0f}}},
        RowCase{"firstSlotEmpty", {0, 2}, {{2, 290.06f}}}),
    [](const ::testing::TestParamInfo<RowCase>& tested) { return std::string(tested.param.name); });

TEST_F(SkillBarTest, OnlyOpenSlotsGetIcons) {
    CGameCore* core = fightBattle({.stage = kKillAllStage, .profile = [](CPlayer& p) {
                                       // The slots are cut to two after equip has opened all of
                                       // them, so slot 3 is closed while a skill is still equipped
                                       // in it. The bar must then report skill 0 and no icon for
                                       // it.
                                       equip(p, {1, 2, 3})->setSkillSlots(2, false);
                                   }});
    ASSERT_NE(core, nullptr);
    CSkillUILayer* bar = core->m_pFightUI->m_pSkillUILayer;
    EXPECT_EQ(childrenOf<CSkillShow>(bar).size(), 2u);
    EXPECT_EQ(bar->getSkillId(3), 0u) << "slot 3 is closed";
    EXPECT_EQ(bar->getIcon(3), nullptr);
}

// ------------------------------------------------------------------ touches

TEST_F(SkillBarTest, ATouchOnAnIconMakesItTheToolAndOtherTouchesGoToTheField) {
    CSkillUILayer* bar = fightWith({kBurn, kGrenade});
    ASSERT_NE(bar, nullptr);
    CGameCore* core = battle();
    auto* field = FieldTouchProbe::create();
    core->addChild(field);
    CSkillShow* burn = bar->getIcon(1);
    CSkillShow* grenade = bar->getIcon(2);

    // Slot 1 is selected when the fight begins, so this tap has to move the ring and the larger
    // scale from one icon to the other.
    input::tap(centreOf(grenade));
    EXPECT_EQ(core->m_iToolChoice, 2u);
    EXPECT_FALSE(burn->m_pSelectedRing->isVisible());
    EXPECT_FLOAT_EQ(burn->m_pIcon->getScale(), 0.78f);
    EXPECT_EQ(burn->m_pSelectedRing->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(grenade->m_pSelectedRing->isVisible());
    EXPECT_FLOAT_EQ(grenade->m_pIcon->getScale(), 0.9f);
    EXPECT_EQ(field->touches, 0) << "the bar took the touch";
    EXPECT_EQ(core->m_pFightUI->getGiveUpChooses(), 1u) << "a spider choice is dropped";

    // A second tap on the selected icon must neither deselect it nor start another turn of the
    // ring. Two turns at once would also show in the speed below, as -200 degrees a second.
    input::tap(centreOf(grenade));
    input::step();
    EXPECT_EQ(core->m_iToolChoice, 2u) << "the selected icon stays selected";
    EXPECT_EQ(grenade->m_pSelectedRing->getNumberOfRunningActions(), 1u) << "one ring turn";
    const float angle = grenade->m_pSelectedRing->getRotation();
    input::advance(1.0);
    EXPECT_NEAR(grenade->m_pSelectedRing->getRotation() - angle, -100.0f, 0.5f) << "-100 degrees a second";

    input::tap(engine::Point(480.0f, 320.0f));
    // 60 above the centre of the icon is already outside its touch area, so this tap has to reach
    // the field just like the one far from the bar.
    input::tap(centreOf(grenade) + engine::Point(0.0f, 60.0f));
    EXPECT_EQ(field->touches, 2) << "touches beside the icons go on";
    EXPECT_EQ(core->m_iToolChoice, 2u);
}

TEST_F(SkillBarTest, TouchesOutsideTheFightPassTheBar) {
    CGameCore* core = loadBattle({.stage = kDialogueStage, .profile = [](CPlayer& p) { equip(p, {kBurn, kGrenade}); }});
    ASSERT_NE(core, nullptr);
    // State 2 comes before the fight. The icons are already there, but a tap on the second one
    // must leave the choice at slot 1.
    ASSERT_EQ(core->m_iState, 2u);
    CSkillShow* grenade = core->m_pFightUI->m_pSkillUILayer->getIcon(2);

    input::tap(centreOf(grenade));
    EXPECT_EQ(core->m_iToolChoice, 1u);
    EXPECT_FALSE(grenade->m_pSelectedRing->isVisible());
}

TEST_F(SkillBarTest, GivingUpTheChoiceDeselectsEveryIconAndAChoiceComesBackOnlyOverATool) {
    CSkillUILayer* bar = fightWith({kBurn, kGrenade});
    ASSERT_NE(bar, nullptr);
    CGameCore* core = battle();

    bar->setGiveUpChoose();
    EXPECT_EQ(core->m_iToolChoice, 0u);
    EXPECT_FALSE(bar->getIcon(1)->m_pSelectedRing->isVisible());
    // With the choice at 0 the call is refused, so a choice that was given up does not return by
    // itself.
    bar->setChooseIconTag(2);
    EXPECT_EQ(core->m_iToolChoice, 0u) << "no tool chosen: nothing to give back";

    // Set directly to a value that is no slot of the bar. Any such tool in hand is enough for the
    // call to give the choice back to slot 2.
    core->m_iToolChoice = 12;
    bar->setChooseIconTag(2);
    EXPECT_EQ(core->m_iToolChoice, 2u);
    EXPECT_TRUE(bar->getIcon(2)->m_pSelectedRing->isVisible());
}

// ------------------------------------------------------------------ readiness

TEST_F(SkillBarTest, OnlyTheChosenSlotsSkillWithAnIconCanBeCast) {
    CSkillUILayer* bar = fightWith({kBurn, 0, kFrost});
    ASSERT_NE(bar, nullptr);
    CGameCore* core = battle();
    // isSkillCanCast takes a skill id, while castSkill and the tool choice take a slot number. The
    // two happen to agree for this loadout, but not where frost sits in slot 1.
    EXPECT_TRUE(bar->isSkillCanCast(kBurn));
    EXPECT_FALSE(bar->isSkillCanCast(kFrost)) << "not the chosen slot's skill";

    // 0 is no choice, 2 is the empty slot, and the others lie outside the five slots. Skill id 0
    // is tried as well, so that the 0 of an empty slot is not mistaken for a skill that can be
    // cast.
    for (const std::uint32_t choice : {0u, 2u, 9u, 12u, 17u, 18u}) {
        core->m_iToolChoice = choice;
        for (unsigned id = 0; id <= 16; ++id) {
            EXPECT_FALSE(bar->isSkillCanCast(id)) << "choice " << choice << ", skill " << id;
        }
    }
    bar->castSkill(2);
    bar->castSkill(9);
    core->m_iToolChoice = 3;
    EXPECT_TRUE(bar->isSkillCanCast(kFrost)) << "casting for a slot without an icon changed nothing";
}

TEST_F(SkillBarTest, ACooldownIconIsReadyAgainAfterExactlyItsTicks) {
    CSkillUILayer* bar = fightWith({kFrost});
    ASSERT_NE(bar, nullptr);
    CSkillShow* frost = bar->getIcon(1);
    // 50 ticks of 0.1 s make the 5.0 s. A cooldown icon has a mask and no count, the grenade icon
    // a count and no mask.
    ASSERT_EQ(frost->m_iCdTicks, 50u) << "a 5.0-s cooldown";
    ASSERT_NE(frost->m_pCdMask, nullptr);
    EXPECT_EQ(frost->m_pLvTab, nullptr);
    EXPECT_FLOAT_EQ(frost->m_pCdMask->getScale(), 1.1f * 0.9f);

    bar->castSkill(1);
    EXPECT_FALSE(bar->isSkillCanCast(kFrost));
    EXPECT_FLOAT_EQ(frost->m_pCdMask->getPercentage(), 100.0f);
    // The mask shows the share still to wait: after 25 of 50 ticks 50 percent, after 49 ticks 1/50
    // = 2 percent. The skill stays blocked until the very last tick.
    input::steps(25, kTick);
    EXPECT_FLOAT_EQ(frost->m_pCdMask->getPercentage(), 50.0f);
    input::steps(24, kTick);
    EXPECT_FALSE(frost->isCanUse()) << "49 ticks";
    EXPECT_FLOAT_EQ(frost->m_pCdMask->getPercentage(), 2.0f);
    input::step(kTick);
    EXPECT_TRUE(frost->isCanUse()) << "50 ticks";
    EXPECT_TRUE(bar->isSkillCanCast(kFrost));
    EXPECT_FLOAT_EQ(frost->m_pCdMask->getPercentage(), 0.0f);
    input::steps(10, kTick);
    EXPECT_TRUE(frost->isCanUse()) << "the timer stopped";

    bar->castSkill(1);
    // The second cast runs on the default frames, six to a tick, so 294 frames are 49 ticks and
    // 300 are 50. The cooldown must take the same time whatever the frame length.
    input::steps(300 - 6);
    EXPECT_FALSE(frost->isCanUse()) << "49 ticks of 6 frames";
    input::steps(6);
    EXPECT_TRUE(frost->isCanUse()) << "50 ticks of 6 frames";
}

TEST_F(SkillBarTest, TheGrenadeIconCountsItsChargesAndEachComesBackOnItsOwn) {
    CSkillUILayer* bar = fightWith({kGrenade});
    ASSERT_NE(bar, nullptr);
    CSkillShow* grenade = bar->getIcon(1);
    ASSERT_NE(grenade->m_pLvTab, nullptr);
    EXPECT_EQ(grenade->m_pCdMask, nullptr);
    EXPECT_EQ(labelOf(grenade), "2");

    bar->castSkill(1);
    EXPECT_EQ(labelOf(grenade), "1");
    EXPECT_TRUE(bar->isSkillCanCast(kGrenade));
    // Half a second is 30 frames. It sets the two throws apart, so each charge can be seen to
    // return by its own timer.
    input::advance(0.5);
    bar->castSkill(1);
    EXPECT_EQ(labelOf(grenade), "0");
    EXPECT_FALSE(bar->isSkillCanCast(kGrenade));
    bar->castSkill(1);
    EXPECT_EQ(labelOf(grenade), "0") << "no charge to use";

    // 30 + 88 = 118 frames since the first throw, 1.97 s; four more make 122, or 2.03 s. The
    // checks stand two frames on either side of the two seconds.
    input::steps(88);
    EXPECT_EQ(labelOf(grenade), "0") << "1.97 s after the first throw";
    input::steps(4);
    EXPECT_EQ(labelOf(grenade), "1") << "2.03 s after the first throw";
    EXPECT_TRUE(bar->isSkillCanCast(kGrenade));
    // The first throw is now 148 frames old and the second 148 - 30 = 118, so the second charge is
    // still missing. It returns within the next four frames.
    input::steps(26);
    EXPECT_EQ(labelOf(grenade), "1") << "1.97 s after the second throw";
    input::steps(4);
    EXPECT_EQ(labelOf(grenade), "2") << "2.03 s after the second throw";
}

TEST_F(SkillBarTest, TheBurnIconKeepsItsCountAndIsAlwaysReady) {
    CSkillUILayer* bar = fightWith({kBurn});
    ASSERT_NE(bar, nullptr);
    CSkillShow* burn = bar->getIcon(1);
    ASSERT_NE(burn->m_pLvTab, nullptr);
    // Five casts are more than the 2 on the label, so an icon that used up charges as the
    // grenade's does would have run out on the way.
    for (int cast = 0; cast < 5; ++cast) {
        bar->castSkill(1);
        EXPECT_TRUE(bar->isSkillCanCast(kBurn));
    }
    EXPECT_EQ(labelOf(burn), "2") << "the lines that may burn at once";
}

}  // namespace
}  // namespace battle_test
