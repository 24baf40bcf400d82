#pragma once

#include "../frame/GameStartup.h"

#include "engine/Create.h"
#include "engine/Layer.h"
#include "engine/testing/Frames.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/GameFlowEnums.h"
#include "menus/CMoneyShow.h"
#include "menus/CShop.h"
#include "menus/IGameInfoScreen.h"

#include <gtest/gtest.h>

// A small screen of the test's own in the stage map's slot of the screen table:
// it shows a currency panel laid out for its scene and counts the calls the shop's
// refresh makes on the screen beneath.
class InfoScreen : public engine::Layer, public IGameInfoScreen {
public:
    static InfoScreen* create() { return engine::create(new InfoScreen()); }
    bool init() override {
        if (!engine::Layer::init()) {
            return false;
        }
        panel = CMoneyShow::create(E_SCENE_STAGE_SELECT);
        if (panel == nullptr) {
            return false;
        }
        addChild(panel);
        return true;
    }
    void updateGameInfo() override { ++infoUpdates; }
    void addCreateAchievements() override { ++listUpdates; }

    CMoneyShow* panel = nullptr;
    int infoUpdates = 0;
    int listUpdates = 0;

private:
    InfoScreen() = default;
};

// Starts the game, then runs the test's screen as scene 5 with its overlay.
class ShopScreenFixture : public frame_test::GameStartup {
protected:
    void SetUp() override {
        GameStartup::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        manager()->setSceneCreator(E_SCENE_STAGE_SELECT, []() -> engine::Layer* { return InfoScreen::create(); });
        manager()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
        engine::testing::advance(1.0);
        m_pScreen = dynamic_cast<InfoScreen*>(manager()->getSceneLayer(E_SCENE_STAGE_SELECT));
        ASSERT_NE(m_pScreen, nullptr);
        ASSERT_NE(manager()->getStateCenter(), nullptr);
        m_pShop = dynamic_cast<CShop*>(manager()->getStateCenter()->getShop());
        ASSERT_NE(m_pShop, nullptr) << "the stage map's overlay has its shop at once";
    }

    // Opens the shop as a screen's shop button does and lets it slide in.
    void openShop() const {
        manager()->getStateCenter()->openShop();
        engine::testing::advance(0.5);
    }

    InfoScreen* m_pScreen = nullptr;
    CShop* m_pShop = nullptr;
};
