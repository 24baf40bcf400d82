#include "GameLaunch.h"

#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/events/CEventMg.h"
#include "battle/events/CEventObject.h"
#include "battle/flies/CFlyBase.h"
#include "engine/Director.h"
#include "engine/Scene.h"

#include <algorithm>

namespace {

namespace et = engine::testing;

using bench::finish;
using bench::harmlessFlies;
using bench::kFrame;
using bench::kRepetitions;
using bench::stepUntil;

// The most flies a campaign stage sends.
constexpr unsigned kFlies = 231;
// The fight seconds and frames of the whole battle played headless.
constexpr int kWholeBattleSeconds = 270;
constexpr int kWholeBattleFrames = kWholeBattleSeconds * 60;
// Frames measured of a stage's field: 105 s of fight, within which every event
// put in place stays (stage 100's pipes stay 300 s), ending half a round after
// a revive.
constexpr int kStageFrames = 6300;

// The game started as a player starts it, with every tutorial seen, then the
// battle of the stage from the seed, its dialogue tapped through by the battle's
// own player, to the first frame of the fight. Null when the fight did not begin.
CGameCore* startFight(unsigned stage) {
    CGameManager* game = bench::launchGame();
    return game != nullptr ? bench::runFight(game, stage) : nullptr;
}

// The flies the stage sends in all.
unsigned stageFlies(const CGameCore* core) {
    unsigned flies = 0;
    for (const st_Fly_Group_DB& group : core->m_pFlyLayer->m_vFlyGroups) {
        flies += group.count;
    }
    return flies;
}

// The fight second by which every event of the stage has fired and acts, with
// the seconds a pipe takes to slide in.
int eventsInPlace(const CGameCore* core) {
    constexpr float kSlideIn = 5.0f;
    float last = 1.0f;
    for (const st_Happen_Event& event : core->m_stStage.events) {
        last = std::max(last, event.time + event.delay + kSlideIn);
    }
    return static_cast<int>(last) + 1;
}

// The fight of the stage with harmless flies, its events in place and then every
// group released at once; null when that went wrong.
CGameCore* fieldOfStage(unsigned stage) {
    CGameCore* core = startFight(stage);
    if (core == nullptr) {
        return nullptr;
    }
    harmlessFlies(core);
    const int ready = eventsInPlace(core);
    if (!stepUntil([core, ready] { return core->m_iFightTime >= ready; })) {
        return nullptr;
    }
    CFlyLayer* flies = core->m_pFlyLayer;
    unsigned last = 0;
    for (const st_Fly_Group_DB& group : flies->m_vFlyGroups) {
        last = std::max(last, group.start + group.window);
    }
    flies->updateSentFlies(last);
    const bool fired = core->m_pEventMg->m_iEventIndex == core->m_stStage.events.size();
    return fired && flies->m_iSentFlies == stageFlies(core) && !core->m_bBattleOver ? core : nullptr;
}

// The spiders' bites, clouds and shots on the field: the children of the four
// weapon managers.
unsigned spiderWeaponsOut(const CGameCore* core) {
    unsigned out = 0;
    for (const unsigned tag : {18u, 19u, 8u, 20u}) {
        if (const engine::Node* manager = core->getChildLayer(tag)) {
            out += static_cast<unsigned>(manager->getChildrenCount());
        }
    }
    return out;
}

// Steps battle frames, a revive every round, and tells what the flies and the
// spiders' weapons were doing.
void measureFrames(benchmark::State& state, CGameCore* core, unsigned expected) {
    CFlyLayer* flies = core->m_pFlyLayer;
    bench::stepFramesWithRevives(state, flies);
    if (core->m_bBattleOver || flies->m_pFlyArray.size() != expected) {
        state.SkipWithError("the battle ended or lost flies while measuring");
    }
    unsigned eating = 0;
    unsigned flying = 0;
    for (CFlyBase* fly : flies->m_pFlyArray) {
        eating += fly->m_iState == 3 ? 1 : 0;
        flying += fly->m_iState == 1 ? 1 : 0;
    }
    unsigned events = 0;
    for (engine::Node* child : core->getChildren()) {
        events += dynamic_cast<CEventObject*>(child) != nullptr ? 1 : 0;
    }
    state.counters["flies"] = static_cast<double>(flies->m_pFlyArray.size());
    state.counters["events"] = events;
    state.counters["eating"] = eating;
    state.counters["flying"] = flying;
    state.counters["weapons"] = spiderWeaponsOut(core);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(expected));
}

