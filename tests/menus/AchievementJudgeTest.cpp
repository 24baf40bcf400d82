// The achievement judges: the battle's two against a prepared profile and the
// statistics and flies of a running battle, the others against the profile alone.

#include "../battle/BattleFixture.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/flies/CFlyBase.h"
#include "data/MiniGameFactors.h"
#include "data/st_Fly_DB.h"
#include "engine/Create.h"
#include "engine/Layer.h"
#include "menus/CAchievementMg.h"
#include "profile/E_PLAYER_MSG.h"

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace battle_test {
namespace {

using Ids = std::vector<unsigned>;

// A stage of one cake with no lines before the fight.
constexpr unsigned kStage = 3;

enum class Judge { Victory, Defeated };

// The queue that the chosen judge builds is read afterwards through getNewAchieves(), so nothing
// is returned here.
void runJudge(Judge judge) {
    if (judge == Judge::Victory) {
        CAchievementMg::Instance()->achieveJudgeVictory();
    } else {
        CAchievementMg::Instance()->achieveJudgeDefeated();
    }
}

// A profile that has seen every tutorial, so that the fight starts at once.
void noTutorials(CPlayer& player) {
    for (unsigned guide = 1; guide <= CPlayer::kGuides; ++guide) {
        player.setGuideView(guide, true, false);
    }
}

// Both ends of the range are included and stages outside it keep their stars. Two calls can
// therefore leave a gap, as 1 to 10 and then 12 to 20 leave stage 11 without stars.
void starStages(CPlayer& player, unsigned first, unsigned last, unsigned stars) {
    for (unsigned stage = first; stage <= last; ++stage) {
        player.setFinishedStars(stage, stars, false);
    }
}

// The same inclusive range for the second set of stages, which has its own star record: stars
// given here leave the ids that count the first set open.
void starNewStages(CPlayer& player, unsigned first, unsigned last, unsigned stars) {
    for (unsigned stage = first; stage <= last; ++stage) {
        player.setNewStageFinishedStars(stage, stars, false);
    }
}

// Skills count from 1. With last = 8 the victory judge meets id 9, with last = 7 it stays open.
void useSkills(CPlayer& player, unsigned last) {
    for (unsigned skill = 1; skill <= last; ++skill) {
        player.setSkillUsed(skill, true, false);
    }
}

// Flour flies put into the battle's list of live flies.
void addFlourFlies(CGameCore& core, unsigned n) {
    // The count is what the cases vary: five flies meet id 68 on a victory, four do not.
    for (unsigned i = 0; i < n; ++i) {
        st_Fly_DB record;
        record.type = E_FLY_FLOUR;
        record.appear = st_Appear_Info(6, engine::Rect(480.0f, 320.0f, 0.0f, 0.0f));
        CFlyBase* fly = CFlyBase::create(&record);
        // A failed ASSERT returns from this helper only, and the test that called it would run on.
        // Callers therefore check HasFatalFailure() before they judge.
        ASSERT_NE(fly, nullptr);
        core.m_pFlyLayer->addChild(fly);
        core.m_pFlyLayer->m_pFlyArray.pushBack(fly);
    }
}

// Each pair is an effect id and the count set for it, so {{6, 10}, {7, 9}} puts 10 on id 6 and 9
// on id 7. The core must already have its m_pCoreAchieve, which a battle still loading lacks.
void setEffects(CGameCore& core, std::vector<std::pair<unsigned, unsigned>> effects) {
    for (const auto& [id, count] : effects) {
        core.m_pCoreAchieve->setSkillEffectNums(id, count);
    }
}

// One judge run: the battle (endless or not), the profile and the battle's
// counters prepared, the queue expected in order, and ids near their condition
// that stay open.
struct JudgeCase {
    // Becomes the last part of the test's name through caseName, so it has to be unique within its
    // table and hold only characters googletest accepts there, with no spaces or punctuation.
    const char* name;
    Judge judge;
    bool endless;
    // This and the battle step may be null. The test checks before it calls, because calling an
    // empty std::function throws.
    std::function<void(CPlayer&)> profile;
    std::function<void(CGameCore&)> battle;
    // The whole expected queue: an id too many, one missing or two swapped fail the case.
    Ids met;
    // Only checked for still being in state 0. The list need not be complete, since an unexpected
    // id already fails the comparison with met.
    Ids notMet;
};

// googletest finds this overload through the namespace of JudgeCase and prints the case's name
// with a failure. Without it the parameter would appear as a dump of the struct's bytes.
void PrintTo(const JudgeCase& c, std::ostream* out) {
    *out << c.name;
}

std::string caseName(const ::testing::TestParamInfo<JudgeCase>& tested) {
    return tested.param.name;
}

// The fixture already brings in ::testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would add a second Test base.
class JudgeTableTest : public BattleFixture, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(JudgeTableTest, QueuesExactlyTheMetIdsInOrderAndStoresThem) {
    const JudgeCase& c = GetParam();
    CGameCore* core = fightBattle({.stage = kStage, .endless = c.endless, .profile = noTutorials});
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->m_iState, 3u);
    // The counters are created later than the core itself, and the battle steps of the cases
    // dereference them unchecked, so a null pointer has to end the test here.
    ASSERT_NE(core->m_pCoreAchieve, nullptr);
    if (c.profile) {
        // Profile and counters are set once the fight runs, and no frame is stepped between here
        // and the judge. It therefore sees exactly the values the case gave.
        c.profile(*player());
    }
    if (c.battle) {
        c.battle(*core);
    }
    // Stops the case when a fly could not be created in the battle step. Judging with fewer flies
    // than asked would report a misleading failure.
    ASSERT_FALSE(HasFatalFailure());

    runJudge(c.judge);

    EXPECT_EQ(CAchievementMg::Instance()->getNewAchieves(), c.met);
    for (const unsigned id : c.met) {
        // State 1 is what a judge stores for a met id, and state 0 is an open one. The queue alone
        // would not show that the profile was changed too.
        EXPECT_EQ(player()->getAchieveState(id), 1u) << "met id " << id;
    }
    for (const unsigned id : c.notMet) {
        EXPECT_EQ(player()->getAchieveState(id), 0u) << "open id " << id;
    }
}

// A row gives name, judge, endless flag, profile step, battle step, met ids and open ids.
// Neighbouring rows often sit on both sides of a limit, such as nine and ten leading stages or
// four and five flies, so a changed limit shows up as one failing row.
const JudgeCase kVictoryCases[] = {
    {"aNewProfileMeetsNothingNotEvenTheIdsWhoseRecordTargetIsZero",
     Judge::Victory,
     false,
     nullptr,
     nullptr,
     {},
     {1, 5, 9, 19, 26, 29, 39, 42, 46, 47, 48, 68, 86}},
    {"threeStarsCountUpToTheFirstStageWithoutStars",
     Judge::Victory,
     false,
     [](CPlayer& p) {
         // Stage 11 has no stars, so the count ends there with nine three-star stages, since stage
         // 10 has only one star. Id 2 needs ten, as the next case shows. Counting past the gap
         // would give 18 and meet it wrongly.
         starStages(p, 1, 9, 3);
         starStages(p, 10, 10, 1);
         starStages(p, 12, 20, 3);
     },
     nullptr,
     {1},
     {2, 47}},
    {"tenLeadingStagesWithThreeStars",
     Judge::Victory,
     false,
     [](CPlayer& p) { starStages(p, 1, 10, 3); },
     nullptr,
     {1, 2},
     {3}},
    {"allFiftyStagesLeadWithOneStar",
     Judge::Victory,
     false,
     [](CPlayer& p) { starStages(p, 1, 50, 1); },
     nullptr,
     {47},
     {1}},
    {"fortyNineLeadingStagesAreNotAll",
     Judge::Victory,
     false,
     [](CPlayer& p) { starStages(p, 1, 49, 3); },
     nullptr,
     {1, 2, 3},
     {4, 47}},
    {"stageFiftyAloneLeadsNothing",
     Judge::Victory,
     false,
     [](CPlayer& p) { starStages(p, 50, 50, 3); },
     nullptr,
     {},
     {1, 47}},
    {"secondSetThreeStarsCountOverItsOwnLeadingStages",
     Judge::Victory,
     false,
     [](CPlayer& p) {
         // Stage 31 is missing, so the leading run is 30 stages long and stages 32 to 50 lie
         // behind the gap. Id 1 stays open because these stars belong to the second set only.
         starNewStages(p, 1, 30, 3);
         starNewStages(p, 32, 50, 3);
     },
     nullptr,
     {86, 87},
     {1, 88}},
    {"ninetyNineFliesAreNotAHundred",
     Judge::Victory,
     false,
     [](CPlayer& p) { p.setKillFlyCount(99, false); },
     nullptr,
     {},
     {5}},
    {"aThousandFlies", Judge::Victory, false, [](CPlayer& p) { p.setKillFlyCount(1000, false); }, nullptr, {5, 6}, {7}},
    {"everySkillUsed", Judge::Victory, false, [](CPlayer& p) { useSkills(p, 8); }, nullptr, {9}, {}},
    {"sevenSkillsUsed", Judge::Victory, false, [](CPlayer& p) { useSkills(p, 7); }, nullptr, {}, {9}},
    {"thirtyItemUses",
     Judge::Victory,
     false,
     [](CPlayer& p) { p.setItemUsedCount(30, false); },
     nullptr,
     {16, 17},
     {18}},
    {"theFirstPetBought",
     Judge::Victory,
     false,
     [](CPlayer& p) { p.setSpiderCanUse(1, true, false); },
     nullptr,
     {19},
     {}},
    {"anotherPetIsNotThisJudgesId",
     Judge::Victory,
     false,
     [](CPlayer& p) { p.setSpiderCanUse(2, true, false); },
     nullptr,
     {},
     {19, 20}},
    {"lifetimeGoldAndCakes",
     Judge::Victory,
     false,
     [](CPlayer& p) {
         // The same figure reaches different steps. 10000 gold meets 26 but not 27, which the shop
         // case further down meets at 100000, while 10000 cakes meet both 29 and 30.
         p.setGoldTotal(10000, false);
         p.setCakeTotal(10000, false);
     },
     nullptr,
     {26, 29, 30},
     {27}},
    {"killsByFlyTypeFollowTheParameter",
     Judge::Victory,
     false,
     [](CPlayer& p) {
         // Kills are kept by fly type: 1000 of types 4 and 10 meet one id each, while 999 of type
         // 3 meet none. The types are not added together, or the sum of 2999 would hide the
         // shortfall.
         p.setKillNums(4, 1000, false);
         p.setKillNums(3, 999, false);
         p.setKillNums(10, 1000, false);
     },
     nullptr,
     {31, 94},
     {32, 95}},
    {"killsBySkillFollowTheParameter",
     Judge::Victory,
     false,
     [](CPlayer& p) { p.setKillNumsBySkill(2, 1000, false); },
     nullptr,
     {37},
     {36, 38}},
    {"theGameScore", Judge::Victory, false, [](CPlayer& p) { p.setGameScore(2000, false); }, nullptr, {48, 49}, {50}},
    {"theEndlessBestWaveIsNoVictoryId",
     Judge::Victory,
     false,
     [](CPlayer& p) { p.setEndlessCountMax(200, false); },
     nullptr,
     {},
     {52, 99}},
    {"oneSkillsEffect",
     Judge::Victory,
     false,
     nullptr,
     [](CGameCore& c) {
         setEffects(c, {{6, 10}});
     },
     {39},
     {40, 41, 42}},
    {"tenOnEachOfTheThreeSkills",
     Judge::Victory,
     false,
     nullptr,
     [](CGameCore& c) {
         // Effect ids 6, 5 and 7 at 10 meet 39, 40 and 41, and all three together also meet 42. In
         // the next case id 7 has only 9, which loses both 41 and 42.
         setEffects(c, {{6, 10}, {5, 10}, {7, 10}});
     },
     {39, 40, 41, 42},
     {}},
    {"nineOnTheThirdSkillMissesTheTrio",
     Judge::Victory,
     false,
     nullptr,
     [](CGameCore& c) {
         setEffects(c, {{6, 10}, {5, 10}, {7, 9}});
     },
     {39, 40},
     {41, 42}},
    {"itemEffects",
     Judge::Victory,
     false,
     nullptr,
     [](CGameCore& c) {
         // Effect 9 needs just 5 for id 43 and effect 12 reaches 97 with 100, while 99 on effect
         // 10 leaves 98 open. The limits differ from one id to the next.
         setEffects(c, {{9, 5}, {12, 100}, {10, 99}});
     },
     {43, 97},
     {98}},
    {"theGrenadeBlastTheKillWindowAndTheBoss",
     Judge::Victory,
     false,
     nullptr,
     [](CGameCore& c) {
         // Each of these three counters meets an id of its own, 44, 45 and 46, without any of the
         // others. The next case lowers the first two by one, which places their limits at exactly
         // 10 and 100.
         c.m_pCoreAchieve->m_iBombKillMax = 10;
         c.m_pCoreAchieve->m_iKillWindowMax = 100;
         c.m_pCoreAchieve->m_bSkillBeforeBoss = true;
     },
     {44, 45, 46},
     {}},
    {"justBelowTheBlastAndTheWindow",
     Judge::Victory,
     false,
     nullptr,
     [](CGameCore& c) {
         c.m_pCoreAchieve->m_iBombKillMax = 9;
         c.m_pCoreAchieve->m_iKillWindowMax = 99;
     },
     {},
     {44, 45}},
    {"fiveFlourFlies", Judge::Victory, false, nullptr, [](CGameCore& c) { addFlourFlies(c, 5); }, {68}, {}},
    {"fourFlourFlies", Judge::Victory, false, nullptr, [](CGameCore& c) { addFlourFlies(c, 4); }, {}, {68}},
    {"idsNotOpenAreNeitherTestedNorQueued",
     Judge::Victory,
     false,
     [](CPlayer& p) {
         // 1000 kills would meet ids 5 and 6, but their states 2 and 1 are no longer open. The
         // score of 100 still meets 48, so the judge goes on past closed ids to the later ones.
         p.setKillFlyCount(1000, false);
         p.setAchieveState(5, 2, false);
         p.setAchieveState(6, 1, false);
         p.setGameScore(100, false);
     },
     nullptr,
     {48},
     {}},
};

// The test body is the same for both tables. The prefix and the case name together tell a failing
// victory row from a defeat row.
INSTANTIATE_TEST_SUITE_P(Victory, JudgeTableTest, ::testing::ValuesIn(kVictoryCases), caseName);

const JudgeCase kDefeatCases[] = {
    {"aCampaignBattleTestsNeitherTheVictoryOnlyNorTheEndlessIds",
     Judge::Defeated,
     false,
     [](CPlayer& p) {
         // Stars, the first pet and the flour flies satisfy conditions that only a victory tests,
         // and the best wave and the passes ones that only an endless battle tests. Of all that is
         // set here, only the kills and the score lead to ids, 5 and 48.
         starStages(p, 1, 50, 3);
         starNewStages(p, 1, 50, 3);
         p.setSpiderCanUse(1, true, false);
         p.setKillFlyCount(100, false);
         p.setEndlessCountMax(200, false);
         p.setGameScore(100, false);
     },
     [](CGameCore& c) {
         addFlourFlies(c, 5);
         c.m_pCoreAchieve->m_iFalseCheeseMax = 10;
         c.m_pCoreAchieve->m_bNoHarmPass = true;
         c.m_pCoreAchieve->setUseTwoSkillPass(1, true);
     },
     {5, 48},
     {1, 4, 19, 47, 52, 55, 56, 57, 58, 68, 86, 99, 102}},
    {"theBattleCountersOfACampaignBattle",
     Judge::Defeated,
     false,
     nullptr,
     [](CGameCore& c) {
         // A defeat counts the battle's skill and item effects just as a victory does. Id 45 is
         // absent from the queue because the kill window is not set.
         setEffects(c, {{6, 10}, {5, 10}, {7, 10}, {9, 5}});
         c.m_pCoreAchieve->m_iBombKillMax = 10;
         c.m_pCoreAchieve->m_bSkillBeforeBoss = true;
     },
     {39, 40, 41, 42, 43, 44, 46},
     {}},
    {"anEndlessBattleAddsItsIdsAfterTheOthers",
     Judge::Defeated,
     true,
     [](CPlayer& p) {
         // The endless ids are queued behind the common ones: 5 for the 100 kills comes first,
         // then the eight wave ids. 200 waves meet them all, while the next case with 5 waves
         // meets only 52 and 53.
         p.setKillFlyCount(100, false);
         p.setEndlessCountMax(200, false);
     },
     nullptr,
     {5, 52, 53, 54, 55, 99, 100, 101, 102},
     {}},
    {"fiveWavesHeld",
     Judge::Defeated,
     true,
     [](CPlayer& p) { p.setEndlessCountMax(5, false); },
     nullptr,
     {52, 53},
     {54, 99}},
    {"tenDecoysAtOnce",
     Judge::Defeated,
     true,
     nullptr,
     [](CGameCore& c) { c.m_pCoreAchieve->m_iFalseCheeseMax = 10; },
     {56},
     {}},
    {"nineDecoysAtOnce",
     Judge::Defeated,
     true,
     nullptr,
     [](CGameCore& c) { c.m_pCoreAchieve->m_iFalseCheeseMax = 9; },
     {},
     {56}},
    {"theNoHarmPassAndTwoOfTheTwoSkillPasses",
     Judge::Defeated,
     true,
     nullptr,
     [](CGameCore& c) {
         // The no-harm pass accounts for 57, and skill passes 1 and 4 for 58 and 61. Passes 2 and
         // 3 are not set, so 59 and 60 between them stay open.
         c.m_pCoreAchieve->m_bNoHarmPass = true;
         c.m_pCoreAchieve->setUseTwoSkillPass(1, true);
         c.m_pCoreAchieve->setUseTwoSkillPass(4, true);
     },
     {57, 58, 61},
     {59, 60}},
};

INSTANTIATE_TEST_SUITE_P(Defeated, JudgeTableTest, ::testing::ValuesIn(kDefeatCases), caseName);

// A node that keeps the ids of the profile's achievement messages and the
// number of saves the store had made at each.
class AchieveProbe : public engine::Node {
public:
    // The probe only borrows the store, which must outlive it. The constructor is private, so a
    // probe cannot be made without a store to read.
    static AchieveProbe* create(const engine::testing::MemoryStore* store) {
        AchieveProbe* probe = engine::create(new AchieveProbe());
        probe->m_pStore = store;
        return probe;
    }
    // Reading the save count inside the message handler is what reveals the order: an announcement
    // made before its save would still see the old count.
    void onAchieve(unsigned id) {
        ids.push_back(id);
        savesSeen.push_back(m_pStore->saveCount);
    }
    Ids ids;
    // Runs parallel to ids: entry i is the save count at the moment ids[i] was announced.
    std::vector<int> savesSeen;

private:
    AchieveProbe() = default;
    const engine::testing::MemoryStore* m_pStore = nullptr;
};

using AchievementJudgeTest = BattleFixture;

TEST_F(AchievementJudgeTest, EachMetIdIsSavedAtOnceAndAnnouncedAndTheNextJudgeStartsAnEmptyQueue) {
    CGameCore* core = fightBattle({.stage = kStage, .profile = noTutorials});
    ASSERT_NE(core, nullptr);
    AchieveProbe* probe = AchieveProbe::create(m_pStore.get());
    core->addChild(probe);
    player()->registerMsgFunction(E_PLAYER_MSG_ACHIEVE_STATE, probe, &AchieveProbe::onAchieve);
    player()->setKillFlyCount(100, false);
    player()->setGameScore(100, false);
    // Taken after the profile is prepared, so that only saves made by the judges count from here.
    const int saves = m_pStore->saveCount;

    CAchievementMg::Instance()->achieveJudgeVictory();
    EXPECT_EQ(probe->ids, (Ids{5, 48}));
    // Two ids give two saves, and each message comes after its own save. Announcing first would
    // give saves and saves + 1, and a single save at the end would give two equal numbers.
    EXPECT_EQ(probe->savesSeen, (std::vector<int>{saves + 1, saves + 2})) << "each state saved before the next";

    // The defeat judge tests kills and score as well, so 5 and 48 would be queued again if their
    // state were ignored. The empty queue also shows that the victory's result is dropped.
    CAchievementMg::Instance()->achieveJudgeDefeated();
    EXPECT_EQ(CAchievementMg::Instance()->getNewAchieves(), Ids{}) << "met ids are not met again";
    EXPECT_EQ(m_pStore->saveCount, saves + 2);
    EXPECT_EQ(probe->ids.size(), 2u);
}

TEST_F(AchievementJudgeTest, BattleConditionsAreNotMetWhileNoBattleLayerLives) {
    ASSERT_EQ(manager()->getSceneLayer(E_SCENE_GAME), nullptr);
    player()->setKillFlyCount(100, false);
    player()->setEndlessCountMax(1, false);

    CAchievementMg::Instance()->achieveJudgeVictory();
    // The kills come from the profile and need no battle. Every condition that reads a battle has
    // to count as not met, without touching a null layer.
    EXPECT_EQ(CAchievementMg::Instance()->getNewAchieves(), Ids{5}) << "no flour flies, no counters";

    // With no battle alive, the endless mode can only come from the manager's flag, so setting it
    // is enough for the wave ids to be tested.
    manager()->setOpenEndless(true);
    CAchievementMg::Instance()->achieveJudgeDefeated();
    // Id 5 was met by the victory judge just before and is closed now, which leaves 52 for the one
    // wave.
    EXPECT_EQ(CAchievementMg::Instance()->getNewAchieves(), Ids{52}) << "the profile's best wave alone";
}

TEST_F(AchievementJudgeTest, ABattleStillLoadingHasNoCountersToMeet) {
    // runBattle is used here in place of fightBattle because it returns while the core has no
    // counters yet.
    CGameCore* core = runBattle({.stage = kStage, .profile = noTutorials});
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->m_pCoreAchieve, nullptr);
    // A running core is found although its counters are null, so a judge has to check the two
    // separately. Testing for the battle alone would lead to a null dereference.
    ASSERT_EQ(CGameCore::running(), core);

    CAchievementMg::Instance()->achieveJudgeVictory();
    CAchievementMg::Instance()->achieveJudgeDefeated();
    EXPECT_EQ(CAchievementMg::Instance()->getNewAchieves(), Ids{});
}

