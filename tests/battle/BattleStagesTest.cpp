/*
 * Loads battles through the fixture and compares what the battle layer then holds with the static
 * database. One test sweeps all campaign stages and the endless one, another follows the order and
 * visibility of each object from loading into the fight, and the last plays a few seconds of two
 * battles. The battles of a test run one after another in the same started game, so the core has
 * to be fetched anew after each start, and resource misses are checked once at the end for all of
 * them.
 */
#include "BattleFixture.h"

#include "battle/BattleData.h"
#include "battle/CCheeseLayer.h"
#include "battle/CFlyLayer.h"
#include "battle/CIntroduce.h"
#include "battle/CLoading.h"
#include "battle/events/CEventMg.h"
#include "battle/flies/CFlyEffectMg.h"
#include "battle/skills/CSkillLayer.h"
#include "battle/spiders/CSpiderLayer.h"
#include "battle/ui/CDefeatedUI.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CGetSkillUI.h"
#include "battle/ui/CPauseUI.h"
#include "battle/ui/CStageProgressInfo.h"
#include "battle/ui/CVictoryUI.h"
#include "data/CStaticDB.h"
#include "data/st_Endless_Fly_DB.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "frame/CGuide.h"
#include "menus/CGetAchievementLayer.h"
#include "widgets/CKXLayer.h"

#include <string>
#include <vector>

