// The pause popup over a running battle: what it stops and gives back, its
// switches and looks, and the two ways out of the battle it offers.

#include "../BattleFixture.h"
#include "../FieldTouchProbe.h"
#include "../WaveTestHelpers.h"

#include "battle/CCheese.h"
#include "battle/CCheeseLayer.h"
#include "battle/CFlyLayer.h"
#include "battle/ui/CPauseUI.h"
#include "engine/Audio.h"
#include "engine/Create.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Weak.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "engine/testing/Recorders.h"
#include "frame/CStateCenter.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTip.h"

#include <algorithm>
#include <string>
#include <vector>

namespace battle_test {
namespace {

namespace input = engine::testing;

constexpr unsigned kKillAllStage = 3;  // one cake of 300, no lines before the fight
const char* const kClickFile = "Music/Click.mp3";
const char* const kBattleMusic = "Music/BGMusic_Game.mp3";

// A node that counts the pause and resume messages it hears.
class FlowProbe : public engine::Node {
public:
    // The constructor is private, so a probe can be made only through this function. Both counters
    // start at zero, which lets tests compare them with absolute numbers.
    static FlowProbe* create() { return engine::create(new FlowProbe()); }
    void onPause(unsigned) { ++pauses; }
    void onResume(unsigned) { ++resumes; }
    int pauses = 0;
    int resumes = 0;

private:
    FlowProbe() = default;
};

// A sprite without a display frame gives "(none)", so a wrong look fails as a readable string
// comparison instead of reading through a null frame.
std::string frameOf(const engine::Sprite* sprite) {
    const engine::SpriteFrame* frame = sprite->displayFrame();
    return frame != nullptr ? frame->getName() : "(none)";
}

std::string frameOf(const CKXButton* button) {
    return frameOf(button->getSprite());
}

// Sends a real tap to the world position of the button's sprite instead of calling the handler, so
// the popup must be visible and take the touch for the button to react.
void tapOn(const CKXButton* button) {
    input::tap(input::worldCentre(button->getSprite()));
}

engine::Audio* audio() {
    return engine::Audio::getInstance();
}

// Counts over the whole call log, which also holds clicks from before the popup opened. Tests
// therefore take the number first and compare the difference.
std::size_t clicksPlayed() {
    const std::vector<engine::Audio::Call>& calls = audio()->calls();
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [](const engine::Audio::Call& call) {
        return call.name == "playEffect" && call.file == kClickFile;
    }));
}

// rfind with position 0 can match only at the start of the line, so this is a prefix test and a
// line that merely contains the words is not counted.
std::size_t fightSecondsLogged() {
    const std::vector<std::string>& lines = engine::loggedLines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("Fight time is ", 0) == 0; }));
}

class PauseUITest : public BattleFixture {
protected:
    // The fight of a stage without lines, the probe listening; null on failure.
    CGameCore* fight(const BattleSetup& setup = {.stage = kKillAllStage, .profile = seenEveryTutorial}) {
        CGameCore* core = fightBattle(setup);
        // State 3 is the running fight. A battle that stopped in another state is refused here,
        // before the probe exists, so a caller must check for null before it uses m_pProbe.
        if (core == nullptr || core->m_iState != 3) {
            return nullptr;
        }
        // The probe hangs on the battle and leaves with it, while m_pProbe stays a plain pointer.
        // A test that goes on after the battle has gone needs an engine::Weak to it, as the
        // cross-fade test has.
        m_pProbe = FlowProbe::create();
        core->addChild(m_pProbe);
        // Registered after the fight has begun, so messages sent while the battle loaded are not
        // in the counts.
        manager()->registerMsgFunction(E_GAME_MSG_PAUSE, m_pProbe, &FlowProbe::onPause);
        manager()->registerMsgFunction(E_GAME_MSG_RESUME, m_pProbe, &FlowProbe::onResume);
        return core;
    }

    // Opens the popup as the HUD's pause button does.
    static CPauseUI* openPause() {
        // The popup belongs to the battle and is shown and hidden, not rebuilt. What one showing
        // leaves behind is still there at the next, which the language and action-count tests rely
        // on.
        CPauseUI* popup = battle()->m_pPauseUI;
        popup->setShow(true);
        return popup;
    }

