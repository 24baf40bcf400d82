#include "GameLaunch.h"

#include "battle/CGameCore.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CItemShow.h"
#include "engine/StoreJournal.h"
#include "engine/UserDefault.h"
#include "engine/testing/Frames.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

namespace et = engine::testing;

using bench::kFrame;

// The laser: a targeted item whose 300-s recharge is kept in the profile and
// stored at every 0.1-s tick.
constexpr unsigned kLaser = 12;
constexpr unsigned kStage = 97;
// The fight seconds and frames of the battle played headless: the laser's
// recharge runs through all of them.
constexpr int kFightSeconds = 270;
constexpr int kFightFrames = kFightSeconds * 60;

// The settings file store of the harness's folder, counting the flushes it is
// asked for and those that have something to write.
class CountedJournal : public engine::UserDefault::Backend {
public:
    explicit CountedJournal(std::string folder) : m_journal(std::move(folder)) {}

    std::map<std::string, std::string> load() override { return m_journal.load(); }
    bool save(const std::map<std::string, std::string>& entries) override {
        ++writes;
        return m_journal.save(entries);
    }
    bool saveChanges(const std::map<std::string, std::string>& entries,
                     const std::set<std::string>& changedKeys) override {
        ++flushes;
        writes += changedKeys.empty() ? 0 : 1;
        return m_journal.saveChanges(entries, changedKeys);
    }
    bool sync(const std::map<std::string, std::string>& entries) override { return m_journal.sync(entries); }

    long flushes = 0;
    long writes = 0;

private:
    engine::StoreJournal m_journal;
};

// The game launched on the file store as a player launches it, every tutorial
// seen, the spiders of the battle benchmarks and, when asked, the laser equipped
// fully spent, so that it recharges from the loading on. Then the battle of the
// stage to the first frame of its fight, its dialogue tapped through; null when
// the fight did not begin.
CGameCore* startFight(const std::shared_ptr<CountedJournal>& store, bool laser) {
    CGameManager* game = bench::launchGame(store, [laser](CPlayer& player) {
        if (laser) {
            player.setEquipItem(kLaser, false);
            player.setItemUseNums(kLaser, 1, false);
            player.setItemSaveProgress(kLaser, 0, false);
        }
    });
    return game != nullptr ? bench::runFight(game, kStage) : nullptr;
}

// A whole battle of 270 s of fight on the settings file store, with the laser
// recharging through it (argument 1) or no item (0). The counters tell the
// store's flushes during the fight, how many of them wrote, and the laser's
// recharge ticks still to go at the end.
void BM_WholeBattleFileStore(benchmark::State& state) {
    et::Harness harness;
    const bool laser = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_shared<CountedJournal>(harness.writablePath());
        CGameCore* core = startFight(store, laser);
        if (core == nullptr || (laser && core->m_pFightUI->m_pItemShow == nullptr)) {
            state.SkipWithError("the battle did not start with its item");
            break;
        }
        bench::harmlessFlies(core);
        const long flushesBefore = store->flushes;
        const long writesBefore = store->writes;
        state.ResumeTiming();
        for (int frame = 0; frame < kFightFrames; ++frame) {
            et::step(kFrame);
        }
        state.PauseTiming();
        if (core->m_bBattleOver || core->m_iFightTime < kFightSeconds - 1) {
            state.SkipWithError("the battle did not fight its 270 s");
            break;
        }
        const CItemShow* item = core->m_pFightUI->m_pItemShow;
        if (laser && (item == nullptr || !item->isCharging())) {
            state.SkipWithError("the laser did not recharge through the battle");
            break;
        }
        state.counters["flushes"] = static_cast<double>(store->flushes - flushesBefore);
        state.counters["writes"] = static_cast<double>(store->writes - writesBefore);
        state.counters["ticksLeft"] = item != nullptr ? item->getChargeTicksLeft() : 0;
        state.ResumeTiming();
    }
    bench::finish();
}
BENCHMARK(BM_WholeBattleFileStore)->ArgName("laser")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
