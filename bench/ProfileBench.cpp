#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/CStaticDB.h"
#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "profile/CPlayer.h"

namespace {

// A fresh process on the harness's settings files: no singletons, a built database.
void freshStart() {
    engine::testing::resetAll();
    engine::setLogCapture(false);
    CStaticDB::m_pThis = new CStaticDB();
    CStaticDB::m_pThis->init();
}

// Removes the store's snapshot and log, as before the very first start.
void removeStore(const engine::testing::Harness& harness) {
    std::filesystem::remove(harness.writablePath() + "settings.kvs");
    std::filesystem::remove(harness.writablePath() + "settings.kvs.log");
}

// A start with a complete stored profile, as the first start left it: reading the store's files
// and every key, and deriving the records.
void BM_ProfileLoad(benchmark::State& state) {
    engine::testing::Harness harness;
    freshStart();
    CPlayer::Instance()->init();
    for (auto _ : state) {
        state.PauseTiming();
        freshStart();
        state.ResumeTiming();
        CPlayer* player = CPlayer::Instance();
        benchmark::DoNotOptimize(player->init());
    }
    engine::setLogCapture(true);
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMillisecond)->Iterations(100);

// A first start: every key written, the store flushed to disk after each.
void BM_ProfileWriteNew(benchmark::State& state) {
    engine::testing::Harness harness;
    for (auto _ : state) {
        state.PauseTiming();
        freshStart();
        removeStore(harness);
        state.ResumeTiming();
        CPlayer* player = CPlayer::Instance();
        benchmark::DoNotOptimize(player->init());
    }
    engine::setLogCapture(true);
}
BENCHMARK(BM_ProfileWriteNew)->Unit(benchmark::kMillisecond)->Iterations(10);

// One value of a stored profile changed and flushed, as a setter asked to flush does; the
// compactions that the growing log calls for are part of the figure.
void BM_ProfileFlushOneValue(benchmark::State& state) {
    engine::testing::Harness harness;
    freshStart();
    CPlayer* player = CPlayer::Instance();
    player->init();
    unsigned gold = 0;
    for (auto _ : state) {
        player->setGold(++gold, true);
    }
    engine::setLogCapture(true);
}
BENCHMARK(BM_ProfileFlushOneValue)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace
