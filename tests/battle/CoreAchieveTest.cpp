/*
 * Exercises the object that counts a battle's results: a test fills its counters by hand, calls
 * statistics() and compares the profile before and after. Counters carried over from earlier
 * battles are taken from the profile at construction, so the mode and the profile have to be set
 * before the object is made. Gold and totals keep growing in the profile, so they are checked as
 * differences from a snapshot taken before the call. The order of the writes is read from the
 * recorded store log, while the star rules are static functions fed with plain numbers.
 */
#include "BattleFixture.h"
#include "WaveTestHelpers.h"

#include "battle/CCoreAchieve.h"
#include "engine/testing/Recorders.h"
#include "profile/PlayerKeys.h"

#include <string>
#include <utility>
#include <vector>

// The statistics of a battle against the started game's database and profile;
// no battle runs unless a test says so.
namespace battle_test {
namespace {

// Stage 1 pays 60 gold for one star and 260 more for its first clear.
constexpr unsigned kStage = 1;
constexpr unsigned kBaseGold = 60;
constexpr unsigned kFirstClearGold = 260;

class CoreAchieveTest : public BattleFixture {
protected:
    // The base runs first, so these three values stand over whatever it sets. They select a
    // campaign stage of the first set; a test of another mode has to change them before it makes
    // its CCoreAchieve.
    void SetUp() override {
        BattleFixture::SetUp();
        manager()->m_bOpenEndless = false;
        manager()->m_bSecondStages = false;
        manager()->m_uStageNum = kStage;
    }

    // Counts the matching events recorded so far, not just the new ones, so a test that calls
    // statistics() repeatedly must subtract an earlier count.
    static std::size_t stagePassedEvents() {
        std::size_t sent = 0;
        for (const auto& event : engine::testing::hostEvents()) {
            sent += event.second.find("关通过") != std::string::npos ? 1 : 0;
        }
        return sent;
    }

