// Hits, deaths, rewards and the running-effect clock of a fly in a real battle.

#include "FlyFixture.h"

#include "battle/CCoreAchieve.h"
#include "battle/BattleData.h"
#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/Log.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace battle_test {
namespace {

using engine::Point;

const Point kFarCake(100.0f, 600.0f);
const Point kField(480.0f, 320.0f);

// Only whole lines count, so a search for a death count of 1 does not match a line that says 10.
int loggedCount(const std::string& text) {
    const auto& lines = engine::loggedLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

// One hit on a fly of 100 hit points.
struct HitCase {
    const char* name;
    unsigned defence;
    unsigned damage;
    // The kill flag is passed by reference and the hit only ever raises it, so a caller can carry
    // one flag through several hits.
    bool killedBefore;
    bool killedAfter;
    unsigned hpAfter;
};

void PrintTo(const HitCase& c, std::ostream* out) {
    *out << c.name;
}

class HitTest : public FlyFixture, public ::testing::WithParamInterface<HitCase> {};

// The kill is decided on the raw damage against the hit points, before the defence is applied. A
// hit of 100 on 100 hit points kills through a defence of 50, though the softened hit would have
// left half of them.
TEST_P(HitTest, TheRawDamageDecidesTheKillAndTheDefenceSoftensTheRest) {
    const HitCase& hit = GetParam();
    placeCakes({cakeAt(kFarCake)});
    st_Fly_DB record = flyRecordAt(kField);
    record.hp = 100;
    CFlyBase* fly = addFly(record);
    ASSERT_NE(fly, nullptr);
    // The defence is set on the finished fly, so the row's number is used as it stands.
    fly->m_iDefense = hit.defence;

    bool killed = hit.killedBefore;
    EXPECT_TRUE(fly->damaged(hit.damage, E_DAMAGE_FIRE, E_DEAD_BURNT, killed));
    EXPECT_EQ(killed, hit.killedAfter);
    EXPECT_EQ(fly->m_iHp, hit.hpAfter);
    // State 5 is dead and 1 is flying: a survived hit does not interrupt the flight.
    EXPECT_EQ(fly->m_iState, hit.hpAfter == 0 ? 5u : 1u);
    EXPECT_EQ(fly->m_bHitOver, hit.hpAfter == 0) << "only a hit that does not kill waits for its reaction";
    EXPECT_EQ(fly->m_iDamageType, E_DAMAGE_FIRE);
    EXPECT_EQ(fly->m_iDeadType, E_DEAD_BURNT);
}

// The defence is a percentage taken off the damage. At 20 a hit of 10 costs 8 and leaves 92; at 50
// a hit of 99 costs 50, not 49, and leaves 50. A hit of 0 still counts as taken and records its
// damage and death types.
INSTANTIATE_TEST_SUITE_P(Fly, HitTest,
                         ::testing::Values(HitCase{"equalToHpKillsThroughDefence50", 50, 100, false, true, 0},
                                           HitCase{"aboveHpKills", 50, 150, false, true, 0},
                                           HitCase{"defence50HalvesInWholeNumbers", 50, 99, false, false, 50},
                                           HitCase{"defence20", 20, 10, false, false, 92},
                                           HitCase{"aSurvivedHitLeavesTheKillFlag", 0, 30, true, true, 70},
                                           HitCase{"zeroDamageOnlyShowsAHit", 0, 0, false, false, 100}));

TEST_F(FlyFixture, APausedFlyRefusesHitsAndEffectsAndADeadOneRefusesHits) {
    placeCakes({cakeAt(kFarCake)});
    CFlyBase* fly = addFly(flyRecordAt(kField));
    ASSERT_NE(fly, nullptr);
    bool killed = false;

    // While paused, the fly refuses even a hit of 500 on its 200 hit points, and a collision test
    // at its own position finds nothing.
    fly->OnGameMsgPause(0);
    EXPECT_FALSE(fly->damaged(500, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    EXPECT_FALSE(fly->addSkillEffect(3, 2.0f, 0.0f, 0.0f, false));
    EXPECT_FALSE(fly->checkColision(kField, 10));
    EXPECT_EQ(fly->m_iHp, 200u);
    EXPECT_FALSE(killed);
    EXPECT_FALSE(fly->findSkillEffect(3));

    fly->OnGameMsgResume(0);
    EXPECT_TRUE(fly->damaged(500, E_DAMAGE_NORMAL, E_DEAD_BURNT, killed));
    EXPECT_TRUE(killed);
    // The flag is still up from the kill, so it is lowered to show that the refused hit leaves it
    // alone.
    killed = false;
    EXPECT_FALSE(fly->damaged(500, E_DAMAGE_FIRE, E_DEAD_ASHES, killed));
    EXPECT_FALSE(killed);
    // The refused hit named ashes, but the fly keeps the death type of the hit that killed it.
    EXPECT_EQ(fly->m_iDeadType, E_DEAD_BURNT);
    EXPECT_FALSE(fly->checkColision(kField, 10));
}

// Two hits one frame apart start two reactions, and the fly dies between them. The reward is paid
// when a reaction ends on a dead fly, so the first one pays and the second must not pay again.
TEST_F(FlyFixture, TheFirstHitReactionToEndAfterTheDeathPaysAndRetiresTheFlyOnce) {
    placeCakes({cakeAt(kFarCake)});
    CFlyBase* fly = addFly(flyRecordAt(kField));
    ASSERT_NE(fly, nullptr);
    frame();
    const unsigned gold = player()->getGold();
    const unsigned score = player()->getGameScore();
    // The reward draws from the game's random source; a scripted value keeps the cake drop out of
    // the result.
    gameRandom().queueScripted({1});  // no cakes dropped

    bool killed = false;
    ASSERT_TRUE(fly->damaged(50, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    frame();  // the first reaction shows the hit frame
    // The first hit left 150 of 200 hit points, so a raw 150 is exactly enough to kill.
    ASSERT_TRUE(fly->damaged(150, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    ASSERT_TRUE(killed);
    EXPECT_FALSE(fly->m_bRemove);

    frame();  // the first reaction ends 0.25 s after its hit, after the death
    EXPECT_EQ(loggedCount("[Fly] Death Count = 1"), 1);
    EXPECT_TRUE(fly->m_bRemove);
    EXPECT_FALSE(fly->isVisible());
    EXPECT_EQ(player()->getGold(), gold + 10);

    // The second reaction would have ended within these frames, so unchanged gold and a single
    // counted kill show that it was stopped.
    frames(4);
    EXPECT_EQ(player()->getGold(), gold + 10);
    EXPECT_EQ(player()->getGameScore(), score + GetStaticDB()->getScoreByKilledFly(E_FLY_COMMON));
    EXPECT_EQ(m_pCore->m_pCoreAchieve->getKillNums(E_FLY_COMMON), 1u);
    EXPECT_EQ(m_pCore->m_pCoreAchieve->m_iGold, 10u);
    EXPECT_EQ(m_pCore->m_pFlyLayer->m_deadedTotal, 1u);
    EXPECT_EQ(loggedCount("[Fly] Death Count = 2"), 0) << "the death stopped the second reaction";
}

// The reward of a kill: what it pays and how many draws it takes.
struct RewardCase {
    const char* name;
    E_FLY_TYPE type;
    unsigned gold;
    // The first number decides whether cakes drop and the second how many. A row that should draw
    // nothing leaves the list empty.
    std::vector<long> scripted;
    unsigned goldGained;
    unsigned cakesGained;
    unsigned drawsTaken;
};

void PrintTo(const RewardCase& c, std::ostream* out) {
    *out << c.name;
}

class RewardTest : public FlyFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, AKillPaysItsGoldAndNowAndThenCakes) {
    const RewardCase& reward = GetParam();
    placeCakes({cakeAt(kFarCake)});
    st_Fly_DB record = flyRecordAt(kField);
    record.type = reward.type;
    record.gold = reward.gold;
    CFlyBase* fly = addFly(record);
    ASSERT_NE(fly, nullptr);
    // The first update runs before the counts are taken, so draws made while the fly sets off are
    // not charged to the reward.
    frame();
    const unsigned gold = player()->getGold();
    const unsigned cakes = player()->getCake();
    gameRandom().queueScripted(reward.scripted);
    const std::uint64_t before = draws();

    bool killed = false;
    ASSERT_TRUE(fly->damaged(1000, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    // Two frames make 0.25 s, the length of the hit reaction, and the reward is paid at its end.
    frames(2);
    ASSERT_TRUE(fly->m_bRemove);
    // Counting the draws shows that a kill without gold and the flour fly skip the draw
    // altogether, and do not merely lose it.
    EXPECT_EQ(draws() - before, reward.drawsTaken);
    EXPECT_EQ(player()->getGold(), gold + reward.goldGained);
    EXPECT_EQ(player()->getCake(), cakes + reward.cakesGained);
    // The battle's own tally starts at zero, so it equals the gain, while the player's totals are
    // compared with their earlier values.
    EXPECT_EQ(m_pCore->m_pCoreAchieve->m_iGold, reward.goldGained);
    EXPECT_EQ(m_pCore->m_pCoreAchieve->m_iCake, reward.cakesGained);
}

// First draws of 0, 25 and 50 give a drop and 1 gives none. The drop runs from 5 to 15 cakes: a
// second draw of 5 gives 10, a draw of 10 gives 15, and 11 wraps round to 5. The gold is paid in
// full with or without cakes.
INSTANTIATE_TEST_SUITE_P(Fly, RewardTest,
                         ::testing::Values(RewardCase{"noGoldPaysAndDrawsNothing", E_FLY_COMMON, 0, {}, 0, 0, 0},
                                           RewardCase{"goldWithoutCakes", E_FLY_COMMON, 10, {1}, 10, 0, 1},
                                           RewardCase{"aDropOfTen", E_FLY_COMMON, 10, {50, 5}, 10, 10, 2},
                                           RewardCase{"theLeastDrop", E_FLY_HEAVY, 20, {0, 11}, 20, 5, 2},
                                           RewardCase{"theMostDrop", E_FLY_COMMON, 10, {25, 10}, 10, 15, 2},
                                           RewardCase{"theFlourFlyNeverDrops", E_FLY_FLOUR, 10, {}, 10, 0, 0}));

// Turning to ashes makes the fly dead and invisible at once, but it is retired only after 8 frames
// of 0.125 s. It counts among the layer's dead, yet pays no gold and takes no random draw.
TEST_F(FlyFixture, AshesRetireTheFlyASecondLaterWithoutAReward) {
    placeCakes({cakeAt(kFarCake)});
    CFlyBase* fly = addFly(flyRecordAt(kField));
    ASSERT_NE(fly, nullptr);
    frame();
    const unsigned gold = player()->getGold();
    const std::uint64_t before = draws();

    fly->setAshes();
    EXPECT_EQ(fly->m_iState, 5u);
    EXPECT_FALSE(fly->isVisible());
    frames(7);
    EXPECT_FALSE(fly->m_bRemove);
    frame();  // 1.0 s
    EXPECT_TRUE(fly->m_bRemove);
    EXPECT_EQ(player()->getGold(), gold);
    EXPECT_EQ(draws(), before);
    EXPECT_EQ(m_pCore->m_pFlyLayer->m_deadedTotal, 1u);
}

// A fly that records the ticks and ends of its running effects, as the fly types do.
class CEffectProbeFly : public CFlyBase {
public:
    static CEffectProbeFly* create(st_Fly_DB* record) { return engine::create(new CEffectProbeFly(), record); }

    std::vector<std::string> events;
    int frameNo = 0;

    // The number goes up before the base update runs the effect clock, so events of the first
    // update are marked @1.
    void update(float dt) override {
        ++frameNo;
        CFlyBase::update(dt);
    }

protected:
    // The base version is not called, so the effects are timed and logged but do nothing to the
    // fly.
    void _skillEffectTimeBegin(st_Effect& effect) override {
        events.push_back("tick " + std::to_string(effect.m_iId) + " @" + std::to_string(frameNo));
    }
    void _skillEffectEnd(unsigned id) override {
        events.push_back("end " + std::to_string(id) + " @" + std::to_string(frameNo));
    }
};

TEST_F(FlyFixture, TheEffectClockTicksFirstAtTheNextUpdateThenByItsIntervalAndEndsWithItsLife) {
    placeCakes({cakeAt(kFarCake)});
    st_Fly_DB record = flyRecordAt(kField);
    CEffectProbeFly* fly = CEffectProbeFly::create(&record);
    ASSERT_NE(fly, nullptr);
    m_pCore->m_pFlyLayer->addChild(fly, 0);
    fly->start();

    // A life of 2.5 s is 20 frames and an interval of 1 s is 8, which gives ticks on frames 1, 9
    // and 17 and the end on frame 20.
    EXPECT_TRUE(fly->addSkillEffect(6, 2.5f, 1.0f, 5.0f, false));
    EXPECT_TRUE(fly->addSkillEffect(3, 0.0f, 0.0f, 0.0f, false));
    // Without the refresh flag the running effect keeps its values. Had the life of 9 s been
    // taken, the end would not show within the 24 frames.
    EXPECT_FALSE(fly->addSkillEffect(6, 9.0f, 1.0f, 5.0f, false)) << "one runs: no refresh asked";
    // The refresh comes before any update and repeats the same life, so the frame numbers below do
    // not shift.
    EXPECT_FALSE(fly->addSkillEffect(6, 2.5f, 1.0f, 5.0f, true)) << "refreshed, still not new";
    frames(24);

    // Ascending ids; a life of 0 ticks once and ends in the same update.
    EXPECT_EQ(fly->events,
              (std::vector<std::string>{"tick 3 @1", "end 3 @1", "tick 6 @1", "tick 6 @9", "tick 6 @17", "end 6 @20"}));
    EXPECT_FALSE(fly->findSkillEffect(6));

    // Added and removed between two updates, the effect never reaches the clock. The second
    // removal returns false because nothing is left to remove.
    EXPECT_TRUE(fly->addSkillEffect(16, 5.0f, 0.0f, 0.0f, false));
    EXPECT_TRUE(fly->removeSkillEffect(16));
    EXPECT_FALSE(fly->removeSkillEffect(16));
    frame();
    EXPECT_EQ(fly->events.size(), 6u) << "a removed effect neither ticks nor ends";
}

// Of a life of 1 s, 4 frames under time stop use up half. The 4 paused frames use nothing, and the
// 4 after the resume finish it.
TEST_F(FlyFixture, TheEffectClockRunsOnDuringTimeStopButNotWhilePaused) {
    placeCakes({cakeAt(kFarCake)});
    CFlyBase* fly = addFly(flyRecordAt(kField));
    ASSERT_NE(fly, nullptr);
    frame();
    ASSERT_TRUE(fly->addSkillEffect(5, 1.0f, 0.0f, 0.0f, false));

    const Point standing = fly->getPosition();
    fly->OnGameMsgTimeStopEnabled(0);
    frames(4);
    EXPECT_EQ(fly->getPosition(), standing) << "time stop holds the fly";
    EXPECT_FLOAT_EQ(fly->m_mapEffect.at(5).m_fLife, 0.5f);

    fly->OnGameMsgPause(0);
    frames(4);
    EXPECT_FLOAT_EQ(fly->m_mapEffect.at(5).m_fLife, 0.5f);
    fly->OnGameMsgResume(0);
    frames(4);
    EXPECT_FALSE(fly->findSkillEffect(5));
}

}  // namespace
}  // namespace battle_test