TEST_F(AchievementJudgeTest, TheJudgeNeverReadsABattleThatIsGone) {
    CGameCore* core = fightBattle({.stage = kStage, .profile = noTutorials});
    ASSERT_NE(core, nullptr);
    // These values, with the boss flag and the flies below, would meet 39 to 42, 46 and 68 in a
    // living battle. Any of them turning up later means that the old battle was read.
    setEffects(*core, {{6, 10}, {5, 10}, {7, 10}});
    core->m_pCoreAchieve->m_bSkillBeforeBoss = true;
    addFlourFlies(*core, 5);
    ASSERT_FALSE(HasFatalFailure());

    // A bare layer stands in for the stage map, as only the change of scene matters here.
    manager()->setSceneCreator(E_SCENE_STAGE_SELECT, []() -> engine::Layer* { return engine::Layer::create(); });
    manager()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
    // The old battle layer stays alive during the cross fade. Judging before it is gone would
    // still find the prepared counters and would test nothing of what is meant here.
    ASSERT_TRUE(stepUntil([] { return manager()->getSceneLayer(E_SCENE_GAME) == nullptr; }))
        << "the battle layer dies once the stage map has come in";

    CAchievementMg::Instance()->achieveJudgeVictory();
    EXPECT_EQ(CAchievementMg::Instance()->getNewAchieves(), Ids{});
    for (const unsigned id : {39u, 40u, 41u, 42u, 46u, 68u}) {
        EXPECT_EQ(player()->getAchieveState(id), 0u) << id;
    }
}

