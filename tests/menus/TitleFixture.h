#pragma once

#include "../frame/FrameTestSupport.h"

#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "menus/CGameTeam.h"
#include "menus/CLoginMain.h"
#include "widgets/CKXButton.h"

#include <algorithm>
#include <functional>
#include <string>

namespace menus_test {

namespace input = engine::testing;

// The screen change's cross-fade (0.5 s) and a little more.
inline constexpr double kCrossFadeSeconds = 0.6;
inline const char* const kClickFile = "Music/Click.mp3";

inline std::string frameOf(const engine::Sprite* sprite) {
    const engine::SpriteFrame* frame = sprite->displayFrame();
    return frame != nullptr ? frame->getName() : "(none)";
}

inline std::string frameOf(const CKXButton* button) {
    return frameOf(button->getSprite());
}

inline void tapOn(const CKXButton* button) {
    input::tap(input::worldCentre(button->getSprite()));
}

// The audio calls of the name (and file, when given) recorded so far.
inline std::size_t audioCalls(const std::string& name, const std::string& file = "") {
    const auto& calls = engine::Audio::getInstance()->calls();
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const engine::Audio::Call& call) {
        return call.name == name && (file.empty() || call.file == file);
    }));
}

inline std::size_t clicksPlayed() {
    return audioCalls("playEffect", kClickFile);
}

// Start-up as a player sees it, on to the title screen shown alone and moving. Screens of
// the test's own stand in the slots of the screens the title leads to that the
// test does not walk into.
class TitleFixture : public frame_test::GameStartup {
protected:
    void SetUp() override {
        GameStartup::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        manager()->setSceneCreator(E_SCENE_STAGE_SELECT, &makeProbe);
        ASSERT_NE(title(), nullptr);
        ASSERT_TRUE(title()->isRunning());
        title()->resumeSchedulerAndActions();
    }

    static engine::Layer* makeProbe() { return frame_test::ProbeScreen::create(); }

    static CLoginMain* title() { return dynamic_cast<CLoginMain*>(manager()->getSceneLayer(E_SCENE_LOGIN)); }
    static CGameTeam* team() { return CGameTeam::running(); }

    // Changes the profile, then builds the title screen anew and steps past the cross-fade.
    static CLoginMain* showTitle(const std::function<void(CPlayer&)>& profile = nullptr) {
        if (profile) {
            profile(*player());
        }
        manager()->runScene(E_SCENE_LOGIN, E_TRANSITION_CROSS_FADE);
        input::advance(kCrossFadeSeconds);
        return title();
    }

    // Taps the button and steps past the screen change it asks for.
    static void tapAndChange(const CKXButton* button) {
        tapOn(button);
        input::advance(kCrossFadeSeconds);
    }
};

}  // namespace menus_test
