/*
 * Checks the skill rows of CStaticDB, the per-level steps added to them, the talents, the price
 * and value getters, and the slots that open along the campaign. The rows hold base numbers; the
 * level-six test combines them with steps and fixed damage into final ones. Other tests compare
 * tables with each other, so changing an opening stage or a grant in one table means changing its
 * partner and its text too. Ids 1 to 8 have level steps, 9 to 12 are treated as items, and 13 to
 * 16 are the attacks that the spider rows refer to.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DatabaseFixture.h"

namespace {

using SkillTable = DatabaseTest;

TEST_F(SkillTable, HoldsIdsOneToSixteenAndLeavesTheRecordAloneOtherwise) {
    for (unsigned id = 1; id <= 16; ++id) {
        st_Skill_Info info;
        ASSERT_TRUE(db.readSkillInfo(info, id));
        EXPECT_EQ(info.id, id);
        EXPECT_EQ(info.reserved2, 100u);
        EXPECT_EQ(info.reserved1, id == 1 || id == 3 ? 2u : 1u);
        EXPECT_FALSE(info.name.empty());
    }
    for (unsigned id : {0u, 17u}) {
        st_Skill_Info info;
        EXPECT_FALSE(db.readSkillInfo(info, id));
        EXPECT_EQ(info, st_Skill_Info());
        // The default record is not all zeros: useKind starts at 1, and a refused read must leave
        // it so.
        EXPECT_EQ(info.useKind, 1u);
    }
}

TEST_F(SkillTable, RowsCarryTheirNumbersAndTextsInFieldOrder) {
    st_Skill_Info burn;
    ASSERT_TRUE(db.readSkillInfo(burn, 1));
    EXPECT_EQ(burn.name, "燃烧");
    EXPECT_EQ(burn.describe, "手指划过的区域燃烧，经过燃烧区域的苍蝇将受到火焰伤害。");
    EXPECT_EQ(burn.unlockText, "默认开启");
    EXPECT_EQ(burn.useKind, 2u);
    EXPECT_EQ(burn.damageType, 2u);
    EXPECT_EQ(burn.deadType, 3u);
    EXPECT_EQ(burn.scaleBase, 15u);
    EXPECT_EQ(burn.reach, 250u);
    EXPECT_EQ(burn.coolDown, 20u);
    EXPECT_EQ(burn.count, 2u);
    EXPECT_EQ(burn.damage, 5u);
    EXPECT_EQ(burn.percent, 90u);
    EXPECT_EQ(burn.interval, 2u);
    EXPECT_EQ(burn.unlockDiamonds, 5u);

    st_Skill_Info grenade;
    ASSERT_TRUE(db.readSkillInfo(grenade, 2));
    EXPECT_EQ(grenade.rechargeTime, 20u);
    EXPECT_EQ(grenade.reach, 35u);

    st_Skill_Info shield;
    ASSERT_TRUE(db.readSkillInfo(shield, 9));
    EXPECT_EQ(shield.openStage, 5u);
    EXPECT_EQ(shield.useDiamonds, 1u);
    EXPECT_EQ(shield.unlockDiamonds, 0u);

    // Both arrays are indexed by item - 9, so item 10 is expected to have cooldown 480 and count
    // 0.
    const unsigned itemCooldowns[] = {50, 480, 70, 300};
    const unsigned itemCounts[] = {5, 0, 5, 0};
    for (unsigned item = 9; item <= 12; ++item) {
        st_Skill_Info info;
        ASSERT_TRUE(db.readSkillInfo(info, item));
        EXPECT_EQ(info.coolDown, itemCooldowns[item - 9]) << item;
        EXPECT_EQ(info.count, itemCounts[item - 9]) << item;
    }
    st_Skill_Info bite;
    ASSERT_TRUE(db.readSkillInfo(bite, 13));
    EXPECT_EQ(bite.openStage, 10u);
    EXPECT_EQ(bite.lifeTime, 5u);
    st_Skill_Info silk;
    ASSERT_TRUE(db.readSkillInfo(silk, 16));
    EXPECT_EQ(silk.deadType, 4u);
    EXPECT_EQ(silk.damage, 250u);
    EXPECT_EQ(silk.unlockText, "关卡10完成可购买");
}

// The level-6 numbers the profile derives from these rows, with every talent at
// level 0: each step adds its array entries and the fixed damage of that step,
// then the picture reference follows the reach (not for skill 1).
TEST_F(SkillTable, LevelStepsLeadToThePublishedLevelSixNumbers) {
    // Indexed by skill id and step, with row 0 empty because ids start at 1. Skill 1 adds 5 + 30 +
    // 90 + 370 + 910 = 1405 to its base damage of 5, which gives the 1410 expected below.
    const unsigned fixedDamage[9][5] = {
        {},
        {5, 30, 90, 370, 910},
        {20, 120, 360, 1080, 3240},
        {0, 0, 0, 0, 0},
        {30, 35, 400, 1200, 3600},
        {0, 0, 0, 0, 0},
        {5, 10, 20, 300, 880},
        {0, 0, 0, 0, 0},
        {100, 150, 200, 360, 4760},
    };
    // Lists just the fields checked for a skill; a field missing from a row here is not compared.
    const std::map<std::string, unsigned> expected[9] = {
        {},
        {{"reach", 350}, {"count", 3}, {"damage", 1410}},
        {{"scaleBase", 25}, {"reach", 45}, {"count", 4}, {"damage", 4860}},
        {{"scaleBase", 862}, {"reach", 230}, {"lifeTime", 120}, {"percent", 60}},
        {{"scaleBase", 70}, {"reach", 70}, {"coolDown", 30}, {"damage", 5400}},
        {{"scaleBase", 35}, {"reach", 65}, {"lifeTime", 50}},
        {{"scaleBase", 53}, {"reach", 65}, {"coolDown", 60}, {"lifeTime", 160}, {"damage", 1315}},
        {{"scaleBase", 78}, {"reach", 80}, {"lifeTime", 60}},
        {{"scaleBase", 49}, {"reach", 35}, {"damage", 7190}},
    };
    for (unsigned id = 1; id <= 8; ++id) {
        SCOPED_TRACE("skill " + std::to_string(id));
        st_Skill_Info info;
        st_Skill_LvUp steps;
        ASSERT_TRUE(db.readSkillInfo(info, id));
        ASSERT_TRUE(db.readSkillLvUp(steps, id));
        // Taken before the steps change reach, since the scale at the end needs the ratio of final
        // to base reach.
        const unsigned baseReach = info.reach;
        for (unsigned s = 0; s < 5; ++s) {
            info.reach += steps.reachAdd[s];
            info.damage += fixedDamage[id][s];
            if (id >= 3) {
                // Unsigned subtraction: the five cuts together must not exceed the base cooldown,
                // or the result wraps. Skill 4 loses 5 * 2 = 10 and ends at 30.
                info.coolDown -= steps.coolDownCut[s];
            }
            if (id == 3 || id == 5 || id == 6 || id == 7) {
                info.lifeTime += steps.lifeAdd[s];
            }
            if (id == 3) {
                info.percent += steps.percentAdd[s];
            }
            if (id == 8) {
                // For skill 8 the lifeAdd entries raise damage instead of lifeTime. The fixed
                // damage sums to 5570, and the rest of the 7190 comes from the base damage and
                // these entries.
                info.damage += steps.lifeAdd[s];
            }
            // Skill 1 gains one at the second step, from 2 to 3; skill 2 gains one at the second
            // and fourth. LevelStepsCarryPricesAndTexts finds the matching count line in
            // nextText[1] of skill 1 and nextText[3] of skill 2.
            if ((id == 1 && s == 1) || (id == 2 && (s == 1 || s == 3))) {
                ++info.count;
            }
        }
        if (id >= 2) {
            // Scaled once, after all five steps, and then truncated; truncating at each step could
            // lose a fraction every time. Skill 2 scales by 45 / 35.
            const float scaled =
                static_cast<float>(info.scaleBase) * static_cast<float>(info.reach) / static_cast<float>(baseReach);
            info.scaleBase = static_cast<unsigned>(scaled);
        }
        const std::map<std::string, unsigned> got = {
            {"scaleBase", info.scaleBase}, {"reach", info.reach},       {"count", info.count},
            {"damage", info.damage},       {"coolDown", info.coolDown}, {"lifeTime", info.lifeTime},
            {"percent", info.percent},
        };
        for (const auto& [field, value] : expected[id]) {
            EXPECT_EQ(got.at(field), value) << field;
        }
    }
}

TEST_F(SkillTable, LevelStepsCarryPricesAndTexts) {
    st_Skill_LvUp lightning;
    ASSERT_TRUE(db.readSkillLvUp(lightning, 4));
    for (unsigned s = 0; s < 5; ++s) {
        EXPECT_EQ(lightning.coolDownCut[s], 2u);
    }
    st_Skill_LvUp poison;
    ASSERT_TRUE(db.readSkillLvUp(poison, 6));
    EXPECT_EQ(poison.gold[2], 10000u);
    st_Skill_LvUp burn;
    ASSERT_TRUE(db.readSkillLvUp(burn, 1));
    EXPECT_EQ(burn.nextText[1], "提高燃烧伤害\n提高燃烧范围\n增加燃烧数量");
    EXPECT_EQ(burn.nextText[4], "提高燃烧伤害\n提高燃烧范围");
    EXPECT_EQ(burn.gold, (std::array<unsigned, 5>{800, 2800, 8400, 18000, 32000}));
    st_Skill_LvUp grenade;
    ASSERT_TRUE(db.readSkillLvUp(grenade, 2));
    EXPECT_EQ(grenade.nextText[3], "提高南瓜爆炸伤害\n提高南瓜爆炸范围\n增加南瓜手雷数量");
    EXPECT_EQ(grenade.nextText[2], "提高南瓜爆炸伤害\n提高南瓜爆炸范围");
    st_Skill_LvUp none;
    // Level steps end at skill 8: item 9 has a row in readSkillInfo but none here.
    EXPECT_FALSE(db.readSkillLvUp(none, 9));
    EXPECT_FALSE(db.readSkillLvUp(none, 0));
    EXPECT_EQ(none, st_Skill_LvUp());
}

// The same record is reused for each read, so the last line can tell that the refused id 4 left
// talent 3 in place.
TEST_F(SkillTable, TalentsKeepTheirPercentTextsAndTheirIds) {
    st_Skill_Intensify talent;
    ASSERT_TRUE(db.readSkillIntensify(talent, 2));
    EXPECT_EQ(talent.id, 2u);
    EXPECT_EQ(talent.name, "控制强化");
    EXPECT_EQ(talent.effectText, "增加绝对零度、蜘蛛网、漩涡0.5%控制时间");
    ASSERT_TRUE(db.readSkillIntensify(talent, 1));
    EXPECT_EQ(talent.effectText, "提高燃烧、南瓜手雷、闪电球、毒气沼泽、假蛋糕5%伤害");
    ASSERT_TRUE(db.readSkillIntensify(talent, 3));
    EXPECT_EQ(talent.effectText, "增加所有道具1%的持续时间");
    EXPECT_FALSE(db.readSkillIntensify(talent, 4));
    EXPECT_EQ(talent.id, 3u);
}

TEST_F(SkillTable, FormulaGettersAndTheirRanges) {
    EXPECT_EQ(db.getItemBuyNeedMoney(9), 2000u);
    EXPECT_EQ(db.getItemBuyNeedMoney(11), 5000u);
    EXPECT_EQ(db.getItemBuyNeedMoney(12), 3u);
    EXPECT_EQ(db.getItemBuyNeedMoney(8), 0u);
    EXPECT_EQ(db.getItemBuyNeedMoney(13), 0u);
    EXPECT_EQ(db.getSkillIntensifyGold(1, 55), 1500u * 55u);
    EXPECT_EQ(db.getSkillIntensifyGold(3, 1), 1000u);
    EXPECT_EQ(db.getSkillIntensifyGold(4, 1), 0u);
    EXPECT_EQ(db.getSkillIntensifyValue(1, 20), 100.0f);
    EXPECT_EQ(db.getSkillIntensifyValue(2, 3), 1.5f);
    EXPECT_EQ(db.getSkillIntensifyValue(3, 20), 20.0f);
    EXPECT_EQ(db.getSkillIntensifyValue(1, 0), 0.0f);
    EXPECT_EQ(db.getSkillIntensifyValue(0, 5), 0.0f);
}

TEST_F(SkillTable, SlotsAndUnlockTextsAgreeWithTheStagesThatOpenThem) {
    // Skill-bar slots 2 to 4 open with the stages whose clear grants them.
    for (unsigned slot = 2; slot <= 4; ++slot) {
        st_Skill_Slot_DB record;
        ASSERT_TRUE(db.readSkillSlotDB(record, slot));
        st_Stage_DB stage;
        ASSERT_TRUE(db.readStageDB(stage, static_cast<unsigned char>(record.openStage)));
        EXPECT_EQ(stage.task.slots, slot) << "slot " << slot;
        EXPECT_EQ(record.unlockText, "关卡" + std::to_string(record.openStage) + "完成开启");
    }
    const unsigned slotDiamonds[] = {0, 0, 1, 15, 50};
    for (unsigned slot = 1; slot <= 5; ++slot) {
        st_Skill_Slot_DB record;
        ASSERT_TRUE(db.readSkillSlotDB(record, slot));
        EXPECT_EQ(record.diamonds, slotDiamonds[slot - 1]);
    }
    st_Skill_Slot_DB slot;
    // Slot 5 is left out of the first loop because its text offers a purchase after stage 30
    // instead of announcing an automatic opening.
    ASSERT_TRUE(db.readSkillSlotDB(slot, 5));
    EXPECT_EQ(slot.unlockText, "关卡30完成可购买");
    EXPECT_EQ(slot.openStage, 30u);
    const st_Skill_Slot_DB kept = slot;
    EXPECT_FALSE(db.readSkillSlotDB(slot, 0));
    EXPECT_FALSE(db.readSkillSlotDB(slot, 6));
    EXPECT_EQ(slot, kept);

    // Every skill and item but the first opens with the stage that grants it.
    for (unsigned n = 1; n <= 100; ++n) {
        st_Stage_DB stage;
        ASSERT_TRUE(db.readStageDB(stage, static_cast<unsigned char>(n)));
        // A zero grant means the stage gives no skill; the lookup below would fail for id 0.
        if (stage.task.grantSkill == 0) {
            continue;
        }
        st_Skill_Info info;
        ASSERT_TRUE(db.readSkillInfo(info, stage.task.grantSkill));
        EXPECT_EQ(info.unlockText, "关卡" + std::to_string(n) + "完成开启") << "skill " << info.id;
    }

    // The item slot opens with the stage that grants the first item and gates it;
    // the first spider place with the stage that gives the first spider.
    st_Item_Slot_DB itemSlot;
    ASSERT_TRUE(db.readItemSlotDB(itemSlot, 1));
    st_Skill_Info firstItem;
    ASSERT_TRUE(db.readSkillInfo(firstItem, 9));
    // Ties two tables together: item 9 opens with stage 5, so the first item slot must say 5 as
    // well, in number and text.
    EXPECT_EQ(itemSlot.openStage, firstItem.openStage);
    EXPECT_EQ(itemSlot.lockedText, "完成关卡5解锁");
    ASSERT_TRUE(db.readItemSlotDB(itemSlot, 2));
    st_Stage_DB spiderStage;
    // Slot 2 is checked through its stage: StageTable expects grantSpider at stage 10 alone, so
    // openStage must be 10.
    ASSERT_TRUE(db.readStageDB(spiderStage, static_cast<unsigned char>(itemSlot.openStage)));
    EXPECT_EQ(spiderStage.task.grantSpider, 1u);
    ASSERT_TRUE(db.readItemSlotDB(itemSlot, 3));
    EXPECT_EQ(itemSlot.openStage, 20u);
    EXPECT_EQ(itemSlot.lockedText, "完成关卡20解锁");
    EXPECT_FALSE(db.readItemSlotDB(itemSlot, 0));
    EXPECT_FALSE(db.readItemSlotDB(itemSlot, 4));
    EXPECT_EQ(itemSlot.openStage, 20u);
}

}  // namespace