// The fight of stage 3 with the stage's groups replaced by 231 plain flies
// entering all over the field. Their bites take no health, so the cake lasts,
// and they outlive the spiders' weapons.
// Null when the battle did not start.
CGameCore* startBattleWithFlies() {
    CGameCore* core = startFight(3);
    if (core == nullptr) {
        return nullptr;
    }
    st_Fly_Group_DB group;
    group.count = kFlies;
    group.remaining = kFlies;
    group.start = 1;
    group.fly.bite = 0;
    group.fly.hp = bench::kToughFly;
    group.fly.appear = st_Appear_Info(6, engine::Rect(40.0f, 40.0f, 880.0f, 560.0f));
    core->m_pFlyLayer->m_vFlyGroups = {group};
    core->m_pFlyLayer->m_iGroupCursor = 0;
    core->m_pFlyLayer->updateSentFlies(1);
    return core->m_pFlyLayer->m_pFlyArray.size() == kFlies ? core : nullptr;
}

// One battle frame with 231 type-1 flies seeking, flying to and eating the cake,
// over as many frames as the stage frames, so that its counters tell the same
// battle in every build.
void BM_BattleFrame231Flies(benchmark::State& state) {
    et::Harness harness;
    CGameCore* core = startBattleWithFlies();
    if (core == nullptr) {
        state.SkipWithError("the battle did not start");
        return;
    }
    measureFrames(state, core, kFlies);
    finish();
}
BENCHMARK(BM_BattleFrame231Flies)->Unit(benchmark::kMicrosecond)->Iterations(kStageFrames);

// The frame step of an empty scene, the floor under the battle frames' figures.
void BM_EmptyFrame(benchmark::State& state) {
    et::Harness harness;
    et::resetAll();
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    et::step(kFrame);
    for (auto _ : state) {
        et::step(kFrame);
    }
    et::resetAll();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

// One battle frame of a heavy stage (97: 231 flies of seven types, 100: rage
// ninjas, flour flies and a boss under four water pipes) with every fly of the
// stage on the field, its events in place and no kills.
void BM_StageFrame(benchmark::State& state) {
    et::Harness harness;
    const auto stage = static_cast<unsigned>(state.range(0));
    CGameCore* core = fieldOfStage(stage);
    if (core == nullptr) {
        state.SkipWithError("the stage's field was not made");
        return;
    }
    measureFrames(state, core, stageFlies(core));
    finish();
}
BENCHMARK(BM_StageFrame)
    ->ArgName("stage")
    ->Arg(97)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kStageFrames)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// A whole battle of 270 s of fight time played headless, 16,200 frames from the
// first frame of the fight, with the stage's own releases and events and
// harmless flies, so that nothing ends it early.
void BM_WholeBattle(benchmark::State& state) {
    et::Harness harness;
    const auto stage = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        CGameCore* core = startFight(stage);
        if (core == nullptr) {
            state.SkipWithError("the battle did not start");
            break;
        }
        harmlessFlies(core);
        state.ResumeTiming();
        for (int frame = 0; frame < kWholeBattleFrames; ++frame) {
            et::step(kFrame);
        }
        state.PauseTiming();
        if (core->m_bBattleOver || core->m_iFightTime < kWholeBattleSeconds - 1) {
            state.SkipWithError("the battle did not fight its 270 s");
            break;
        }
        state.counters["flies"] = static_cast<double>(core->m_pFlyLayer->m_pFlyArray.size());
        state.ResumeTiming();
    }
    finish();
}
BENCHMARK(BM_WholeBattle)->ArgName("stage")->Arg(97)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