    // Screens of their own in the title menu's and the stage map's slots.
    static void addMenuScreens() {
        // The creators build empty layers, so the ways out can be followed without the real menus.
        // They have to be in place before a test leaves the battle.
        manager()->setSceneCreator(E_SCENE_LOGIN, []() -> engine::Layer* { return engine::Layer::create(); });
        manager()->setSceneCreator(E_SCENE_STAGE_SELECT, []() -> engine::Layer* { return engine::Layer::create(); });
    }

    // The visible lines of the screen tip.
    static std::vector<std::string> screenTips() {
        std::vector<std::string> shown;
        // Visible lines with empty text are kept as "", so the result also tells how many lines
        // are shown. Sorting makes it independent of the order of the children and puts the empty
        // ones first.
        for (const engine::LabelTTF* line : childrenOf<engine::LabelTTF>(manager()->getStateCenter()->getScreenTip())) {
            if (line->isVisible()) {
                shown.push_back(line->getString());
            }
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    FlowProbe* m_pProbe = nullptr;
};

// ------------------------------------------------------------------ pause and resume

TEST_F(PauseUITest, ShowingStopsTheDirectorTheMusicAndTheBattleAndResumeGivesThemBack) {
    CGameCore* core = fight();
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(audio()->musicState(), engine::Audio::MusicState::Playing);
    // The fight clock is read before the popup opens. The same value serves twice: it must still
    // hold after three ticks under the popup, and must have grown after Resume.
    const int ticks = core->m_iFightTicks;

    CPauseUI* popup = openPause();
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Paused);
    EXPECT_EQ(m_pProbe->pauses, 1);
    stepTicks(3);
    EXPECT_EQ(core->m_iFightTicks, ticks) << "nothing runs under the popup";

    const std::size_t clicks = clicksPlayed();
    tapOn(popup->m_pResumeBtn);
    EXPECT_FALSE(popup->isVisible()) << "touches still arrive while the director is paused";
    EXPECT_EQ(clicksPlayed(), clicks + 1);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Playing);
    EXPECT_EQ(m_pProbe->resumes, 1);
    stepTicks(3);
    // Three ticks are stepped but two are enough, because the place where the pause caught the
    // running tick may shift the count by one.
    EXPECT_GE(core->m_iFightTicks, ticks + 2) << "the fight clock runs again";
}

TEST_F(PauseUITest, TheShownPopupKeepsTouchesFromTheField) {
    CGameCore* core = fight();
    ASSERT_NE(core, nullptr);
    FieldTouchProbe* field = FieldTouchProbe::create();
    core->addChild(field);
    input::step();
    // The same point is tapped with the popup shown and hidden, so the popup's visibility is all
    // that differs between the two taps.
    const engine::Point away(100.0f, 560.0f);

    CPauseUI* popup = openPause();
    input::tap(away);
    EXPECT_EQ(field->touches, 0);
    tapOn(popup->m_pResumeBtn);
    input::tap(away);
    // The count of exactly one also covers the tap on Resume in between: had that one gone through
    // to the field, there would be two.
    EXPECT_EQ(field->touches, 1) << "the hidden popup takes nothing";
}

// Coming back to the foreground with the popup open pauses the battle again,
// and Resume then gives it all back.
TEST_F(PauseUITest, TheForegroundKeepsAnOpenPopupsBattlePaused) {
    CGameCore* core = fight();
    ASSERT_NE(core, nullptr);
    CPauseUI* popup = openPause();
    // The two calls go in the order of a real trip to the background. The checks follow the second
    // one, because coming to the foreground is the moment at which the director and the music
    // could start again by themselves.
    m_harness.delegate()->applicationDidEnterBackground();
    m_harness.delegate()->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Paused);
    // Read after the return to the foreground, so the comparison covers the two ticks stepped from
    // here on.
    const int ticks = core->m_iFightTicks;
    stepTicks(2);
    EXPECT_EQ(core->m_iFightTicks, ticks);

    tapOn(popup->m_pResumeBtn);
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Playing);
    stepTicks(3);
    EXPECT_GE(core->m_iFightTicks, ticks + 2);
}

// ------------------------------------------------------------------ frames and looks

struct LookCase {
    const char* name;
    bool music;
    bool effects;
    bool repeller;
    const char* language;
    const char* musicFrame;
    const char* effectsFrame;
    const char* title;
    const char* suffix;
};

