// The quit dialog: opened by the host's quit request through the overlay, its OK
// and Cancel, its pop, and the open-dialog flag across Cancel and a scene change,
// on the title screen a player starts on.

#include "../frame/GameStartup.h"

#include "engine/HostBridge.h"
#include "engine/LayerColor.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "frame/CStateCenter.h"
#include "frame/GameEventBridge.h"
#include "menus/CExitTip.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLayer.h"

#include <string>
#include <utility>
#include <vector>

namespace {

namespace input = engine::testing;
using frame_test::childrenOf;
using Events = std::vector<std::pair<std::string, std::string>>;

// Delivers the host's quit request to the running title screen and examines the dialog that then
// appears under the state centre. The tests follow its structure, the pop of its panel, the end
// event its OK button sends to the host, and the global flag g_IsOpenExitTip that marks a dialog
// as open. The flag has to fall whenever the dialog goes, by Cancel or together with its scene, so
// that a later request opens a new one.
class ExitTipTest : public frame_test::GameStartup {
protected:
    void SetUp() override {
        GameStartup::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Gives the title screen a second of clock time before its overlay is looked up.
        input::advance(1.0);
        ASSERT_NE(manager()->getStateCenter(), nullptr) << "the title screen runs with its overlay";
    }

    // Asks the manager for the current state centre on each call, so the lookup still works after
    // a change of scene.
    static std::vector<CExitTip*> dialogs() { return childrenOf<CExitTip>(manager()->getStateCenter()); }

    // Asks to quit as the host does, then lets the pop play out.
    static void requestQuit() {
        engine::HostBridge::deliver("GameExit", "");
        input::advance(0.5);
    }

    // Picks the end events out of everything sent to the host and keeps their payload, so a test
    // can compare name and payload together, as well as how many were sent.
    static Events endEvents() {
        Events found;
        for (const auto& event : engine::HostBridge::sentEvents()) {
            if (event.first == "PeGameEnd") {
                found.push_back(event);
            }
        }
        return found;
    }
};

TEST_F(ExitTipTest, BuildsOverAShieldAndADarkLayerWithItsButtonsOnThePanelAndNoResourceMissing) {
    // Cleared before the request, so that a recorded miss can only come from opening the dialog.
    engine::clearResourceMisses();
    requestQuit();
    ASSERT_EQ(dialogs().size(), 1u);
    CExitTip* dialog = dialogs()[0];
    EXPECT_EQ(dialog->getZOrder(), 16383);
    EXPECT_TRUE(engine::resourceMisses().empty()) << engine::resourceMisses().front().name;

    const std::vector<engine::Node*>& children = dialog->getChildren();
    ASSERT_EQ(children.size(), 3u);
    auto* shield = dynamic_cast<CKXLayer*>(children[0]);
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->isShield());
    ASSERT_NE(dynamic_cast<engine::LayerColor*>(children[1]), nullptr);
    EXPECT_EQ(children[1]->getOpacity(), 192);
    // The buttons are not among the three children because they hang on the panel. Their places
    // below are therefore relative to the panel, and they scale along with its pop.
    EXPECT_EQ(children[2], dialog->getPanel());

    struct Expected {
        const engine::Node* node;
        float x;
        float y;
        float scaleX;
        float scaleY;
    };
    for (const Expected& e :
         {Expected{dialog->getPanel(), 480, 320, 1, 1}, Expected{dialog->getOKButton(), 285, 70, 1, 1},
          Expected{dialog->getCancelButton(), 110, 70, 0.8f, 0.7f}}) {
        EXPECT_FLOAT_EQ(e.node->getPosition().x, e.x);
        EXPECT_FLOAT_EQ(e.node->getPosition().y, e.y);
        EXPECT_FLOAT_EQ(e.node->getScaleX(), e.scaleX);
        EXPECT_FLOAT_EQ(e.node->getScaleY(), e.scaleY);
    }
    EXPECT_EQ(dialog->getOKButton()->getParent(), dialog->getPanel());
    EXPECT_EQ(dialog->getCancelButton()->getParent(), dialog->getPanel());
}

TEST_F(ExitTipTest, ThePopScalesThePanelOnlyAndHidingLeavesItRunning) {
    // Delivered directly instead of through requestQuit, whose half second would already have
    // played the pop to its end.
    engine::HostBridge::deliver("GameExit", "");
    ASSERT_EQ(dialogs().size(), 1u);
    CExitTip* dialog = dialogs()[0];
    input::advance(0.07, 0.01);
    EXPECT_NEAR(dialog->getPanel()->getScale(), 1.12f, 1e-3f);
    EXPECT_FLOAT_EQ(dialog->getScale(), 1.0f) << "the backdrop does not scale";
    // Hiding does not stop the pop here: its action still counts as running, and 0.47 s after
    // opening the panel has reached scale 1 while hidden.
    dialog->setUpdate(false);
    EXPECT_EQ(dialog->getPanel()->getNumberOfRunningActions(), 1u);
    input::advance(0.4, 0.01);
    EXPECT_FLOAT_EQ(dialog->getPanel()->getScale(), 1.0f);
}

TEST_F(ExitTipTest, ASecondRequestWhileOpenChangesNothingAndOKAsksTheHostToEndOnEveryPress) {
    requestQuit();
    requestQuit();
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_TRUE(g_IsOpenExitTip);

    const engine::Point ok = input::worldCentre(dialogs()[0]->getOKButton()->getSprite());
    // OK neither closes the dialog nor disables itself, so three presses have to send three equal
    // events.
    for (int press = 0; press < 3; ++press) {
        input::tap(ok);
        input::step();
    }
    EXPECT_EQ(endEvents(), (Events(3, {"PeGameEnd", "GameOver"})));
    EXPECT_EQ(dialogs().size(), 1u) << "the dialog waits for the host's answer";
}

TEST_F(ExitTipTest, AfterCancelOrASceneChangeTheNextRequestOpensOneNewDialog) {
    requestQuit();
    input::tap(input::worldCentre(dialogs()[0]->getCancelButton()->getSprite()));
    // Runs a frame after the tap before the overlay is searched for the removed dialog.
    input::step();
    EXPECT_TRUE(dialogs().empty());
    EXPECT_FALSE(g_IsOpenExitTip);
    EXPECT_TRUE(endEvents().empty());
    requestQuit();
    EXPECT_EQ(dialogs().size(), 1u);

    manager()->runScene(E_SCENE_TEAM, E_TRANSITION_CROSS_FADE);
    // The old scene and the dialog in it are gone only once the cross-fade has ended.
    input::advance(1.0);
    EXPECT_FALSE(g_IsOpenExitTip) << "the dialog left with its scene";
    ASSERT_NE(manager()->getStateCenter(), nullptr);
    EXPECT_TRUE(dialogs().empty());
    // Two requests in a row show that the new scene both opens a dialog again and still refuses a
    // second one.
    requestQuit();
    requestQuit();
    EXPECT_EQ(dialogs().size(), 1u);
}

}  // namespace
