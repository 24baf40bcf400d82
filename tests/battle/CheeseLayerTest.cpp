#include "BattleFixture.h"

#include "battle/BattleData.h"
#include "battle/CCheese.h"
#include "battle/CCheeseLayer.h"
#include "battle/CFlyLayer.h"
#include "battle/skills/CFalseCheese.h"
#include "battle/skills/CFalseCheesesMg.h"
#include "battle/skills/CSkillLayer.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CStageProgressInfo.h"
#include "data/CStaticDB.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "frame/CGuide.h"
#include "widgets/CKXLabelTTF.h"

#include <string>
#include <vector>

namespace battle_test {
namespace {

// A kill-all stage with one cake and no lines before the fight.
constexpr unsigned kPlainStage = 3;
// A kill-all stage with two cakes.
constexpr unsigned kTwoCakeStage = 32;
// A keep-cakes stage: 24 cakes, 16 to keep.
constexpr unsigned kKeepStage = 51;
// Second-set stages whose one cake shuttles: from (860, 320) to (100, 320)
// after 35 s, back after 40 s more, and in the second to (100, 320) once more
// after 50 s.
constexpr unsigned kTwoStepStage = 56;
constexpr unsigned kThreeStepStage = 57;

// Bites that kill any cake.
constexpr unsigned kDeadlyBite = 100000;

void postGameMsg(std::uint16_t msg) {
    CGameManager::Instance()->callMsgFunction(msg, 0);
}

// The tags of the cakes, in the layer's order.
std::vector<int> cheeseTags(const CCheeseLayer* layer) {
    std::vector<int> tags;
    for (const CCheese* cake : layer->m_pCheeseArray) {
        tags.push_back(cake->getTag());
    }
    return tags;
}

// ------------------------------------------------------------------ defeat

struct DefeatCase {
    unsigned stage;
    // The death that loses the stage.
    unsigned fatalDeath;
};

void PrintTo(const DefeatCase& c, std::ostream* out) {
    *out << "stage" << c.stage << "Death" << c.fatalDeath;
}

class CheeseDefeatTest : public BattleFixture, public ::testing::WithParamInterface<DefeatCase> {};

// Cakes die one by one, a frame apart. The defeat comes in the frame after the
// fatal bite, while that cake's death has only begun.
TEST_P(CheeseDefeatTest, TheLayerDeclaresTheDefeatRightAfterTheFatalBite) {
    ASSERT_NE(fightBattle({.stage = GetParam().stage}), nullptr);
    CCheeseLayer* layer = battle()->m_pCheeseLayer;
    const std::vector<int> tags = cheeseTags(layer);
    ASSERT_GE(tags.size(), GetParam().fatalDeath);
    for (unsigned death = 1; death <= GetParam().fatalDeath; ++death) {
        SCOPED_TRACE(death);
        const int tag = tags[death - 1];
        ASSERT_TRUE(layer->reduceCheeseHp(kDeadlyBite, tag));
        EXPECT_FALSE(layer->reduceCheeseHp(kDeadlyBite, tag)) << "a dead cake takes no bite";
        EXPECT_EQ(layer->m_iLiveCheeseNums, tags.size() - death);
        EXPECT_EQ(battle()->m_pFightUI->getWarningFlashes(), death) << "the edge flashes at each bite taken";
        if (battle()->m_stStage.task.kind == 5) {
            EXPECT_EQ(battle()->m_pFightUI->m_pStageProgressInfo->getFinishedProgress(), layer->m_iLiveCheeseNums);
        }
        EXPECT_FALSE(battle()->m_bBattleOver) << "not before the layer's update";
        engine::testing::step();
        const bool fatal = death == GetParam().fatalDeath;
        EXPECT_EQ(battle()->m_bBattleOver, fatal);
        if (fatal) {
            const CCheese* cake = layer->getCheese(tag);
            ASSERT_NE(cake, nullptr) << "the dying cake is still on the field";
            EXPECT_FALSE(cake->m_bRemoved);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, CheeseDefeatTest,
                         ::testing::Values(DefeatCase{kPlainStage, 1}, DefeatCase{kTwoCakeStage, 2},
                                           DefeatCase{kKeepStage, 9}),
                         ::testing::PrintToStringParamName());

using CheeseLayerTest = BattleFixture;

TEST_F(CheeseLayerTest, TheStagesOfTheDefeatTableAreWhatItAssumes) {
    struct StageCakes {
        unsigned stage;
        int kind;
        std::size_t cakes;
        int keep;
    };
    for (const StageCakes& s :
         {StageCakes{kPlainStage, 1, 1, 0}, StageCakes{kTwoCakeStage, 1, 2, 0}, StageCakes{kKeepStage, 5, 24, 16}}) {
        st_Stage_DB stage;
        ASSERT_TRUE(GetStaticDB()->readStageDB(stage, static_cast<unsigned char>(s.stage)));
        EXPECT_EQ(stage.task.kind, s.kind) << s.stage;
        EXPECT_EQ(stage.cheeses.size(), s.cakes) << s.stage;
        EXPECT_EQ(stage.task.keep, s.keep) << s.stage;
    }
}

// A dead cake leaves the list once its death has ended; putting the cakes on
// the field anew then gives them the tags 1 to n again, at full health.
TEST_F(CheeseLayerTest, TheCakesPutBackTakeTheTagsOneToN) {
    ASSERT_NE(fightBattle({.stage = kKeepStage}), nullptr);
    CCheeseLayer* layer = battle()->m_pCheeseLayer;
    std::vector<int> all(24);
    for (int i = 0; i < 24; ++i) {
        all[static_cast<std::size_t>(i)] = i + 1;
    }
    ASSERT_EQ(cheeseTags(layer), all);
    for (int tag : {1, 5, 9}) {
        ASSERT_TRUE(layer->reduceCheeseHp(kDeadlyBite, tag));
    }
    engine::testing::advance(2.5);
    EXPECT_EQ(layer->m_pCheeseArray.size(), 21u);
    EXPECT_EQ(layer->getCheese(5), nullptr);

    layer->initCheese();
    EXPECT_EQ(cheeseTags(layer), all);
    EXPECT_EQ(childrenOf<CCheese>(layer).size(), 24u) << "the old cakes are gone at once";
    EXPECT_EQ(layer->m_iLiveCheeseNums, 24u);
    EXPECT_EQ(layer->getCheesesHpSum(), 24u * 300u);
}

struct RevivePlaceCase {
    unsigned stage;
    // Where the cake put back stands, and the path it has after its own first step.
    engine::Point place;
    std::vector<stCheeseMoveInfo> rest;
};

void PrintTo(const RevivePlaceCase& c, std::ostream* out) {
    *out << "stage" << c.stage;
}

class CheeseRevivePlaceTest : public BattleFixture, public ::testing::WithParamInterface<RevivePlaceCase> {};

// The shuttling cake hops to the left while the field is frozen (the cakes'
// own paths run on) and dies there with its next step armed. The cake put back
// takes the dead cake's place and the rest of its path after its own first
// step; with nothing of the path left it stands at its own place.
TEST_P(CheeseRevivePlaceTest, TheFirstCakePutBackGoesOnWhereTheLastOneDied) {
    ASSERT_NE(fightBattle({.stage = GetParam().stage}), nullptr);
    CCheeseLayer* layer = battle()->m_pCheeseLayer;
    battle()->setTimeStop(true);
    engine::testing::advance(38.0);
    const CCheese* moved = layer->getCheese(1);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->m_pCheeseSprite->getPosition(), engine::Point(100.0f, 320.0f));
    ASSERT_TRUE(layer->reduceCheeseHp(kDeadlyBite, 1));
    EXPECT_EQ(layer->m_tDeadPos, engine::Point(100.0f, 320.0f));

    layer->initCheese();
    const CCheese* back = layer->getCheese(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_pCheeseSprite->getPosition(), GetParam().place);
    EXPECT_TRUE(back->m_bMoving);
    EXPECT_EQ(back->m_tNextPos, engine::Point(100.0f, 320.0f)) << "its own first step";
    EXPECT_EQ(back->getVectorMove(), GetParam().rest);
    EXPECT_TRUE(layer->m_vDeadMoveInfo.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stages, CheeseRevivePlaceTest,
    ::testing::Values(RevivePlaceCase{kThreeStepStage, {100.0f, 320.0f}, {{{100.0f, 320.0f}, 50.0f}}},
                      RevivePlaceCase{kTwoStepStage, {860.0f, 320.0f}, {{{860.0f, 320.0f}, 40.0f}}}),
    ::testing::PrintToStringParamName());

TEST_F(CheeseLayerTest, AnEmptyCakeListMakesNoLayer) {
    EXPECT_EQ(CCheeseLayer::create({}, 1, 0), nullptr);
}

// The live cakes' health in whole per cent of the endless cakes' full health;
// a cake left with a sliver still counts 1, so a saved run never comes back
// with cakes of no health.
TEST_F(CheeseLayerTest, TheEndlessAverageIsAWholePercentAndAtLeastOneWhileACakeLives) {
    ASSERT_NE(loadBattle({.endless = true}), nullptr);
    CCheeseLayer* layer = battle()->m_pCheeseLayer;
    const unsigned full = layer->getCheesesHpSum();
    ASSERT_GT(full, 0u);
    EXPECT_EQ(layer->getAllCheeseAverageHpRatio(), 100u);
    const std::vector<int> tags = cheeseTags(layer);
    for (std::size_t i = 1; i < tags.size(); ++i) {
        ASSERT_TRUE(layer->reduceCheeseHp(kDeadlyBite, tags[i]));
    }
    CCheese* last = layer->getCheese(tags.front());
    layer->reduceCheeseHp(last->m_iHp / 2, tags.front());
    EXPECT_EQ(layer->getAllCheeseAverageHpRatio(),
              static_cast<unsigned>(static_cast<double>(last->m_iHp) / full * 100.0));
    layer->reduceCheeseHp(last->m_iHp - 1, tags.front());
    EXPECT_EQ(layer->getAllCheeseAverageHpRatio(), 1u);
    layer->reduceCheeseHp(1, tags.front());
    EXPECT_EQ(layer->getAllCheeseAverageHpRatio(), 0u);
}

TEST_F(CheeseLayerTest, TheAverageIsZeroInACampaignStage) {
    ASSERT_NE(fightBattle({.stage = kPlainStage}), nullptr);
    EXPECT_EQ(battle()->m_pCheeseLayer->getAllCheeseAverageHpRatio(), 0u);
}

// ------------------------------------------------------------------ pause

// Messages 1 and 2 pause and resume, 3 and 4 freeze and thaw; the layer runs
// only while it is neither paused nor frozen.
TEST_F(CheeseLayerTest, PauseAndFreezeAreTwoFlags) {
    ASSERT_NE(fightBattle({.stage = kPlainStage}), nullptr);
    CCheeseLayer* layer = battle()->m_pCheeseLayer;
    struct StopCase {
        std::vector<std::uint16_t> messages;
        bool stopped;
    };
    const std::vector<StopCase> cases = {
        {{E_GAME_MSG_PAUSE}, true},
        {{E_GAME_MSG_PAUSE, E_GAME_MSG_RESUME}, false},
        {{E_GAME_MSG_TIME_STOP_ON}, true},
        {{E_GAME_MSG_TIME_STOP_ON, E_GAME_MSG_TIME_STOP_OFF}, false},
        {{E_GAME_MSG_PAUSE, E_GAME_MSG_TIME_STOP_ON, E_GAME_MSG_TIME_STOP_OFF}, true},
        {{E_GAME_MSG_PAUSE, E_GAME_MSG_TIME_STOP_ON, E_GAME_MSG_RESUME}, true},
        {{E_GAME_MSG_TIME_STOP_ON, E_GAME_MSG_PAUSE, E_GAME_MSG_TIME_STOP_OFF, E_GAME_MSG_RESUME}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        for (std::uint16_t msg : cases[i].messages) {
            postGameMsg(msg);
        }
        EXPECT_EQ(layer->isSchedulerPaused(), cases[i].stopped);
        postGameMsg(E_GAME_MSG_RESUME);
        postGameMsg(E_GAME_MSG_TIME_STOP_OFF);
    }
}

// While the layer is paused the last cake's death runs to its end, but neither
// its removal nor the defeat comes until the layer runs again.
TEST_F(CheeseLayerTest, APausedLayerHoldsTheDefeatWhileTheDeathRunsOn) {
    ASSERT_NE(fightBattle({.stage = kPlainStage}), nullptr);
    CCheeseLayer* layer = battle()->m_pCheeseLayer;
    postGameMsg(E_GAME_MSG_TIME_STOP_ON);
    ASSERT_TRUE(layer->reduceCheeseHp(kDeadlyBite, 1));
    engine::testing::advance(2.5);
    const CCheese* cake = layer->getCheese(1);
    ASSERT_NE(cake, nullptr);
    EXPECT_TRUE(cake->m_bRemoved);
    EXPECT_FALSE(battle()->m_bBattleOver);

    postGameMsg(E_GAME_MSG_TIME_STOP_OFF);
    engine::testing::step();
    EXPECT_EQ(layer->getCheese(1), nullptr);
    EXPECT_TRUE(layer->m_pCheeseArray.empty());
    EXPECT_TRUE(battle()->m_bBattleOver);
}

// ------------------------------------------------------------------ queries

// Three cakes at scale 0.67 (radius 40) put on the field in place of the stage's.
const engine::Point kCakeA(100.0f, 100.0f);
const engine::Point kCakeB(300.0f, 100.0f);
const engine::Point kCakeC(200.0f, 400.0f);

// The battle of a plain stage, its cakes replaced by the three above.
class CheeseQueryTest : public BattleFixture {
protected:
    static CCheeseLayer* threeCakeLayer() {
        if (fightBattle({.stage = kPlainStage}) == nullptr) {
            return nullptr;
        }
        CCheeseLayer* layer = battle()->m_pCheeseLayer;
        layer->setCheeseInfo({st_Cheese_DB(300, kCakeA, 0.67f, {}), st_Cheese_DB(300, kCakeB, 0.67f, {}),
                              st_Cheese_DB(300, kCakeC, 0.67f, {})});
        layer->initCheese();
        return layer;
    }
};

// A decoy manager in the battle, as the skill layer would make it.
CFalseCheesesMg* addDecoyManager() {
    CGameCore* core = CGameCore::running();
    CFalseCheesesMg* decoys = CFalseCheesesMg::create();
    core->addChild(decoys, 11);
    core->m_pSkillLayer->m_pFalseCheesesMg = decoys;
    return decoys;
}

// An intact decoy placed at the point under the smallest free tag.
CFalseCheese* placeDecoy(CFalseCheesesMg* decoys, const engine::Point& point) {
    CFalseCheese* decoy = CFalseCheese::create();
    decoy->m_ptPosition = point;
    int tag = 1;
    while (decoys->getChildByTag(tag) != nullptr) {
        ++tag;
    }
    decoys->addChild(decoy, 0, tag);
    decoys->m_pEffectArray.pushBack(decoy);
    return decoy;
}

struct TargetCase {
    const char* name;
    engine::Point from;
    engine::Point expected;
    int tag;
};

TEST_F(CheeseQueryTest, TheNearestLiveCakeIsTheTargetAndTheEarlierOneOnATie) {
    CCheeseLayer* layer = threeCakeLayer();
    ASSERT_NE(layer, nullptr);
    const std::vector<TargetCase> cases = {
        {"near A", {120.0f, 90.0f}, kCakeA, 1},
        {"near C", {210.0f, 380.0f}, kCakeC, 3},
        {"halfway between A and B", {200.0f, 100.0f}, kCakeA, 1},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        S_CHEESE_OUTINFO out;
        ASSERT_TRUE(layer->getRecentCheeseInfo(c.from, &out));
        EXPECT_EQ(out.m_tPos, c.expected);
        EXPECT_EQ(out.m_iTag, c.tag);
        EXPECT_FALSE(out.m_bFalse);
    }
    ASSERT_TRUE(layer->reduceCheeseHp(kDeadlyBite, 1));
    S_CHEESE_OUTINFO out;
    ASSERT_TRUE(layer->getRecentCheeseInfo({120.0f, 90.0f}, &out));
    EXPECT_EQ(out.m_iTag, 2) << "a dying cake is no target";
    EXPECT_TRUE(layer->isExistCheese(2));
    EXPECT_FALSE(layer->isExistCheese(1));
    EXPECT_FALSE(layer->isExistCheese(4));
}

// The cake's radius 40 plus the range 50 must be strictly more than the
// distance; the contact test is inclusive at the radius.
TEST_F(CheeseQueryTest, ACakeIsInReachStrictlyWithinItsRadiusAndTheRange) {
    CCheeseLayer* layer = threeCakeLayer();
    ASSERT_NE(layer, nullptr);
    S_CHEESE_OUTINFO out;
    EXPECT_TRUE(layer->isNearbyHaveCheese(kCakeA + engine::Point(0.0f, -89.5f), 50.0f, &out));
    EXPECT_EQ(out.m_iTag, 1);
    EXPECT_FALSE(layer->isNearbyHaveCheese(kCakeA + engine::Point(0.0f, -90.0f), 50.0f, &out));
    EXPECT_TRUE(layer->isEncounter(kCakeA + engine::Point(40.0f, 0.0f), 1));
    EXPECT_FALSE(layer->isEncounter(kCakeA + engine::Point(40.5f, 0.0f), 1));
    EXPECT_FALSE(layer->isEncounter(kCakeA, 4));
}

// Decoys are offered only by a decoy manager that has one in place, and only
// when strictly nearer than the nearest live cake.
TEST_F(CheeseQueryTest, ADecoyTakesTheFliesOnlyWhenStrictlyNearerThanEveryCake) {
    CCheeseLayer* layer = threeCakeLayer();
    ASSERT_NE(layer, nullptr);
    const engine::Point from(100.0f, 200.0f);  // 100 from cake A
    S_CHEESE_OUTINFO out;
    ASSERT_TRUE(layer->getRecentCheeseInfo(from, &out));
    EXPECT_EQ(out.m_iTag, 1) << "no decoy manager";

    CFalseCheesesMg* decoys = addDecoyManager();
    ASSERT_TRUE(layer->getRecentCheeseInfo(from, &out));
    EXPECT_FALSE(out.m_bFalse) << "a manager without decoys";

    CFalseCheese* tie = placeDecoy(decoys, {100.0f, 300.0f});
    ASSERT_TRUE(layer->getRecentCheeseInfo(from, &out));
    EXPECT_FALSE(out.m_bFalse) << "as near as the cake";

    CFalseCheese* first = placeDecoy(decoys, {140.0f, 230.0f});  // 50 away
    CFalseCheese* second = placeDecoy(decoys, {60.0f, 230.0f});  // 50 away too
    ASSERT_TRUE(layer->getRecentCheeseInfo(from, &out));
    EXPECT_TRUE(out.m_bFalse);
    EXPECT_EQ(out.m_iTag, first->getTag()) << "the decoy placed first on a tie";
    EXPECT_EQ(out.m_tPos, first->m_ptPosition);

    first->m_bIsLive = false;
    ASSERT_TRUE(layer->getRecentCheeseInfo(from, &out));
    EXPECT_EQ(out.m_iTag, second->getTag()) << "a blown decoy draws no fly";
    EXPECT_EQ(tie->getTag(), 1);

    for (int tag = 1; tag <= 3; ++tag) {
        ASSERT_TRUE(layer->reduceCheeseHp(kDeadlyBite, tag));
    }
    EXPECT_FALSE(layer->getRecentCheeseInfo(from, &out)) << "decoys alone draw no fly";
    EXPECT_FALSE(layer->isNearbyHaveCheese(from, 50.0f, &out));
}

// A decoy is in reach when its radius (the decoy skill's 25) plus the range is
// strictly more than its distance.
TEST_F(CheeseQueryTest, ADecoyIsInReachStrictlyWithinItsRadiusAndTheRange) {
    CCheeseLayer* layer = threeCakeLayer();
    ASSERT_NE(layer, nullptr);
    CFalseCheese* decoy = placeDecoy(addDecoyManager(), {600.0f, 500.0f});
    ASSERT_EQ(decoy->m_iRadius, 25u);
    S_CHEESE_OUTINFO out;
    EXPECT_TRUE(layer->isNearbyHaveCheese({600.0f, 425.5f}, 50.0f, &out));
    EXPECT_TRUE(out.m_bFalse);
    EXPECT_EQ(out.m_iTag, decoy->getTag());
    EXPECT_FALSE(layer->isNearbyHaveCheese({600.0f, 425.0f}, 50.0f, &out));
}

// ------------------------------------------------------------------ tutorials

struct GuideCase {
    const char* name;
    unsigned item;
    std::vector<unsigned> seen;
    std::uint32_t toolChoice;
    std::uint32_t guideUnderWay;
    std::uint32_t guideStep;
    // The guide the bite opens, 0 none.
    std::uint32_t opened;
};

// A bite opens the laser's tutorial (9) or the magnet's (10) for the equipped
// item, once, while a fly is alive, the item is not chosen and no guide runs.
TEST_F(CheeseLayerTest, ABiteOpensTheEquippedItemsTutorial) {
    // The fly layer's own tutorials are seen, so only the cake's can open.
    const auto flyGuidesSeen = [](CPlayer& profile) {
        for (unsigned guide : {1u, 3u, 4u}) {
            profile.setGuideView(guide, true, false);
        }
    };
    ASSERT_NE(fightBattle({.stage = kPlainStage, .profile = flyGuidesSeen}), nullptr);
    CGameCore* core = battle();
    CCheeseLayer* layer = core->m_pCheeseLayer;
    player()->setEquipItem(12, false);
    EXPECT_FALSE(layer->reduceCheeseHp(1, 1));
    EXPECT_EQ(core->m_iGuideId, 0u) << "no fly alive yet";
    ASSERT_TRUE(stepUntil([core] { return !core->m_pFlyLayer->m_pFlyArray.empty(); }));

    const std::vector<GuideCase> cases = {
        {"laser", 12, {}, 0, 0, 0, 9},
        {"magnet", 10, {}, 0, 0, 0, 10},
        {"magnet, laser seen", 10, {9}, 0, 0, 0, 10},
        {"laser seen", 12, {9}, 0, 0, 0, 0},
        {"magnet seen", 10, {10}, 0, 0, 0, 0},
        {"laser chosen", 12, {}, 12, 0, 0, 0},
        {"magnet chosen", 10, {}, 10, 0, 0, 0},
        {"another item", 9, {}, 0, 0, 0, 0},
        {"a guide under way", 12, {}, 0, 3, 0, 3},
        {"a guide step", 12, {}, 0, 0, 1, 0},
    };
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.name);
        player()->setGuideView(9, false, false);
        player()->setGuideView(10, false, false);
        for (unsigned guide : c.seen) {
            player()->setGuideView(guide, true, false);
        }
        player()->setEquipItem(c.item, false);
        core->m_iToolChoice = c.toolChoice;
        core->m_iGuideId = c.guideUnderWay;
        core->m_iGuideStep = c.guideStep;

        layer->reduceCheeseHp(1, 1);
        EXPECT_EQ(core->m_iGuideId, c.opened);
        const bool opened = c.opened == 9 || c.opened == 10;
        EXPECT_EQ(core->m_pGuide->isVisible(), opened);
        if (opened) {
            EXPECT_TRUE(player()->isGuideView(c.opened));
            EXPECT_EQ(core->m_pGuide->m_tTargetPoint, engine::Point(220.0f, 256.0f));
            EXPECT_EQ(core->m_pGuide->getTouchRect(), engine::Rect(850.0f, 20.0f, 100.0f, 100.0f));
            std::vector<std::string> lines;
            ASSERT_TRUE(GetStaticDB()->readGuideDB(lines, c.opened));
            EXPECT_EQ(core->m_pGuide->getTextLabel()->getFrontLabel()->getString(), lines.front());
        }
        core->clearGuideData();
    }
    core->m_iToolChoice = 0;
    player()->setGuideView(9, false, false);
    player()->setEquipItem(12, false);
    core->m_bBattleOver = true;
    layer->reduceCheeseHp(1, 1);
    EXPECT_EQ(core->m_iGuideId, 0u) << "the battle is over";
}

}  // namespace
}  // namespace battle_test