TEST_F(PauseUITest, EachShowingDrawsTheSwitchesTheLanguageAndTheRepeller) {
    ASSERT_NE(fight(), nullptr);
    // The last two rows set music and effects apart, so buttons that read each other's switch
    // would fail. The language changes from row to row, so the texts have to be rewritten at each
    // showing, and the repeller look is drawn in both directions on the same popup.
    const LookCase cases[] = {
        {"all on", true, true, true, "_cn", "Muise_Open.png", "Sound_Open.png", "暂 停", "_cn"},
        {"all off", false, false, false, "_en", "Muise_Close.png", "Sound_Close.png", "Pause", "_en"},
        {"music only", true, false, false, "_cn", "Muise_Open.png", "Sound_Close.png", "暂 停", "_cn"},
        {"effects only", false, true, true, "_en", "Muise_Close.png", "Sound_Open.png", "Pause", "_en"},
    };
    CPauseUI* popup = battle()->m_pPauseUI;
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile is changed while the popup is hidden, since the looks are expected to be
        // drawn when it is shown.
        player()->setOpenSound(c.music, false);
        player()->setOpenAudioEffect(c.effects, false);
        player()->setOpenKilledFlies(c.repeller, false);
        player()->setLanguage(c.language, false);
        openPause();

        EXPECT_EQ(frameOf(popup->m_pMusicBtn), c.musicFrame);
        EXPECT_EQ(frameOf(popup->m_pEffectBtn), c.effectsFrame);
        EXPECT_EQ(popup->m_pTitleLabel->getFrontLabel()->getString(), c.title);
        const std::string suffix = c.suffix;
        // The language is part of the file name: with "_en" the restart button must show
        // "Restart_en.png".
        EXPECT_EQ(frameOf(popup->m_pRestartBtn), "Restart" + suffix + ".png");
        EXPECT_EQ(frameOf(popup->m_pResumeBtn), "Resume" + suffix + ".png");
        EXPECT_EQ(frameOf(popup->m_pExitBtn), "Exit" + suffix + ".png");

        const engine::Sprite* icon = popup->m_pRepellerIcon;
        const engine::Sprite* wave = popup->m_pRepellerEffect;
        // The two looks exclude each other. With the repeller on, the wave is visible and turning
        // over a still, full-size dead fly; with it off, the wave is hidden and without an action,
        // and a half-size fly flaps.
        EXPECT_EQ(wave->isVisible(), c.repeller);
        EXPECT_EQ(frameOf(icon), c.repeller ? "KillFlies_Die.png" : "Fly_Fly_4_2_1.png");
        EXPECT_FLOAT_EQ(icon->getScale(), c.repeller ? 1.0f : 0.5f);
        EXPECT_EQ(wave->getNumberOfRunningActions(), c.repeller ? 1u : 0u) << "the wave turns";
        EXPECT_EQ(icon->getNumberOfRunningActions(), c.repeller ? 0u : 1u) << "the fly flaps";
        // Hidden again so that the next row gets a new showing and does not call setShow(true) on
        // an open popup.
        popup->setShow(false);
    }
}

TEST_F(PauseUITest, TheTextsAreRewrittenOnlyAfterTheLanguageChanged) {
    ASSERT_NE(fight(), nullptr);
    player()->setLanguage("_cn", false);
    CPauseUI* popup = openPause();
    // No language writes this text, so it works as a marker: it survives a showing that leaves the
    // label alone and disappears in one that rewrites it. The popup was opened once before, so it
    // already holds the "_cn" texts.
    popup->m_pTitleLabel->setString("kept");
    popup->setShow(false);
    popup->setShow(true);
    EXPECT_EQ(popup->m_pTitleLabel->getFrontLabel()->getString(), "kept") << "same language: untouched";

    popup->setShow(false);
    // Changed between hiding and showing, so the next showing is the first chance for the popup to
    // notice it. The exit button is checked with the title because its frame carries the language
    // too.
    player()->setLanguage("_en", false);
    popup->setShow(true);
    EXPECT_EQ(popup->m_pTitleLabel->getFrontLabel()->getString(), "Pause");
    EXPECT_EQ(frameOf(popup->m_pExitBtn), "Exit_en.png");
}

// ------------------------------------------------------------------ switches