// The judges of the screens outside battle, against a prepared profile with no
// battle running.
using JudgeOperation = void (CAchievementMg::*)();

struct MenuJudgeCase {
    const char* name;
    // A member pointer lets one test body run any of the menu judges. It is called on the
    // manager's instance with ->*.
    JudgeOperation judge;
    std::function<void(CPlayer&)> profile;
    Ids met;
    Ids notMet;
};

void PrintTo(const MenuJudgeCase& c, std::ostream* out) {
    *out << c.name;
}

// caseName cannot serve here, because TestParamInfo is a template over the case type.
std::string menuCaseName(const ::testing::TestParamInfo<MenuJudgeCase>& tested) {
    return tested.param.name;
}

void levelSkills(CPlayer& player, unsigned last, unsigned level) {
    for (unsigned skill = 1; skill <= last; ++skill) {
        player.setSkillLvUp(skill, level, false);
    }
}

// Zero health is what counts as down. With last = 12 the login judge meets id 62, and with 11 one
// member still stands and it stays open.
void downTeamMembers(CPlayer& player, unsigned last) {
    for (unsigned member = 1; member <= last; ++member) {
        player.setProducerHp(member, 0, false);
    }
}

void shareOn(CPlayer& player, std::initializer_list<unsigned> channels) {
    for (const unsigned channel : channels) {
        player.setFinishShare(channel, true, false);
    }
}

// Stored best scores of mini-games 1 to 4, in the profile's masked form.
void storeBests(CPlayer& player, std::initializer_list<unsigned> stored) {
    // Values go to the games by position, starting at game 1. A shorter list leaves the later
    // games as they were, and a game can only be passed over by giving it a value such as 0. The
    // caller multiplies by the factor itself.
    unsigned game = 1;
    for (const unsigned value : stored) {
        player.setCutFliesScore(game++, value, false);
    }
}

constexpr unsigned kCut = minigame_factors::kCutBestScore;
constexpr unsigned kShoot = minigame_factors::kShootScore;

class MenuJudgeTableTest : public frame_test::GameStartup, public ::testing::WithParamInterface<MenuJudgeCase> {};

TEST_P(MenuJudgeTableTest, QueuesExactlyTheMetIdsInOrderAndStoresThem) {
    const MenuJudgeCase& c = GetParam();
    // A living battle layer could add conditions of its own, so the table is only valid without
    // one.
    ASSERT_EQ(manager()->getSceneLayer(E_SCENE_GAME), nullptr);
    if (c.profile) {
        c.profile(*player());
    }

    (CAchievementMg::Instance()->*c.judge)();

    EXPECT_EQ(CAchievementMg::Instance()->getNewAchieves(), c.met);
    for (const unsigned id : c.met) {
        EXPECT_EQ(player()->getAchieveState(id), 1u) << "met id " << id;
    }
    for (const unsigned id : c.notMet) {
        EXPECT_EQ(player()->getAchieveState(id), 0u) << "open id " << id;
    }
}

