#pragma once

#include <benchmark/benchmark.h>

#include "base/GameRandom.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/testing/MemoryStore.h"
#include "frame/AppDelegate.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "game/GameWiring.h"
#include "play/BattleAutoPlay.h"
#include "profile/CPlayer.h"

#include <cstdint>
#include <functional>
#include <memory>

// What the battle benchmarks share: the game launched headless in the active
// harness as a player launches it, with every tutorial seen, two pet spiders
// equipped with four followers each (the gas cloud and the poison spit, whose
// weapons act on every fly around them) and the game's generator seeded with 1;
// a stage's battle run to its fight; flies tough enough to outlive the spiders'
// weapons while they are measured, and harmless to the cake;
// the frames measured with a revive every round, which sends the eaters back to
// where they entered so that the field keeps flies on their way as well as
// flies at the cake; and the reset after a benchmark.
namespace bench {

inline constexpr double kFrame = 1.0 / 60.0;
// The fight state of the battle layer.
inline constexpr std::uint32_t kFight = 3;
// Frames between two revives.
inline constexpr int kFramesPerRound = 600;
// Repetitions of the frame benchmarks, whose medians are compared.
inline constexpr int kRepetitions = 9;
// The spiders of pet slots 1 and 2, and the followers each kind brings.
inline constexpr unsigned kSpiders[CPlayer::kPetSlots] = {2, 3};
inline constexpr unsigned kFollowersEach = 4;
// Hit points no spider's weapon takes within a benchmark.
inline constexpr unsigned kToughFly = 100000000;

// Equips the benchmarks' spiders with their followers.
inline void equipSpiders(CPlayer& player) {
    for (unsigned slot = 1; slot <= CPlayer::kPetSlots; ++slot) {
        const unsigned kind = kSpiders[slot - 1];
        player.setSpiderUnlocked(kind, true, false);
        player.setSpiderCanUse(kind, true, false);
        player.setSpiderFollowersNums(kind, kFollowersEach, false);
        player.setEquipSpider(slot, kind, false);
    }
}

// Steps frames until done, for a minute at most; whether it got done.
inline bool stepUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (done()) {
            return true;
        }
        engine::testing::step(kFrame);
    }
    return done();
}

// The game launched past its loading with every tutorial seen, on the settings
// store given (a fresh memory store when null), the benchmark's own profile
// values set last before the seeding; null when it did not get past its loading.
inline CGameManager* launchGame(const std::shared_ptr<engine::UserDefault::Backend>& store = nullptr,
                                const std::function<void(CPlayer&)>& profile = nullptr) {
    engine::testing::resetAll();
    engine::setLogCapture(false);
    if (store == nullptr) {
        engine::testing::useMemoryStore();
    } else {
        engine::UserDefault::setBackend(store);
        engine::UserDefault::destroyInstance();
    }
    installGameWiring();
    engine::testing::Harness::active()->launch(new AppDelegate());
    CGameManager* game = CGameManager::Instance();
    if (!stepUntil([game] { return game->m_iCurrState > E_SCENE_LOADING; })) {
        return nullptr;
    }
    CPlayer* player = CPlayer::Instance();
    for (unsigned guide = 1; guide <= CPlayer::kGuides; ++guide) {
        player->setGuideView(guide, true, false);
    }
    equipSpiders(*player);
    if (profile) {
        profile(*player);
    }
    gameRandom().srand48(1);
    return game;
}

// The battle of the stage run from the launched game, its dialogue tapped
// through by the battle's own player, to the first frame of the fight; null
// when the fight did not begin.
inline CGameCore* runFight(CGameManager* game, unsigned stage) {
    game->m_bOpenEndless = false;
    game->m_uStageNum = stage;
    game->m_bSecondStages = stage > 50;
    game->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
    BattleAutoPlay player(false);
    const bool fought = stepUntil([&player] {
        CGameCore* core = CGameCore::running();
        if (core == nullptr) {
            return false;
        }
        for (const engine::Point& at : player.nextTaps(*core)) {
            engine::testing::tap(at);
        }
        return core->m_iState == kFight;
    });
    return fought ? CGameCore::running() : nullptr;
}

// Takes the bite out of every fly the stage will send, so that its cake lasts
// the whole battle, and makes it tough, so that the spiders wear no fly down.
inline void harmlessFlies(CGameCore* core) {
    for (st_Fly_Group_DB& group : core->m_pFlyLayer->m_vFlyGroups) {
        group.fly.bite = 0;
        group.fly.hp = kToughFly;
    }
}

// Steps a frame for every iteration of the benchmark, with an untimed revive of
// the flies every round.
inline void stepFramesWithRevives(benchmark::State& state, CFlyLayer* flies) {
    int frame = 0;
    for (auto _ : state) {
        if (++frame % kFramesPerRound == 0) {
            state.PauseTiming();
            flies->revive();
            state.ResumeTiming();
        }
        engine::testing::step(kFrame);
    }
}

// Clears the game away after a benchmark and captures the log again.
inline void finish() {
    engine::testing::resetAll();
    engine::setLogCapture(true);
}

}  // namespace bench
