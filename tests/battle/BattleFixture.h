#pragma once

#include "../frame/GameStartup.h"

#include "base/GameRandom.h"
#include "battle/CGameCore.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The test fixture of every battle test program. Each test starts the game as a
// player would (frame_test::GameStartup). The test then sets its own profile
// values, the game's generator is seeded, and the battle scene runs through the
// game manager with the cross-fade, as the stage map runs it.
namespace battle_test {

// What a test's battle is.
struct BattleSetup {
    // Campaign stage 1 to 100; ignored in the endless mode.
    unsigned stage = 1;
    bool endless = false;
    // The seed of the game's generator, set after the database is built.
    long seed = 1;
    // The test's own profile values, set after start-up and before the battle.
    std::function<void(CPlayer&)> profile = nullptr;
};

using frame_test::childrenOf;

class BattleFixture : public frame_test::GameStartup {
protected:
    // The running battle layer, or null.
    static CGameCore* battle() { return CGameCore::running(); }

    // Sets the profile and the generator, then asks for the battle scene. The
    // battle layer is made at once and enters the scene in the next frame.
    static CGameCore* runBattle(const BattleSetup& setup) {
        if (setup.profile) {
            setup.profile(*player());
        }
        gameRandom().srand48(setup.seed);
        CGameManager* game = manager();
        if (setup.endless) {
            game->setOpenEndless(true);
        } else {
            game->m_bOpenEndless = false;
            game->m_uStageNum = setup.stage;
        }
        game->m_bSecondStages = !setup.endless && setup.stage > 50;
        game->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
        return battle();
    }

    // Runs the battle and steps until its loading has ended (dialogue or fight).
    static CGameCore* loadBattle(const BattleSetup& setup, double dt = 1.0 / 60.0) {
        CGameCore* core = runBattle(setup);
        if (core == nullptr || !stepToState(2, dt)) {
            return nullptr;
        }
        return core;
    }

    // Runs the battle and steps into its fight, tapping through a dialogue.
    static CGameCore* fightBattle(const BattleSetup& setup) {
        CGameCore* core = loadBattle(setup);
        if (core == nullptr || !tapThroughDialogue()) {
            return nullptr;
        }
        return core;
    }

    // Steps until the battle's state is at least the state (1 loading, 2
    // dialogue, 3 fight).
    static bool stepToState(std::uint32_t state, double dt = 1.0 / 60.0) {
        return stepUntil([state] { return battle() != nullptr && battle()->m_iState >= state; }, dt);
    }

    // Taps the dialogue's pages, one a second, until the fight starts.
    static bool tapThroughDialogue() {
        for (int page = 0; page < 100; ++page) {
            if (battle() == nullptr) {
                return false;
            }
            if (battle()->m_iState == 3) {
                return true;
            }
            engine::testing::advance(1.0);
            engine::testing::tap(engine::Point(480.0f, 320.0f));
        }
        return false;
    }

    // Steps the fight clock's ticks: 60 frames of 1/60 s each.
    static void stepTicks(int ticks) { engine::testing::steps(60 * ticks); }

    // Steps until the fight clock has counted that many more seconds; false
    // after the frame cap.
    static bool stepCountedSeconds(int seconds) {
        const int target = battle()->m_iFightTime + seconds;
        return stepUntil([target] { return battle()->m_iFightTime >= target; });
    }

    // The battle's children of a class, in arrival order.
    template <class T>
    static std::vector<T*> battleChildren() {
        return childrenOf<T>(battle());
    }
};

}  // namespace battle_test