    // The argument is the length of the store log at an earlier moment. Keys come back in write
    // order with repeats kept, which lets a test see that one key was written twice.
    static std::vector<std::string> keysWrittenSince(std::size_t before) {
        std::vector<std::string> keys;
        const auto& sets = engine::testing::storeSets();
        for (std::size_t i = before; i < sets.size(); ++i) {
            keys.push_back(sets[i].first);
        }
        return keys;
    }
};

// The rows share one profile: each resets the stored stars, but gold and events pile up from row
// to row, hence the snapshots inside the loop. The first clear is recognised by stored stars of 0
// and adds its gold on top of the star reward: 60 x 1.5 + 260 = 350. In the last row no star is
// earned, so nothing is paid and the stored 1 stays.
TEST_F(CoreAchieveTest, TheRewardPaysByStarsAddsTheFirstClearAndNeverLowersTheStoredStars) {
    struct Case {
        const char* name;
        unsigned oldStars;
        unsigned stars;
        unsigned reward;
        unsigned storedStars;
        std::size_t passedEvents;
    };
    const std::vector<Case> cases = {
        {"one star", 3, 1, kBaseGold, 3, 0},
        {"two stars: 1.5 times", 3, 2, 90, 3, 0},
        {"three stars: 2.5 times", 3, 3, 150, 3, 0},
        {"first clear", 0, 2, 90 + kFirstClearGold, 2, 1},
        {"a second clear with fewer stars", 2, 1, kBaseGold, 2, 0},
        {"a second clear with more stars", 1, 3, 150, 3, 0},
        {"no victory", 1, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        player()->setFinishedStars(kStage, c.oldStars, false);
        const unsigned gold = player()->getGold();
        const unsigned goldTotal = player()->getGoldTotal();
        const std::size_t events = stagePassedEvents();
        CCoreAchieve achieve;
        achieve.m_iStars = c.stars;
        achieve.statistics();
        EXPECT_EQ(achieve.m_iRewardGold, c.reward) << c.name;
        EXPECT_EQ(player()->getGold(), gold + c.reward) << c.name;
        EXPECT_EQ(player()->getGoldTotal(), goldTotal + c.reward) << c.name;
        EXPECT_EQ(player()->getFinishedStars(kStage), c.storedStars) << c.name;
        EXPECT_EQ(stagePassedEvents() - events, c.passedEvents) << c.name;
    }
}

// Stage 51 is kept as 51 - 50 = 1 in the second set's own list, where the stored 2 rises to 3. The
// first set's entry for 51 must stay at 0, which shows that the two lists do not mix.
TEST_F(CoreAchieveTest, TheSecondSetOfStagesKeepsItsStarsUnderTheStageLessFifty) {
    manager()->m_uStageNum = 51;
    manager()->m_bSecondStages = true;
    player()->setNewStageFinishedStars(1, 2, false);
    CCoreAchieve achieve;
    achieve.m_iStars = 3;
    achieve.statistics();
    EXPECT_EQ(player()->getNewStageFinishedStars(1), 3u);
    EXPECT_EQ(player()->getFinishedStars(51), 0u);
    EXPECT_EQ(stagePassedEvents(), 0u) << "stars stood already";
}

TEST_F(CoreAchieveTest, StatisticsWritesInItsOrderReadingEveryTotalAfreshAndFlushingEachWrite) {
    player()->setFinishedStars(kStage, 3, false);
    player()->setItemUsedCount(10, false);
    player()->setKillNums(1, 7, false);
    CCoreAchieve achieve;
    achieve.m_iStars = 2;
    achieve.addKillNums(1, 3);
    achieve.addKillNums(3, 2);
    achieve.addItemUseNums(9, 2);
    achieve.addItemUseNums(11, 1);
    achieve.setIsSkillUsed(2, true);
    achieve.setIsSkillUsed(9, true);
    achieve.addGold(40);
    achieve.addCake(5);
    achieve.addSkillEffectNums(2, 4);
    achieve.addSkillEffectNums(3, 6);  // the frost counts no kills

    const unsigned gold = player()->getGold();
    const unsigned goldTotal = player()->getGoldTotal();
    const unsigned cakeTotal = player()->getCakeTotal();
    const unsigned kills = player()->getKillFlyCount();
    // The log lengths are taken after the profile and the counters are filled, so the writes made
    // by that preparation stay out of the comparison.
    const std::size_t sets = engine::testing::storeSets().size();
    const std::size_t flushes = engine::testing::storeFlushes().size();
    achieve.statistics();

    using namespace PlayerKeys;
    const std::vector<std::string> order = {
        // The reward.
        kGold,
        kGoldTotal,
        // The kills.
        kKillFlyCount,
        kKillNums[0],
        kKillNums[2],
        // One write per item used.
        kItemUsedCount,
        kItemUsedCount,
        // Skill 2; the profile keeps no id 9.
        kSkillUsed[1],
        // The money picked up, then the kills by skill.
        kGoldTotal,
        kCakeTotal,
        kKillNumsBySkill[1],
    };
    EXPECT_EQ(keysWrittenSince(sets), order);
    // Equal counts mean one flush for each of the eleven writes; a single flush at the end would
    // give 1.
    EXPECT_EQ(engine::testing::storeFlushes().size() - flushes, order.size());
    EXPECT_EQ(player()->getGold(), gold + 90);
    // The total is written twice, first with the reward of 90 and then with the 40 picked up. Were
    // the second write based on a value read before the first, the 90 would be lost. The spendable
    // gold gets the reward alone.
    EXPECT_EQ(player()->getGoldTotal(), goldTotal + 90 + 40);
    EXPECT_EQ(player()->getCakeTotal(), cakeTotal + 5);
    EXPECT_EQ(player()->getKillFlyCount(), kills + 5);
    EXPECT_EQ(player()->getKillNums(1), 10u);
    EXPECT_EQ(player()->getKillNums(3), 2u);
    // Two uses of item 9 take the stored 10 to 12, then one of item 11 takes it to 13, so the
    // second write must read what the first one stored.
    EXPECT_EQ(player()->getItemUsedCount(), 13u);
    EXPECT_TRUE(player()->isSkillUsed(2));
    EXPECT_EQ(player()->getKillNumsBySkill(2), 4u);
    EXPECT_EQ(player()->getKillNumsBySkill(3), 0u);
}

// The last accepted ids are checked next to the first refused ones: kills end at 13 and items at
// 12, while item 8 lies below their range. The zero checks have to come before the valid kills are
// added, because the fly total would no longer be 0 afterwards.
TEST_F(CoreAchieveTest, CountersIgnoreIdsOutsideTheirRanges) {
    CCoreAchieve achieve;
    achieve.addKillNums(0, 1);
    achieve.addKillNums(14, 1);
    achieve.addItemUseNums(8, 1);
    achieve.addItemUseNums(13, 1);
    achieve.addSkillEffectNums(13, 1);
    achieve.setIsSkillUsed(0, true);
    achieve.setUseTwoSkillPass(5, true);
    EXPECT_EQ(achieve._GetKillFlyNums(), 0u);
    EXPECT_EQ(achieve.getKillNums(14), 0u);
    EXPECT_EQ(achieve.getItemUseNums(13), 0u);
    EXPECT_EQ(achieve.getSkillEffectNums(13), 0u);
    EXPECT_FALSE(achieve.isSkillUsed(0));
    EXPECT_FALSE(achieve.isUseTwoSkillPass(5));
    achieve.addKillNums(13, 2);
    achieve.addItemUseNums(12, 1);
    EXPECT_EQ(achieve.getKillNums(13), 2u);
    EXPECT_EQ(achieve.getItemUseNums(12), 1u);
}

// The first kill, at second 1, opens the window. The one at second 7 comes 6 seconds later, is
// still counted and closes it with 4. Second 8 opens the next window, and second 14 closes that
// with 2, which does not beat 4. The best value moves at a closing, so it stays 0 through the
// first three kills.
TEST_F(CoreAchieveTest, TheKillWindowClosesAtTheFirstKillAfterMoreThanFiveCountedSeconds) {
    CCoreAchieve achieve;
    // Kills at counted seconds 1, 2, 3 and 7, then 8 and 14.
    const std::vector<unsigned> killSeconds = {1, 2, 3, 7, 8, 14};
    const std::vector<unsigned> bestAfter = {0, 0, 0, 4, 4, 4};
    unsigned second = 0;
    for (std::size_t i = 0; i < killSeconds.size(); ++i) {
        for (; second < killSeconds[i]; ++second) {
            achieve.coreTimer(1.0f);
        }
        achieve.setLimitKillFlyNums(1);
        EXPECT_EQ(achieve.m_iKillWindowMax, bestAfter[i]) << "kill at second " << killSeconds[i];
    }
    EXPECT_EQ(achieve.m_iKillWindow, 0u) << "the kill of second 14 closed a window of 2";
}

// Three stars need five sixths of the total and two need half, both bounds included: 250 and 150
// of 300. Even 0 left gives one star, so a caller has to deal with a defeat itself. The large rows
// would change their stars if the comparison were done in double or integer arithmetic.
TEST_F(CoreAchieveTest, TheStarsOfTheHealthLeftAreComparedInSinglePrecision) {
    struct Case {
        unsigned left;
        unsigned total;
        unsigned stars;
    };
    const std::vector<Case> cases = {
        {300, 300, 3},
        {250, 300, 3},
        {249, 300, 2},
        {150, 300, 2},
        {149, 300, 1},
        {0, 300, 1},
        // 2^24 + 1 is 2^24 in single precision: half of it is 8388608, not 8388608.5.
        {8388608, 16777217, 2},
        // 5 x 3355445 rounds to 16777224 in single precision, whose sixth is
        // 2796204; the exact five sixths are 2796204.17.
        {2796204, 3355445, 3},
        {2796203, 3355445, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCoreAchieve::starsByHealth(c.left, c.total), c.stars) << c.left << " of " << c.total;
    }
}

TEST_F(CoreAchieveTest, TheKeepCakesStarsTakeThreeHundredACakeToKeep) {
    struct Case {
        unsigned left;
        unsigned total;
        unsigned keep;
        unsigned stars;
    };
    // Keeping 6 cakes takes 6 x 300 = 1800 for three stars. One less falls back to the half rule,
    // so 1799 gives two stars of 3000 but one of 3600, whose half is 1800. In the last row 30000
    // cakes ask for 9000000, which puts three stars out of reach and leaves the half rule to
    // decide.
    const std::vector<Case> cases = {
        {1800, 9000, 6, 3},  // whatever the total
        {1799, 3000, 6, 2}, {1799, 3600, 6, 1},
        {1500, 3000, 6, 2}, {8388608, 16777217, 30000, 2},  // half the total in single precision
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCoreAchieve::starsByKeptCakes(c.left, c.total, c.keep), c.stars)
            << c.left << " of " << c.total << " keeping " << c.keep;
    }
}

// No stars are set here, so the count the object starts with must earn nothing, even on a stage
// not yet cleared.
TEST_F(CoreAchieveTest, AGiveUpInACampaignStagePaysNothingButAddsTheBattlesTotals) {
    player()->setFinishedStars(kStage, 0, false);
    const unsigned gold = player()->getGold();
    const unsigned cakeTotal = player()->getCakeTotal();
    CCoreAchieve achieve;
    achieve.addKillNums(1, 2);
    achieve.addCake(7);
    achieve.statistics();
    EXPECT_EQ(achieve.m_iRewardGold, 0u);
    EXPECT_EQ(player()->getGold(), gold);
    EXPECT_EQ(player()->getFinishedStars(kStage), 0u);
    EXPECT_EQ(player()->getCakeTotal(), cakeTotal + 7);
    EXPECT_EQ(player()->getKillNums(1), 2u);
    EXPECT_EQ(stagePassedEvents(), 0u);
}

TEST_F(CoreAchieveTest, TheEndlessModeCarriesTheRunsCountersInAndHandsThemBackAtTheEnd) {
    CPlayer* p = player();
    p->setUseTwoSkillPass(1, true, false);
    p->setUseTwoSkillPass(4, true, false);
    p->setNoUseharmSkillPass(true, false);
    p->BeSkillBeforeKillBoss(true, false);
    p->setSkillEffectNums(3, 7, false);
    p->setSkillEffectNums(2, 5, false);
    const unsigned bestWave = p->getEndlessCountMax();

    CCoreAchieve campaign;
    EXPECT_TRUE(campaign.isUseTwoSkillPass(1)) << "the passes come in any mode";
    EXPECT_TRUE(campaign.m_bNoHarmPass);
    EXPECT_FALSE(campaign.m_bSkillBeforeBoss);
    EXPECT_EQ(campaign.getSkillEffectNums(3), 0u);

    // The switch comes between the two objects because the mode is looked at during construction:
    // the first one leaves the endless counters at 0, the second one loads them.
    manager()->setOpenEndless(true);
    CCoreAchieve endless;
    EXPECT_TRUE(endless.m_bSkillBeforeBoss);
    EXPECT_EQ(endless.getSkillEffectNums(3), 7u);
    // Four above the stored best, so the record has to rise; the profile is then expected to hold
    // exactly this wave.
    endless.m_iEndlessWave = bestWave + 4;
    const unsigned bombKills = p->getKillNumsBySkill(2);
    endless.statistics();
    EXPECT_EQ(p->getKillNumsBySkill(2), bombKills + 5) << "the run's bomb counter counts as kills";
    EXPECT_EQ(p->getEndlessCountMax(), bestWave + 4);
    EXPECT_FALSE(p->isUseTwoSkillPass(1));
    EXPECT_TRUE(p->isUseTwoSkillPass(4)) << "pass 4 stays";
    EXPECT_FALSE(p->isNoUseharmSkillPass());
    EXPECT_FALSE(p->isSkillBeforeKillBoss());
    for (unsigned id = 1; id <= 12; ++id) {
        EXPECT_EQ(p->getSkillEffectNums(id), 0u) << id;
    }
}

}  // namespace
}  // namespace battle_test
