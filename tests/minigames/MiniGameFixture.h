#pragma once

#include "base/GameRandom.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/testing/MemoryStore.h"
#include "frame/AppDelegate.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "game/GameWiring.h"
#include "minigames/shoot/CCorpseFly.h"
#include "minigames/shoot/CCorpseManager.h"
#include "minigames/shoot/CCorpseSpider.h"
#include "minigames/shoot/st_Silk.h"
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The fixture every mini-game test shares. Each test starts the game as a player
// would: the start-up of the logo and the loading scene against an in-memory
// store and the harness's fixed clock, which leave the database built, a new
// profile made and every sheet loaded. The test then sets its own profile values
// and runs a mini-game's scene through the game manager with the cross-fade, as
// the mini-game chooser runs it. Frames last 1/60 s; the shooting game's tick
// fires every 0.1 s of them.
namespace minigame_test {

// Frames a helper runs at most before it gives up.
inline constexpr int kFrameCap = 60 * 120;
// Frames of the screen change's cross-fade (0.5 s) and a little more.
inline constexpr double kCrossFadeSeconds = 0.6;

// A screen that holds nothing, to leave a mini-game for.
class EmptyScreen : public engine::Layer {
public:
    static EmptyScreen* create() { return engine::create(new EmptyScreen()); }
};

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

class MiniGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        m_pStore = engine::testing::useMemoryStore();
        installGameWiring();
        ASSERT_TRUE(m_harness.launch(new AppDelegate()));
        ASSERT_TRUE(stepUntil([] { return CGameManager::Instance()->m_iCurrState > E_SCENE_LOADING; }))
            << "start-up asks for the screen after the loading scene";
        // The screen start-up asks for is not built into the game yet; leave for one that is.
        manager()->setSceneCreator(E_SCENE_STAGE_SELECT, []() -> engine::Layer* { return EmptyScreen::create(); });
        manager()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
        engine::testing::advance(kCrossFadeSeconds);
    }

    void TearDown() override { engine::testing::resetAll(); }

    static CGameManager* manager() { return CGameManager::Instance(); }
    static CPlayer* player() { return CPlayer::Instance(); }

    // --- the shooting game
    // Sets the test's profile values and asks for the shooting scene as the
    // chooser does; the layer is made at once and enters in the next frame.
    static CJQ::CCorpseManager* runShootGame(const std::function<void(CPlayer&)>& profile = nullptr) {
        if (profile) {
            profile(*player());
        }
        manager()->runScene(E_SCENE_CORPSE_GAME, E_TRANSITION_CROSS_FADE);
        return shootGame();
    }
    // Runs the shooting scene and steps through the cross-fade, so touches reach it.
    static CJQ::CCorpseManager* enterShootGame(const std::function<void(CPlayer&)>& profile = nullptr) {
        CJQ::CCorpseManager* game = runShootGame(profile);
        if (game == nullptr || !stepUntil([game] { return isShownAlone(game); })) {
            return nullptr;
        }
        return game;
    }
    // Whether the layer's scene runs on its own, no transition around it.
    static bool isShownAlone(const engine::Layer* layer) {
        const engine::Director* director = engine::Director::getInstance();
        return !director->isInTransition() && layer->getParent() == director->getRunningScene();
    }
    // Leaves the running mini-game for an empty screen and steps through the cross-fade.
    static void leaveMiniGame() {
        manager()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
        engine::testing::advance(kCrossFadeSeconds);
    }

    // The running shooting scene's layer, or null.
    static CJQ::CCorpseManager* shootGame() { return CJQ::CCorpseManager::m_pThis; }
    // Its spider, or null.
    static CJQ::CCorpseSpider* spider() { return shootGame() != nullptr ? shootGame()->getSpider() : nullptr; }
    // Its flies in spawn order, also those that left the field.
    static std::vector<CJQ::CCorpseFly*> flies() {
        std::vector<CJQ::CCorpseFly*> found;
        if (shootGame() != nullptr) {
            for (CJQ::CCorpseFly* fly : shootGame()->getFlies()) {
                found.push_back(fly);
            }
        }
        return found;
    }
    // The slots of the silk list that hold a sprite, in slot order.
    static std::vector<CJQ::st_Silk*> silks() {
        std::vector<CJQ::st_Silk*> found;
        for (CJQ::st_Silk& silk : CJQ::CCorpseSpider::vtSilkList) {
            if (silk.pSprite != nullptr) {
                found.push_back(&silk);
            }
        }
        return found;
    }

    // Steps frames until the shooting scene's tick has fired that many more
    // times; false when it has not got there by the frame cap (a paused scene).
    static bool stepTicks(int ticks) {
        if (shootGame() == nullptr) {
            return false;
        }
        const int target = shootGame()->m_nTick + ticks;
        return stepUntil([target] { return shootGame() != nullptr && shootGame()->m_nTick >= target; });
    }
    // Steps until the tick has fired the given total number of times.
    static bool stepToTick(int tick) {
        return stepUntil([tick] { return shootGame() != nullptr && shootGame()->m_nTick >= tick; });
    }

    // Aims by a drag: the finger goes down at begin, moves to end (the first
    // move starts the charge), stays there while the tick fires heldTicks times
    // and is lifted at end.
    static void aimByDrag(const engine::Point& begin, const engine::Point& end, int heldTicks) {
        engine::testing::press(begin);
        engine::testing::move(end);
        stepTicks(heldTicks);
        engine::testing::release(end);
    }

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

}  // namespace minigame_test
