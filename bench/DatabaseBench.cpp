#include <benchmark/benchmark.h>

#include <string>

#include "data/CStaticDB.h"
#include "engine/Log.h"
#include "engine/testing/ResetAll.h"
#include "base/GameRandom.h"

namespace {

// The whole database build of the first loading step, on a fresh instance.
void BM_DatabaseInit(benchmark::State& state) {
    engine::testing::resetAll();
    engine::setLogCapture(false);
    gameRandom().srand48(1);
    for (auto _ : state) {
        CStaticDB db;
        benchmark::DoNotOptimize(db.init());
    }
    engine::setLogCapture(true);
}
BENCHMARK(BM_DatabaseInit)->Unit(benchmark::kMicrosecond);

// The number of the stage whose record is the largest to copy.
unsigned char largestStage(const CStaticDB& db) {
    unsigned char largest = 1;
    std::size_t largestSize = 0;
    for (unsigned n = 1; n <= 100; ++n) {
        st_Stage_DB record;
        db.readStageDB(record, static_cast<unsigned char>(n));
        std::size_t size =
            record.flyGroups.size() * sizeof(st_Fly_Group_DB) + record.events.size() * sizeof(st_Happen_Event);
        for (const st_Cheese_DB& cheese : record.cheeses) {
            size += sizeof(st_Cheese_DB) + cheese.moves.size() * sizeof(stCheeseMoveInfo);
        }
        if (size > largestSize) {
            largestSize = size;
            largest = static_cast<unsigned char>(n);
        }
    }
    return largest;
}

// One copy-out of the largest stage record into a fresh record, as the battle reads it.
void BM_ReadLargestStage(benchmark::State& state) {
    engine::testing::resetAll();
    engine::setLogCapture(false);
    CStaticDB db;
    db.init();
    const unsigned char stage = largestStage(db);
    state.SetLabel("stage " + std::to_string(stage));
    for (auto _ : state) {
        st_Stage_DB record;
        benchmark::DoNotOptimize(db.readStageDB(record, stage));
        benchmark::DoNotOptimize(record);
    }
    engine::setLogCapture(true);
}
BENCHMARK(BM_ReadLargestStage);

}  // namespace