// Music switched off and on again under the popup: the battle track starts
// looped while the director is still paused, and Resume resumes it.
TEST_F(PauseUITest, TheMusicButtonStopsTheMusicAndStartsTheBattleTrackAgain) {
    ASSERT_NE(fight(), nullptr);
    CPauseUI* popup = openPause();
    const std::size_t clicks = clicksPlayed();

    tapOn(popup->m_pMusicBtn);
    EXPECT_FALSE(player()->isOpenSound());
    EXPECT_EQ(frameOf(popup->m_pMusicBtn), "Muise_Close.png");
    // Stopped, not merely Paused as the opening popup left it. The track therefore has to be
    // started anew when the switch goes on, and a resume alone would not bring it back.
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Stopped);

    // Taken after the music was switched off, so the difference of one belongs to the second tap
    // alone.
    const std::size_t plays = audio()->callCount("playBackgroundMusic");
    tapOn(popup->m_pMusicBtn);
    EXPECT_TRUE(player()->isOpenSound());
    EXPECT_EQ(frameOf(popup->m_pMusicBtn), "Muise_Open.png");
    EXPECT_EQ(audio()->callCount("playBackgroundMusic"), plays + 1);
    EXPECT_EQ(audio()->musicFile(), kBattleMusic);
    EXPECT_TRUE(audio()->musicLoops());
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    // Both taps on the music button click, because the effects switch stays on throughout.
    EXPECT_EQ(clicksPlayed(), clicks + 2);

    // Resume has to call resumeBackgroundMusic even though the track was started under the popup,
    // and the track must be playing afterwards.
    const std::size_t resumes = audio()->callCount("resumeBackgroundMusic");
    tapOn(popup->m_pResumeBtn);
    EXPECT_EQ(audio()->callCount("resumeBackgroundMusic"), resumes + 1);
    EXPECT_EQ(audio()->musicState(), engine::Audio::MusicState::Playing);
}

TEST_F(PauseUITest, TheEffectsButtonClicksFirstAndStopsThePlayingEffectsWhenSwitchedOff) {
    ASSERT_NE(fight(), nullptr);
    CPauseUI* popup = openPause();
    // All three numbers are taken with the popup already open, so the differences below come from
    // the taps on the effects button.
    const std::size_t clicks = clicksPlayed();
    const std::size_t stops = audio()->callCount("stopAllEffects");
    const std::size_t flushes = input::storeFlushes().size();

    tapOn(popup->m_pEffectBtn);
    EXPECT_FALSE(player()->isOpenAudioEffect());
    EXPECT_EQ(frameOf(popup->m_pEffectBtn), "Sound_Close.png");
    // The click is played before the switch is turned. Switching off is therefore heard and
    // switching on is not, which leaves one click for the two taps together.
    EXPECT_EQ(clicksPlayed(), clicks + 1) << "the click sounds while the switch is still on";
    EXPECT_EQ(audio()->callCount("stopAllEffects"), stops + 1);
    EXPECT_GT(input::storeFlushes().size(), flushes) << "the switch is flushed";

    tapOn(popup->m_pEffectBtn);
    EXPECT_TRUE(player()->isOpenAudioEffect());
    EXPECT_EQ(frameOf(popup->m_pEffectBtn), "Sound_Open.png");
    EXPECT_EQ(clicksPlayed(), clicks + 1) << "switched on after a silent click";
}

