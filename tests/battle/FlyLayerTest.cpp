/*
 * Tests how the fly layer of a battle releases, counts, clears and looks up its flies, and how a
 * fly on the field starts a tutorial. A test gets a battle that is already in its fight, replaces
 * the stage's fly groups with small ones of its own, and then either calls the layer with a chosen
 * second or steps the engine's clock. The results are read from the layer's fly list and counters,
 * the core's flags and the progress panel, which have to agree. Groups and totals are set before
 * the seconds or kills that use them, since the layer reads them as it goes. The tutorial fixtures
 * build on the same start, but leave one tutorial unseen so that the first fly can set it off.
 */
#include "BattleFixture.h"
#include "WaveTestHelpers.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/flies/CFlyBase.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CStageProgressInfo.h"
#include "data/CStaticDB.h"
#include "data/st_Endless_Fly_DB.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/RefVector.h"
#include "engine/testing/Input.h"
#include "frame/CGuide.h"
#include "widgets/CKXLabelTTF.h"

#include <string>
#include <vector>

namespace battle_test {
namespace {

constexpr unsigned kKillAllStage = 3;   // no lines before the fight
constexpr unsigned kHoldOutStage = 13;  // no lines before the fight
constexpr unsigned kDragGuideStage = 1;

// The helpers return null when the battle isn't in the expected state, so a test asserts on the
// pointer before it uses it.
class FlyLayerTest : public BattleFixture {
protected:
    // A kill-all battle in its fight at second 0, with no fly released yet.
    CFlyLayer* fight(unsigned stage = kKillAllStage) {
        // Every tutorial is marked as seen, because a guide would hold the battle and stop the
        // clock that these tests step.
        CGameCore* core = fightBattle({.stage = stage, .profile = seenEveryTutorial});
        // State 3 is the running fight. An empty list matters as well, since the tests address
        // flies by index and compare whole lists.
        if (core == nullptr || core->m_iState != 3 || !core->m_pFlyLayer->m_pFlyArray.empty()) {
            return nullptr;
        }
        return core->m_pFlyLayer;
    }

    // The types in list order, which is the order of release, so one comparison checks both what
    // was made and when.
    static std::vector<unsigned> typesOf(const CFlyLayer* flies) {
        std::vector<unsigned> types;
        for (CFlyBase* fly : flies->m_pFlyArray) {
            types.push_back(fly->m_iFlyType);
        }
        return types;
    }

