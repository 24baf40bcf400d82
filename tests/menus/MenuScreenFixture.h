#pragma once

#include "../frame/FrameTestSupport.h"
#include "../frame/GameStartup.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/testing/Harness.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/GameFlowEnums.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTip.h"
#include "widgets/CKXUpdateLayer.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// The base of the fixtures of the menu screens that a player enters through the
// game manager. SetUp starts the game as a player would and puts probes in place
// of the screens the fixture names, so a test reads where a screen went from the
// game manager. enterScreen lets a screen change under way end, gives the profile
// its values, runs the screen's state with the cross-fade and steps through it.
// The rest reads what the player sees and hears: the screen tip's lines, the
// sounds played, label texts, sprite frames and the shop over the screen.
namespace menu_screen_test {

// The cross-fade (0.5 s) and a little more.
inline constexpr double kCrossFadeSeconds = 0.6;
inline const std::string kClick = "Music/Click.mp3";

class MenuScreenFixture : public frame_test::GameStartup {
public:
    explicit MenuScreenFixture(std::initializer_list<std::int32_t> probed) : m_probed(probed) {}

protected:
    void SetUp() override {
        GameStartup::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (const std::int32_t state : m_probed) {
            manager()->setSceneCreator(state, []() -> engine::Layer* { return frame_test::ProbeScreen::create(); });
        }
    }

public:
    template <class Screen>
    static Screen* enterScreen(std::int32_t state, const std::function<void(CPlayer&)>& profile) {
        stepUntil([] { return !engine::Director::getInstance()->isInTransition(); });
        if (profile) {
            profile(*player());
        }
        manager()->runScene(state, E_TRANSITION_CROSS_FADE);
        engine::testing::advance(kCrossFadeSeconds);
        return Screen::running();
    }

    static void tapNode(const engine::Node* node) { engine::testing::tap(engine::testing::worldCentre(node)); }
    // Drags from a to b in small steps, as a finger does.
    static void dragFromTo(const engine::Point& a, const engine::Point& b) { engine::testing::drag(a, b, 12); }

    // The visible lines of the screen tip.
    static std::vector<std::string> screenTips() {
        std::vector<std::string> shown;
        for (const engine::LabelTTF* label :
             frame_test::childrenOf<engine::LabelTTF>(manager()->getStateCenter()->getScreenTip())) {
            if (label->isVisible() && !label->getString().empty()) {
                shown.push_back(label->getString());
            }
        }
        return shown;
    }
    static bool tipShown(const std::string& text) {
        const std::vector<std::string> tips = screenTips();
        return std::find(tips.begin(), tips.end(), text) != tips.end();
    }

    // How often the sound file was played from the call index on.
    static int plays(const std::string& file, std::size_t from = 0) {
        const auto& calls = engine::testing::audioCalls();
        return static_cast<int>(std::count_if(
            calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(),
            [&file](const engine::Audio::Call& call) { return call.name == "playEffect" && call.file == file; }));
    }
    static std::size_t audioMark() { return engine::testing::audioCalls().size(); }

    static std::string text(const CKXLabelTTF* label) { return label->getFrontLabel()->getString(); }
    static std::string frameOf(const engine::Sprite* sprite) {
        const engine::SpriteFrame* frame = sprite->displayFrame();
        return frame != nullptr ? frame->getName() : "";
    }
    static std::string frameOf(const CKXButton* button) { return frameOf(button->getSprite()); }
    static bool shopShown() {
        const CKXUpdateLayer* shop = manager()->getStateCenter()->getShop();
        return shop != nullptr && shop->isVisible();
    }
    static void closeShop() {
        if (CKXUpdateLayer* shop = manager()->getStateCenter()->getShop()) {
            shop->setShow(false);
        }
    }
    // Whether the scene asked for last is the state.
    static bool wentTo(std::int32_t state) { return manager()->m_iCurrState == state; }
    static bool reallyVisible(const engine::Node* node) { return isReallyVisible(node); }

private:
    std::vector<std::int32_t> m_probed;
};

}  // namespace menu_screen_test
