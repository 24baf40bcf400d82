#include "BattleFixture.h"
#include "WaveTestHelpers.h"

#include "battle/CCheeseLayer.h"
#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/flies/CFlyBase.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

// A whole campaign battle played from its seed without a touch on the field: the
// flies come, seek the cake and eat it, and the battle is lost. Played twice from
// the same seed it is the same battle.
namespace battle_test {
namespace {

constexpr unsigned kStage = 2;  // kill all, one cake, lines before the fight
constexpr long kSeed = 20240613;
// Fight frames at which the flies' positions are taken.
constexpr int kSampleFrames[] = {300, 900, 1500, 2100};
constexpr int kFightFrameCap = 60 * 300;

// What one run of the battle showed.
struct BattleRecord {
    std::map<int, std::vector<engine::Point>> positions;
    int decidedFrame = 0;
    int fightSeconds = 0;
    std::uint64_t draws = 0;
    unsigned sentFlies = 0;
    unsigned liveCakes = 0;
    unsigned stars = 0;

    bool operator==(const BattleRecord&) const = default;
};

class SeededBattleTest : public BattleFixture {
protected:
    static BattleRecord play() {
        BattleRecord record;
        CGameCore* core = fightBattle({.stage = kStage, .seed = kSeed, .profile = seenEveryTutorial});
        if (core == nullptr) {
            return record;
        }
        const std::vector<int> samples(std::begin(kSampleFrames), std::end(kSampleFrames));
        int frame = 0;
        while (frame < kFightFrameCap && !core->m_bBattleOver) {
            engine::testing::step(1.0 / 60.0);
            ++frame;
            if (std::find(samples.begin(), samples.end(), frame) == samples.end()) {
                continue;
            }
            for (CFlyBase* fly : core->m_pFlyLayer->m_pFlyArray) {
                record.positions[frame].push_back(fly->getPosition());
            }
        }
        record.decidedFrame = core->m_bBattleOver ? frame : -1;
        record.fightSeconds = core->m_iFightTime;
        record.draws = gameRandom().drawCount();
        record.sentFlies = core->m_pFlyLayer->m_iSentFlies;
        record.liveCakes = core->m_pCheeseLayer->m_iLiveCheeseNums;
        record.stars = core->m_pCoreAchieve->m_iStars;
        return record;
    }
};

TEST_F(SeededBattleTest, AStageWithoutFieldInputIsLostTheSameWayFromTheSameSeed) {
    const BattleRecord first = play();
    TearDown();
    SetUp();
    const BattleRecord second = play();

    ASSERT_GT(first.decidedFrame, 0) << "decided before the cap";
    EXPECT_EQ(first.liveCakes, 0u) << "lost with its cake";
    EXPECT_EQ(first.stars, 0u);
    EXPECT_GT(first.sentFlies, 0u);
    for (const int frame : kSampleFrames) {
        if (frame < first.decidedFrame) {
            EXPECT_FALSE(first.positions.at(frame).empty()) << "flies on the field at frame " << frame;
        }
    }
    EXPECT_EQ(second.draws, first.draws);
    EXPECT_EQ(second.decidedFrame, first.decidedFrame);
    EXPECT_EQ(second.positions, first.positions);
    EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace battle_test
