// The shooting game's pause popup in the real scene 10: what it halts and gives
// back, its ways out, its switch frames and its repeller look.

#include "MiniGameFixture.h"

#include "engine/Audio.h"
#include "engine/SpriteFrame.h"
#include "engine/Weak.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "minigames/shoot/CCorpseStop.h"
#include "widgets/CKXButton.h"

#include <algorithm>
#include <string>

namespace {

using CJQ::CCorpseManager;
using CJQ::CCorpseStop;
using minigame_test::MiniGameFixture;
namespace input = engine::testing;

// clicks() compares the whole path, so another effect played by the same tap is not counted.
const char* const kClickFile = "Music/Click.mp3";

// A node that counts the game-flow pause and resume messages while it runs.
class StopFlowProbe : public engine::Node {
public:
    static StopFlowProbe* create() { return engine::create(new StopFlowProbe()); }
    void onPause(unsigned) { ++pauses; }
    void onResume(unsigned) { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

// A button or sprite without a frame yields "(none)", so a failed comparison prints something
// readable instead of reading through null.
std::string frameOf(const CKXButton* button) {
    const engine::SpriteFrame* frame = button->getSprite()->displayFrame();
    return frame != nullptr ? frame->getName() : "(none)";
}

std::string frameOf(const engine::Sprite* sprite) {
    const engine::SpriteFrame* frame = sprite->displayFrame();
    return frame != nullptr ? frame->getName() : "(none)";
}

// Sends a real touch at the place where the button is drawn, so the test also fails if the popup
// does not let the touch through.
void tapOn(const CKXButton* button) {
    input::tap(input::worldCentre(button->getSprite()));
}

// Counts over the whole call log, so a caller takes the number before a tap and compares the
// difference.
long clicks() {
    const auto& calls = engine::Audio::getInstance()->calls();
    return std::count_if(calls.begin(), calls.end(), [](const engine::Audio::Call& call) {
        return call.name == "playEffect" && call.file == kClickFile;
    });
}

class CorpseStopTest : public MiniGameFixture {
protected:
    // A shooting run past its opening, the popup opened by its pause button; null on failure.
    CCorpseStop* openStop() {
        if (enterShootGame() == nullptr || !playOpening()) {
            return nullptr;
        }
        m_pProbe = StopFlowProbe::create();
        // Above the popup, so the probe still runs when a leaving scene takes the popup away.
        shootGame()->addChild(m_pProbe, 1000);
        // The test's own reference lets the counters be read after Restart has destroyed the field
        // that holds the probe as a child. It is paired with the release in the loop or in
        // TearDown.
        m_pProbe->retain();
        manager()->registerMsgFunction(E_GAME_MSG_PAUSE, m_pProbe, &StopFlowProbe::onPause);
        manager()->registerMsgFunction(E_GAME_MSG_RESUME, m_pProbe, &StopFlowProbe::onResume);
        input::step();
        shootGame()->onMenuBtnClicked(nullptr);
        return shootGame()->getStop();
    }
    void TearDown() override {
        // Null when the opening failed before the probe was made, or when the test has already
        // released it.
        if (m_pProbe != nullptr) {
            m_pProbe->release();
        }
        MiniGameFixture::TearDown();
    }

    StopFlowProbe* m_pProbe = nullptr;
};

TEST_F(CorpseStopTest, ButtonsAgainstTheBusTheDirectorAndTheSceneAskedFor) {
    const struct {
        const char* button;
        // Resume and Restart end in the same scene id, so this value alone cannot tell them apart;
        // the weak pointer to the old field and the tick do that.
        std::int32_t scene;
    } cases[] = {{"resume", E_SCENE_CORPSE_GAME}, {"exit", E_SCENE_STAGE_SELECT}, {"restart", E_SCENE_CORPSE_GAME}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        CCorpseStop* popup = openStop();
        ASSERT_NE(popup, nullptr);
        // A saved run the ways out must not touch, Restart aside.
        player()->setCorpseCout(4, true);
        player()->setCorpseOpenContinue(false, true);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(m_pProbe->pauses, 1);
        EXPECT_TRUE(engine::Director::getInstance()->isPaused());
        const int tick = shootGame()->m_nTick;
        // A running field would fire ten times in this second, at 0.1 s a tick.
        input::advance(1.0);
        EXPECT_EQ(shootGame()->m_nTick, tick) << "the tick stands while the popup shows";
        input::tap(engine::Point(60.0f, 600.0f));
        EXPECT_TRUE(popup->isVisible()) << "a touch beside the buttons does nothing";

        const std::string button = c.button;
        const long before = clicks();
        // Taken before the tap, because shootGame() may name another field afterwards. It does not
        // keep the field alive, so get() turns null once the field is destroyed.
        engine::Weak<CCorpseManager> old(shootGame());
        tapOn(button == "resume" ? popup->getResumeButton()
              : button == "exit" ? popup->getExitButton()
                                 : popup->getRestartButton());
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(m_pProbe->pauses, 1);
        EXPECT_EQ(m_pProbe->resumes, 1);
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        EXPECT_EQ(manager()->m_iCurrState, c.scene);
        if (button == "resume") {
            // At 0.1 s a tick this gives about five firings; asking for four leaves room for where
            // in its interval the tick was halted.
            input::advance(0.55);
            EXPECT_GE(shootGame()->m_nTick, tick + 4) << "the tick runs again";
        } else if (button == "exit") {
            ASSERT_NE(old.get(), nullptr);
            // Shorter than the 0.5 s cross-fade, so the old field still exists, and a tick running
            // again would have shown in its count.
            input::advance(0.3);
            EXPECT_EQ(old->m_nTick, tick) << "the leaving field stays halted";
            EXPECT_EQ(player()->getCorpseCout(), 4u) << "nothing saved";
        } else {
            EXPECT_EQ(old.get(), nullptr) << "the running scene is built anew at once";
            EXPECT_EQ(player()->getCorpseCout(), 1u);
            // The save is read at the second firing, so panel 4, the resume offer, can be judged
            // only after the hint is closed.
            ASSERT_TRUE(passAimHint());
            EXPECT_FALSE(isPanelShown(4)) << "the new run from stage 1 offers no resume";
        }
        // Each pass of the loop makes a new probe. Clearing the pointer keeps TearDown from
        // releasing this one a second time.
        m_pProbe->release();
        m_pProbe = nullptr;
        leaveMiniGame();
        // Puts back stage 1 and no run under way; otherwise the next pass would be offered a
        // resume and playOpening() would return false.
        player()->setCorpseCout(1, true);
        player()->setCorpseOpenContinue(true, true);
    }
}

TEST_F(CorpseStopTest, ShowingSetsTheSwitchFramesAndTheStillRepellerLook) {
    player()->setOpenKilledFlies(false, true);
    // This setting drives the sound button, while setOpenSound, used further down, drives the
    // music button.
    player()->setOpenAudioEffect(false, true);
    CCorpseStop* popup = openStop();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(frameOf(popup->getMusicButton()), "Muise_Open.png");
    EXPECT_EQ(frameOf(popup->getSoundButton()), "Sound_Close.png");
    EXPECT_FALSE(popup->getKillFliesWave()->isVisible());
    EXPECT_FLOAT_EQ(popup->getKillFliesPicture()->getScale(), 0.5f);
    EXPECT_EQ(frameOf(popup->getKillFliesPicture()), "Fly_Fly_4_2_1.png");
    EXPECT_EQ(popup->getKillFliesPicture()->getNumberOfRunningActions(), 0u) << "the fly stays still";

    tapOn(popup->getKillFliesButton());
    // Ten closings and reopenings look for a turning action added at each showing; the wave must
    // still run one action afterwards. The last pass leaves the popup open for the checks.
    for (int opening = 0; opening < 10; ++opening) {
        tapOn(popup->getResumeButton());
        shootGame()->onMenuBtnClicked(nullptr);
    }
    EXPECT_TRUE(popup->getKillFliesWave()->isVisible());
    EXPECT_EQ(frameOf(popup->getKillFliesPicture()), "KillFlies_Die.png");
    EXPECT_EQ(popup->getKillFliesWave()->getNumberOfRunningActions(), 1u) << "the turning, once";

    player()->setOpenSound(false, true);
    // The profile was changed behind the open popup, so it has to be closed and shown again before
    // the button's frame can follow.
    tapOn(popup->getResumeButton());
    shootGame()->onMenuBtnClicked(nullptr);
    EXPECT_EQ(frameOf(popup->getMusicButton()), "Muise_Close.png") << "set at every showing";
}

}  // namespace
