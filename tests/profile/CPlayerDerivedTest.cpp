/*
 * Checks the skill and spider records that CPlayer derives from the base records of CStaticDB and
 * the stored levels, and what testConfigFiles grants. Setting a level renews the records that
 * depend on it, so the tests set levels and read the result straight away, often beside the
 * untouched base record. Skills 13 to 16 are the attacks of spiders 1 to 4 and follow the spider's
 * level. The store is in memory, and one test carries its entries over a full reset to compare a
 * loaded player with the saved one.
 */
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/CStaticDB.h"
#include "engine/UserDefault.h"
#include "engine/testing/MemoryStore.h"
#include "engine/testing/Recorders.h"
#include "engine/testing/ResetAll.h"

namespace {

// The database has to stand before the player's init, which derives the records. Levels here are
// mostly set with a last argument of false, which spares the flush.
class CPlayerDerivedTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        engine::testing::useMemoryStore();
        CStaticDB::m_pThis = new CStaticDB();
        ASSERT_TRUE(CStaticDB::m_pThis->init());
        player = CPlayer::Instance();
        player->init();
    }
    void TearDown() override { engine::testing::resetAll(); }

    // Reads the record straight from the database, with no level or talent applied.
    static st_Skill_Info base(unsigned id) {
        st_Skill_Info info;
        CStaticDB::m_pThis->readSkillInfo(info, id);
        return info;
    }

    CPlayer* player = nullptr;
};

