#pragma once

#include "../frame/FrameTestSupport.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/testing/Harness.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/GameFlowEnums.h"
#include "menus/CStageSelectMain.h"
#include "menus/CStageViewContent.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTip.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// The fixture of the stage map's tests. Each test starts the game as a player
// would, gives the profile its stars and values, and enters the map through the
// game manager with the cross-fade. The screens the map leads to are probes of
// the test's own, so a test reads where the map went from the game manager.
namespace stage_map_test {

using frame_test::ProbeScreen;

// The cross-fade (0.5 s) and a little more.
inline constexpr double kCrossFadeSeconds = 0.6;
// A stage start's or the endless start's wiggle: eight turns of 0.05 s and 0.05 s more.
inline constexpr double kWiggleSeconds = 0.45;
// The set switch's slide: out and back in 0.2 s each.
inline constexpr double kSlideSeconds = 0.4;
// The buy tip's and the chooser's pop.
inline constexpr double kPopSeconds = 0.45;
inline const std::string kClick = "Music/Click.mp3";
inline const std::string kOpenedSound = "Music/LvUp.mp3";

class StageMapFixture : public frame_test::GameStartup {
protected:
    void SetUp() override {
        GameStartup::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (const std::int32_t state : {E_SCENE_SKILL_SELECT, E_SCENE_CORPSE_GAME}) {
            manager()->setSceneCreator(state, []() -> engine::Layer* { return ProbeScreen::create(); });
        }
        manager()->setSceneCreator(E_SCENE_CUT_GAME, nullptr);
    }

    // Lets a screen change under way end, gives the profile its values, enters the
    // map and steps through the cross-fade.
    static CStageSelectMain* enterMap(const std::function<void(CPlayer&)>& profile = nullptr) {
        stepUntil([] { return !engine::Director::getInstance()->isInTransition(); });
        if (profile) {
            profile(*player());
        }
        manager()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
        engine::testing::advance(kCrossFadeSeconds);
        return CStageSelectMain::running();
    }

    // Stars on stages 1..n of a set, the same on each; the stages after keep theirs.
    static void starStages(CPlayer& p, bool secondSet, unsigned n, unsigned stars = 3) {
        for (unsigned stage = 1; stage <= n; ++stage) {
            if (secondSet) {
                p.setNewStageFinishedStars(stage, stars, false);
            } else {
                p.setFinishedStars(stage, stars, false);
            }
        }
    }
    // Every classic stage starred, which opens the second set.
    static void openSecondSet(CPlayer& p) { starStages(p, false, CPlayer::kStages); }

    static void tapNode(const engine::Node* node) { engine::testing::tap(engine::testing::worldCentre(node)); }

    // Scrolls the map at once so that the stage's button stands in the middle of the view.
    static void scrollToStage(CStageSelectMain* map, unsigned stage) {
        engine::ScrollView* view = map->getScrollView();
        const float y = 320.0f - map->getContent()->stageButton(stage)->getPosition().y;
        view->setContentOffset(
            engine::Point(0.0f, std::clamp(y, view->minContainerOffset().y, view->maxContainerOffset().y)));
    }
    // Taps the stage's button of the shown set, scrolled into view.
    static void pressStage(CStageSelectMain* map, unsigned stage) {
        scrollToStage(map, stage);
        tapNode(map->getContent()->stageButton(stage));
    }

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

    // How often the sound file was played from the call index on.
    static int plays(const std::string& file, std::size_t from = 0) {
        const auto& calls = engine::testing::audioCalls();
        return static_cast<int>(std::count_if(
            calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(),
            [&file](const engine::Audio::Call& call) { return call.name == "playEffect" && call.file == file; }));
    }
    static std::size_t audioMark() { return engine::testing::audioCalls().size(); }

    static std::string text(const CKXLabelTTF* label) { return label->getFrontLabel()->getString(); }
    static std::string frameOf(const CKXButton* button) {
        const engine::SpriteFrame* frame = button->getSprite()->displayFrame();
        return frame != nullptr ? frame->getName() : "";
    }
    // The first button among the node's children that shows the frame; null for none.
    static CKXButton* findByFrame(const engine::Node* parent, const std::string& frame) {
        for (CKXButton* button : frame_test::childrenOf<CKXButton>(parent)) {
            if (frameOf(button) == frame) {
                return button;
            }
        }
        return nullptr;
    }
    // Taps the set tab on its part inside the screen (it stands half outside the right edge).
    static void tapStageTab(const CStageSelectMain* map) {
        const engine::Point centre = engine::testing::worldCentre(map->getStageTab());
        engine::testing::tap(engine::Point(centre.x - 40.0f, centre.y));
    }
    static bool reallyVisible(const engine::Node* node) { return isReallyVisible(node); }
};

}  // namespace stage_map_test