namespace battle_test {
namespace {

std::string missesText() {
    std::string text;
    // Each name is followed by a blank; the text is empty when nothing was missed.
    for (const engine::ResourceMiss& miss : engine::resourceMisses()) {
        text += miss.name + " ";
    }
    return text;
}

// How many objects of each class the battle layer holds as children.
template <class T>
std::size_t count(const CGameCore* core) {
    return childrenOf<T>(core).size();
}

using StageTableTest = BattleFixture;

// Every campaign stage and the endless stage load into their dialogue or their
// fight with one of each battle object and their own background.
TEST_F(StageTableTest, EveryStageAndTheEndlessStageLoad) {
    const CStaticDB* db = GetStaticDB();
    // Index 0 stands for the endless stage, whose record is also read from the stage table under
    // 0; runBattle ignores the number in that case.
    for (unsigned stage = 0; stage <= 100; ++stage) {
        const bool endless = stage == 0;
        SCOPED_TRACE(endless ? std::string("endless") : "stage " + std::to_string(stage));
        runBattle({.stage = stage, .endless = endless});
        // A frame of 0.25 s is fifteen times the default step, so waits that run on time take
        // fewer frames over the 101 loads. Reaching state 2 or more is enough, as a stage without
        // dialogue goes on to 3.
        ASSERT_TRUE(stepToState(2, 0.25));
        CGameCore* core = battle();
        st_Stage_DB record;
        ASSERT_TRUE(db->readStageDB(record, static_cast<unsigned char>(stage)));

        EXPECT_EQ(core->m_iState, record.task.dialogueBefore.empty() ? 3u : 2u);
        // These three expected values come from the stage record and are replaced below for the
        // endless stage, so the checks after the branch serve both kinds.
        unsigned background = static_cast<unsigned>(record.task.background);
        std::size_t flyGroups = record.flyGroups.size();
        std::vector<st_Happen_Event> events = record.events;
        if (endless) {
            st_Endless_Fly_DB layout;
            // The layout number is read from the loaded core, so this lookup must come after the
            // load. Together with the player's endless count it finds the layout the battle is
            // expected to play.
            ASSERT_TRUE(db->readEndlessFlyDB(core->m_iEndlessLayout, player()->getEndlessCount(), layout));
            background = layout.background;
            flyGroups = layout.flyGroups.size();
            events = layout.events;
            ASSERT_FALSE(core->m_stStage.cheeses.empty());
            EXPECT_EQ(core->m_stStage.cheeses[0].position, layout.cheesePositions.at(0));
        }
        EXPECT_EQ(core->m_iBackground, background);
        ASSERT_NE(core->m_pBackground, nullptr);
        EXPECT_EQ(core->m_pBackground->getContentSize(), engine::Size(960.0f, 640.0f));

        EXPECT_EQ(count<CLoading>(core), 0u);
        EXPECT_EQ(count<CIntroduce>(core), 1u);
        EXPECT_EQ(count<CCheeseLayer>(core), 1u);
        EXPECT_EQ(count<CFightUI>(core), 1u);
        EXPECT_EQ(count<CPauseUI>(core), 1u);
        // A stage may grant a skill, a spider, both or neither, which gives 0 to 2 popups. The
        // loop leaves each battle as soon as it has loaded and wins none, so the profile stays
        // without stars up to stage 100.
        const std::size_t rewards = (record.task.grantSkill != 0 ? 1u : 0u) + (record.task.grantSpider != 0 ? 1u : 0u);
        EXPECT_EQ(count<CGetSkillUI>(core), rewards) << "a new profile has no stars";
        EXPECT_EQ(count<CVictoryUI>(core), 1u);
        EXPECT_EQ(count<CDefeatedUI>(core), 1u);
        EXPECT_EQ(count<CGetAchievementLayer>(core), 1u);
        EXPECT_EQ(count<CEventMg>(core), 1u);
        EXPECT_EQ(count<CFlyEffectMg>(core), 1u);
        EXPECT_EQ(count<CFlyLayer>(core), 1u);
        EXPECT_EQ(count<CSpiderLayer>(core), 0u) << "a new profile has no spider";
        EXPECT_EQ(core->m_pSpiderLayer, nullptr);
        EXPECT_EQ(count<CSkillLayer>(core), 1u);
        EXPECT_EQ(count<CGuide>(core), 1u);
        EXPECT_EQ(core->m_pFlyLayer->m_vFlyGroups.size(), flyGroups) << "the endless stage plays its layout's groups";
        EXPECT_EQ(core->m_pEventMg->m_vHappenEvents, events) << "the endless stage plays its layout's events";
    }
    EXPECT_TRUE(engine::resourceMisses().empty()) << missesText();
}

// Where each object stands, and that only the loading screen and the award
// layer show while the loading runs; the fight shows the field's objects.
TEST_F(StageTableTest, ObjectsComeHiddenAtTheirLayersAndTheFightShowsTheField) {
    constexpr unsigned kStage = 10;  // no lines before the fight; its first clear grants a spider
    // A new profile has no spider and would get no spider layer, which would leave a null row in
    // the table below; one is equipped before the battle for that reason.
    runBattle({.stage = kStage, .profile = [](CPlayer& p) { p.setEquipSpider(2, 1, false); }});
    ASSERT_TRUE(stepToState(1));
    CGameCore* core = battle();
    // The objects are made step by step during the loading. The wait ends once the step counter
    // has passed 16, and the next check makes sure the loading has not ended yet, since the first
    // visibility column holds only in state 1.
    ASSERT_TRUE(stepUntil([core] { return core->m_iLoadStep > 16; }));
    ASSERT_EQ(core->m_iState, 1u);
    ASSERT_NE(core->m_pSpiderLayer, nullptr);
    ASSERT_NE(core->m_pGetSkillUI, nullptr);

    struct Placed {
        const char* name;
        engine::Node* node;
        int z;
        bool shownWhileLoading;
        bool shownInFight;
    };
    // The pointers are taken once, during the loading, and used again in the fight, so the second
    // pass looks at the same objects. The loading screen's order, 31, lies above the HUD (25) and
    // the popups (26 to 29) but below the dialogue (32) and the tutorial overlay (33).
    const std::vector<Placed> table = {
        {"loading", core->m_pLoading, 31, true, false},
        {"dialogue", core->m_pIntroduce, 32, false, false},
        {"cakes", core->m_pCheeseLayer, 9, false, true},
        {"HUD", core->m_pFightUI, 25, false, true},
        {"progress panel", core->m_pFightUI->m_pStageProgressInfo, 0, false, true},
        {"pause popup", core->m_pPauseUI, 26, false, false},
        {"reward popup", core->m_pGetSkillUI, 27, false, false},
        {"victory popup", core->m_pVictoryUI, 28, false, false},
        {"defeat popup", core->m_pDefeatedUI, 29, false, false},
        {"award layer", core->m_pGetAchievementLayer, 16383, true, true},
        {"stage events", core->m_pEventMg, 0, false, true},
        {"fly visuals", core->m_pFlyEffectMg, 0, false, true},
        {"fly layer", core->m_pFlyLayer, 16, false, true},
        {"spider layer", core->m_pSpiderLayer, 17, false, true},
        {"skill layer", core->m_pSkillLayer, 0, false, true},
        {"tutorial overlay", core->m_pGuide, 33, false, false},
        {"guide shield", core->m_pGuideShield, 16383, false, false},
    };
    for (const Placed& p : table) {
        ASSERT_NE(p.node, nullptr) << p.name;
        EXPECT_EQ(p.node->getZOrder(), p.z) << p.name;
        EXPECT_EQ(p.node->isVisible(), p.shownWhileLoading) << p.name;
    }
    EXPECT_TRUE(core->m_pGuideShield->isShield());
    EXPECT_NE(core->m_pSkillLayer->m_pShield, nullptr);

    ASSERT_TRUE(stepToState(3));
    EXPECT_EQ(core->m_pLoading, nullptr);
    for (const Placed& p : table) {
        // The loading screen is gone by now and its pointer in the table is stale, so that row
        // must not be touched. The name is compared as a std::string because comparing two char
        // pointers would compare addresses.
        if (std::string(p.name) != "loading") {
            EXPECT_EQ(p.node->isVisible(), p.shownInFight) << p.name;
        }
    }
    EXPECT_EQ(core->m_pSkillLayer->m_pShield, nullptr) << "the skill layer's shield goes when the fight starts";
    // The null pointer alone would not show that the shield has left the tree, so the skill
    // layer's children are searched as well.
    EXPECT_TRUE(childrenOf<CKXLayer>(core->m_pSkillLayer).empty());
}

TEST_F(StageTableTest, ABattleLoadsAndFightsWithoutAResourceMiss) {
    for (const BattleSetup& setup : {BattleSetup{.stage = 1}, BattleSetup{.endless = true}}) {
        SCOPED_TRACE(setup.endless ? "endless" : "stage 1");
        ASSERT_NE(fightBattle(setup), nullptr);
        // Three ticks are 180 frames of 1/60 s. The clock must then read exactly 3, so it has to
        // start from 0 in each battle, also in the endless one that follows stage 1 without a
        // restart.
        stepTicks(3);
        EXPECT_EQ(battle()->m_iFightTime, 3);
    }
    EXPECT_TRUE(engine::resourceMisses().empty()) << missesText();
}

}  // namespace
}  // namespace battle_test
