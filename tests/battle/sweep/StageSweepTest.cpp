// Every campaign stage played from its loading to its decision by the battle's
// own player (BattleAutoPlay), from a profile that has seen every tutorial and
// equips the test loadout: skills, an item, and two pet spiders with four
// followers each (the bite and the gas cloud on odd stages, the spit and the
// silk on even ones, so that the sample plays every weapon). The dialogue is
// tapped through, then each ready skill cast at the fly in the open field while
// the spiders fight by themselves; the item's button stands by untouched. A
// second pass plays the stage again without field input, the spiders still
// fighting. Each pass must load and fight, be decided within the stage's bound
// and show its outcome for a few seconds without a resource miss, and no engine
// object may outlive the reset after it. A build with the sanitizers
// plays a sample of the stages; every other build plays all 100. Each stage
// prints one summary line ("sweep: stage ..."), for a look at the balance: run
// the program itself to see them.

#include "../BattleFixture.h"

#include "battle/BattleData.h"
#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "data/CStaticDB.h"
#include "engine/Ref.h"
#include "engine/ResourceMisses.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "play/BattleAutoPlay.h"
#include "play/SkillLoadout.h"
#include "play/SpiderLoadout.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace battle_test {
namespace {

namespace input = engine::testing;

// The test loadout, written as the host's --loadout writes it: grenade, frost,
// lightning, poison swamp and vortex, each at the top level, in slots 1 to 5.
const char* const kTestLoadout = "2:6,3:6,4:6,6:6,7:6";
// The test loadout's item, as the host's --item writes it: the time stop with
// three uses.
const char* const kTestItem = "11:3";
// The test loadout's spiders, written as the host's --spiders writes them: for
// even stages, for odd ones.
const char* const kTestSpiders[2] = {"3:4,4:4", "1:4,2:4"};
constexpr long kSeed = 1;
constexpr int kFramesPerSecond = 60;
constexpr int kHoldOut = 3;
constexpr std::uint32_t kFight = 3;

// The bound on a battle, in counted fight seconds. A hold-out stage is decided
// by its limit at the latest: the clock stops when the limit is reached. Any
// other stage has sent every fly by its last release; from there a fly needs at
// most 32 s to cross the field's diagonal (1154 px at the campaign's slowest
// 36 px/s) and 50 s to eat a 300-hit-point cake alone at the smallest bite (3
// every 0.5 s), so this margin leaves the last flies the time to reach and eat
// the cake that decides the battle, or to be killed.
constexpr int kMarginAfterLastRelease = 90;
// Frames of fight beyond the bound that the clock may not count: the ashes of a
// hold-out stage's time-up take 0.12 s a fly, at most 28 s for the largest stage.
constexpr int kUncountedSeconds = 30;
// Seconds played on after the decision, while the outcome shows.
constexpr int kSecondsAfterTheDecision = 3;

#ifdef GAME_SWEEP_SAMPLE
// The first stage, the first hold-out, the first boss and pipe, the end of the
// first set (cans and a pipe), the rage ninjas, forty cakes to keep, the most
// flies, and the last stage with its pipes.
const std::vector<unsigned> kStages = {1, 8, 46, 50, 76, 81, 97, 100};
#else
std::vector<unsigned> allStages() {
    std::vector<unsigned> stages;
    for (unsigned stage = 1; stage <= 100; ++stage) {
        stages.push_back(stage);
    }
    return stages;
}
const std::vector<unsigned> kStages = allStages();
#endif

// The fight second from which every group of the stage has sent all its flies.
int lastRelease(const st_Stage_DB& record) {
    unsigned last = 0;
    for (const st_Fly_Group_DB& group : record.flyGroups) {
        last = std::max(last, group.start + group.window);
    }
    return static_cast<int>(last);
}

int boundSeconds(const st_Stage_DB& record) {
    if (record.task.kind == kHoldOut) {
        return static_cast<int>(record.task.target);
    }
    return lastRelease(record) + kMarginAfterLastRelease;
}

void seenEveryTutorialAndTheTestLoadout(CPlayer& player, unsigned stage) {
    for (unsigned guide = 1; guide <= CPlayer::kGuides; ++guide) {
        player.setGuideView(guide, true, false);
    }
    SkillLoadout loadout;
    std::string error;
    ASSERT_TRUE(loadout.parse(kTestLoadout, error)) << error;
    ASSERT_TRUE(loadout.parseItem(kTestItem, error)) << error;
    loadout.writeInto(player);
    SpiderLoadout spiders;
    ASSERT_TRUE(spiders.parse(kTestSpiders[stage % 2], error)) << error;
    spiders.writeInto(player);
}

// What one pass showed.
struct Pass {
    bool fought = false;
    bool decided = false;
    bool victory = false;
    int fightSeconds = 0;
    unsigned kills = 0;
    unsigned sent = 0;
};

class StageSweepTest : public BattleFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void TearDown() override {
        BattleFixture::TearDown();
        EXPECT_EQ(engine::Ref::liveCount(), 0u) << "no engine object outlives the reset";
    }

