#include <benchmark/benchmark.h>

#include "base/GameRandom.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/MemoryStore.h"
#include "frame/AppDelegate.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "game/GameWiring.h"
#include "profile/CPlayer.h"

#include <functional>

namespace {

namespace et = engine::testing;

constexpr double kFrame = 1.0 / 60.0;
// The most flies a campaign stage sends.
constexpr unsigned kFlies = 231;
// Frames between two revives, which send the eaters back to their spawn points
// so that the field keeps flies on their way as well as flies at the cake.
constexpr int kFramesPerRound = 600;

bool stepUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (done()) {
            return true;
        }
        et::step(kFrame);
    }
    return done();
}

// The game started as a player starts it, then the fight of stage 3 with the
// stage's groups replaced by 231 plain flies entering all over the field. Their
// bites take no health, so the cake lasts. Null when the battle did not start.
CGameCore* startBattleWithFlies() {
    et::resetAll();
    engine::setLogCapture(false);
    et::useMemoryStore();
    installGameWiring();
    et::Harness::active()->launch(new AppDelegate());
    CGameManager* game = CGameManager::Instance();
    if (!stepUntil([game] { return game->m_iCurrState > E_SCENE_LOADING; })) {
        return nullptr;
    }
    for (unsigned guide = 1; guide <= 10; ++guide) {
        CPlayer::Instance()->setGuideView(guide, true, false);
    }
    gameRandom().srand48(1);
    game->m_bOpenEndless = false;
    game->m_uStageNum = 3;
    game->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
    if (!stepUntil([] { return CGameCore::running() != nullptr && CGameCore::running()->m_iState == 3; })) {
        return nullptr;
    }
    CGameCore* core = CGameCore::running();
    st_Fly_Group_DB group;
    group.count = kFlies;
    group.remaining = kFlies;
    group.start = 1;
    group.fly.bite = 0;
    group.fly.appear = st_Appear_Info(6, engine::Rect(40.0f, 40.0f, 880.0f, 560.0f));
    core->m_pFlyLayer->m_vFlyGroups = {group};
    core->m_pFlyLayer->m_iGroupCursor = 0;
    core->m_pFlyLayer->updateSentFlies(1);
    return core->m_pFlyLayer->m_pFlyArray.size() == kFlies ? core : nullptr;
}

// One battle frame with 231 type-1 flies seeking, flying to and eating the cake.
void BM_BattleFrame231Flies(benchmark::State& state) {
    et::Harness harness;
    CGameCore* core = startBattleWithFlies();
    if (core == nullptr) {
        state.SkipWithError("the battle did not start");
        return;
    }
    CFlyLayer* flies = core->m_pFlyLayer;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % kFramesPerRound == 0) {
            state.PauseTiming();
            flies->revive();
            state.ResumeTiming();
        }
        et::step(kFrame);
    }
    if (core->m_bBattleOver || flies->m_pFlyArray.size() != kFlies) {
        state.SkipWithError("the battle ended while measuring");
    }
    // What the flies were doing when the measuring stopped.
    unsigned eating = 0;
    unsigned flying = 0;
    for (CFlyBase* fly : flies->m_pFlyArray) {
        eating += fly->m_iState == 3 ? 1 : 0;
        flying += fly->m_iState == 1 ? 1 : 0;
    }
    state.counters["eating"] = eating;
    state.counters["flying"] = flying;
    state.SetItemsProcessed(state.iterations() * kFlies);
    et::resetAll();
    engine::setLogCapture(true);
}
BENCHMARK(BM_BattleFrame231Flies)->Unit(benchmark::kMicrosecond);

// The frame step of an empty scene, the floor under the battle frame's figure.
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
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
