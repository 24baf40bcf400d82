// How a battle turns: a campaign victory runs its steps in order, once; a
// first clear that grants something waits for the after-battle dialogue and the
// reward popup; an endless layout cleared pays its chest and leads to the next
// layout after a rest; a defeat keeps the endless wave for a revive; a revive
// puts the cakes and the flies back.

#include "BattleFixture.h"
#include "WaveTestHelpers.h"

#include "battle/BattleData.h"
#include "battle/CCheese.h"
#include "battle/CCheeseLayer.h"
#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CIntroduce.h"
#include "battle/events/CEventMg.h"
#include "battle/flies/CFlyBase.h"
#include "battle/ui/CDefeatedUI.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CGetSkillUI.h"
#include "battle/ui/CStageProgressInfo.h"
#include "battle/ui/CTreasureChest.h"
#include "battle/ui/CVictoryUI.h"
#include "data/CStaticDB.h"
#include "data/st_Endless_Fly_DB.h"
#include "engine/Create.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"
#include "engine/testing/Input.h"
#include "frame/CStateCenter.h"
#include "menus/CGetAchievement.h"
#include "menus/CGetAchievementLayer.h"
#include "play/BattleAutoPlay.h"
#include "profile/E_PLAYER_MSG.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTip.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace battle_test {
namespace {

using Lines = std::vector<std::string>;

// Lifetime gold that meets this achievement: every statistics written meets it.
constexpr unsigned kGoldAchievement = 26;
// The value of CFlyBase::m_iState that a killed fly holds; the revive test checks it both before
// and after the revive.
constexpr std::uint32_t kStateDead = 5;

// Writes down, in order, what the battle's outcome does that others can see: the
// pause, the profile's gold (as a change) and its achievements met, and the
// battle's state at the pause.
class OutcomeRecorder : public engine::Node {
public:
    // The constructor is private, so a recorder can be made only here.
    static OutcomeRecorder* create() { return engine::create(new OutcomeRecorder()); }

    // Takes the gold as the baseline before it registers, so the first gold event is a change from
    // this moment. Gold paid while a battle is set up stays out of the record as long as this is
    // called after the setup.
    void listen() {
        m_iGold = CPlayer::Instance()->getGold();
        CGameManager::Instance()->registerMsgFunction(E_GAME_MSG_PAUSE, this, &OutcomeRecorder::onPause);
        CPlayer::Instance()->registerMsgFunction(E_PLAYER_MSG_GOLD, this, &OutcomeRecorder::onGold);
        CPlayer::Instance()->registerMsgFunction(E_PLAYER_MSG_ACHIEVE_STATE, this, &OutcomeRecorder::onAchieve);
    }
    // Reads the battle while the pause message is being delivered, so the text proves what was
    // already settled by then. A battle whose guide was 4 and that logs "guide 0" has cleared its
    // guide before it sent the pause.
    void onPause(unsigned) {
        const CGameCore* core = CGameCore::running();
        events.push_back(std::string("pause: ") + (core->m_bBattleOver ? "over" : "on") + ", guide " +
                         std::to_string(core->m_iGuideId) + ", " + std::to_string(core->m_pCoreAchieve->m_iStars) +
                         " stars");
    }
    // The message's argument is ignored and the new total is read from the profile. The difference
    // is unsigned, so it reads well only where gold rises, as it does in the flows recorded here.
    void onGold(unsigned) {
        const unsigned gold = CPlayer::Instance()->getGold();
        events.push_back("gold +" + std::to_string(gold - m_iGold));
        // Moving the baseline makes each event relative to the one before: a kill worth 10 and
        // then a payout of 455 give "gold +10" and "gold +455", not 465.
        m_iGold = gold;
    }
    void onAchieve(unsigned id) { events.push_back("achievement " + std::to_string(id)); }

