#pragma once

#include "MenuScreenFixture.h"

#include "engine/LayerColor.h"
#include "engine/ScrollView.h"
#include "menus/CStageSelectMain.h"
#include "menus/CStageViewContent.h"

// The fixture of the stage map's tests. Each test starts the game as a player
// would, gives the profile its stars and values, and enters the map through the
// game manager with the cross-fade. The screens the map leads to are probes of
// the test's own, so a test reads where the map went from the game manager.
namespace stage_map_test {

using frame_test::ProbeScreen;
using menu_screen_test::kClick;
using menu_screen_test::kCrossFadeSeconds;

// A stage start's or the endless start's wiggle: eight turns of 0.05 s and 0.05 s more.
inline constexpr double kWiggleSeconds = 0.45;
// The set switch's slide: out and back in 0.2 s each.
inline constexpr double kSlideSeconds = 0.4;
// The buy tip's and the chooser's pop.
inline constexpr double kPopSeconds = 0.45;
inline const std::string kOpenedSound = "Music/LvUp.mp3";

class StageMapFixture : public menu_screen_test::MenuScreenFixture {
public:
    StageMapFixture() : MenuScreenFixture({E_SCENE_SKILL_SELECT, E_SCENE_CORPSE_GAME}) {}

protected:
    void SetUp() override {
        MenuScreenFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        manager()->setSceneCreator(E_SCENE_CUT_GAME, nullptr);
    }

    // Lets a screen change under way end, gives the profile its values, enters the
    // map and steps through the cross-fade.
    static CStageSelectMain* enterMap(const std::function<void(CPlayer&)>& profile = nullptr) {
        return enterScreen<CStageSelectMain>(E_SCENE_STAGE_SELECT, profile);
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
};

}  // namespace stage_map_test
