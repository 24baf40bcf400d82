/*
 * Checks the spider tables of CStaticDB and the numbers a profile works out from them. Rows from
 * readSpiderInfo give base values and the skill id of the attack, the getSpiderIntensify getters
 * give values per level, and derive() joins the two. Two sorts of key are in use: damage, skill
 * scope and life time take the skill id, 13 to 16, while cake, speed, cast scope, cooldown and
 * scale take the kind, 1 to 4. Damage, skill scope and speed answer the wrong sort of key with 0,
 * so a mix-up is silent.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "DatabaseFixture.h"

namespace {

using SpiderTable = DatabaseTest;

// Gives the float's bit pattern, so that a difference of a single unit in the last place fails;
// EXPECT_FLOAT_EQ would let up to four such units pass.
std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TEST_F(SpiderTable, HoldsKindsOneToFourWithTheirAttacks) {
    const char* const names[] = {"鬼脸", "巴布", "大嘴", "火玫瑰"};
    const unsigned prices[] = {10, 25, 50, 100};
    const unsigned castScopes[] = {0, 0, 100, 100};
    for (unsigned kind = 1; kind <= 4; ++kind) {
        st_Spider_DB spider;
        ASSERT_TRUE(db.readSpiderInfo(spider, kind));
        EXPECT_EQ(spider.kind, kind);
        EXPECT_EQ(spider.name, names[kind - 1]);
        EXPECT_EQ(spider.price, prices[kind - 1]);
        EXPECT_EQ(spider.castScope, castScopes[kind - 1]);
        EXPECT_EQ(spider.skillId, 12 + kind);
        EXPECT_EQ(spider.growText, "提高15%伤害\n提高攻击频率\n提高移动速度");
    }
    st_Spider_DB spider;
    ASSERT_TRUE(db.readSpiderInfo(spider, 2));
    EXPECT_EQ(spider.describe, "在屏幕上到处爬行并留下一圈毒气，使碰到的苍蝇受到持续伤害。");
    EXPECT_EQ(spider.moveSpeed, 40u);
    EXPECT_EQ(spider.coolDown, 80u);
    EXPECT_FALSE(db.readSpiderInfo(spider, 0));
    EXPECT_FALSE(db.readSpiderInfo(spider, 5));
    EXPECT_EQ(spider.kind, 2u);
}

TEST_F(SpiderTable, LevelTablesGiveTheirBandsAndHoldTheLastValuePastTheTop) {
    // Kinds outside 1 to 4 fall back to 20 levels rather than 0.
    EXPECT_EQ(db.getSpiderMaxLv(0), 20u);
    EXPECT_EQ(db.getSpiderMaxLv(1), 21u);
    EXPECT_EQ(db.getSpiderMaxLv(4), 30u);
    EXPECT_EQ(db.getSpiderMaxLv(5), 20u);
    EXPECT_EQ(db.getSpiderIntensifyCake(3, 10), 1300u);
    EXPECT_EQ(db.getSpiderIntensifyCake(5, 10), 0u);

    // Damage rows start at 1, so a spider's level reads row level + 1: kind 1 tops out at level
    // 21, which needs row 22. Higher rows repeat that last value, and row 0 gives 0.
    EXPECT_EQ(db.getSpiderIntensifyDamage(13, 1), 100.0f);
    EXPECT_EQ(db.getSpiderIntensifyDamage(13, 22), 16000.0f);
    EXPECT_EQ(db.getSpiderIntensifyDamage(13, 40), 16000.0f);
    EXPECT_EQ(db.getSpiderIntensifyDamage(14, 25), 26000.0f);
    EXPECT_EQ(db.getSpiderIntensifyDamage(15, 26), 34000.0f);
    EXPECT_EQ(db.getSpiderIntensifyDamage(16, 31), 47000.0f);
    EXPECT_EQ(db.getSpiderIntensifyDamage(13, 0), 0.0f);
    EXPECT_EQ(db.getSpiderIntensifyDamage(12, 1), 0.0f);
    EXPECT_EQ(db.getSpiderIntensifyDamage(1, 1), 0.0f);

    EXPECT_EQ(db.getSpiderIntensifySkillScope(13, 0), 50u);
    EXPECT_EQ(db.getSpiderIntensifySkillScope(14, 0), 45u);
    EXPECT_EQ(db.getSpiderIntensifySkillScope(14, 24), 63u);
    EXPECT_EQ(db.getSpiderIntensifySkillScope(15, 8), 57u);
    EXPECT_EQ(db.getSpiderIntensifySkillScope(16, 99), 65u);
    EXPECT_EQ(db.getSpiderIntensifySkillScope(1, 0), 0u);

    EXPECT_EQ(db.getSpiderIntensifySpeed(1, 2), 20u);
    EXPECT_EQ(db.getSpiderIntensifySpeed(1, 21), 140u);
    EXPECT_EQ(db.getSpiderIntensifySpeed(4, 31), 150u);
    EXPECT_EQ(db.getSpiderIntensifySpeed(13, 5), 0u);

    EXPECT_EQ(db.getSpiderIntensifyCastScope(1, 10), 0.0f);
    EXPECT_EQ(db.getSpiderIntensifyCastScope(3, 5), 24.0f);
    EXPECT_EQ(db.getSpiderIntensifyCastScope(4, 30), 60.0f);

    EXPECT_EQ(db.getSpiderIntensifyLifeTime(15, 10), 0.0f);
    EXPECT_EQ(db.getSpiderIntensifyLifeTime(16, 5), 15.0f);
    EXPECT_EQ(db.getSpiderIntensifyLifeTime(16, 31), 75.0f);
}

TEST_F(SpiderTable, PictureScaleIsWorkedOutInSinglePrecision) {
    // Each step rounded to float; the middle levels come out one unit apart
    // from the same formula worked out in double and rounded at the end.
    struct ScaleCase {
        unsigned kind;
        unsigned level;
        float scale;
    };
    // The values fit 0.5 + 0.5 * level / max level: level 14 of 21 gives 0.8333. Nothing caps the
    // ratio, so level 34 of 30 goes past 1.0.
    const ScaleCase cases[] = {
        {1, 0, 0.5f},         {1, 21, 1.0f},       {4, 30, 1.0f},       {0, 0, 0.5f},
        {1, 14, 0.83333337f}, {3, 8, 0.65999997f}, {4, 34, 1.0666666f},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(bits(db.getSpiderIntensifyScale(c.kind, c.level)), bits(c.scale))
            << "kind " << c.kind << " level " << c.level;
    }
}

TEST_F(SpiderTable, CooldownPercentagesAreTheSinglePrecisionValuesBitForBit) {
    // Kind 1, one level of each band: the stored fractions are the nearest
    // floats, and the factor 0.7 is applied in single precision.
    const unsigned levels[] = {0, 1, 4, 7, 10, 13, 16, 19};
    const float expected[] = {70.0f, 66.0f, 61.999996f, 58.000004f, 53.999996f, 50.0f, 46.0f, 42.0f};
    for (unsigned i = 0; i < std::size(levels); ++i) {
        EXPECT_EQ(bits(db.getSpiderIntensifyCd(1, levels[i])), bits(expected[i])) << "level " << levels[i];
    }
    // Guards the expected literal itself: were it to round to 62.0f, the check above could not
    // tell the two results apart.
    EXPECT_NE(bits(61.999996f), bits(62.0f));
    EXPECT_EQ(bits(db.getSpiderIntensifyCd(1, 21)), bits(42.0f));
    EXPECT_EQ(bits(db.getSpiderIntensifyCd(1, 30)), bits(42.0f));
    // 100 / 3 is stored as the nearest float, so the band reads 66.666672, not 66.666664.
    EXPECT_EQ(bits(db.getSpiderIntensifyCd(2, 17)), bits(66.666672f));
    EXPECT_EQ(db.getSpiderIntensifyCd(2, 21), 60.0f);
    EXPECT_EQ(db.getSpiderIntensifyCd(2, 24), 60.0f);
    EXPECT_EQ(db.getSpiderIntensifyCd(3, 0), 100.0f);
    EXPECT_EQ(db.getSpiderIntensifyCd(3, 26), 60.0f);
    EXPECT_EQ(db.getSpiderIntensifyCd(4, 7), 84.0f);
    EXPECT_EQ(db.getSpiderIntensifyCd(0, 1), 0.0f);
    EXPECT_EQ(db.getSpiderIntensifyCd(5, 1), 0.0f);
}

// A spider's numbers as the profile derives them from these tables.
struct Derived {
    unsigned moveSpeed;
    unsigned castScope;
    unsigned coolDown;
    unsigned attackDamage;
    unsigned attackReach;
    unsigned attackLife;
};

// Works out one spider at one level: reads its row, follows skillId to the attack and applies the
// getters. The order of float steps and truncations is part of the result. It uses EXPECT_TRUE
// because the ASSERT macros return without a value and would not compile in a function that
// returns one.
Derived derive(const CStaticDB& db, unsigned kind, unsigned level) {
    st_Spider_DB spider;
    st_Skill_Info attack;
    EXPECT_TRUE(db.readSpiderInfo(spider, kind));
    EXPECT_TRUE(db.readSkillInfo(attack, spider.skillId));
    const unsigned skill = spider.skillId;
    const float d = db.getSpiderIntensifyDamage(skill, level + 1);
    // Twice the table value: kind 1 at level 0 reads row 1, which is 100, and ends at 200.
    unsigned damage = static_cast<unsigned>(d + d);
    unsigned life = attack.lifeTime;
    // Skill 16 alone gets the extra 1.2 and a life that grows with level. Its damage is a whole
    // number before the factor is applied: row 31 gives 47000, doubled to 94000, then multiplied
    // by 1.2f.
    if (skill == 16) {
        damage = static_cast<unsigned>(static_cast<float>(damage) * 1.2f);
        const float factor = (db.getSpiderIntensifyLifeTime(skill, level) + 100.0f) / 100.0f;
        life = static_cast<unsigned>(static_cast<float>(life) * factor);
    }
    // Speed, cast scope and life time are percentages on top of the base, hence the + 100; the
    // cooldown below is a percentage of the base and is used as it stands.
    const float speed = static_cast<float>(db.getSpiderIntensifySpeed(kind, level) + 100) / 100.0f;
    Derived out{};
    out.moveSpeed = static_cast<unsigned>(static_cast<float>(spider.moveSpeed) * speed);
    out.castScope = spider.castScope;
    if (kind >= 2) {
        const float cast = (db.getSpiderIntensifyCastScope(kind, level) + 100.0f) / 100.0f;
        // For kind 4 at level 30 the base 100 grows by 60 percent to 160.
        out.castScope = static_cast<unsigned>(static_cast<float>(spider.castScope) * cast);
    }
    const float cd = db.getSpiderIntensifyCd(kind, level) / 100.0f;
    // Kind 2 at level 21 keeps 60 percent of its 80, which is 48.
    out.coolDown = static_cast<unsigned>(static_cast<float>(spider.coolDown) * cd);
    out.attackDamage = damage;
    out.attackReach = db.getSpiderIntensifySkillScope(skill, level);
    out.attackLife = life;
    return out;
}

TEST_F(SpiderTable, TablesGiveThePublishedDerivedSpiders) {
    const Derived first = derive(db, 1, 0);
    EXPECT_EQ(first.moveSpeed, 60u);
    EXPECT_EQ(first.coolDown, 28u);
    EXPECT_EQ(first.attackDamage, 200u);
    EXPECT_EQ(first.attackReach, 50u);

    EXPECT_EQ(derive(db, 2, 21).coolDown, 48u);

    const Derived top = derive(db, 4, 30);
    EXPECT_EQ(top.moveSpeed, 125u);
    EXPECT_EQ(top.castScope, 160u);
    EXPECT_EQ(top.coolDown, 27u);
    EXPECT_EQ(top.attackReach, 65u);
    EXPECT_EQ(top.attackLife, 52u);
    EXPECT_EQ(top.attackDamage, static_cast<unsigned>(94000.0f * 1.2f));
}

TEST_F(SpiderTable, FollowerPricesAndUpgradeTexts) {
    EXPECT_EQ(db.getSmallSpider(1, 0, true), 5u);
    EXPECT_EQ(db.getSmallSpider(1, 0, false), 750u);
    EXPECT_EQ(db.getSmallSpider(2, 2, false), 3300u);
    EXPECT_EQ(db.getSmallSpider(4, 3, true), 50u);
    // Zero is not proof of a bad index: the same entry gives 50 with the flag set. The return
    // value alone cannot tell a zero entry from a refused one.
    EXPECT_EQ(db.getSmallSpider(4, 3, false), 0u);
    EXPECT_EQ(db.getSmallSpider(1, 4, true), 0u);
    EXPECT_EQ(db.getSmallSpider(0, 0, true), 0u);
    EXPECT_EQ(db.getSmallSpider(5, 0, false), 0u);

    // The texts are numbered from 1; kind 2 ends at 25, and 0, 26 and an unknown kind give an
    // empty string.
    EXPECT_EQ(db.getSpiderIntensityResume(1, 1), "攻击伤害提升");
    EXPECT_EQ(db.getSpiderIntensityResume(1, 2), "攻击伤害提升\n移动速度提升");
    EXPECT_EQ(db.getSpiderIntensityResume(1, 4), "攻击伤害提升");
    EXPECT_EQ(db.getSpiderIntensityResume(4, 5), "攻击伤害提升\n增加技能控制时间");
    EXPECT_EQ(db.getSpiderIntensityResume(4, 30), "攻击伤害提升\n攻击频率提升");
    EXPECT_EQ(db.getSpiderIntensityResume(2, 24), "攻击伤害提升\n攻击频率提升");
    EXPECT_EQ(db.getSpiderIntensityResume(2, 25), "攻击伤害较大提升");
    EXPECT_EQ(db.getSpiderIntensityResume(2, 26), "");
    EXPECT_EQ(db.getSpiderIntensityResume(2, 0), "");
    EXPECT_EQ(db.getSpiderIntensityResume(5, 1), "");
}

}  // namespace