    Lines events;

private:
    OutcomeRecorder() = default;
    unsigned m_iGold = 0;
};

// The popups of the battle that show, the dialogue among them.
Lines popupsShown(const CGameCore& core) {
    // The order of the result is the order of these checks, not the order in which the popups
    // opened, so expected lists must name the victory popup before the awards.
    Lines shown;
    if (core.m_pIntroduce->isVisible()) {
        shown.push_back("dialogue");
    }
    // This popup may not exist yet, hence the null test; the other popups are read without one and
    // must exist in any battle passed in.
    if (core.m_pGetSkillUI != nullptr && core.m_pGetSkillUI->isVisible()) {
        shown.push_back("reward popup");
    }
    if (core.m_pVictoryUI->isVisible()) {
        shown.push_back("victory popup");
    }
    if (core.m_pDefeatedUI->isVisible()) {
        shown.push_back("defeat popup");
    }
    // Awards are counted as children of their layer, whether visible or not, and add no entry when
    // there are none.
    const std::size_t awards = childrenOf<CGetAchievement>(core.m_pGetAchievementLayer).size();
    if (awards != 0) {
        shown.push_back(std::to_string(awards) + " awards");
    }
    return shown;
}

// The lines the overlay's screen tip shows.
Lines screenTips() {
    Lines tips;
    for (engine::Node* child : CGameManager::Instance()->getStateCenter()->getScreenTip()->getChildren()) {
        // The tip may hold children that are not labels, and hidden labels may keep an old text;
        // both are skipped so that a stale line is not reported.
        const auto* line = dynamic_cast<engine::LabelTTF*>(child);
        if (line != nullptr && line->isVisible()) {
            tips.push_back(line->getString());
        }
    }
    return tips;
}

// A profile that has seen every tutorial and lacks the gold achievement by 1.
void nearTheGoldAchievement(CPlayer& player) {
    // One gold short means that the last fly's 10 gold already reaches the target. The achievement
    // still shows up in the record only when the statistics are written, which is how the tests
    // tell a finished victory from one that waits.
    seenEveryTutorial(player);
    player.setGoldTotal(GetStaticDB()->getAchieveDB(kGoldAchievement).target - 1, false);
}

// Campaign outcomes are driven in two steps: fightToTheLastFly builds a battle that is one kill
// from its end, then killTheLastFly starts the recorder and makes that kill. Tests that call the
// outcome methods directly may skip the second step.
class OutcomeTest : public BattleFixture {
protected:
    // The fight with one fly out, whose kill is the last one the stage needs.
    CGameCore* fightToTheLastFly(const BattleSetup& setup) {
        // Returns null when the battle did not start, is not in state 3 or keeps its dialogue
        // open, so callers must assert the result before they use it.
        CGameCore* core = fightBattle(setup);
        if (core == nullptr || core->m_iState != 3 || !stepUntil([core] { return !core->m_pIntroduce->isVisible(); })) {
            return nullptr;
        }
        // The stage's own groups are swapped for a single fly, sent at once. The group's first
        // number matches the second passed to updateSentFlies, and its last is the number of
        // flies.
        replaceGroups(core->m_pFlyLayer, {flyGroup(1, 0, 1)});
        core->m_pFlyLayer->updateSentFlies(1);
        // The total becomes the deaths so far plus one, so the next death completes the stage
        // whatever the stage's real number of flies is.
        core->m_pFlyLayer->m_iFlyTotal = core->m_pFlyLayer->m_deadedTotal + 1;
        // The recorder joins the battle here but does not listen yet, which lets a test still
        // change the battle or the profile unrecorded.
        m_pRecorder = OutcomeRecorder::create();
        core->addChild(m_pRecorder);
        return core;
    }

    // Kills the last fly with the recorder listening; true once the kill counted.
    bool killTheLastFly(CGameCore* core) {
        // Listening starts right before the kill so that the fly's own gold is the first event.
        // The kill count is also read before the kill, since the wait below looks for it to rise.
        m_pRecorder->listen();
        const CCoreAchieve* achieve = core->m_pCoreAchieve.get();
        const unsigned kills = achieve->_GetKillFlyNums();
        // A kill that fails returns false at once without stepping any frames. Otherwise frames
        // run until the count has risen, and the outcome it triggers can be checked on return.
        return killFly(core->m_pFlyLayer->m_pFlyArray[0]) &&
               stepUntil([achieve, kills] { return achieve->_GetKillFlyNums() > kills; });
    }

    // Taps the after-battle dialogue's pages, one a second, until it has gone.
    static bool tapThroughTheAfterBattleDialogue() {
        // Twenty pages is a bound that turns a dialogue that never closes into a false result
        // instead of an endless loop.
        for (int page = 0; page < 20; ++page) {
            engine::testing::advance(1.0);
            // Visibility is tested before the tap, so once the dialogue has gone no further tap is
            // sent that could press something on the popup that follows it.
            if (!battle()->m_pIntroduce->isVisible()) {
                return true;
            }
            engine::testing::tap(engine::Point(480.0f, 320.0f));
        }
        return false;
    }