    // Plays the stage from its loading to its decision, at most the frames of fight.
    static Pass play(unsigned stage, bool fieldInput, int fightFrameCap) {
        Pass pass;
        CGameCore* core = runBattle({.stage = stage, .seed = kSeed, .profile = [stage](CPlayer& player) {
                                         seenEveryTutorialAndTheTestLoadout(player, stage);
                                     }});
        if (core == nullptr) {
            return pass;
        }
        BattleAutoPlay player(fieldInput);
        for (int frame = 0; frame < frame_test::kFrameCap && core->m_iState < kFight; ++frame) {
            playFrame(player, *core);
        }
        pass.fought = core->m_iState == kFight;
        for (int frame = 0; pass.fought && frame < fightFrameCap && !core->m_bBattleOver; ++frame) {
            playFrame(player, *core);
        }
        pass.decided = core->m_bBattleOver && core->m_pCoreAchieve != nullptr;
        pass.victory = pass.decided && core->m_pCoreAchieve->m_iStars != 0;
        pass.fightSeconds = core->m_iFightTime;
        pass.kills = core->m_pFlyLayer->m_deadedTotal;
        pass.sent = core->m_pFlyLayer->m_iSentFlies;
        // The outcome's popups and dialogue open and show, untouched.
        input::steps(kSecondsAfterTheDecision * kFramesPerSecond);
        return pass;
    }

    // The player's taps, then one frame.
    static void playFrame(BattleAutoPlay& player, const CGameCore& core) {
        for (const engine::Point& at : player.nextTaps(core)) {
            input::tap(at);
        }
        input::step();
    }

    static std::string summary(const char* name, const Pass& pass) {
        char text[96];
        std::snprintf(text, sizeof text, "%s %s at %d s, %u killed of %u sent", name,
                      !pass.decided  ? "undecided"
                      : pass.victory ? "victory"
                                     : "defeat",
                      pass.fightSeconds, pass.kills, pass.sent);
        return text;
    }
};

TEST_P(StageSweepTest, IsDecidedWithinItsBoundWithAndWithoutFieldInput) {
    const unsigned stage = GetParam();
    st_Stage_DB record;
    ASSERT_TRUE(GetStaticDB()->readStageDB(record, static_cast<unsigned char>(stage)));
    const int bound = boundSeconds(record);
    const int fightFrameCap = (bound + kUncountedSeconds) * kFramesPerSecond;

    std::string line = "sweep: stage " + std::to_string(stage) + " (kind " + std::to_string(record.task.kind) +
                       ", bound " + std::to_string(bound) + " s)";
    for (const bool fieldInput : {true, false}) {
        SCOPED_TRACE(fieldInput ? "the test loadout cast at the flies" : "no field input");
        if (!fieldInput) {
            TearDown();
            SetUp();
        }
        const Pass pass = play(stage, fieldInput, fightFrameCap);
        line += (fieldInput ? ": " : "; ") + summary(fieldInput ? "skills" : "none", pass);
        EXPECT_TRUE(pass.fought) << "the loading and the dialogue lead to the fight";
        EXPECT_TRUE(pass.decided) << "decided within " << fightFrameCap << " frames of fight";
        EXPECT_LE(pass.fightSeconds, bound);
        EXPECT_TRUE(engine::resourceMisses().empty())
            << engine::resourceMisses().size() << " misses, the first " << engine::resourceMisses().front().name;
    }
    std::printf("%s\n", line.c_str());
}

INSTANTIATE_TEST_SUITE_P(Campaign, StageSweepTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<unsigned>& stage) {
                             return "Stage" + std::to_string(stage.param);
                         });

}  // namespace
}  // namespace battle_test
