#pragma once

#include "../../frame/GameStartup.h"

#include "engine/Audio.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "minigames/cut/CVNGameCore.h"
#include "widgets/CKXButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The fixture of the cutting scene's tests: the game starts as a player would,
// leaves for an empty stage map, and a test runs scene 9 in a mode as the
// mini-game chooser does. Frames last 1/60 s.
namespace cut_popup_test {

using frame_test::childrenOf;

inline constexpr double kCrossFadeSeconds = 0.6;

// A screen that holds nothing, to leave the cutting scene for.
class EmptyScreen : public engine::Layer {
public:
    static EmptyScreen* create() { return engine::create(new EmptyScreen()); }
};

// A node that counts the game-flow pause and resume messages while it runs.
class FlowProbe : public engine::Node {
public:
    static FlowProbe* create() { return engine::create(new FlowProbe()); }
    void onPause(unsigned) { ++pauses; }
    void onResume(unsigned) { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

inline std::string frameOf(const engine::Sprite* sprite) {
    const engine::SpriteFrame* frame = sprite != nullptr ? sprite->displayFrame() : nullptr;
    return frame != nullptr ? frame->getName() : "(none)";
}

inline std::string frameOf(const CKXButton* button) {
    return frameOf(button->getSprite());
}

inline void tapOn(const CKXButton* button) {
    engine::testing::tap(engine::testing::worldCentre(button->getSprite()));
}

// How many times the effect file was played.
inline long effectsPlayed(const std::string& file) {
    const auto& calls = engine::Audio::getInstance()->calls();
    return std::count_if(calls.begin(), calls.end(), [&](const engine::Audio::Call& call) {
        return call.name == "playEffect" && call.file == file;
    });
}

class CutFixture : public frame_test::GameStartup {
protected:
    void SetUp() override {
        GameStartup::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        manager()->setSceneCreator(E_SCENE_STAGE_SELECT, []() -> engine::Layer* { return EmptyScreen::create(); });
        manager()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
        engine::testing::advance(kCrossFadeSeconds);
    }

    // Runs scene 9 in the mode and steps through its cross-fade; null on failure.
    static CutGameCore::CVNGameCore* enterCutGame(int mode) {
        manager()->m_iCutGameMode = mode;
        manager()->runScene(E_SCENE_CUT_GAME, E_TRANSITION_CROSS_FADE);
        CutGameCore::CVNGameCore* core = cutGame();
        if (core == nullptr || !stepUntil([core] { return isShownAlone(core); })) {
            return nullptr;
        }
        return core;
    }
    static bool isShownAlone(const engine::Layer* layer) {
        const engine::Director* director = engine::Director::getInstance();
        return !director->isInTransition() && layer->getParent() == director->getRunningScene();
    }
    // The running cutting scene's layer, or null.
    static CutGameCore::CVNGameCore* cutGame() {
        return dynamic_cast<CutGameCore::CVNGameCore*>(manager()->getSceneLayer(E_SCENE_CUT_GAME));
    }
    // A probe on the layer, listening to the game-flow bus.
    static FlowProbe* listen(engine::Node* parent) {
        FlowProbe* probe = FlowProbe::create();
        parent->addChild(probe);
        manager()->registerMsgFunction(E_GAME_MSG_PAUSE, probe, &FlowProbe::onPause);
        manager()->registerMsgFunction(E_GAME_MSG_RESUME, probe, &FlowProbe::onResume);
        return probe;
    }
};

}  // namespace cut_popup_test
