#pragma once

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/testing/Harness.h"
#include "engine/testing/MemoryStore.h"
#include "frame/AppDelegate.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "game/GameWiring.h"
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace frame_test {

// The children of a class, in arrival order.
template <class T>
std::vector<T*> childrenOf(const engine::Node* parent) {
    std::vector<T*> found;
    if (parent == nullptr) {
        return found;
    }
    for (engine::Node* child : parent->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) {
            found.push_back(typed);
        }
    }
    return found;
}

// Frames stepUntil runs at most before it gives up.
inline constexpr int kFrameCap = 60 * 120;

// The base of the fixtures that start the game as a player would: the start-up of
// the logo and the loading scene with the host's screens, against an in-memory store
// and the harness's fixed clock, which leave the database built, a new profile made
// and every sheet loaded. SetUp ends when the screen the loading scene asks for, the
// title screen, is shown alone, its own timers and actions paused: its picture draws
// from the game's generator, which is the test's from here on. A fixture built on
// this one calls it first and stops on its fatal failure.
class GameStartup : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        m_pStore = engine::testing::useMemoryStore();
        installGameWiring();
        ASSERT_TRUE(m_harness.launch(new AppDelegate()));
        ASSERT_TRUE(stepUntil([] { return CGameManager::Instance()->m_iCurrState > E_SCENE_LOADING; }))
            << "start-up asks for the screen after the loading scene";
        ASSERT_TRUE(stepUntil([] { return !engine::Director::getInstance()->isInTransition(); }))
            << "the title screen fades in";
        if (engine::Layer* title = manager()->getSceneLayer(E_SCENE_LOGIN)) {
            title->pauseSchedulerAndActions();
        }
    }

    void TearDown() override { engine::testing::resetAll(); }

    static CGameManager* manager() { return CGameManager::Instance(); }
    static CPlayer* player() { return CPlayer::Instance(); }

    // Steps frames of dt until the condition holds; false after the frame cap.
    static bool stepUntil(const std::function<bool()>& done, double dt = 1.0 / 60.0) {
        for (int frame = 0; frame < kFrameCap; ++frame) {
            if (done()) {
                return true;
            }
            engine::testing::step(dt);
        }
        return done();
    }

    engine::testing::Harness m_harness;
    std::shared_ptr<engine::testing::MemoryStore> m_pStore;
};

}  // namespace frame_test