    static std::vector<std::string> killLines() {
        std::vector<std::string> lines;
        for (const std::string& line : engine::loggedLines()) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test that ignores lines with the text further in.
            if (line.rfind("m_deadedTotal:", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

// ------------------------------------------------------------------ release

TEST_F(FlyLayerTest, AGroupDrawsOncePerRemainingFlyEachSecondOfItsWindowAndSendsTheRestAtItsEnd) {
    // The modulus is the number of seconds left in the window plus one: 5 - 3 + 1 = 3 at second 3,
    // then 5 - 4 + 1 = 2 at second 4. A remainder of 0 sends the fly. At second 5 the modulus
    // would be 1, so no number is drawn at all.
    CFlyLayer* flies = fight();
    ASSERT_NE(flies, nullptr);
    // Start 3, window 2, one fly: chance 1 in 3 at second 3, 1 in 2 at 4, certain
    // at 5. The scripted values tell a wrong modulus apart from the right one.
    struct Case {
        const char* name;
        std::vector<long> drawn;
        std::vector<unsigned long> drawsBySecond;  // seconds 2 to 6
        std::vector<std::size_t> fliesBySecond;
    };
    const std::vector<Case> cases = {
        {"3 % 3 sends it at second 3", {3}, {0, 1, 0, 0, 0}, {0, 1, 1, 1, 1}},
        {"2 % 3 keeps it, 4 % 2 sends it at 4", {2, 4}, {0, 1, 1, 0, 0}, {0, 0, 1, 1, 1}},
        {"2 % 3 and 5 % 2 keep it, second 5 sends it undrawn", {2, 5}, {0, 1, 1, 0, 0}, {0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        replaceGroups(flies, {flyGroup(3, 2, 1)});
        // Flies of the earlier cases stay in the list, so each case counts only what it adds.
        const std::size_t before = flies->m_pFlyArray.size();
        gameRandom().queueScripted(c.drawn);
        std::vector<unsigned long> draws;
        std::vector<std::size_t> made;
        // Runs from one second before the start to one after the window's end, to show that
        // nothing is drawn or sent outside it.
        for (unsigned second = 2; second <= 6; ++second) {
            draws.push_back(releaseDraws(flies, second));
            made.push_back(flies->m_pFlyArray.size() - before);
        }
        EXPECT_EQ(draws, c.drawsBySecond) << c.name;
        EXPECT_EQ(made, c.fliesBySecond) << c.name;
        EXPECT_EQ(flies->m_vFlyGroups[0].remaining, 0u) << c.name;
        // With its only group finished, the cursor stands one past the last index.
        EXPECT_EQ(flies->m_iGroupCursor, 1u) << c.name;
    }
}

TEST_F(FlyLayerTest, GroupsOutOfOrderAreReleasedOnTimeAndTheCursorPassesOnlyFinishedGroups) {
    CFlyLayer* flies = fight();
    ASSERT_NE(flies, nullptr);
    // The start seconds run 5, 2, 1, so a release that stopped at the first group not yet due
    // would hold back the two behind it.
    replaceGroups(flies, {flyGroup(5, 0, 2, 1), flyGroup(2, 0, 1, 3), flyGroup(1, 0, 1, 13)});
    struct Second {
        unsigned second;
        std::vector<unsigned> types;
        unsigned cursor;
    };
    const std::vector<Second> timeline = {
        {1, {13}, 0}, {2, {13, 3}, 0}, {4, {13, 3}, 0}, {5, {13, 3, 1, 1}, 3}, {6, {13, 3, 1, 1}, 3},
    };
    // At seconds 1 and 2 the later groups are sent, but the cursor stays at 0 because group 0
    // still waits. When that one finishes at second 5, the cursor passes all three at once and
    // goes from 0 to 3.
    for (const Second& s : timeline) {
        EXPECT_EQ(releaseDraws(flies, s.second), 0u) << "a window of 0 sends its flies undrawn, second " << s.second;
        EXPECT_EQ(typesOf(flies), s.types) << "second " << s.second;
        EXPECT_EQ(flies->m_iGroupCursor, s.cursor) << "second " << s.second;
    }
    // Sent, shown and the panel's count all give 2 + 1 + 1 = 4, as each type here is both made and
    // shown.
    EXPECT_EQ(flies->m_iSentFlies, 4u);
    EXPECT_EQ(flies->m_iShownFlies, 4u);
    EXPECT_EQ(battle()->m_pFightUI->m_pStageProgressInfo->getFlyAppear(), 4u);
}

TEST_F(FlyLayerTest, UnknownTypesAreCountedAsSentButNotMadeAndFlourFliesAreNotShown) {
    CFlyLayer* flies = fight();
    ASSERT_NE(flies, nullptr);
    // Type 8 is the flour fly, and 14 is a type the layer can't make.
    replaceGroups(flies, {flyGroup(1, 0, 2, 8), flyGroup(1, 0, 1, 14), flyGroup(1, 0, 1, 1)});
    flies->updateSentFlies(1);
    EXPECT_EQ(typesOf(flies), (std::vector<unsigned>{8, 8, 1}));
    // Two of type 8, one of type 14 and one of type 1 are counted as sent, though only three
    // objects exist.
    EXPECT_EQ(flies->m_iSentFlies, 4u);
    // Of the four sent, only the two flour flies are left out, so the unknown type still counts as
    // shown.
    EXPECT_EQ(flies->m_iShownFlies, 2u) << "the two flour flies are not on the appear bar";
    EXPECT_EQ(battle()->m_pFightUI->m_pStageProgressInfo->getFlyAppear(), 2u);
    // The unknown type uses up its group like the others; otherwise the cursor would stay at index
    // 1.
    EXPECT_EQ(flies->m_iGroupCursor, 3u);
}

TEST_F(FlyLayerTest, TheFightClockReleasesTheGroupsOfItsCountedSeconds) {
    CFlyLayer* flies = fight();
    ASSERT_NE(flies, nullptr);
    replaceGroups(flies, {flyGroup(2, 0, 3)});
    // Second 1 comes before the group's start and has to leave the list empty; the next counted
    // second releases all three flies.
    ASSERT_TRUE(stepCountedSeconds(1));
    EXPECT_TRUE(flies->m_pFlyArray.empty());
    ASSERT_TRUE(stepCountedSeconds(1));
    ASSERT_EQ(flies->m_pFlyArray.size(), 3u);
    for (CFlyBase* fly : flies->m_pFlyArray) {
        EXPECT_EQ(fly->getParent(), flies);
        EXPECT_TRUE(fly->isVisible()) << "started";
    }
}

// ------------------------------------------------------------------ kills

TEST_F(FlyLayerTest, KillsCountAtTheirRetirementAndTheTotalWinsOnceWhileGoldAndFlourFliesNeverCount) {
    CFlyLayer* flies = fight();
    ASSERT_NE(flies, nullptr);
    CGameCore* core = battle();
    CStageProgressInfo* panel = core->m_pFightUI->m_pStageProgressInfo;
    replaceGroups(flies, {flyGroup(1, 0, 2)});
    // The total is set apart from the groups, so it is matched to the two flies by hand; the
    // second kill is then the one that wins.
    flies->m_iFlyTotal = 2;
    ASSERT_TRUE(stepCountedSeconds(1));
    ASSERT_EQ(flies->m_pFlyArray.size(), 2u);
    // Drops what was logged during the start, so that killLines sees only the lines of this test's
    // kills.
    engine::clearCapturedLines();

    ASSERT_TRUE(killFly(flies->m_pFlyArray[0]));
    EXPECT_TRUE(killLines().empty()) << "counted when the hit reaction has ended";
    ASSERT_TRUE(stepUntil([flies] { return flies->m_deadedTotal == 1; }));
    EXPECT_EQ(panel->getFinishedProgress(), 1u);
    // Called directly, without such flies on the field. Had either call counted, the total would
    // reach 2 and end the battle too early.
    flies->countDeadedFly(E_FLY_GOLD, 1);
    flies->countDeadedFly(E_FLY_FLOUR, 1);
    EXPECT_EQ(flies->m_deadedTotal, 1u);
    EXPECT_FALSE(core->m_bBattleOver);

    // Index 0 again: the first fly has left the list by now, and the second has moved up into its
    // place.
    ASSERT_TRUE(killFly(flies->m_pFlyArray[0]));
    ASSERT_TRUE(stepUntil([core] { return core->m_bBattleOver; }));
    EXPECT_EQ(flies->m_deadedTotal, 2u);
    EXPECT_EQ(panel->getFinishedProgress(), 2u);
    // Exactly two lines also show that the gold and flour calls above logged nothing under this
    // prefix.
    EXPECT_EQ(killLines(), (std::vector<std::string>{"m_deadedTotal:0", "m_deadedTotal:1"}))
        << "each line gives the count before its kill";
    EXPECT_EQ(core->m_pCoreAchieve->getKillNums(1), 2u);
    EXPECT_EQ(core->m_pCoreAchieve->m_iStars, 3u) << "the victory worked out the stars";
}

TEST_F(FlyLayerTest, TheKillTotalEndsOnlyTheStagesWonByKills) {
    CFlyLayer* flies = fight();
    ASSERT_NE(flies, nullptr);
    CGameCore* core = battle();
    CStageProgressInfo* panel = core->m_pFightUI->m_pStageProgressInfo;
    struct Case {
        unsigned kind;
        bool over;
        unsigned progress;
    };
    // Kind 4 wins a layout through the endless victory, which leaves the battle on.
    for (const Case& c : std::vector<Case>{{1, true, 1}, {3, false, 0}, {4, false, 1}, {5, true, 0}}) {
        // The flag, the progress and the count are put back for each case, as one battle serves
        // all four and a victory in one would show up in the next.
        core->m_bBattleOver = false;
        panel->setFinishedProgress(0);
        flies->m_iStageType = c.kind;
        flies->m_iFlyTotal = 1;
        flies->m_deadedTotal = 0;
        // A single kill of type 1 meets the total of 1, so the outcome depends on the stage kind
        // alone.
        flies->countDeadedFly(1, 1);
        EXPECT_EQ(core->m_bBattleOver, c.over) << "kind " << c.kind;
        EXPECT_EQ(panel->getFinishedProgress(), c.progress) << "kind " << c.kind;
    }
}

// ------------------------------------------------------------------ clearing, removal, revive

TEST_F(FlyLayerTest, AHoldOutStageTurnsOneFlyToAshesEvery012SecondsAndWinsWhenTheListIsEmpty) {
    CFlyLayer* flies = fight(kHoldOutStage);
    ASSERT_NE(flies, nullptr);
    CGameCore* core = battle();
    // A small target, so that the time is up soon after the three flies of second 1 are out.
    core->m_stStage.task.target = 3;
    replaceGroups(flies, {flyGroup(1, 0, 3)});
    ASSERT_TRUE(stepUntil([core] { return core->m_bTimeUp; }));
    // A copy of the list, so the three flies can still be looked at after the layer has dropped
    // them from its own.
    const engine::RefVector<CFlyBase> released = flies->m_pFlyArray;
    ASSERT_EQ(released.size(), 3u);

    // The clearing made in this frame first counts in the next one: at 1/60 s its
    // k-th call comes in frame ceil(7.2 k). The third fly's ashes end 1.0 s after
    // it died, and the call after that finds the list empty.
    std::vector<int> deathFrames(3, 0);
    int emptyFrame = 0;
    int victoryFrame = 0;
    // The loop ends at the victory; the limit of 100 frames only keeps a battle that never ends
    // from hanging the test.
    for (int frame = 1; frame <= 100 && victoryFrame == 0; ++frame) {
        engine::testing::step(1.0 / 60.0);
        for (std::size_t i = 0; i < released.size(); ++i) {
            // Notes only the first frame in which a fly is in state 5, the dying state, since it
            // stays there for many frames.
            if (deathFrames[i] == 0 && released[i]->m_iState == 5) {
                deathFrames[i] = frame;
            }
        }
        if (emptyFrame == 0 && flies->m_pFlyArray.empty()) {
            emptyFrame = frame;
        }
        victoryFrame = core->m_bBattleOver ? frame : 0;
    }
    // 0.12 s is 7.2 frames, so the calls fall at 7.2, 14.4 and 21.6, which round up to frames 8,
    // 15 and 22.
    EXPECT_EQ(deathFrames, (std::vector<int>{8, 15, 22})) << "one fly a call, in list order";
    // The third fly dies in frame 22 and its ashes last 60 frames, so the list can't be empty
    // before frame 82. The twelfth call, at 86.4 and so in frame 87, is the first to find it
    // empty, as the eleventh came in frame 80.
    EXPECT_GE(emptyFrame, 82);
    EXPECT_LT(emptyFrame, 87);
    EXPECT_EQ(victoryFrame, 87);
    for (CFlyBase* fly : released) {
        EXPECT_EQ(fly->getParent(), nullptr) << "removed from the scene";
    }
}

TEST_F(FlyLayerTest, AReviveSendsTheLivingFliesBackToTheirSpawnPointsAndLetsADyingFlyFinish) {
    CFlyLayer* flies = fight();
    ASSERT_NE(flies, nullptr);
    replaceGroups(flies, {flyGroup(1, 0, 2)});
    ASSERT_TRUE(stepCountedSeconds(1));
    ASSERT_EQ(flies->m_pFlyArray.size(), 2u);
    CFlyBase* walking = flies->m_pFlyArray[0];
    CFlyBase* dying = flies->m_pFlyArray[1];
    // Half a second of walking takes the fly away from its spawn point; without it the position
    // check after the revive would prove nothing.
    engine::testing::steps(30);
    ASSERT_NE(walking->getPosition(), walking->m_ptAppear);
    ASSERT_TRUE(killFly(dying));

    flies->revive();
    EXPECT_EQ(walking->getPosition(), walking->m_ptAppear);
    EXPECT_EQ(walking->m_iState, 1u);
    EXPECT_EQ(dying->m_iState, 5u);
    // The dying fly keeps its state through the revive and leaves the list in its own time, which
    // is when its kill is counted.
    ASSERT_TRUE(stepUntil([flies] { return flies->m_pFlyArray.size() == 1; }));
    EXPECT_EQ(flies->m_pFlyArray[0], walking);
    EXPECT_EQ(flies->m_deadedTotal, 1u) << "the dying fly is still paid and counted";
}

// ------------------------------------------------------------------ queries

TEST_F(FlyLayerTest, TheQueriesSkipDyingFliesTheScopeIsStrictAndTiesGoToTheEarlierFly) {
    CFlyLayer* flies = fight();
    ASSERT_NE(flies, nullptr);
    // Three flies in a row, 100 apart, make the distances easy to read off: (150, 100) lies 50
    // from the first two, and (290, 100) lies 190 from the first and 10 from the third.
    replaceGroups(
        flies, {flyGroup(1, 0, 1, 1, {100, 100}), flyGroup(1, 0, 1, 1, {200, 100}), flyGroup(1, 0, 1, 1, {300, 100})});
    flies->updateSentFlies(1);
    ASSERT_EQ(flies->m_pFlyArray.size(), 3u);
    CFlyBase* first = flies->m_pFlyArray[0];
    CFlyBase* second = flies->m_pFlyArray[1];
    CFlyBase* third = flies->m_pFlyArray[2];

    struct Scope {
        engine::Point point;
        float radius;
        CFlyBase* found;
    };
    const std::vector<Scope> scopes = {
        {{150, 100}, 50.0f, nullptr},  // both neighbours exactly 50 away
        {{150, 100}, 50.5f, first},
        {{290, 100}, 200.0f, first},  // the first within reach, not the nearest
    };
    for (const Scope& s : scopes) {
        EXPECT_EQ(flies->getScopeFly(s.point, s.radius), s.found) << s.point.x << " r " << s.radius;
    }
    // Without a radius the nearest fly wins. Here the first two are both 50 away and the earlier
    // is taken; from (260, 100) the third is 40 away and the second 60.
    EXPECT_EQ(flies->getCheckScopeOfFly({150, 100}), first);
    EXPECT_EQ(flies->getCheckScopeOfFly({260, 100}), third);

    ASSERT_TRUE(killFly(first));
    // The same point and radius gave the first fly before; now that it is dying, the search goes
    // on to the second.
    EXPECT_EQ(flies->getScopeFly({150, 100}, 50.5f), second);
    // The point is right on the dying fly, so a search that still counted it would return it at
    // distance 0.
    EXPECT_EQ(flies->getCheckScopeOfFly({100, 100}), second);
    EXPECT_FALSE(flies->isExistBossFly());
    EXPECT_EQ(flies->getFlourNums(), 0u);
}

// ------------------------------------------------------------------ endless

TEST_F(FlyLayerTest, TheEndlessModeTakesTheGroupsAndTheFlyTotalOfTheCurrentLayout) {
    CGameCore* core = loadBattle({.endless = true, .profile = seenEveryTutorial});
    ASSERT_NE(core, nullptr);
    st_Endless_Fly_DB layout;
    // Reads the layout with the same layout number and endless count that the battle has, so the
    // expected groups come from the same record.
    ASSERT_TRUE(CStaticDB::m_pThis->readEndlessFlyDB(core->m_iEndlessLayout, player()->getEndlessCount(), layout));
    std::vector<st_Fly_Group_DB> expected = layout.flyGroups;
    for (st_Fly_Group_DB& group : expected) {
        // The layer starts each group with its full count still to send, so the expected groups
        // need that filled in before they are compared.
        group.remaining = group.count;
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(core->m_pFlyLayer->m_vFlyGroups, expected);
    EXPECT_EQ(core->m_pFlyLayer->m_iFlyTotal, layout.flyTotal);
}

// ------------------------------------------------------------------ tutorials

// A battle whose profile has seen every tutorial but the one given.
class FlyTutorialTest : public FlyLayerTest {
protected:
    CGameCore* fightWithTutorial(unsigned stage, unsigned guide, unsigned skill = 0) {
        CGameCore* core = fightBattle({.stage = stage, .profile = [guide, skill](CPlayer& p) {
                                           // The order matters: all tutorials are marked as seen
                                           // first, then the one under test is opened again. The
                                           // other way round it would be closed as well.
                                           seenEveryTutorial(p);
                                           p.setGuideView(guide, false, false);
                                           // A skill of 0 means that the tutorial needs none, as
                                           // with the drag guide.
                                           if (skill != 0) {
                                               p.setSkillLvUp(skill, 1, false);
                                           }
                                       }});
        if (core == nullptr || core->m_iState != 3) {
            return nullptr;
        }
        return core;
    }

    // One fly at the point, then one frame for the fly layer to look at it.
    static void releaseOneFlyAt(const engine::Point& at) {
        CFlyLayer* flies = battle()->m_pFlyLayer;
        replaceGroups(flies, {flyGroup(1, 0, 1, 1, at)});
        flies->updateSentFlies(1);
        engine::testing::step(1.0 / 60.0);
    }

    static std::string guideLine(unsigned guide, std::size_t line) {
        std::vector<std::string> lines;
        CStaticDB::m_pThis->readGuideDB(lines, guide);
        // A line past the end gives an empty string instead of an access outside the vector.
        return line < lines.size() ? lines[line] : std::string();
    }

    static std::string shownText(const CGuide* guide) { return guide->getTextLabel()->getFrontLabel()->getString(); }
};

// The points from and to are the two ends of the finger's drag; they are left empty and not
// checked where no guide is to appear.
struct DragCase {
    unsigned stage;
    engine::Point fly;
    bool shown;
    engine::Point from;
    engine::Point to;
};

// GoogleTest finds this by the argument's type and uses it to name each case, such as
// stage1FlyAt500_250. Names may hold only letters, digits and underscores and must differ, so the
// coordinates are cut to whole numbers; a negative one would put a minus sign in the name.
void PrintTo(const DragCase& c, std::ostream* out) {
    *out << "stage" << c.stage << "FlyAt" << static_cast<int>(c.fly.x) << "_" << static_cast<int>(c.fly.y);
}

class DragTutorialTest : public FlyTutorialTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTutorialTest, TheFirstFlyOfStageOneLeftOf910GetsTheDragFingerInsideTheBand) {
    const DragCase& c = GetParam();
    CGameCore* core = fightWithTutorial(c.stage, 4);
    ASSERT_NE(core, nullptr);
    releaseOneFlyAt(c.fly);
    CGuide* guide = core->m_pGuide;
    EXPECT_EQ(guide->isVisible(), c.shown);
    // The tutorial is marked as seen only when it is really shown, so a fly in the wrong place
    // leaves it open for a later one.
    EXPECT_EQ(player()->isGuideView(4), c.shown);
    if (!c.shown) {
        EXPECT_EQ(core->m_iGuideId, 0u);
        return;
    }
    EXPECT_EQ(core->m_iGuideId, 4u);
    EXPECT_TRUE(core->isActionStop()) << "the guide holds the battle";
    EXPECT_EQ(guide->m_tTargetPoint, c.fly);
    EXPECT_EQ(guide->m_iGuideType, E_GUIDE_TYPE_DRAG);
    EXPECT_EQ(guide->m_iMoveSpeed, 100u);
    EXPECT_EQ(guide->getFinger()->getPosition(), c.from);
    // The band takes touches from y 150 up to y 530, over the whole width.
    EXPECT_EQ(guide->getTouchRect(), engine::Rect(0.0f, 150.0f, 960.0f, 380.0f));
    EXPECT_EQ(guide->m_pfnCallback, nullptr);
    EXPECT_EQ(shownText(guide), guideLine(4, 0));
    // The finger's drag ends at the other point.
    engine::testing::advance(5.0);
    // After the advance the finger may be anywhere along its drag, so up to 240 frames, or 4 s,
    // are watched for one in which it stands exactly on the end point.
    bool reached = false;
    for (int frame = 0; frame < 240 && !reached; ++frame) {
        engine::testing::step(1.0 / 60.0);
        reached = guide->getFinger()->getPosition() == c.to;
    }
    EXPECT_TRUE(reached) << "to " << c.to.x << "," << c.to.y;
}

// The two ends stay 180 apart. A fly at y 250 gets 90 on either side, 340 to 160. At y 300 the
// start would be 390 but is 380, which moves the end to 200; at y 200 the end would be 110 but is
// 150, which moves the start to 330. The last three cases have the fly too far right, at the left
// edge, or in another stage.
INSTANTIATE_TEST_SUITE_P(Stages, DragTutorialTest,
                         ::testing::Values(DragCase{kDragGuideStage, {500, 250}, true, {500, 340}, {500, 160}},
                                           DragCase{kDragGuideStage, {500, 300}, true, {500, 380}, {500, 200}},
                                           DragCase{kDragGuideStage, {500, 200}, true, {500, 330}, {500, 150}},
                                           DragCase{kDragGuideStage, {915, 300}, false, {}, {}},
                                           DragCase{kDragGuideStage, {0, 300}, false, {}, {}},
                                           DragCase{kKillAllStage, {500, 250}, false, {}, {}}),
                         ::testing::PrintToStringParamName());

TEST_F(FlyTutorialTest, TheBombTutorialPointsAtTheIconThenTheFlyThenAsksForATapAndEnds) {
    // Tutorial 1 goes with skill 2, which is raised by one level so that its icon is there to
    // point at.
    CGameCore* core = fightWithTutorial(kKillAllStage, 1, 2);
    ASSERT_NE(core, nullptr);
    const engine::Point fly(500.0f, 300.0f);
    releaseOneFlyAt(fly);
    CGuide* guide = core->m_pGuide;
    ASSERT_EQ(core->m_iGuideId, 1u);
    EXPECT_TRUE(player()->isGuideView(1));
    EXPECT_EQ(guide->m_iGuideType, E_GUIDE_TYPE_INDICATOR);
    EXPECT_EQ(guide->getTouchRect(), engine::Rect(297.5f, 22.5f, 95.0f, 95.0f));
    EXPECT_TRUE(guide->getScope()->isVisible());
    EXPECT_EQ(shownText(guide), guideLine(1, 0));
    EXPECT_EQ(guide->m_pCallTarget, core->m_pFlyLayer);

    // The middle of the icon's area: 297.5 + 47.5 = 345 and 22.5 + 47.5 = 70.
    engine::testing::tap({345.0f, 70.0f});
    EXPECT_EQ(core->m_iGuideStep, 1u);
    EXPECT_EQ(guide->m_iGuideType, E_GUIDE_TYPE_TAP);
    EXPECT_EQ(guide->getFinger()->getPosition(), fly);
    // A square of 100 centred on the fly, so it starts 50 to the left of and 50 below (500, 300).
    EXPECT_EQ(guide->getTouchRect(), engine::Rect(450.0f, 250.0f, 100.0f, 100.0f));
    EXPECT_EQ(shownText(guide), guideLine(1, 1));

    engine::testing::tap(fly);
    EXPECT_EQ(core->m_iGuideStep, 2u);
    EXPECT_EQ(guide->m_iGuideType, E_GUIDE_TYPE_CONTINUE);
    EXPECT_EQ(guide->m_iMoveSpeed, 80u);
    EXPECT_EQ(guide->getTouchRect(), engine::Rect(0.0f, 0.0f, 960.0f, 640.0f));
    EXPECT_TRUE(guide->getContinueLabel()->isVisible());
    EXPECT_EQ(shownText(guide), guideLine(1, 2));
    EXPECT_TRUE(core->isActionStop());

    // The last step takes touches on the whole screen, so a tap far from both the icon and the fly
    // has to end it.
    engine::testing::tap({100.0f, 600.0f});
    EXPECT_FALSE(guide->isVisible());
    // Both the id and the step go back to 0, since a tutorial starts only while no id is set and
    // begins at its first step.
    EXPECT_EQ(core->m_iGuideId, 0u);
    EXPECT_EQ(core->m_iGuideStep, 0u);
    EXPECT_FALSE(core->isActionStop());
}

TEST_F(FlyTutorialTest, TheFrostTutorialPointsAtTheIconThenAtTheFlyAndLeavesTheRestToTheFrost) {
    CGameCore* core = fightWithTutorial(kKillAllStage, 3, 3);
    ASSERT_NE(core, nullptr);
    const engine::Point fly(600.0f, 400.0f);
    releaseOneFlyAt(fly);
    CGuide* guide = core->m_pGuide;
    ASSERT_EQ(core->m_iGuideId, 3u);
    EXPECT_EQ(shownText(guide), guideLine(3, 0));
    engine::testing::tap({345.0f, 70.0f});
    EXPECT_EQ(core->m_iGuideStep, 1u);
    EXPECT_EQ(guide->getFinger()->getPosition(), fly);
    EXPECT_EQ(guide->getTouchRect(), engine::Rect(550.0f, 350.0f, 100.0f, 100.0f));
    EXPECT_EQ(shownText(guide), guideLine(3, 1));
    // With no callback set, the guide itself can't go on to a further step, which is why the tap
    // below leaves it open.
    EXPECT_EQ(guide->m_pfnCallback, nullptr);
    engine::testing::tap(fly);
    EXPECT_TRUE(guide->isVisible()) << "the frost skill ends it";
    EXPECT_EQ(core->m_iGuideId, 3u);
}

TEST_F(FlyTutorialTest, TheFrostTutorialIsOnlyMarkedSeenWhenItsSlotIsAlreadyChosen) {
    CGameCore* core = fightWithTutorial(kKillAllStage, 3, 3);
    ASSERT_NE(core, nullptr);
    // Set before the fly comes out, because the layer decides on the tutorial in the very next
    // frame.
    core->m_iToolChoice = 2;
    releaseOneFlyAt({500.0f, 300.0f});
    EXPECT_TRUE(player()->isGuideView(3));
    EXPECT_FALSE(core->m_pGuide->isVisible());
    EXPECT_EQ(core->m_iGuideId, 0u);
}

TEST_F(FlyTutorialTest, TheSkillTutorialsWaitWhileAnotherGuideIsUnderWay) {
    CGameCore* core = fightWithTutorial(kKillAllStage, 1, 2);
    ASSERT_NE(core, nullptr);
    // Any id other than 0 stands for a guide under way; no guide has to be on the screen for that.
    core->m_iGuideId = 9;
    releaseOneFlyAt({500.0f, 300.0f});
    // Waiting must not mark the tutorial as seen, or it would be lost instead of put off.
    EXPECT_FALSE(player()->isGuideView(1));
    EXPECT_EQ(core->m_iGuideId, 9u);
    core->m_iGuideId = 0;
    // The fly released earlier is still on the field, so one more frame without another guide is
    // enough to start the tutorial.
    engine::testing::step(1.0 / 60.0);
    EXPECT_EQ(core->m_iGuideId, 1u);
}

}  // namespace
}  // namespace battle_test
