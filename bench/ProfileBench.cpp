#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/CStaticDB.h"
#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "profile/CPlayer.h"

namespace {

// A fresh process on the harness's settings file: no singletons, a built database.
void freshStart() {
    engine::testing::resetAll();
    engine::setLogCapture(false);
    CStaticDB::m_pThis = new CStaticDB();
    CStaticDB::m_pThis->init();
}

// A start with a complete stored profile: reading the settings file and every key, and deriving the records.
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

// A first start: every key written, the settings file flushed to disk after each.
void BM_ProfileWriteNew(benchmark::State& state) {
    engine::testing::Harness harness;
    for (auto _ : state) {
        state.PauseTiming();
        freshStart();
        std::filesystem::remove(harness.writablePath() + "settings.kvs");
        state.ResumeTiming();
        CPlayer* player = CPlayer::Instance();
        benchmark::DoNotOptimize(player->init());
    }
    engine::setLogCapture(true);
}
BENCHMARK(BM_ProfileWriteNew)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