const MenuJudgeCase kSkillCases[] = {
    {"oneSkillAtTheTopLevel",
     &CAchievementMg::achieveJudgeSkillLvUp,
     [](CPlayer& p) { p.setSkillLvUp(3, CPlayer::kMaxSkillLevel, false); },
     {10},
     {11, 12}},
    {"levelFiveOnEverySkillIsNotTheTop",
     &CAchievementMg::achieveJudgeSkillLvUp,
     [](CPlayer& p) { levelSkills(p, CPlayer::kSkills, 5); },
     {},
     {10}},
    {"everySkillAtTheTopAndTheScore",
     &CAchievementMg::achieveJudgeSkillLvUp,
     [](CPlayer& p) {
         // This judge tests the game score besides the skill levels, so a score of 2000 queues 48
         // and 49 behind the three skill ids.
         levelSkills(p, CPlayer::kSkills, CPlayer::kMaxSkillLevel);
         p.setGameScore(2000, false);
     },
     {10, 11, 12, 48, 49},
     {50}},
    {"theFirstTalentAtTen",
     &CAchievementMg::achieveJudgeSkillIntenSify,
     [](CPlayer& p) { p.setSkillIntensifyLv(1, 10, false); },
     {13},
     {14, 15}},
    {"theThirdTalentNeverCounts",
     &CAchievementMg::achieveJudgeSkillIntenSify,
     [](CPlayer& p) { p.setSkillIntensifyLv(3, 55, false); },
     {},
     {13, 14, 15}},
    {"oneTopTalentBesideTheThird",
     &CAchievementMg::achieveJudgeSkillIntenSify,
     [](CPlayer& p) {
         // Talent 2 at 55 meets 13 and 14. Id 15 needs both counted talents at the top, and talent
         // 3 at 55 does not stand in for talent 1.
         p.setSkillIntensifyLv(2, 55, false);
         p.setSkillIntensifyLv(3, 55, false);
     },
     {13, 14},
     {15}},
    {"bothCountedTalentsAtTheTop",
     &CAchievementMg::achieveJudgeSkillIntenSify,
     [](CPlayer& p) {
         p.setSkillIntensifyLv(1, 55, false);
         p.setSkillIntensifyLv(2, 55, false);
     },
     {13, 14, 15},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Skills, MenuJudgeTableTest, ::testing::ValuesIn(kSkillCases), menuCaseName);

const MenuJudgeCase kPetCases[] = {
    {"theThirdPetBought",
     &CAchievementMg::achieveJudgeSpiderBuy,
     [](CPlayer& p) { p.setSpiderCanUse(3, true, false); },
     {21},
     {20, 22}},
    {"theFirstPetIsTheVictorysId",
     &CAchievementMg::achieveJudgeSpiderBuy,
     [](CPlayer& p) { p.setSpiderCanUse(1, true, false); },
     {},
     {19}},
    {"onePetUpOneLevel",
     &CAchievementMg::achieveJudgeSpiderIntenSify,
     [](CPlayer& p) { p.setSpiderIntensifyLv(2, 1, false); },
     {23},
     {24, 25}},
    {"theFirstPetTopsAtTwentyOne",
     &CAchievementMg::achieveJudgeSpiderIntenSify,
     [](CPlayer& p) { p.setSpiderIntensifyLv(1, 21, false); },
     {23, 24, 25},
     {}},
    {"eachOtherPetOneBelowItsTop",
     &CAchievementMg::achieveJudgeSpiderIntenSify,
     [](CPlayer& p) {
         // Each pet has its own top level. 23 and 24 are above the 21 that tops the first pet, yet
         // they do not meet 25 here, and neither does 29 for pet 4, whose top is 30 as the next
         // case shows.
         p.setSpiderIntensifyLv(2, 23, false);
         p.setSpiderIntensifyLv(3, 24, false);
         p.setSpiderIntensifyLv(4, 29, false);
     },
     {23, 24},
     {25}},
    {"levelThirtyTopsTheFourthPet",
     &CAchievementMg::achieveJudgeSpiderIntenSify,
     [](CPlayer& p) { p.setSpiderIntensifyLv(4, 30, false); },
     {23, 24, 25},
     {}},
    {"oneFollowerOfAnyPet",
     &CAchievementMg::achieveJudgeBuySmallSpider,
     [](CPlayer& p) { p.setSpiderFollowersNums(3, 1, false); },
     {89},
     {90, 91, 92, 93}},
    {"theFirstPetsFamilyIsIdNinety",
     &CAchievementMg::achieveJudgeBuySmallSpider,
     [](CPlayer& p) { p.setSpiderFollowersNums(1, 4, false); },
     {89, 90},
     {91, 92, 93}},
    {"theFourthPetsFamilyIsIdNinetyThreeAndThreeAreNoFamily",
     &CAchievementMg::achieveJudgeBuySmallSpider,
     [](CPlayer& p) {
         // A family is four followers of one pet, and pet n has id 89 + n: pet 4 gives 93. Pet 2
         // with three followers counts only towards 89, which any follower meets.
         p.setSpiderFollowersNums(2, 3, false);
         p.setSpiderFollowersNums(4, 4, false);
     },
     {89, 93},
     {90, 91, 92}},
};

INSTANTIATE_TEST_SUITE_P(Pets, MenuJudgeTableTest, ::testing::ValuesIn(kPetCases), menuCaseName);

const MenuJudgeCase kProfileCases[] = {
    {"theWholeTeamDown", &CAchievementMg::achieveJudgeLogin, [](CPlayer& p) { downTeamMembers(p, 12); }, {62}, {}},
    {"oneTeamMemberStanding", &CAchievementMg::achieveJudgeLogin, [](CPlayer& p) { downTeamMembers(p, 11); }, {}, {62}},
    {"aNewProfileHasSharedNothing", &CAchievementMg::achieveJudgeShare, nullptr, {}, {63, 64, 65, 66, 67}},
    {"twoChannelsAreNotThreeShares",
     &CAchievementMg::achieveJudgeShare,
     [](CPlayer& p) {
         // Channel n meets id 62 + n, so 2 and 4 give 64 and 66. Id 67 asks for three shared
         // channels, and two leave it open.
         shareOn(p, {2, 4});
     },
     {64, 66},
     {63, 65, 67}},
    {"threeChannelsShared",
     &CAchievementMg::achieveJudgeShare,
     [](CPlayer& p) {
         shareOn(p, {1, 2, 3});
     },
     {63, 64, 65, 67},
     {66}},
    {"aCollectedCakeRewardCountsCakesAndScoreOnly",
     &CAchievementMg::achieveJudgeAchievement,
     [](CPlayer& p) {
         p.setCakeTotal(1000, false);
         p.setGameScore(100, false);
         // Enough gold for id 26 many times over, which stays open because this judge does not
         // look at gold.
         p.setGoldTotal(1000000, false);
     },
     {29, 48},
     {26, 30, 49}},
    {"theShopCountsLifetimeGoldAndCakesOnly",
     &CAchievementMg::achieveJudgeShop,
     [](CPlayer& p) {
         p.setGoldTotal(100000, false);
         p.setCakeTotal(10000, false);
         // A score of 100 meets 48 in other judges, so the open 48 shows that the shop does not
         // test the score.
         p.setGameScore(100, false);
     },
     {26, 27, 29, 30},
     {28, 48}},
};

INSTANTIATE_TEST_SUITE_P(Profile, MenuJudgeTableTest, ::testing::ValuesIn(kProfileCases), menuCaseName);

const MenuJudgeCase kMiniGameCases[] = {
    {"oneBelowTargetTimesFactor",
     &CAchievementMg::achieveJudgeSmallGame,
     [](CPlayer& p) {
         // The profile holds a best score multiplied by its factor, so the limit lies at target
         // times factor. One less in the stored form must leave the first id of all four games
         // open.
         storeBests(p, {5000 * kCut - 1, 5000 * kCut - 1, 50 * kCut - 1, 3000 * kShoot - 1});
     },
     {},
     {69, 73, 77, 81}},
    {"atTargetTimesFactor",
     &CAchievementMg::achieveJudgeSmallGame,
     [](CPlayer& p) {
         // Exactly at the limit the first id of each game is met, and only that one. The gold and
         // cakes show that this judge tests the lifetime totals too, and queues them first.
         storeBests(p, {5000 * kCut, 5000 * kCut, 50 * kCut, 3000 * kShoot});
         p.setGoldTotal(10000, false);
         p.setCakeTotal(1000, false);
     },
     {26, 29, 69, 73, 77, 81},
     {70, 74, 78, 82}},
    {"eachGameByItsOwnFactor",
     &CAchievementMg::achieveJudgeSmallGame,
     [](CPlayer& p) {
         // Games 1 and 4 are stored with each other's factor, so the result depends on which
         // factor the judge applies: game 1 reaches only 69, while game 4 gets as far as 84. Game
         // 2 has 0 and meets nothing, and game 3 uses its own factor.
         storeBests(p, {15000 * kShoot, 0, 200 * kCut, 30000 * kCut});
     },
     {69, 77, 78, 79, 80, 81, 82, 83, 84},
     {70, 73, 85}},
};

INSTANTIATE_TEST_SUITE_P(MiniGames, MenuJudgeTableTest, ::testing::ValuesIn(kMiniGameCases), menuCaseName);

using AchievementStateTest = frame_test::GameStartup;

TEST_F(AchievementStateTest, AnIdNoLongerOpenKeepsItsStateAndIsNeitherSavedNorQueued) {
    struct Kept {
        unsigned id;
        unsigned state;
        JudgeOperation judge;
        std::function<void(CPlayer&)> holds;
    };
    // States 1 and 2 both appear, since either of them closes an id. In each row the condition
    // itself holds, so only the state can keep the id out of the queue.
    const Kept cases[] = {
        {10, 1, &CAchievementMg::achieveJudgeSkillLvUp, [](CPlayer& p) { p.setSkillLvUp(1, 6, false); }},
        {48, 2, &CAchievementMg::achieveJudgeSpiderBuy, [](CPlayer& p) { p.setGameScore(100, false); }},
        {90, 1, &CAchievementMg::achieveJudgeBuySmallSpider,
         [](CPlayer& p) {
             p.setSpiderFollowersNums(1, 4, false);
             // Four followers also meet id 89, which would be queued and saved. It has to be
             // closed as well for the queue to stay empty.
             p.setAchieveState(89, 2, false);
         }},
        {69, 2, &CAchievementMg::achieveJudgeSmallGame, [](CPlayer& p) { storeBests(p, {5000 * kCut}); }},
    };
    // All rows work on one profile and what they set stays. The score of the second row is still
    // there for later judges, and its id 48 remains closed. A new row has to take that into
    // account.
    for (const Kept& c : cases) {
        SCOPED_TRACE(c.id);
        player()->setAchieveState(c.id, c.state, false);
        c.holds(*player());
        // Counted after the setters, so the comparison below covers the judge call alone.
        const int saves = m_pStore->saveCount;

        (CAchievementMg::Instance()->*c.judge)();

        EXPECT_EQ(CAchievementMg::Instance()->getNewAchieves(), Ids{});
        EXPECT_EQ(player()->getAchieveState(c.id), c.state);
        EXPECT_EQ(m_pStore->saveCount, saves);
    }
}

}  // namespace
}  // namespace battle_test