    // Null until fightToTheLastFly has succeeded, and replaced by every later success. It is a
    // child of that battle, so it must not be used once the battle has been torn down.
    OutcomeRecorder* m_pRecorder = nullptr;
};

// ------------------------------------------------------------------ victory

struct VictoryCase {
    const char* name;
    unsigned stage;
    std::function<void(CPlayer&)> profile;
    // The complete record from the kill on; an extra, missing or reordered event fails the case.
    Lines events;
    // Also selects the branch of the checks: exactly {"dialogue"} means the victory is held back
    // for a grant, and then the state, the stars and the statistics are expected to be untouched.
    Lines shown;
    Lines tips;
    // The mini-game the victory popup's next button opens; 0 for none.
    unsigned nextGame;
};

TEST_F(OutcomeTest, AVictoryRunsItsStepsInOrderAndAFirstClearStopsOnlyForSomethingNew) {
    // These two events are common to every case, with or without a grant: the last fly's 10 gold,
    // then the pause.
    const Lines stepsToThePause = {"gold +10", "pause: over, guide 0, 3 stars"};
    // Copies the common steps and appends the ones that follow when the victory is not held back,
    // so cases do not change each other's lists.
    auto then = [&stepsToThePause](const Lines& more) {
        Lines all = stepsToThePause;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const VictoryCase cases[] = {
        // 175 gold for three stars and 280 for the first clear.
        {"a plain first clear",
         2,
         nearTheGoldAchievement,
         then({"gold +455", "achievement 26"}),
         {"victory popup", "1 awards"},
         {},
         0},
        {"a spider to grant", 10, nearTheGoldAchievement, stepsToThePause, {"dialogue"}, {}, 0},
        {"a skill to grant", 1, nearTheGoldAchievement, stepsToThePause, {"dialogue"}, {}, 0},
        // Three stars on stage 1 meet the first three-star achievement as well.
        {"a skill already learnt",
         1,
         [](CPlayer& p) {
             // The same stage as the case above, but skill 3 is already at level 1. With nothing
             // left to grant, the victory finishes at once instead of stopping at the dialogue.
             nearTheGoldAchievement(p);
             p.setSkillLvUp(3, 1, false);
         },
         then({"gold +410", "achievement 1", "achievement 26"}),
         {"victory popup", "2 awards"},
         {},
         0},
        {"a mini-game opens",
         14,
         nearTheGoldAchievement,
         then({"gold +1015", "achievement 26"}),
         {"victory popup", "1 awards"},
         {"恭喜您开启了新的小游戏"},
         1},
        {"a mini-game opened before",
         14,
         [](CPlayer& p) {
             // With game 1 open beforehand the next button still leads to it, but the tip that
             // announces a new game stays away. The gold is the same 1015 as in the case before.
             nearTheGoldAchievement(p);
             p.setOpenGame(1, true, false);
         },
         then({"gold +1015", "achievement 26"}),
         {"victory popup", "1 awards"},
         {},
         1},
        {"a replay",
         14,
         [](CPlayer& p) {
             // One star from an earlier win makes this a replay. It pays 475 instead of 1015, so
             // the first clear was worth 540, and it offers no mini-game.
             nearTheGoldAchievement(p);
             p.setFinishedStars(14, 1, false);
         },
         then({"gold +475", "achievement 26"}),
         {"victory popup", "1 awards"},
         {},
         0},
    };
    for (const VictoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test, for which the framework sets up only once, so the fixture is
        // rebuilt by hand to give each case a fresh profile and battle.
        TearDown();
        SetUp();
        CGameCore* core = fightToTheLastFly({.stage = c.stage, .profile = c.profile});
        ASSERT_NE(core, nullptr);
        // A guide in progress is planted so that "guide 0" in the recorded pause proves the
        // victory ended it; with the guide left at 0 that check could not fail.
        core->m_iGuideId = 4;
        core->m_iGuideStep = 1;
        ASSERT_TRUE(killTheLastFly(core));

        EXPECT_EQ(m_pRecorder->events, c.events);
        EXPECT_EQ(popupsShown(*core), c.shown);
        EXPECT_EQ(screenTips(), c.tips);
        // The popup keeps a flag and a number for the mini-game, and the two must agree: the flag
        // is set exactly when the number is not 0.
        EXPECT_EQ(core->m_pVictoryUI->m_bSmallGame, c.nextGame != 0);
        EXPECT_EQ(core->m_pVictoryUI->m_iSmallGame, c.nextGame);
        const bool waits = c.shown == Lines{"dialogue"};
        // A held victory leaves the battle in state 2; a finished one is in state 3, the state the
        // fight itself started from.
        EXPECT_EQ(core->m_iState, waits ? 2u : 3u);
        EXPECT_EQ(player()->getFinishedStars(c.stage) == 0, waits) << "the statistics wait with the victory";

        // A second call must add no event, neither gold, pause nor achievement, in both the held
        // and the finished cases.
        core->victory();
        EXPECT_EQ(m_pRecorder->events, c.events) << "decided once";
    }
}

TEST_F(OutcomeTest, TheGrantOfStageTenWaitsForTheDialogueAndThenTheRewardPopupAlone) {
    CGameCore* core = fightToTheLastFly({.stage = 10, .profile = nearTheGoldAchievement});
    ASSERT_NE(core, nullptr);
    // The grant depends on this: were spider 1 already unlocked, the victory would have nothing to
    // wait for.
    ASSERT_FALSE(player()->isSpiderUnlocked(1));
    ASSERT_TRUE(killTheLastFly(core));
    // A copy taken at the moment of the decision, used twice: first to show that the dialogue and
    // the reward popup add nothing, then as the start of the full record.
    const Lines atTheDecision = m_pRecorder->events;

    ASSERT_TRUE(tapThroughTheAfterBattleDialogue());
    EXPECT_EQ(popupsShown(*core), Lines{"reward popup"});
    EXPECT_EQ(core->m_pGetSkillUI->m_iKind, CGetSkillUI::kKindSpider);
    EXPECT_EQ(m_pRecorder->events, atTheDecision) << "no statistics, judge or popup before the reward is taken";
    EXPECT_EQ(player()->getFinishedStars(10), 0u);

    // What the reward popup's OK does once it has granted the spider.
    core->m_pGetSkillUI->setShow(false);
    // Hiding the reward popup does not finish the victory by itself; this call writes the
    // statistics and opens the victory popup. Its gold arrives as one change, 375 + 460 = 835.
    core->finishVictory();
    Lines finished = atTheDecision;
    finished.insert(finished.end(), {"gold +835", "achievement 26"});  // 375 for three stars, 460 first
    EXPECT_EQ(m_pRecorder->events, finished);
    EXPECT_EQ(popupsShown(*core), (Lines{"victory popup", "1 awards"}));
    EXPECT_EQ(player()->getFinishedStars(10), 3u);
}

// ------------------------------------------------------------------ endless

// The endless battle of a profile at the wave, every tutorial seen.
BattleSetup endlessAt(unsigned wave) {
    // The wave is captured by value because the profile function runs later, when the battle is
    // built. Count and best count start equal, so clearing wave 3 must raise both to 4.
    return {.endless = true, .profile = [wave](CPlayer& p) {
                seenEveryTutorial(p);
                p.setEndlessCount(wave, false);
                p.setEndlessCountMax(wave, false);
            }};
}

// A failed read is reported as a test failure, yet the record is still returned and the caller
// goes on, because a fatal assertion cannot be used in a function that returns a value.
st_Endless_Fly_DB endlessLayout(unsigned layout, unsigned wave) {
    st_Endless_Fly_DB record;
    EXPECT_TRUE(GetStaticDB()->readEndlessFlyDB(layout, wave, record));
    return record;
}

// Skills count from 1 and the flags from 0, so skill 3 sets flag 2. Numbers must lie between 1 and
// kWaveSkills. Flags already set stay set.
void useWaveSkills(CCoreAchieve& achieve, const std::set<unsigned>& skills) {
    for (const unsigned skill : skills) {
        achieve.m_bWaveSkillUsed[skill - 1] = true;
    }
}

TEST_F(OutcomeTest, AnEndlessLayoutClearedPaysItsChestAtOnceAndLeadsToAnotherLayoutAfterARest) {
    CGameCore* core = fightToTheLastFly(endlessAt(3));
    ASSERT_NE(core, nullptr);
    CTreasureChest* chest = core->m_pFightUI->m_pTreasureChest;
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->m_iRewardGold, 3000u) << "2000 + 500 x 3 - 500";
    CCoreAchieve& achieve = *core->m_pCoreAchieve;
    // This pair is chosen to show two results at once: it earns pass 3, and skill 6 costs the wave
    // its no-harm pass.
    useWaveSkills(achieve, {3, 6});
    const std::uint32_t oldLayout = core->m_iEndlessLayout;
    // A weak handle, so the test can see the sprite being destroyed: it turns null when the old
    // background goes, where a raw pointer would dangle.
    const engine::Weak<engine::Sprite> oldBackground = core->m_pBackground;
    // The sprites, the counter's text and the gold are noted before the kill, because the checks
    // below compare against the state before the clear.
    const std::vector<engine::Sprite*> spritesBefore = battleChildren<engine::Sprite>();
    const std::string counter = core->m_pFightUI->m_pGoldLabel->getFrontLabel()->getString();
    const unsigned gold = player()->getGold();
    CStageProgressInfo* panel = core->m_pFightUI->m_pStageProgressInfo;
    // A value other than 0 is set so that the later check for 0 shows the panel was really reset.
    panel->setFlyAppear(1);

    ASSERT_TRUE(killTheLastFly(core));
    EXPECT_EQ(player()->getGold(), gold + 10 + 3000) << "the fly's 10 and the whole chest";
    EXPECT_EQ(achieve.m_iGold, 10u + 3000u);
    EXPECT_EQ(chest->m_iRewardGold, 3000u) << "no coin has left the chest";
    EXPECT_EQ(core->m_pFightUI->m_pGoldLabel->getFrontLabel()->getString(), counter) << "no coin has landed";
    // The battle's own record keeps the wave that was won, 3, while the profile has already moved
    // on to wave 4.
    EXPECT_EQ(achieve.m_iEndlessWave, 3u);
    EXPECT_EQ(player()->getEndlessCount(), 4u);
    EXPECT_EQ(player()->getEndlessCountMax(), 4u);
    EXPECT_FLOAT_EQ(core->m_fRestTime, 10.0f);
    EXPECT_FALSE(core->m_bBattleOver);

    // Read after the clear, when the battle has already switched; from here on everything is
    // compared with this layout at wave 4.
    const std::uint32_t layout = core->m_iEndlessLayout;
    EXPECT_NE(layout, oldLayout);
    const st_Endless_Fly_DB next = endlessLayout(layout, 4);
    std::vector<st_Fly_Group_DB> groups = next.flyGroups;
    // The database gives only each group's count, while the fly layer also tracks how many are
    // still to be sent. A fresh layout has sent none, so remaining equals count.
    for (st_Fly_Group_DB& group : groups) {
        group.remaining = group.count;
    }
    EXPECT_EQ(core->m_pFlyLayer->m_vFlyGroups, groups) << "the new layout at wave 4";
    EXPECT_EQ(core->m_pFlyLayer->m_iFlyTotal, next.flyTotal);
    EXPECT_EQ(core->m_pFlyLayer->m_deadedTotal, 0u);
    EXPECT_EQ(core->m_pEventMg->m_vHappenEvents, next.events);
    EXPECT_EQ(panel->getFlyAppear(), 0u) << "the panel reads the new layout";
    EXPECT_EQ(core->m_stStage.cheeses[0].position, next.cheesePositions[0]);
    EXPECT_EQ(core->m_pCheeseLayer->m_vCheeseDB, core->m_stStage.cheeses);
    EXPECT_TRUE(achieve.isUseTwoSkillPass(3));
    EXPECT_TRUE(player()->isUseTwoSkillPass(3));
    EXPECT_FALSE(achieve.m_bNoHarmPass) << "skill 6 harms";
    EXPECT_EQ(achieve.m_bWaveSkillUsed, (std::array<bool, CCoreAchieve::kWaveSkills>{})) << "the flags are cleared";

    // The slide: the new picture comes down from 640 while the old one leaves, and
    // the old one goes 0.2 s after both have arrived.
    std::vector<engine::Sprite*> added;
    // The new background has no member of its own while it slides in, so it is found as the one
    // sprite that was not there before the kill.
    for (engine::Sprite* sprite : battleChildren<engine::Sprite>()) {
        if (std::find(spritesBefore.begin(), spritesBefore.end(), sprite) == spritesBefore.end()) {
            added.push_back(sprite);
        }
    }
    ASSERT_EQ(added.size(), 1u) << "the new background";
    engine::Sprite* incoming = added[0];
    EXPECT_EQ(incoming->getPosition(), engine::Point(0.0f, 640.0f));
    EXPECT_EQ(incoming->getZOrder(), 0);
    EXPECT_EQ(core->m_iBackground, next.background);
    engine::testing::advance(1.1);
    EXPECT_EQ(incoming->getPosition(), engine::Point(0.0f, 0.0f));
    // Asserted before the next line dereferences it: both pictures must still exist at 1.1 s, when
    // the slide has ended but the removal has not come.
    ASSERT_NE(oldBackground.get(), nullptr);
    EXPECT_EQ(oldBackground->getPosition(), engine::Point(0.0f, -640.0f));
    // The battle's pointer stays on the old picture through the whole slide and moves to the new
    // one only when the old is removed.
    EXPECT_EQ(core->m_pBackground, oldBackground.get());
    engine::testing::advance(0.2);
    EXPECT_EQ(core->m_pBackground, incoming);
    EXPECT_EQ(oldBackground.get(), nullptr) << "the old background is gone";

    // The five coins have landed by 1.2 s and a flight.
    engine::testing::advance(1.0);
    EXPECT_EQ(core->m_pFightUI->m_pGoldLabel->getFrontLabel()->getString(), std::to_string(player()->getGold()));
    // The clear moved the profile to wave 4, so the chest now holds 2000 + 500 x 4 - 500 = 3500.
    EXPECT_EQ(chest->m_iRewardGold, 3500u) << "closed on the reward of wave 4";
    EXPECT_EQ(core->m_pCheeseLayer->m_pCheeseArray[0]->m_pCheeseSprite->getPosition(), next.cheesePositions[0])
        << "the cake has jumped to its new place";

    // The rest: ten ticks of the fight clock, then the new layout's second 0.
    int ticks = 0;
    // The limit of 20 ticks ends the loop if the rest never runs down; the fight clock check after
    // it expects the new layout to start from 0.
    while (core->m_fRestTime > 0.0f && ticks < 20) {
        stepTicks(1);
        ++ticks;
    }
    EXPECT_GE(ticks, 7) << "about 7.7 s of the rest went by above";
    EXPECT_EQ(core->m_iFightTime, 0);
}

TEST_F(OutcomeTest, TheWavesSkillUseEarnsThePasses) {
    CGameCore* core = fightBattle(endlessAt(1));
    ASSERT_NE(core, nullptr);
    CCoreAchieve& achieve = *core->m_pCoreAchieve;
    struct PassCase {
        // The skills used in the wave, the one pass they should earn, with 0 for none, and whether
        // the no-harm pass is earned too.
        std::set<unsigned> used;
        unsigned pass;
        bool noHarm;
    };
    // A pass needs skill 3 and exactly one partner: 2, 1, 6 and 4 give passes 1 to 4. A third
    // skill, as in {2, 3, 5}, or a pair without 3, as in {2, 4}, earns none. The no-harm pass goes
    // to waves that used nothing beyond 3, 5 and 7.
    const PassCase cases[] = {
        {{2, 3}, 1, false}, {{1, 3}, 2, false},    {{3, 6}, 3, false},   {{3, 4}, 4, false},
        {{3}, 0, true},     {{2, 3, 5}, 0, false}, {{3, 5, 7}, 0, true}, {{2, 4}, 0, false},
    };
    for (const PassCase& c : cases) {
        std::string name;
        for (const unsigned skill : c.used) {
            name += std::to_string(skill) + " ";
        }
        SCOPED_TRACE("skills " + name);
        // One battle serves every case, so passes from the case before are taken back in both the
        // battle and the profile. The skill flags need no reset, as endlessVictory clears them.
        achieve.m_bTwoSkillPass.fill(false);
        achieve.m_bNoHarmPass = false;
        for (unsigned k = 1; k <= CCoreAchieve::kPasses; ++k) {
            player()->setUseTwoSkillPass(k, false, false);
        }
        useWaveSkills(achieve, c.used);

        // Called directly, without a kill, since only the flags matter here. Every pass is then
        // checked, so an unexpected extra one fails as well.
        core->endlessVictory();
        for (unsigned k = 1; k <= CCoreAchieve::kPasses; ++k) {
            EXPECT_EQ(achieve.isUseTwoSkillPass(k), k == c.pass) << "pass " << k;
            EXPECT_EQ(player()->isUseTwoSkillPass(k), k == c.pass) << "pass " << k;
        }
        EXPECT_EQ(achieve.m_bNoHarmPass, c.noHarm);
        EXPECT_FALSE(player()->isNoUseharmSkillPass()) << "the profile is not written";
    }
}

TEST_F(OutcomeTest, TheNextLayoutIsNeverTheCurrentOneAndIsReadAfterItIsStored) {
    CGameCore* core = fightBattle(endlessAt(2));
    ASSERT_NE(core, nullptr);
    struct DrawCase {
        std::uint32_t current;
        long drawn;
        std::uint32_t next;
    };
    // A draw that differs from the current layout is taken as it is: 7 after 5, 19 after 0. A draw
    // equal to it moves on by one, so 5 becomes 6, and 19 wraps round to 0.
    for (const DrawCase& c : {DrawCase{5, 7, 7}, DrawCase{5, 5, 6}, DrawCase{19, 19, 0}, DrawCase{0, 19, 19}}) {
        SCOPED_TRACE(std::to_string(c.current) + " drawn " + std::to_string(c.drawn));
        core->m_iEndlessLayout = c.current;
        // Queued right before the call so that the layout draw inside endlessVictory takes this
        // number.
        gameRandom().queueScripted({c.drawn});
        core->endlessVictory();
        EXPECT_EQ(core->m_iEndlessLayout, c.next);
        // The wave is read after the call because each clear raises it. The flies, events and
        // cakes must match the layout just stored; data read with the old index would show up
        // here.
        const st_Endless_Fly_DB next = endlessLayout(c.next, player()->getEndlessCount());
        EXPECT_EQ(core->m_pFlyLayer->m_iFlyTotal, next.flyTotal);
        EXPECT_EQ(core->m_pEventMg->m_vHappenEvents, next.events);
        EXPECT_EQ(core->m_stStage.cheeses[0].position, next.cheesePositions[0]);
    }
}

// ------------------------------------------------------------------ defeat and revive

TEST_F(OutcomeTest, ADefeatOpensItsPopupAndInTheEndlessModeKeepsTheWaveForARevive) {
    struct DefeatCase {
        const char* name;
        bool endless;
        std::uint32_t reviveWave;
        unsigned profileWave;
    };
    // Both cases start with the profile at wave 5. The campaign leaves it there and keeps no
    // revive wave; the endless mode moves the 5 into m_iReviveWave and puts the profile back to
    // wave 1.
    for (const DefeatCase& c : {DefeatCase{"campaign", false, 0, 5}, DefeatCase{"endless", true, 5, 1}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BattleSetup setup = endlessAt(5);
        setup.endless = c.endless;
        setup.stage = 3;
        CGameCore* core = fightToTheLastFly(setup);
        ASSERT_NE(core, nullptr);
        // A value other than 100 makes the reset visible: an endless defeat restores it to 100, a
        // campaign defeat leaves the 40 alone.
        player()->setEndlessCheeseHpRatio(40, false);
        m_pRecorder->listen();

        core->defeated();
        EXPECT_EQ(m_pRecorder->events, Lines{"pause: over, guide 0, 0 stars"});
        EXPECT_EQ(popupsShown(*core), Lines{"defeat popup"});
        EXPECT_EQ(core->m_iReviveWave, c.reviveWave);
        EXPECT_EQ(player()->getEndlessCount(), c.profileWave);
        EXPECT_EQ(player()->getEndlessCheeseHpRatio(), c.endless ? 100u : 40u);
        // Once the battle is lost, neither another defeat nor a late victory may be acted on, so
        // the pause remains the single event.
        core->defeated();
        core->victory();
        EXPECT_EQ(m_pRecorder->events.size(), 1u) << "decided once";
    }
}

TEST_F(OutcomeTest, AReviveBringsTheCakesBackWholeAtTheLayoutsPlacesAndTheLiveFliesToTheirSpawns) {
    CGameCore* core = fightBattle(endlessAt(2));
    ASSERT_NE(core, nullptr);
    // A layout is cleared first so that the current cake places come from a later layout than the
    // one the battle began with; the revive must use the current ones.
    core->endlessVictory();
    const engine::Point place = core->m_stStage.cheeses[0].position;
    // Two flies from one group: one stays alive and walks, the other is killed just before the
    // loss, so both kinds are present when the battle is revived.
    replaceGroups(core->m_pFlyLayer, {flyGroup(0, 0, 2)});
    core->m_pFlyLayer->updateSentFlies(0);
    ASSERT_EQ(core->m_pFlyLayer->m_pFlyArray.size(), 2u);
    CFlyBase* walking = core->m_pFlyLayer->m_pFlyArray[0];
    CFlyBase* dying = core->m_pFlyLayer->m_pFlyArray[1];
    engine::testing::steps(30);
    // The fly must have left its spawn point, or the later check that the revive put it back would
    // prove nothing.
    ASSERT_NE(walking->getPosition(), walking->m_ptAppear);

    CCheeseLayer* cakes = core->m_pCheeseLayer;
    // Takes exactly the cake's remaining health; the loss itself is noticed in a later frame,
    // which is why the test steps until the battle is over.
    cakes->reduceCheeseHp(cakes->m_pCheeseArray[0]->m_iHp, 1);
    ASSERT_TRUE(killFly(dying));
    ASSERT_TRUE(stepUntil([core] { return core->m_bBattleOver; })) << "the last cake's death loses the battle";
    ASSERT_TRUE(walking->m_bPause);
    // Makes sure the second fly is still in its dying state when the revive comes, as that is the
    // case the last check of the revive is about.
    ASSERT_EQ(dying->m_iState, kStateDead);

    core->revive();
    EXPECT_FALSE(core->m_bBattleOver);
    EXPECT_EQ(core->m_iReviveCount, 2);
    EXPECT_FALSE(walking->m_bPause) << "message 2 resumed the flies";
    EXPECT_EQ(screenTips(), Lines{"复活成功"});
    ASSERT_EQ(cakes->m_pCheeseArray.size(), 1u);
    EXPECT_EQ(cakes->m_iLiveCheeseNums, 1u);
    EXPECT_EQ(cakes->m_pCheeseArray[0]->m_iHp, 300u);
    EXPECT_EQ(cakes->m_pCheeseArray[0]->m_pCheeseSprite->getPosition(), place) << "the current layout's place";
    EXPECT_EQ(walking->getPosition(), walking->m_ptAppear);
    EXPECT_EQ(dying->m_iState, kStateDead) << "a dying fly dies on";

    // The spent count and the lost battle are set by hand to reach the lower limit without playing
    // through further defeats.
    core->m_iReviveCount = 0;
    core->m_bBattleOver = true;
    core->revive();
    EXPECT_EQ(core->m_iReviveCount, 0) << "never below 0";
}

TEST_F(OutcomeTest, AReviveInAKeepCakesStageShowsTheLiveCakesOnThePanel) {
    CGameCore* core = fightBattle({.stage = 52, .profile = seenEveryTutorial});
    ASSERT_NE(core, nullptr);
    CCheeseLayer* cakes = core->m_pCheeseLayer;
    // Eight of the 28 cakes die, which leaves 20, one under the 21 the stage needs; seven would
    // leave 21 and not lose it. Tags count from 1, unlike the places in m_pCheeseArray.
    for (int tag = 1; tag <= 8; ++tag) {
        cakes->reduceCheeseHp(cakes->getCheese(tag)->m_iHp, tag);
    }
    ASSERT_TRUE(stepUntil([core] { return core->m_bBattleOver; })) << "fewer than 21 of 28 live";
    core->revive();
    EXPECT_EQ(cakes->m_iLiveCheeseNums, 28u);
    // The panel must follow the revive: it shows the live cakes in this kind of stage, so it has
    // to be back at 28.
    EXPECT_EQ(core->m_pFightUI->m_pStageProgressInfo->getFinishedProgress(), 28u);
}

// ------------------------------------------------------------------ a seeded endless run

// What an endless run showed at each layout cleared: the wave won, the layout it
// was fought on, the gold in the chest and the frame of the clear.
struct ClearedLayout {
    unsigned wave = 0;
    std::uint32_t layout = 0;
    unsigned chestGold = 0;
    int frame = 0;

    // Compares every field, the frame included, so two runs are equal only if each layout was
    // cleared in the very same frame.
    bool operator==(const ClearedLayout&) const = default;
};

// The endless battle played by the battle's own player with the sweep's loadout.
class EndlessRunTest : public OutcomeTest {
protected:
    static constexpr long kSeed = 20240617;
    // The sweep's loadout: grenade, frost, lightning, poison swamp and vortex at
    // the top level, in slots 1 to 5.
    static constexpr unsigned kSweepSkills[] = {2, 3, 4, 6, 7};
    static constexpr unsigned kLayouts = 4;
    // 72000 frames, or 20 minutes of play at 60 frames a second, so a run that stalls ends and
    // fails on its number of layouts.
    static constexpr int kFrameLimit = 60 * 1200;

    // Plays until four layouts are cleared, the battle is lost or the frame limit is reached, and
    // returns what was cleared by then. An early end gives a shorter list, which the caller must
    // check.
    std::vector<ClearedLayout> play() {
        std::vector<ClearedLayout> cleared;
        BattleSetup setup = endlessAt(1);
        setup.seed = kSeed;
        // This replaces the profile function that endlessAt had set, so the tutorials have to be
        // marked as seen again here.
        setup.profile = [](CPlayer& p) {
            seenEveryTutorial(p);
            p.setSkillSlots(5, false);
            for (unsigned slot = 1; slot <= 5; ++slot) {
                p.setSkillLvUp(kSweepSkills[slot - 1], 6, false);
                p.setEquipSkill(slot, kSweepSkills[slot - 1], false);
            }
        };
        CGameCore* core = fightBattle(setup);
        if (core == nullptr) {
            return cleared;
        }
        const CTreasureChest* chest = core->m_pFightUI->m_pTreasureChest;
        BattleAutoPlay autoPlay;
        // Wave and layout are remembered from before the clear, because by the time a clear is
        // noticed the profile and the battle already hold the next ones.
        unsigned wave = player()->getEndlessCount();
        std::uint32_t layout = core->m_iEndlessLayout;
        for (int frame = 1; frame <= kFrameLimit && cleared.size() < kLayouts && !core->m_bBattleOver; ++frame) {
            // The player's taps go in before the frame is stepped, so they act on the state it has
            // just looked at.
            for (const engine::Point& at : autoPlay.nextTaps(*core)) {
                engine::testing::tap(at);
            }
            engine::testing::step(1.0 / 60.0);
            // The profile's wave count is the sign of a clear; while it stays the same, the frame
            // has nothing to record.
            if (player()->getEndlessCount() == wave) {
                continue;
            }
            // The chest has opened in this frame and pays its first coin 0.4 s later.
            cleared.push_back({wave, layout, chest->m_iRewardGold, frame});
            wave = player()->getEndlessCount();
            layout = core->m_iEndlessLayout;
        }
        return cleared;
    }
};

TEST_F(EndlessRunTest, ASeededRunGoesLayoutAfterLayoutAndReplaysTheSame) {
    const std::vector<ClearedLayout> first = play();
    // Fatal, because the checks below and the comparison of the two runs mean little for a run
    // that was lost or cut short.
    ASSERT_EQ(first.size(), kLayouts);
    EXPECT_FALSE(battle()->m_bBattleOver);
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE("layout " + std::to_string(i + 1));
        EXPECT_EQ(first[i].wave, i + 1);
        // With i counting from 0 the four chests hold 2000, 2500, 3000 and 3500, the same rule as
        // 2000 + 500 x wave - 500.
        EXPECT_EQ(first[i].chestGold, 2000u + 500u * i);
        if (i > 0) {
            EXPECT_NE(first[i].layout, first[i - 1].layout);
            // 600 frames are the 10 s of rest alone, so the fight for the next layout must come on
            // top of them.
            EXPECT_GT(first[i].frame - first[i - 1].frame, 60 * 10) << "the rest comes first";
        }
    }
    EXPECT_EQ(player()->getEndlessCount(), kLayouts + 1);
    EXPECT_EQ(player()->getEndlessCountMax(), kLayouts + 1);

    // The second run needs a new fixture, since the first has left the profile at wave 5 with its
    // gold and skills. With the same seed and the same player it must then repeat the first
    // exactly.
    TearDown();
    SetUp();
    EXPECT_EQ(play(), first);
}

}  // namespace
}  // namespace battle_test