// The repeller switch plays no click, shows its three red tips and changes the
// look; however often the look is redrawn, each sprite runs one endless action.
TEST_F(PauseUITest, TheRepellerButtonSwitchesTheOptionWithItsTipsAndOneLookAtATime) {
    ASSERT_NE(fight(), nullptr);
    player()->setOpenKilledFlies(false, false);
    CPauseUI* popup = openPause();
    // The popup has no member for this button, so it is looked up among the siblings of the
    // repeller icon by its background frame. A renamed frame ends the test at the assertion below,
    // before a null button is tapped.
    const CKXButton* repeller = nullptr;
    for (CKXButton* button : childrenOf<CKXButton>(popup->m_pRepellerIcon->getParent())) {
        if (frameOf(button) == "KillFlies_BG.png") {
            repeller = button;
        }
    }
    ASSERT_NE(repeller, nullptr);
    const std::size_t clicks = clicksPlayed();

    tapOn(repeller);
    EXPECT_TRUE(player()->isOpenKilledFlies());
    // Three lines are visible in both directions and the unused ones are empty: switching on fills
    // two and leaves one blank, switching off fills one and leaves two blank.
    EXPECT_EQ(screenTips(), (std::vector<std::string>{"", "您已开启驱蚊声波", "蚊虫去无踪哦"}));
    EXPECT_TRUE(popup->m_pRepellerEffect->isVisible());
    EXPECT_EQ(frameOf(popup->m_pRepellerIcon), "KillFlies_Die.png");

    tapOn(repeller);
    EXPECT_FALSE(player()->isOpenKilledFlies());
    EXPECT_EQ(screenTips(), (std::vector<std::string>{"", "", "您已关闭驱蚊声波"}));
    EXPECT_FALSE(popup->m_pRepellerEffect->isVisible());
    EXPECT_EQ(clicksPlayed(), clicks);

    // The tap draws the look once and the new showing draws it again. If the earlier action were
    // not stopped first, the wave would now run two actions instead of one.
    tapOn(repeller);
    popup->setShow(false);
    popup->setShow(true);
    EXPECT_EQ(popup->m_pRepellerEffect->getNumberOfRunningActions(), 1u);
    // The same for the other look: after the switch is turned off and the popup shown again, the
    // fly has one flap running and the wave has nothing left over.
    tapOn(repeller);
    popup->setShow(false);
    popup->setShow(true);
    EXPECT_EQ(popup->m_pRepellerIcon->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(popup->m_pRepellerEffect->getNumberOfRunningActions(), 0u);
}

// ------------------------------------------------------------------ restart

// An endless run that has got somewhere: every value Restart resets is off its
// fresh value, and the fourth two-skill pass, which Restart keeps, is earned.
void endlessRunUnderWay(CPlayer& player) {
    // Given as the profile of a battle, this function replaces the default one, so it has to mark
    // the tutorials as seen itself.
    seenEveryTutorial(player);
    player.setEndlessCount(7, false);
    player.setEndlessCheeseHpRatio(40, false);
    // Passes are numbered from 1, and all of them are earned here, so that those Restart clears
    // can be told from the one it keeps.
    for (unsigned pass = 1; pass <= CPlayer::kTwoSkillConditions; ++pass) {
        player.setUseTwoSkillPass(pass, true, false);
    }
    player.setNoUseharmSkillPass(true, false);
    player.BeSkillBeforeKillBoss(true, false);
    for (unsigned id = 1; id <= 12; ++id) {
        player.setSkillEffectNums(id, 5, false);
    }
}

TEST_F(PauseUITest, RestartResetsASavedEndlessRunWithAFlushEachAndBuildsTheBattleAgain) {
    struct Case {
        const char* name;
        bool endless;
        std::size_t writes;
    };
    // Wave, health, passes 1 to 3, the no-harm pass, skill-before-boss, 12 counters.
    const Case cases[] = {{"classic", false, 0}, {"endless", true, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new fixture inside one test. The framework has already called SetUp
        // and will call TearDown at the end, so tearing down first and setting up second keeps the
        // calls in pairs.
        TearDown();
        SetUp();
        CGameCore* core = fight({.stage = kKillAllStage, .endless = c.endless, .profile = endlessRunUnderWay});
        ASSERT_NE(core, nullptr);
        // Restart destroys the battle during the tap, so core must not be used after it. The weak
        // reference can still be asked whether the battle is gone.
        const engine::Weak<CGameCore> old(core);
        CPauseUI* popup = openPause();
        const std::size_t sets = input::storeSets().size();
        const std::size_t flushes = input::storeFlushes().size();

        tapOn(popup->m_pRestartBtn);
        // For the endless run the sum is 1 wave + 1 health + 3 passes + 1 no-harm pass + 1
        // skill-before-boss + 12 counters = 19 writes. The classic battle writes none.
        EXPECT_EQ(input::storeSets().size(), sets + c.writes);
        EXPECT_EQ(input::storeFlushes().size(), flushes + c.writes) << "each value flushed";
        EXPECT_FALSE(old) << "the old battle is gone at once";
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        // The classic case holds the same run in its profile and must leave it alone: wave 7 and
        // health 40 stay. The endless case starts over at wave 1 with health 100.
        EXPECT_EQ(player()->getEndlessCount(), c.endless ? 1u : 7u);
        EXPECT_EQ(player()->getEndlessCheeseHpRatio(), c.endless ? 100u : 40u);
        for (unsigned pass = 1; pass <= 3; ++pass) {
            EXPECT_EQ(player()->isUseTwoSkillPass(pass), !c.endless) << "pass " << pass;
        }
        // Expected in both cases: the fourth pass is not among the values an endless restart
        // clears.
        EXPECT_TRUE(player()->isUseTwoSkillPass(4));
        EXPECT_EQ(player()->isNoUseharmSkillPass(), !c.endless);
        EXPECT_EQ(player()->isSkillBeforeKillBoss(), !c.endless);
        for (unsigned id = 1; id <= 12; ++id) {
            EXPECT_EQ(player()->getSkillEffectNums(id), c.endless ? 0u : 5u) << "counter " << id;
        }

        // The tap only starts the new battle. It needs further frames to load and reach its fight
        // before the current screen and the kept endless mode are checked.
        ASSERT_TRUE(stepToState(3)) << "the new battle loads and fights";
        EXPECT_EQ(manager()->m_iCurrState, E_SCENE_GAME);
        EXPECT_EQ(manager()->m_bOpenEndless, c.endless);
    }
}

// ------------------------------------------------------------------ exit

TEST_F(PauseUITest, ExitGoesToTheStageMapOnlyAfterAStarOnStageOne) {
    struct Case {
        unsigned stars;
        std::int32_t screen;
    };
    for (const Case& c : {Case{0, E_SCENE_LOGIN}, Case{1, E_SCENE_STAGE_SELECT}}) {
        SCOPED_TRACE(c.stars);
        TearDown();
        SetUp();
        // Set again for each case, after the fixture has been rebuilt and before the battle can be
        // left.
        addMenuScreens();
        const unsigned stars = c.stars;
        CGameCore* core = fight({.stage = kKillAllStage, .profile = [stars](CPlayer& p) {
                                     seenEveryTutorial(p);
                                     p.setFinishedStars(1, stars, false);
                                 }});
        ASSERT_NE(core, nullptr);
        const std::size_t sets = input::storeSets().size();
        tapOn(openPause()->m_pExitBtn);
        EXPECT_EQ(input::storeSets().size(), sets) << "a campaign stage writes nothing";
        EXPECT_EQ(manager()->m_iCurrState, c.screen);
        // The current state names the new screen right after the tap, but the old battle stays
        // alive during the cross-fade. These 0.6 s outlast it, so the battle can be expected to be
        // gone.
        input::advance(0.6);
        EXPECT_NE(manager()->getSceneLayer(c.screen), nullptr);
        EXPECT_EQ(CGameCore::running(), nullptr) << "the battle has left";
    }
}

// The endless run keeps its wave and takes the cakes' average health; the
// endless mode is left.
TEST_F(PauseUITest, ExitFromTheEndlessModeStoresTheCakesHealthAndKeepsTheWave) {
    addMenuScreens();
    CGameCore* core = fight({.endless = true, .profile = [](CPlayer& p) {
                                 seenEveryTutorial(p);
                                 p.setEndlessCount(7, false);
                             }});
    ASSERT_NE(core, nullptr);
    CCheeseLayer* cakes = core->m_pCheeseLayer;
    const unsigned full = cakes->getCheesesHpSum();
    // The health to leave is rounded up so that the truncated ratio still gives 73. With a sum of
    // 300 that is (21900 + 99) / 100 = 219, a bite of 81; with 250 it is 183, which is 73.2
    // percent and truncates to 73.
    unsigned bite = full - (full * 73 + 99) / 100;
    for (CCheese* cake : cakes->m_pCheeseArray) {
        // At most all but one point is taken from a cake, so none is eaten up while the loop walks
        // the array. With a bite of 81 and a first cake of 50, 49 go there and 32 are left for the
        // next ones.
        const unsigned part = std::min(bite, cake->m_iHp - 1);
        cakes->reduceCheeseHp(part, cake->getTag());
        bite -= part;
    }
    // A rest would mean the cakes could not take the whole bite, and the ratio below would not be
    // 73.
    ASSERT_EQ(bite, 0u);
    ASSERT_EQ(cakes->getAllCheeseAverageHpRatio(), 73u);

    const std::size_t flushes = input::storeFlushes().size();
    tapOn(openPause()->m_pExitBtn);
    EXPECT_EQ(player()->getEndlessCheeseHpRatio(), 73u);
    // One flush belongs to the stored health. The wave is checked separately, since it must still
    // be the 7 from the profile.
    EXPECT_EQ(input::storeFlushes().size(), flushes + 1);
    EXPECT_EQ(player()->getEndlessCount(), 7u);
    EXPECT_FALSE(manager()->m_bOpenEndless);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_LOGIN);
}

// The battle left through Exit stays paused while the next screen fades in:
// flies at the cake bite it up to the moment the popup opens, and after Exit
// no bite, fight second or profile write follows until the battle is gone.
TEST_F(PauseUITest, NothingOfTheLeftBattleMovesDuringTheCrossFade) {
    addMenuScreens();
    CGameCore* core = fight();
    ASSERT_NE(core, nullptr);
    CCheeseLayer* cakes = core->m_pCheeseLayer;
    const engine::Point cake = cakes->m_pCheeseArray.at(0)->getPosition();
    replaceGroups(core->m_pFlyLayer, {flyGroup(1, 0, 5, 1, cake)});
    core->m_pFlyLayer->updateSentFlies(1);
    const unsigned full = cakes->getCheesesHpSum();
    // Shows that the flies really bite. Without this, the check for no bite after Exit would also
    // pass with flies that never reached the cake.
    ASSERT_TRUE(stepUntil([cakes, full] { return cakes->getCheesesHpSum() < full; })) << "the flies eat";

    CPauseUI* popup = openPause();
    tapOn(popup->m_pResumeBtn);
    // A new starting value, because the cake has already lost health. A further bite shows that
    // the flies are still eating right before the popup opens for the last time.
    const unsigned resumed = cakes->getCheesesHpSum();
    ASSERT_TRUE(stepUntil([cakes, resumed] { return cakes->getCheesesHpSum() < resumed; }))
        << "after Resume the flies eat on";

    // Exit ends in the destruction of the cake layer, so the loop below watches it through a weak
    // reference and the plain pointers are no longer used once it has gone.
    const engine::Weak<CCheeseLayer> oldCakes(cakes);
    tapOn(openPause()->m_pExitBtn);
    // The director has to run for the cross-fade to advance, so it cannot be what holds the old
    // battle still. It is an assertion because the loop below waits for the battle to leave and
    // might not end under a paused director.
    ASSERT_FALSE(engine::Director::getInstance()->isPaused()) << "the cross-fade runs";
    const unsigned left = cakes->getCheesesHpSum();
    const std::size_t seconds = fightSecondsLogged();
    const std::size_t sets = input::storeSets().size();
    const engine::Weak<FlowProbe> probe(m_pProbe);
    // Already above zero from the Resume tap earlier in this test, so the loop compares with this
    // value and not with 0.
    const int resumes = m_pProbe->resumes;
    while (oldCakes) {
        EXPECT_EQ(oldCakes->getCheesesHpSum(), left) << "no bite";
        // The probe and the cake layer need not be destroyed at the same moment, so the probe is
        // asked separately before it is read.
        if (probe) {
            EXPECT_EQ(probe->resumes, resumes) << "the battle is not resumed";
        }
        input::step();
    }
    // Compared after the battle has gone, so this also covers anything logged or written while it
    // was being taken down.
    EXPECT_EQ(fightSecondsLogged(), seconds) << "no fight second";
    EXPECT_EQ(input::storeSets().size(), sets) << "no profile write";
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_LOGIN);
}

// The hidden popup leaves with its battle, as after a victory, and has
// nothing to resume: the next screen hears no resume message.
TEST_F(PauseUITest, ABattleLeftWithThePopupHiddenPostsNoResume) {
    addMenuScreens();
    CGameCore* core = fight();
    ASSERT_NE(core, nullptr);
    // Opened and resumed once first, so the popup is hidden after real use and not just because it
    // was never shown.
    openPause();
    tapOn(core->m_pPauseUI->m_pResumeBtn);
    manager()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
    // This probe hangs on the next screen because it has to outlive the battle. It is registered
    // after the Resume tap, so that message is not counted and any resume it hears comes from the
    // battle leaving.
    FlowProbe* next = FlowProbe::create();
    manager()->getSceneLayer(E_SCENE_STAGE_SELECT)->addChild(next);
    manager()->registerMsgFunction(E_GAME_MSG_RESUME, next, &FlowProbe::onResume);
    input::advance(0.6);
    ASSERT_EQ(CGameCore::running(), nullptr) << "the battle has left";
    EXPECT_EQ(next->resumes, 0);
}

}  // namespace
}  // namespace battle_test
