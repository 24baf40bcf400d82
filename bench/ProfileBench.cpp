#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "data/CStaticDB.h"
#include "engine/Log.h"
#include "engine/StoreDisk.h"
#include "engine/StoreJournal.h"
#include "engine/UserDefault.h"
#include "engine/testing/Harness.h"
#include "profile/CPlayer.h"

namespace {

// The system's disk, counting the syncs made on the thread that made it, the frame's, per
// iteration of a benchmark.
class FrameSyncCount : public engine::StoreDisk {
public:
    int syncData(int fd) override {
        _count();
        return StoreDisk::syncData(fd);
    }
    int sync(int fd) override {
        _count();
        return StoreDisk::sync(fd);
    }

    std::atomic<long> frameSyncs{0};

private:
    void _count() {
        if (std::this_thread::get_id() == m_frame) {
            ++frameSyncs;
        }
    }

    const std::thread::id m_frame = std::this_thread::get_id();
};

// A fresh process on the harness's settings files: no singletons, a built database, the store on
// the counting disk.
void freshStart(const engine::testing::Harness& harness, const std::shared_ptr<FrameSyncCount>& disk) {
    engine::testing::resetAll();
    engine::setLogCapture(false);
    engine::UserDefault::setBackend(std::make_shared<engine::StoreJournal>(harness.writablePath(), disk));
    CStaticDB::m_pThis = new CStaticDB();
    CStaticDB::m_pThis->init();
}

// Removes the store's snapshot and log, as before the very first start.
void removeStore(const engine::testing::Harness& harness) {
    std::filesystem::remove(harness.writablePath() + "settings.kvs");
    std::filesystem::remove(harness.writablePath() + "settings.kvs.log");
}

void reportFrameSyncs(benchmark::State& state, const FrameSyncCount& disk) {
    state.counters["frame_syncs"] =
        benchmark::Counter(static_cast<double>(disk.frameSyncs.load()), benchmark::Counter::kAvgIterations);
}

// A start with a complete stored profile, as the first start left it: reading the store's files
// and every key, and deriving the records.
void BM_ProfileLoad(benchmark::State& state) {
    engine::testing::Harness harness;
    auto disk = std::make_shared<FrameSyncCount>();
    freshStart(harness, disk);
    CPlayer::Instance()->init();
    for (auto _ : state) {
        state.PauseTiming();
        freshStart(harness, disk);
        state.ResumeTiming();
        CPlayer* player = CPlayer::Instance();
        benchmark::DoNotOptimize(player->init());
    }
    engine::testing::resetAll();
    engine::setLogCapture(true);
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMillisecond)->Iterations(100);

// A first start: every key written, the store flushed after each; the syncs the flushes leave
// to the store's own thread are not the frame's, and the frame makes none.
void BM_ProfileWriteNew(benchmark::State& state) {
    engine::testing::Harness harness;
    auto disk = std::make_shared<FrameSyncCount>();
    for (auto _ : state) {
        state.PauseTiming();
        freshStart(harness, disk);
        removeStore(harness);
        state.ResumeTiming();
        CPlayer* player = CPlayer::Instance();
        benchmark::DoNotOptimize(player->init());
    }
    reportFrameSyncs(state, *disk);
    engine::testing::resetAll();
    engine::setLogCapture(true);
}
BENCHMARK(BM_ProfileWriteNew)->Unit(benchmark::kMillisecond)->Iterations(10);

// One value of a stored profile changed and flushed, as a setter asked to flush does; the
// compactions that the growing log calls for are part of the figure.
void BM_ProfileFlushOneValue(benchmark::State& state) {
    engine::testing::Harness harness;
    auto disk = std::make_shared<FrameSyncCount>();
    freshStart(harness, disk);
    CPlayer* player = CPlayer::Instance();
    player->init();
    disk->frameSyncs = 0;
    unsigned gold = 0;
    for (auto _ : state) {
        player->setGold(++gold, true);
    }
    reportFrameSyncs(state, *disk);
    engine::testing::resetAll();
    engine::setLogCapture(true);
}
BENCHMARK(BM_ProfileFlushOneValue)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
