#include "GameLaunch.h"

#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "data/CStaticDB.h"
#include "data/st_Endless_Fly_DB.h"

#include <cstdint>

namespace {

using bench::stepUntil;

constexpr std::uint32_t kEndlessLayouts = 20;
// Frames measured, as many as the campaign frame benchmarks measure.
constexpr int kFrames = 6300;

// The endless layout with the most flies.
std::uint32_t largestEndlessLayout() {
    std::uint32_t largest = 0;
    unsigned most = 0;
    for (std::uint32_t layout = 0; layout < kEndlessLayouts; ++layout) {
        st_Endless_Fly_DB record;
        CStaticDB::m_pThis->readEndlessFlyDB(layout, 1, record);
        unsigned count = 0;
        for (const st_Fly_Group_DB& group : record.flyGroups) {
            count += group.count;
        }
        if (count > most) {
            most = count;
            largest = layout;
        }
    }
    return largest;
}

// The endless battle of a new profile that has seen every tutorial, on its
// largest layout at wave 1, with the layout's events fired and every group sent
// at once, bites taking no health so that the cake lasts and every fly tough
// enough to outlive the spiders' weapons. Null when the fight did not begin.
CGameCore* endlessFieldWithItsFlies() {
    CGameManager* game = bench::launchGame();
    if (game == nullptr) {
        return nullptr;
    }
    game->setOpenEndless(true);
    game->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
    if (!stepUntil([] { return CGameCore::running() != nullptr && CGameCore::running()->m_iState == bench::kFight; })) {
        return nullptr;
    }
    CGameCore* core = CGameCore::running();
    core->m_iEndlessLayout = largestEndlessLayout();
    CFlyLayer* flies = core->m_pFlyLayer;
    flies->readEndlessFlyGroups();
    for (st_Fly_Group_DB& group : flies->m_vFlyGroups) {
        group.start = 1;
        group.window = 0;
        group.fly.bite = 0;
        group.fly.hp = bench::kToughFly;
    }
    if (!stepUntil([flies] { return flies->m_iGroupCursor == flies->m_vFlyGroups.size(); })) {
        return nullptr;
    }
    return core->m_bBattleOver ? nullptr : core;
}

// One frame of an endless layout with all its flies out (every fly type the
// layout sends) and its cans and pipes in place, next to the campaign stages'
// frames.
void BM_EndlessLayoutFrame(benchmark::State& state) {
    engine::testing::Harness harness;
    CGameCore* core = endlessFieldWithItsFlies();
    if (core == nullptr) {
        state.SkipWithError("the endless field was not made");
        return;
    }
    CFlyLayer* flies = core->m_pFlyLayer;
    const auto sent = static_cast<std::int64_t>(flies->m_iSentFlies);
    bench::stepFramesWithRevives(state, flies);
    if (core->m_bBattleOver) {
        state.SkipWithError("the battle ended while measuring");
    }
    state.counters["sent"] = static_cast<double>(sent);
    state.counters["flies"] = static_cast<double>(flies->m_pFlyArray.size());
    state.SetItemsProcessed(state.iterations() * sent);
    bench::finish();
}
BENCHMARK(BM_EndlessLayoutFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kFrames)
    ->Repetitions(bench::kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