TEST_F(CPlayerDerivedTest, SkillsAtTheTopLevelWithoutTalents) {
    struct Case {
        unsigned id;
        unsigned scaleBase, reach, count, damage, lifeTime, percent, coolDown;
    };
    // scaleBase, count, damage, lifeTime, percent or coolDown of 0 mean "as the base record".
    const Case cases[] = {
        {1, 0, 350, 3, 1410, 0, 0, 0},  {2, 25, 45, 4, 4860, 0, 0, 0}, {3, 862, 230, 0, 0, 120, 60, 0},
        {4, 70, 70, 0, 5400, 0, 0, 30}, {5, 35, 65, 0, 0, 50, 0, 0},   {6, 53, 65, 0, 1315, 160, 0, 60},
        {7, 78, 80, 0, 0, 60, 0, 0},    {8, 49, 35, 0, 7190, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Level 6 is the top. No talent level is set, so the numbers come from the skill level
        // alone.
        ASSERT_TRUE(player->setSkillLvUp(c.id, 6, false));
        const st_Skill_Info info = player->getSkillInfo(c.id);
        const st_Skill_Info start = base(c.id);
        EXPECT_EQ(info.id, c.id);
        EXPECT_EQ(info.reach, c.reach) << c.id;
        // A 0 in the table falls back to the base value, so a field that should stay unchanged is
        // checked too. Reach has no such fallback and is listed for every skill.
        EXPECT_EQ(info.scaleBase, c.scaleBase ? c.scaleBase : start.scaleBase) << c.id;
        EXPECT_EQ(info.count, c.count ? c.count : start.count) << c.id;
        EXPECT_EQ(info.damage, c.damage ? c.damage : start.damage) << c.id;
        EXPECT_EQ(info.lifeTime, c.lifeTime ? c.lifeTime : start.lifeTime) << c.id;
        EXPECT_EQ(info.percent, c.percent ? c.percent : start.percent) << c.id;
        EXPECT_EQ(info.coolDown, c.coolDown ? c.coolDown : start.coolDown) << c.id;
        EXPECT_EQ(info.name, start.name);
    }
}

TEST_F(CPlayerDerivedTest, TalentBonusesTruncateInSinglePrecision) {
    CPlayer& p = *player;
    p.setSkillLvUp(1, 1, false);
    p.setSkillIntensifyLv(1, 1, false);
    // 5.25 truncates to 5, so the first talent level changes nothing on so small a damage.
    EXPECT_EQ(p.getSkillInfo(1).damage, 5u);  // 5 x 105 / 100
    p.setSkillLvUp(8, 6, false);
    p.setSkillIntensifyLv(1, 20, false);
    // 7190 at the top skill level, from the table above, is doubled by talent level 20.
    EXPECT_EQ(p.getSkillInfo(8).damage, 14380u);

    p.setSkillLvUp(3, 6, false);
    p.setSkillIntensifyLv(2, 20, false);
    // 120 from the table above plus a tenth at talent level 20.
    EXPECT_EQ(p.getSkillInfo(3).lifeTime, 132u);
    p.setSkillLvUp(5, 1, false);
    p.setSkillLvUp(7, 1, false);
    p.setSkillIntensifyLv(2, 2, false);
    // At talent level 2 the gain is too small to reach the next whole number, so truncation leaves
    // 40.
    EXPECT_EQ(p.getSkillInfo(5).lifeTime, 40u);
    EXPECT_EQ(p.getSkillInfo(7).lifeTime, 40u);

    // The third talent works on items: the lifetime of 9 to 11 and the damage of 12.
    p.setSkillIntensifyLv(3, 20, false);
    for (unsigned item = 9; item <= 11; ++item) {
        EXPECT_EQ(p.getSkillInfo(item).lifeTime, 72u) << item;
    }
    EXPECT_EQ(p.getSkillInfo(12).damage, 4000u);
    const st_Skill_Info item10 = p.getSkillInfo(10);
    // An item's own level has no part in its record; only the talent changes it.
    p.setSkillLvUp(10, 1, false);
    EXPECT_EQ(p.getSkillInfo(10), item10);
}

TEST_F(CPlayerDerivedTest, LowLevelsGiveTheBaseAndStoredLevelsPastTheTopCountAsTheTop) {
    CPlayer& p = *player;
    for (unsigned id = 2; id <= 8; ++id) {
        // Even ids get level 0 and odd ids level 1, and both must read as the base record.
        p.setSkillLvUp(id, id % 2, false);
        EXPECT_EQ(p.getSkillInfo(id), base(id)) << id;
    }
    p.setSkillLvUp(4, 6, false);
    const st_Skill_Info top = p.getSkillInfo(4);
    // The cap applies only when the record is derived. The level itself is kept as given, so the
    // getter returns 9 while the record equals that of level 6.
    p.setSkillLvUp(4, 9, false);
    EXPECT_EQ(p.getSkillInfo(4), top);
    EXPECT_EQ(p.getSkillLvUp(4), 9u);
}

TEST_F(CPlayerDerivedTest, IdsOutsideTheirRangesChangeNothingAndReadAsDefaults) {
    CPlayer& p = *player;
    // Skill ids run from 1 to 16 and spider ids from 1 to 4. An update outside them returns false
    // and leaves the records alone, and a getter hands back an empty record.
    EXPECT_FALSE(p.updateSkillInfo(0));
    EXPECT_FALSE(p.updateSkillInfo(17));
    EXPECT_TRUE(p.updateSkillInfo(14));
    EXPECT_EQ(p.getSkillInfo(14), base(14));
    // Skill 13 is the attack of spider 1, so it would show a refused spider update that still
    // wrote something.
    const st_Skill_Info attack13 = p.getSkillInfo(13);
    EXPECT_FALSE(p.updateSpiderInfo(5));
    EXPECT_FALSE(p.updateSpiderInfo(0));
    EXPECT_EQ(p.getSkillInfo(13), attack13);
    EXPECT_EQ(p.getSkillInfo(17), st_Skill_Info{});
    EXPECT_EQ(p.getSpiderInfo(0), st_Spider_DB{});
    EXPECT_EQ(p.getSpiderInfo(5), st_Spider_DB{});
}

TEST_F(CPlayerDerivedTest, SpidersAndTheirAttacksFollowTheUpgradeLevel) {
    CPlayer& p = *player;
    const st_Spider_DB first = p.getSpiderInfo(1);
    EXPECT_EQ(first.kind, 1u);
    EXPECT_EQ(first.moveSpeed, 60u);
    EXPECT_EQ(first.coolDown, 28u);
    // The attack of spider n is skill 12 + n, so 13 goes with spider 1 and 16 with spider 4.
    EXPECT_EQ(p.getSkillInfo(13).damage, 200u);
    EXPECT_EQ(p.getSkillInfo(13).reach, 50u);

    p.setSpiderIntensifyLv(2, 21, false);
    EXPECT_EQ(p.getSpiderInfo(2).coolDown, 48u);

    // Level 30 lies past 21, beyond which, as the end of this test shows for spider 1, further
    // levels add nothing.
    p.setSpiderIntensifyLv(4, 30, false);
    const st_Spider_DB fourth = p.getSpiderInfo(4);
    EXPECT_EQ(fourth.moveSpeed, 125u);
    EXPECT_EQ(fourth.castScope, 160u);
    EXPECT_EQ(fourth.coolDown, 27u);
    const st_Skill_Info attack16 = p.getSkillInfo(16);
    EXPECT_EQ(attack16.reach, 65u);
    EXPECT_EQ(attack16.lifeTime, 52u);
    EXPECT_EQ(attack16.damage, 112800u);  // (47000 + 47000) x 1.2f

    p.setSpiderIntensifyLv(1, 21, false);
    const st_Spider_DB top = p.getSpiderInfo(1);
    const st_Skill_Info topAttack = p.getSkillInfo(13);
    p.setSpiderIntensifyLv(1, 40, false);
    EXPECT_EQ(p.getSpiderInfo(1), top);
    EXPECT_EQ(p.getSkillInfo(13), topAttack);
}

TEST_F(CPlayerDerivedTest, LoadingDerivesTheRecordsOfTheStoredLevels) {
    CPlayer& p = *player;
    // These values reach the store although the last argument is false; it only holds back the
    // flush.
    p.setSkillLvUp(2, 5, false);
    p.setSkillLvUp(6, 4, false);
    p.setSkillIntensifyLv(1, 7, false);
    p.setSkillIntensifyLv(3, 9, false);
    p.setSpiderIntensifyLv(3, 12, true);
    std::vector<st_Skill_Info> skills;
    for (unsigned id = 1; id <= 16; ++id) {
        skills.push_back(p.getSkillInfo(id));
    }
    const st_Spider_DB spider = p.getSpiderInfo(3);

    // The entries must be copied before the reset and put into the new store before init, which
    // reads them.
    const auto saved = engine::UserDefault::getInstance()->entries();
    engine::testing::resetAll();
    engine::testing::useMemoryStore()->persisted = saved;
    CStaticDB::m_pThis = new CStaticDB();
    CStaticDB::m_pThis->init();
    CPlayer& loaded = *CPlayer::Instance();
    loaded.init();
    // Loading derives the records again but writes nothing back to the store.
    EXPECT_TRUE(engine::testing::storeSets().empty());
    for (unsigned id = 1; id <= 16; ++id) {
        EXPECT_EQ(loaded.getSkillInfo(id), skills[id - 1]) << id;
    }
    EXPECT_EQ(loaded.getSpiderInfo(3), spider);
}

TEST_F(CPlayerDerivedTest, OpenAllStagesGrantsEachFirstClearOnce) {
    CPlayer& p = *player;
    // Gives the counter a value so that its return to 0 can be seen further down.
    p.setSkillEffectNums(3, 44, false);
    p.testConfigFiles(50);
    for (unsigned stage = 1; stage <= 50; ++stage) {
        EXPECT_EQ(p.getFinishedStars(stage), 3u) << stage;
    }
    // Opening the stages marks guides 1 to 8 as viewed and leaves 9 and 10.
    for (unsigned guide = 1; guide <= 10; ++guide) {
        EXPECT_EQ(p.isGuideView(guide), guide <= 8) << guide;
    }
    EXPECT_EQ(p.getSkillEffectNums(3), 0u);
    // The expected sum is taken from the stage records themselves, so the test holds when their
    // numbers change. Gold and its total must both equal it, which also shows that no other gold
    // is paid.
    unsigned firstGold = 0;
    for (unsigned stage = 1; stage <= 50; ++stage) {
        st_Stage_DB record;
        CStaticDB::m_pThis->readStageDB(record, static_cast<unsigned char>(stage));
        firstGold += record.task.firstGold;
    }
    EXPECT_EQ(p.getGold(), firstGold);
    EXPECT_EQ(p.getGoldTotal(), firstGold);

    const unsigned gold = p.getGold();
    const unsigned diamonds = p.getDiamond();
    // By now the stages have stars, so a second call pays nothing.
    p.testConfigFiles(50);
    EXPECT_EQ(p.getGold(), gold);
    EXPECT_EQ(p.getDiamond(), diamonds);
}

TEST_F(CPlayerDerivedTest, OpenAllStagesGrantsSkillsItemsSpidersAndSlotsOfUnstarredStagesOnly) {
    CPlayer& p = *player;
    // The argument is the last stage to open. Grants come from stages that had no stars before the
    // call, and the last one asked does not open its skill slot.
    p.testConfigFiles(8);
    EXPECT_EQ(p.getSkillLvUp(3), 1u);  // stage 1
    EXPECT_EQ(p.getSkillLvUp(2), 1u);  // stage 3
    EXPECT_EQ(p.getSkillLvUp(9), 1u);  // stage 5
    EXPECT_EQ(p.getItemUseNums(9), 5u);
    EXPECT_EQ(p.getItemUseNums(11), 5u);  // stage 7
    EXPECT_EQ(p.getItemSaveProgress(9), 0u);
    EXPECT_EQ(p.getSkillSlots(), 2u);  // stage 1's slots; stage 8 is the last asked and opens none

    // Stage 10 was already starred: no spider, but three stars; stage 8 is done and opens nothing now.
    p.setFinishedStars(10, 1, false);
    p.testConfigFiles(12);
    // The earlier single star withholds the spider that stage 10 would bring, but the stars still
    // rise to three.
    EXPECT_EQ(p.getFinishedStars(10), 3u);
    for (unsigned spider = 1; spider <= 4; ++spider) {
        EXPECT_FALSE(p.isSpiderUnlocked(spider)) << spider;
    }
    EXPECT_EQ(p.getItemUseNums(12), 1u);  // stage 12
    EXPECT_EQ(p.getItemSaveProgress(12), 300u);
    EXPECT_EQ(p.getSkillSlots(), 2u);

    // Starts over with no stars, so that stages 8 and 10 now give what they held back above.
    p.initConfigFiles();
    p.testConfigFiles(17);
    for (unsigned spider = 1; spider <= 4; ++spider) {
        EXPECT_TRUE(p.isSpiderUnlocked(spider)) << spider;
        // Unlocking and being usable are separate: the four spiders are unlocked, but only the
        // first can be used.
        EXPECT_EQ(p.isSpiderCanUse(spider), spider == 1) << spider;
    }
    EXPECT_EQ(p.getItemUseNums(10), 1u);  // stage 17
    EXPECT_EQ(p.getItemSaveProgress(10), 480u);
    EXPECT_EQ(p.getSkillSlots(), 3u);  // stage 8 is no longer the last one asked
    // Nothing was spent since the reset, so the cakes in hand equal the total ever gained.
    EXPECT_EQ(p.getCake(), p.getCakeTotal());
    EXPECT_GT(p.getCake(), 0u);
}

}  // namespace
