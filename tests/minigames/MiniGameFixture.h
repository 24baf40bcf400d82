#pragma once

#include "../frame/GameStartup.h"

#include "base/GameRandom.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/testing/Harness.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "minigames/shoot/CArrowMain.h"
#include "minigames/shoot/CCorpseFly.h"
#include "minigames/shoot/CCorpseManager.h"
#include "minigames/shoot/CCorpseOtherTool.h"
#include "minigames/shoot/CCorpseSpider.h"
#include "minigames/shoot/st_Silk.h"
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The fixture every mini-game test shares. Each test starts the game as a player
// would (frame_test::GameStartup), then leaves for an empty screen. The test sets
// its own profile values and runs a mini-game's scene through the game manager
// with the cross-fade, as the mini-game chooser runs it. Frames last 1/60 s; the
// shooting game's tick fires every 0.1 s of them.
namespace minigame_test {

using frame_test::childrenOf;

// Frames of the screen change's cross-fade (0.5 s) and a little more.
inline constexpr double kCrossFadeSeconds = 0.6;

// A screen that holds nothing, to leave a mini-game for.
class EmptyScreen : public engine::Layer {
public:
    static EmptyScreen* create() { return engine::create(new EmptyScreen()); }
};

class MiniGameFixture : public frame_test::GameStartup {
protected:
    void SetUp() override {
        GameStartup::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The screen start-up asks for is not built into the game yet; leave for one that is.
        manager()->setSceneCreator(E_SCENE_STAGE_SELECT, []() -> engine::Layer* { return EmptyScreen::create(); });
        manager()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
        engine::testing::advance(kCrossFadeSeconds);
    }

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

    // --- the shooting game's opening
    // A tap beside the aiming hint's board closes it; one left of the arrow shop's board closes the shop.
    static constexpr engine::Point kBesideHint{100.0f, 100.0f};
    static constexpr engine::Point kBesideShop{100.0f, 300.0f};

    // The running scene's confirm panel of a kind, or null.
    static CJQ::CCorpseOtherTool* panel(int kind) {
        return shootGame() != nullptr ? shootGame()->getPanel(kind) : nullptr;
    }
    static bool isPanelShown(int kind) { return panel(kind) != nullptr && panel(kind)->isVisible(); }
    static bool isShopShown() {
        return shootGame() != nullptr && shootGame()->getArrowMain() != nullptr &&
               shootGame()->getArrowMain()->isVisible();
    }
    // Taps OK (or Cancel) on the panel of a kind.
    static void tapPanel(int kind, bool ok) {
        CJQ::CCorpseOtherTool* shown = panel(kind);
        if (shown == nullptr) {
            ADD_FAILURE() << "no panel of kind " << kind;
            return;
        }
        engine::Node* board = shown->m_pQuestion->getParent();
        engine::testing::tap(engine::testing::worldCentre(board->getChildByTag(ok ? 2 : 1)));
    }
    // Closes the aiming hint and, at the second firing, reads the save; false when
    // the hint did not show or the tick did not come.
    static bool passAimHint() {
        if (!stepToTick(1) || !isPanelShown(5) || !stepUntil([] { return isShownAlone(shootGame()); })) {
            return false;
        }
        engine::testing::tap(kBesideHint);
        return stepToTick(2);
    }
    // Closes the arrow shop of the third firing; false when it did not show.
    static bool passArrowShop() {
        if (!stepUntil([] { return isShopShown(); })) {
            return false;
        }
        engine::testing::tap(kBesideShop);
        return !isShopShown();
    }
    // Hides the live flies that came near the middle, so a long test keeps its run and its silks.
    static void shooFlies() {
        for (CJQ::CCorpseFly* fly : flies()) {
            if (fly->isVisible() && fly->m_pSprite->getPositionX() < 700.0f) {
                fly->setVisible(false);
            }
        }
    }
    // Steps frames until the tick has fired that many more times, keeping the flies off the cheeses.
    static bool stepTicksShooing(int ticks) {
        if (shootGame() == nullptr) {
            return false;
        }
        const int target = shootGame()->m_nTick + ticks;
        return stepUntil([target] {
            shooFlies();
            return shootGame() != nullptr && shootGame()->m_nTick >= target;
        });
    }
    // The whole opening of a run with nothing to resume: hint, save read, shop.
    static bool playOpening() { return passAimHint() && !isPanelShown(4) && passArrowShop(); }

    // Aims by a drag: the finger goes down at begin, moves to end (the first
    // move starts the charge), stays there while the tick fires heldTicks times
    // and is lifted at end.
    static void aimByDrag(const engine::Point& begin, const engine::Point& end, int heldTicks) {
        engine::testing::press(begin);
        engine::testing::move(end);
        stepTicks(heldTicks);
        engine::testing::release(end);
    }
};

}  // namespace minigame_test
