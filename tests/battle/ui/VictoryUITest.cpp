// The victory popup and the first-clear reward popup over a live battle, driven
// by the engine's clock and touches. The battle's own victory is not run: each
// test gives the statistics the values it needs and shows the popup itself.

#include "../BattleFixture.h"
#include "../WaveTestHelpers.h"

#include "battle/BattleData.h"
#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/ui/CGetSkillUI.h"
#include "battle/ui/CVictoryUI.h"
#include "data/CStaticDB.h"
#include "data/st_Skill_Info.h"
#include "data/st_Spider_DB.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "engine/testing/Recorders.h"
#include "frame/CStateCenter.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"
#include "widgets/CKXTip.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace battle_test {
namespace {

namespace input = engine::testing;

constexpr unsigned kStage = 3;         // one cake, no lines before the fight
constexpr unsigned kItem10Stage = 17;  // its first clear grants item 10
// One step of the clock. The tests write t - kFrame for the last frame before an event and t for
// the frame on which it has happened, which pins the event to a single frame.
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kVictorySound = "Music/Victory.mp3";
constexpr const char* kLevelUpSound = "Music/LvUp.mp3";
constexpr const char* kGateRefused = "未达到开启下一关要求";

// The screens the popups lead to, which the game does not build yet.
constexpr std::int32_t kLeadsTo[] = {E_SCENE_STAGE_SELECT, E_SCENE_SKILL_SELECT, E_SCENE_CUT_GAME, E_SCENE_CORPSE_GAME};

// An empty layer is enough for the screens reached from the popups, since the tests check which
// state runs and that it has a layer, not what the layer holds.
engine::Layer* makeScreen() {
    return engine::Layer::create();
}

// The statistics of the won battle that the victory popup shows.
struct Won {
    // The defaults make wonBattle({}) a three-star win with 600 gold and no other reward, so a
    // case names only the values it cares about.
    unsigned stars = 3;
    unsigned gold = 600;
    unsigned cakes = 0;
    unsigned diamonds = 0;
};

// Positions are relative to the parent, as the menu button centred at half the width of the result
// sheet shows. The tolerance absorbs the float error of moves made frame by frame.
void expectAt(const engine::Node* node, float x, float y) {
    EXPECT_NEAR(node->getPosition().x, x, 1e-3);
    EXPECT_NEAR(node->getPosition().y, y, 1e-3);
}

// A modal popup starts with a touch shield and a black layer of alpha 192, both over the whole screen.
void expectBackdrop(const engine::Node* popup) {
    // Guards the two index accesses below. A failed ASSERT returns from this helper alone, so the
    // calling test runs on after it.
    ASSERT_GE(popup->getChildrenCount(), 2u);
    const auto* shield = dynamic_cast<const CKXLayer*>(popup->getChildren()[0]);
    const auto* dim = dynamic_cast<const engine::LayerColor*>(popup->getChildren()[1]);
    ASSERT_NE(shield, nullptr);
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(shield->isShield());
    EXPECT_EQ(dim->getOpacity(), 192);
    // Both centres must lie at 480, 320, the middle of a 960 by 640 screen. The sizes themselves
    // are not compared.
    for (const engine::Node* layer :
         {static_cast<const engine::Node*>(shield), static_cast<const engine::Node*>(dim)}) {
        const engine::Point centre = engine::testing::worldCentre(layer);
        EXPECT_NEAR(centre.x, 480.0f, 1e-3);
        EXPECT_NEAR(centre.y, 320.0f, 1e-3);
    }
}

std::string textOf(const CKXLabelTTF* label) {
    return label->getFrontLabel()->getString();
}

// Compares the displayed frame with the one cached under the name, so the sheet holding that frame
// has to be loaded by then.
bool shows(const engine::Sprite* sprite, const std::string& frame) {
    return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame));
}

// The audio calls from the index on, as "name file" lines.
std::vector<std::string> audioSince(std::size_t from) {
    std::vector<std::string> calls;
    const auto& all = input::audioCalls();
    for (std::size_t i = from; i < all.size(); ++i) {
        // A call without a file still gets the blank after its name, which is why the expected
        // lists contain "stopAllEffects " with a trailing space.
        calls.push_back(all[i].name + " " + all[i].file + (all[i].loop ? " loop" : ""));
    }
    return calls;
}

// The id of the last play of the file, 0 for none.
unsigned lastPlay(const std::string& file) {
    // The whole log is walked and each match overwrites the one before, so the id of the latest
    // play remains even if the file was played several times.
    unsigned id = 0;
    for (const engine::Audio::Call& call : input::audioCalls()) {
        if (call.name == "playEffect" && call.file == file) {
            id = call.id;
        }
    }
    return id;
}

// Only a stopEffect with this very id counts. A stopAllEffects does not, so a true result means
// that the one sound was stopped by its own id.
bool stopped(unsigned playId) {
    for (const engine::Audio::Call& call : input::audioCalls()) {
        if (call.name == "stopEffect" && call.id == playId) {
            return true;
        }
    }
    return false;
}

// Keeps a timeline that starts at the latest show(): stepTo() takes absolute times on it, and
// audioSince(m_iAudioAtShow) gives the sounds made from that moment. A test normally calls
// wonBattle(), then show() or showNewVictoryUI(), then stepTo() with rising times.
class VictoryUITest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // A fatal failure in the base SetUp() only returns from that call. Without this check the
        // loop below would use the manager of a game that did not start.
        ASSERT_FALSE(HasFatalFailure());
        // Registered here and not once per program, because restart() builds a new game through
        // SetUp() and that game needs the creators again.
        for (const std::int32_t scene : kLeadsTo) {
            manager()->setSceneCreator(scene, &makeScreen);
        }
    }

    // A fresh game, for a case that leaves the battle.
    void restart() {
        // Everything fetched from the old game, such as the core, its popups and the player, must
        // be fetched again afterwards. The loops therefore call wonBattle() after each restart().
        TearDown();
        SetUp();
    }

    // The fight of the stage with no fly to come, so that nothing decides it, and
    // the statistics of a victory.
    CGameCore* wonBattle(const Won& won, unsigned stage = kStage,
                         const std::function<void(CPlayer&)>& profile = nullptr) {
        // The tutorials are marked as seen first and the case's own profile changes come after, so
        // a case has the last word. The test of profile is needed because calling an empty
        // std::function throws.
        CGameCore* core = fightBattle({.stage = stage, .profile = [&profile](CPlayer& player) {
                                           seenEveryTutorial(player);
                                           if (profile) {
                                               profile(player);
                                           }
                                       }});
        // A battle that did not come up in state 3 yields null, so the tests assert on the result
        // before they touch the core.
        if (core == nullptr || core->m_iState != 3) {
            return nullptr;
        }
        core->m_pFlyLayer->m_vFlyGroups.clear();
        // The loading has already made the core's victory popup, yet these values still reach it:
        // it takes them up when shown, not when created. They must therefore be set before show().
        CCoreAchieve* statistics = core->m_pCoreAchieve.get();
        statistics->m_iStars = won.stars;
        statistics->m_iRewardGold = won.gold;
        statistics->m_iCake = won.cakes;
        statistics->m_iDiamond = won.diamonds;
        return core;
    }

    // Shows the popup and starts counting the time from there.
    void show(CKXUpdateLayer* popup) {
        // The index is taken before setShow() because the show itself makes audio calls, which
        // would otherwise be missed. Time zero is the show, before any frame has run.
        m_iAudioAtShow = input::audioCalls().size();
        popup->setShow(true);
        m_dSinceShow = 0.0;
    }

    // A popup of its own on the battle, shown, for a case that needs a fresh one.
    CVictoryUI* showNewVictoryUI() {
        // Hidden before it joins the battle, so that show() makes the change from hidden to shown.
        // Popups of earlier cases are not removed here, so a test must look at the returned one
        // and not search the battle for it.
        CVictoryUI* popup = CVictoryUI::create();
        popup->setVisible(false);
        battle()->addChild(popup);
        show(popup);
        return popup;
    }

    // Steps the clock to t seconds after the show.
    void stepTo(double t) {
        // Rounds the remaining time to whole frames: from 2.0 to 2.3 is 0.3 * 60 = 18 frames. The
        // time is advanced by the frames really stepped and not set to t, so rounding does not
        // pile up. A t before the current time would give a negative count, so times must not go
        // back.
        const int frames = static_cast<int>(std::lround((t - m_dSinceShow) / kFrame));
        input::steps(frames, kFrame);
        m_dSinceShow += frames * kFrame;
    }

    // The visible lines of the screen tip.
    static std::vector<std::string> screenTips() {
        std::vector<std::string> shown;
        for (const engine::LabelTTF* label :
             childrenOf<engine::LabelTTF>(manager()->getStateCenter()->getScreenTip())) {
            if (label->isVisible()) {
                shown.push_back(label->getString());
            }
        }
        return shown;
    }

    // Steps through the cross-fade; true when the screen of the state runs then.
    static bool arrivesAt(std::int32_t state) {
        // These 0.6 s are not added to m_dSinceShow, which is a member this static function cannot
        // reach, so a case asks this last. The layer must exist and no battle may still be
        // running, which a changed state number alone would not prove.
        input::advance(0.6);
        return manager()->m_iCurrState == state && manager()->getSceneLayer(state) != nullptr &&
               CGameCore::running() == nullptr;
    }

    // Whatever the profile holds in memory has reached the store's durable copy.
    bool everyWriteFlushed() const { return engine::UserDefault::getInstance()->entries() == m_pStore->persisted; }

    std::size_t m_iAudioAtShow = 0;
    double m_dSinceShow = 0.0;
};

// --- victory popup

TEST_F(VictoryUITest, TheVictoryTimelineRunsFromTheShowUnderTheClock) {
    CGameCore* core = wonBattle({.stars = 3, .gold = 600, .cakes = 3});
    ASSERT_NE(core, nullptr);
    CVictoryUI* popup = core->m_pVictoryUI;
    ASSERT_FALSE(popup->isVisible()) << "made hidden by the loading";
    expectBackdrop(popup);
    show(popup);
    EXPECT_EQ(audioSince(m_iAudioAtShow),
              (std::vector<std::string>{"stopAllEffects ", std::string("playEffect ") + kVictorySound}));

    // The sheet fills evenly, so half of its 1.0 s gives 50 percent. The stars must wait for the
    // full sheet, hence the check one frame before 1.0 and again on it.
    stepTo(0.5);
    EXPECT_NEAR(popup->m_pResultSheet->getPercentage(), 50.0f, 0.5f) << "the sheet unrolls over 1.0 s";
    stepTo(1.0 - kFrame);
    EXPECT_FALSE(popup->m_pStar1->isVisible());
    stepTo(1.0);
    EXPECT_FLOAT_EQ(popup->m_pResultSheet->getPercentage(), 100.0f);
    EXPECT_NEAR(popup->m_pVictoryEffect->getRotation(), 80.0f, 1e-3) << "80 degrees a second";
    for (engine::Sprite* star : {popup->m_pStar1, popup->m_pStar2, popup->m_pStar3}) {
        EXPECT_TRUE(star->isVisible());
    }
    EXPECT_FALSE(popup->m_pGoldIcon->isVisible());

    stepTo(1.5 - kFrame);
    EXPECT_FALSE(popup->m_pGoldIcon->isVisible());
    stepTo(1.5);
    EXPECT_TRUE(popup->m_pGoldIcon->isVisible());
    EXPECT_TRUE(popup->m_pCakeIcon->isVisible());
    expectAt(popup->m_pStar1, 8.0f, 115.0f);  // the flight starts now

    // Buttons and flicker appear together at 2.0, in the middle of the stars' flight from 1.5 to
    // 2.5. The first star has then risen half of 250 - 115 = 135, so it stands at 115 + 67.5 =
    // 182.5.
    stepTo(2.0 - kFrame);
    EXPECT_FALSE(popup->m_pMenuBtn->isVisible());
    EXPECT_FALSE(popup->m_pStarFlicker->isVisible());
    stepTo(2.0);
    EXPECT_TRUE(popup->m_pMenuBtn->isVisible());
    EXPECT_TRUE(popup->m_pNextBtn->isVisible());
    EXPECT_TRUE(popup->m_pStarFlicker->isVisible());
    expectAt(popup->m_pStar1, 8.0f, 182.5f);  // half way

    // The buttons swell to 1.4 within 0.3 s of appearing and are back at full size at 2.7. That is
    // why other tests step to 2.7 before they tap a button or measure its place.
    stepTo(2.3);
    EXPECT_NEAR(popup->m_pNextBtn->getScale(), 1.4f, 1e-3);
    stepTo(2.5);
    expectAt(popup->m_pStar1, 8.0f, 250.0f);
    // Each star makes one full turn in flight on top of its own tilt, and the angle is not wrapped
    // back: -22 becomes 338.
    EXPECT_NEAR(popup->m_pStar2->getRotation(), -22.0f + 360.0f, 1e-3);
    stepTo(2.7);
    EXPECT_NEAR(popup->m_pNextBtn->getScale(), 1.0f, 1e-3);
    EXPECT_NEAR(popup->m_pMenuBtn->getScale(), 1.0f, 1e-3);

    // The angle is set to one of three values and does not keep growing: after 360 comes 120, not
    // 480.
    const float flickerTurns[] = {120.0f, 240.0f, 360.0f, 120.0f};
    for (int turn = 0; turn < 4; ++turn) {
        // The first firing comes 1.2 s after the flicker appears at 2.0, then one follows every
        // 1.2 s. For turn 3 that is 3.2 + 3.6 = 6.8 s, where the angle goes from 360 to 120.
        const double firing = 3.2 + 1.2 * turn;
        stepTo(firing - kFrame);
        EXPECT_NEAR(popup->m_pStarFlicker->getRotation(), turn == 0 ? 0.0f : flickerTurns[turn - 1], 1e-3);
        stepTo(firing);
        EXPECT_NEAR(popup->m_pStarFlicker->getRotation(), flickerTurns[turn], 1e-3) << "turn " << turn + 1;
    }
    EXPECT_TRUE(engine::resourceMisses().empty()) << "every frame of the popup is in a sheet";
}

TEST_F(VictoryUITest, TheStarsShowFlyAndTiltByTheStarCount) {
    ASSERT_NE(wonBattle({}), nullptr);
    struct Star {
        float rotation;
        float scale;
        engine::Point start;
        engine::Point target;
    };
    struct Case {
        unsigned stars;
        std::vector<Star> shown;
    };
    // The size of shown equals the star count, and its order is that of m_pStar1 to m_pStar3. More
    // stars fly higher, by 115, 125 and 135, but in the same second, so one pair of times serves
    // all cases. With three stars the outer two are smaller and sit 20 lower.
    const std::vector<Case> cases = {
        {1, {{0.0f, 1.0f, {8, 115}, {8, 230}}}},
        {2, {{-20.0f, 1.0f, {-42, 115}, {-42, 240}}, {20.0f, 1.0f, {58, 115}, {58, 240}}}},
        {3,
         {{0.0f, 1.0f, {8, 115}, {8, 250}}, {-22.0f, 0.8f, {-72, 95}, {-72, 230}}, {22.0f, 0.8f, {88, 95}, {88, 230}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Changed on the running battle before a new popup is shown, which spares a restart for
        // each count.
        battle()->m_pCoreAchieve->m_iStars = c.stars;
        CVictoryUI* popup = showNewVictoryUI();
        const std::array<engine::Sprite*, 3> stars = {popup->m_pStar1, popup->m_pStar2, popup->m_pStar3};
        stepTo(1.0);
        for (std::size_t i = 0; i < stars.size(); ++i) {
            ASSERT_EQ(stars[i]->isVisible(), i < c.shown.size()) << "star " << i + 1;
            if (i < c.shown.size()) {
                EXPECT_NEAR(stars[i]->getRotation(), c.shown[i].rotation, 1e-3);
                EXPECT_NEAR(stars[i]->getScale(), c.shown[i].scale, 1e-3);
                expectAt(stars[i], c.shown[i].start.x, c.shown[i].start.y);
            }
        }
        stepTo(2.5);
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            expectAt(stars[i], c.shown[i].target.x, c.shown[i].target.y);
            EXPECT_NEAR(stars[i]->getRotation(), c.shown[i].rotation + 360.0f, 1e-3);
        }
        EXPECT_EQ(popup->m_pStarFlicker->isVisible(), c.stars == 3) << "the flicker only over three stars";
        // A tenth of a second after landing, the star leans 5 degrees beyond its full turn, so a
        // star tilted by -20 stands at 345. By 3.5 it is back at tilt plus 360.
        stepTo(2.6);
        EXPECT_NEAR(stars[0]->getRotation(), c.shown[0].rotation + 365.0f, 1e-3) << "a wiggle";
        stepTo(3.5);
        EXPECT_NEAR(stars[0]->getRotation(), c.shown[0].rotation + 360.0f, 1e-3) << "five wiggles end level";
    }
}

// The count of firings belongs to no single popup. The first popup uses up counts one and two (120
// and 240), so the second popup's first firing is count three and shows 360, and its next one
// starts over at 120.
TEST_F(VictoryUITest, TheFlickersTurnCounterGoesOnFromOneVictoryToTheNext) {
    ASSERT_NE(wonBattle({}), nullptr);
    CVictoryUI* first = showNewVictoryUI();
    stepTo(3.2);
    EXPECT_NEAR(first->m_pStarFlicker->getRotation(), 120.0f, 1e-3) << "a new program starts at one third";
    stepTo(4.4);
    EXPECT_NEAR(first->m_pStarFlicker->getRotation(), 240.0f, 1e-3);
    // Hiding must stop the timer: a third firing would fall at 5.6 and turn the flicker to 360.
    first->setShow(false);
    stepTo(5.6);
    EXPECT_NEAR(first->m_pStarFlicker->getRotation(), 240.0f, 1e-3) << "hidden, its timer stopped";

    CVictoryUI* second = showNewVictoryUI();
    stepTo(3.2);
    EXPECT_NEAR(second->m_pStarFlicker->getRotation(), 360.0f, 1e-3) << "the count goes on";
    stepTo(4.4);
    EXPECT_NEAR(second->m_pStarFlicker->getRotation(), 120.0f, 1e-3);

    restart();
    ASSERT_NE(wonBattle({}), nullptr);
    CVictoryUI* afterReset = showNewVictoryUI();
    stepTo(3.2);
    EXPECT_NEAR(afterReset->m_pStarFlicker->getRotation(), 120.0f, 1e-3) << "the game's reset starts it again";
}

TEST_F(VictoryUITest, TheRewardLinesShowOnlyWhatWasEarnedStackedByTheirNumber) {
    ASSERT_NE(wonBattle({}), nullptr);
    struct Line {
        const char* text;
        float y;
    };
    struct Case {
        Won won;
        // Gold, cakes, diamonds; an empty text for a hidden line.
        std::array<Line, 3> lines;
    };
    // Lines sit 60 apart and close up over a missing one: without cakes the diamonds take 125, the
    // place the cakes would have had. One line stands at 140, two start at 185, three at 200.
    // Without gold nothing shows, even with 3 cakes and 2 diamonds earned.
    const std::vector<Case> cases = {
        {{.gold = 0, .cakes = 3, .diamonds = 2}, {{{"", 0}, {"", 0}, {"", 0}}}},
        {{.gold = 600}, {{{"+600", 140}, {"", 0}, {"", 0}}}},
        {{.gold = 600, .cakes = 3}, {{{"+600", 185}, {"+3", 125}, {"", 0}}}},
        {{.gold = 600, .diamonds = 2}, {{{"+600", 185}, {"", 0}, {"+2", 125}}}},
        {{.gold = 2150, .cakes = 14, .diamonds = 1}, {{{"+2150", 200}, {"+14", 140}, {"+1", 80}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.won.gold << " gold, " << c.won.cakes << " cakes, " << c.won.diamonds
                                        << " diamonds");
        CCoreAchieve* statistics = battle()->m_pCoreAchieve.get();
        statistics->m_iRewardGold = c.won.gold;
        statistics->m_iCake = c.won.cakes;
        statistics->m_iDiamond = c.won.diamonds;
        CVictoryUI* popup = showNewVictoryUI();
        stepTo(1.5);
        const std::array<engine::Sprite*, 3> icons = {popup->m_pGoldIcon, popup->m_pCakeIcon, popup->m_pDiamondIcon};
        const std::array<CKXLabelTTF*, 3> labels = {popup->m_pGoldLabel, popup->m_pCakeLabel, popup->m_pDiamondLabel};
        for (std::size_t i = 0; i < icons.size(); ++i) {
            // The empty text marks a line that must stay hidden. Its label and place are then not
            // looked at, so the zero height in the table means nothing.
            const bool shown = *c.lines[i].text != '\0';
            ASSERT_EQ(icons[i]->isVisible(), shown) << "line " << i;
            if (shown) {
                EXPECT_EQ(textOf(labels[i]), c.lines[i].text);
                expectAt(icons[i], 160.0f, c.lines[i].y);
            }
        }
    }
}

TEST_F(VictoryUITest, AfterStagesFiftyAndAHundredOnlyTheMenuButtonShowsCentredUnderTheSheet) {
    ASSERT_NE(wonBattle({}), nullptr);
    // 3 and 51 are the ordinary cases, with 51 right after an end stage, so a rule such as "50 and
    // above" would fail here. Only the manager's stage number changes, the battle stays that of
    // kStage.
    for (const unsigned stage : {3u, 50u, 51u, 100u}) {
        SCOPED_TRACE(stage);
        manager()->m_uStageNum = stage;
        CVictoryUI* popup = showNewVictoryUI();
        stepTo(2.7);
        const bool last = stage == 50 || stage == 100;
        EXPECT_TRUE(popup->m_pMenuBtn->isVisible());
        EXPECT_EQ(popup->m_pNextBtn->isVisible(), !last);
        if (last) {
            expectAt(popup->m_pMenuBtn, popup->m_pResultBG->getContentSize().width / 2.0f, 60.0f);
        } else {
            expectAt(popup->m_pMenuBtn, 25.0f, 70.0f);
            expectAt(popup->m_pNextBtn, 380.0f, 70.0f);
        }
    }
}

TEST_F(VictoryUITest, MenuLeadsToTheStageMapOnceTheButtonsShowAndStopsTheVictorySound) {
    CGameCore* core = wonBattle({});
    ASSERT_NE(core, nullptr);
    CVictoryUI* popup = core->m_pVictoryUI;
    show(popup);
    // The hidden button already has its final place, so the early tap hits the spot where it will
    // appear 0.1 s later.
    const engine::Point menu = input::worldCentre(popup->m_pMenuBtn);
    stepTo(1.9);
    input::tap(menu);
    EXPECT_TRUE(popup->isVisible()) << "the hidden button takes no touch, the shield eats it";
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_GAME);

    stepTo(2.7);
    input::tap(input::worldCentre(popup->m_pMenuBtn));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(stopped(lastPlay(kVictorySound)));
    // Going back to the map keeps the stage number, unlike the next button, which moves it on for
    // a classic stage.
    EXPECT_EQ(manager()->m_uStageNum, kStage);
    EXPECT_TRUE(arrivesAt(E_SCENE_STAGE_SELECT));
}

TEST_F(VictoryUITest, NextOpensTheStagesMiniGameOrTheNextStagesSkillLoadout) {
    struct Case {
        const char* name;
        unsigned stage;
        bool secondSet;
        unsigned miniGame;
        std::int32_t scene;
        unsigned nextStage;
        std::int32_t cutMode;
    };
    // A mini game keeps the number of the stage just won (14 stays 14), while a step to the skill
    // loadout adds one (3 becomes 4). The cut mode stays 1 except for the cutting game, which sets
    // it to its own number, 2.
    const Case cases[] = {
        {"the shooting game", 14, false, 4, E_SCENE_CORPSE_GAME, 14, 1},
        {"a cutting game", 22, false, 2, E_SCENE_CUT_GAME, 22, 2},
        {"a classic stage", 3, false, 0, E_SCENE_SKILL_SELECT, 4, 1},
        {"a second-set stage inside a block", 57, true, 0, E_SCENE_SKILL_SELECT, 58, 1},
        {"a second-set block end with its gate open", 80, true, 0, E_SCENE_SKILL_SELECT, 81, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Opens gate 4, the one after stage 80, so that the last case goes straight on to 81. The
        // battle always loads as kStage, and the stage to leave from is put into the manager
        // afterwards.
        CGameCore* core = wonBattle({}, kStage, [](CPlayer& player) { player.setOpenStage(4, true, false); });
        ASSERT_NE(core, nullptr);
        manager()->m_uStageNum = c.stage;
        manager()->m_bSecondStages = c.secondSet;
        // Without this call the popup has no mini game to offer, and the next button leads to the
        // following stage.
        if (c.miniGame != 0) {
            core->m_pVictoryUI->setNextStage(true, c.miniGame);
        }
        show(core->m_pVictoryUI);
        stepTo(2.7);
        input::tap(input::worldCentre(core->m_pVictoryUI->m_pNextBtn));
        EXPECT_FALSE(core->m_pVictoryUI->isVisible());
        EXPECT_EQ(manager()->m_uStageNum, c.nextStage);
        EXPECT_EQ(manager()->m_iCutGameMode, c.cutMode);
        EXPECT_TRUE(arrivesAt(c.scene));
    }
}

TEST_F(VictoryUITest, NextAfterABlockOfTheSecondSetPassesItsGateOnlyWithTheGatesStars) {
    struct Case {
        unsigned stage;
        unsigned stars;  // over the second set's first stages, three a stage and the rest on the next
        unsigned gate;
        bool opens;
    };
    // 24 and 25 stars enclose the limit of gate 2. For gate 3, 25 stars are too few and 55 are
    // enough, without pinning the exact limit.
    const Case cases[] = {{60, 24, 2, false}, {60, 25, 2, true}, {70, 25, 3, false}, {70, 55, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", " << c.stars << " stars");
        restart();
        CGameCore* core = wonBattle({}, kStage, [&c](CPlayer& player) {
            // 25 stars become three on each of stages 1 to 8 and one on stage 9, 55 become three
            // on stages 1 to 18 and one on stage 19. With 24 the remainder is 0, so stage 9 is
            // written with no stars.
            for (unsigned stage = 1; stage <= c.stars / 3; ++stage) {
                player.setNewStageFinishedStars(stage, 3, false);
            }
            player.setNewStageFinishedStars(c.stars / 3 + 1, c.stars % 3, false);
        });
        ASSERT_NE(core, nullptr);
        manager()->m_uStageNum = c.stage;
        manager()->m_bSecondStages = true;
        show(core->m_pVictoryUI);
        stepTo(2.7);
        input::tap(input::worldCentre(core->m_pVictoryUI->m_pNextBtn));
        EXPECT_FALSE(core->m_pVictoryUI->isVisible());
        EXPECT_EQ(player()->isOpenStage(c.gate), c.opens);
        // An opened gate must be in the durable store right after the tap, before the screen
        // changes, and the stage number has moved on to the first stage of the next block.
        if (c.opens) {
            EXPECT_TRUE(everyWriteFlushed());
            EXPECT_EQ(manager()->m_uStageNum, c.stage + 1);
            EXPECT_TRUE(arrivesAt(E_SCENE_SKILL_SELECT));
            continue;
        }
        // A refusal shows one tip and keeps the battle for 1.0 s after the tap at 2.7, so the
        // return starts at 3.7. The stage number stays and the stage map follows instead of the
        // loadout.
        EXPECT_EQ(screenTips(), std::vector<std::string>{kGateRefused});
        stepTo(3.7 - kFrame);
        EXPECT_EQ(manager()->m_iCurrState, E_SCENE_GAME) << "back only after 1.0 s";
        stepTo(3.7);
        EXPECT_EQ(manager()->m_uStageNum, c.stage);
        EXPECT_TRUE(arrivesAt(E_SCENE_STAGE_SELECT));
    }
}

// --- first-clear reward popup

// The card's OK button.
CKXButton* okButton(const CGetSkillUI* popup) {
    // Takes the first button found under the card, or null if the card has none.
    const std::vector<CKXButton*> buttons = childrenOf<CKXButton>(popup->m_pCard);
    return buttons.empty() ? nullptr : buttons.front();
}

TEST_F(VictoryUITest, ARewardAlreadyOwnedWritesNothingAndTheBattleStillEnds) {
    // Level 1 marks item 10 as already owned. Stock 3, charge 123 and score 77 are values a grant
    // would not leave behind, so any write by the popup would show. Gold starts at 0 because the
    // real statistics run later in this test and work out the reward.
    CGameCore* core = wonBattle({.stars = 3, .gold = 0}, kItem10Stage, [](CPlayer& player) {
        player.setSkillLvUp(10, 1, false);
        player.setItemUseNums(10, 3, false);
        player.setItemSaveProgress(10, 123, false);
        player.setGameScore(77, false);
    });
    ASSERT_NE(core, nullptr);
    CGetSkillUI* popup = core->m_pGetSkillUI;
    ASSERT_NE(popup, nullptr) << "made for a stage never cleared";
    ASSERT_EQ(popup->m_iKind, CGetSkillUI::kKindSkill);
    ASSERT_EQ(popup->m_iId, 10u);
    ASSERT_FALSE(popup->isVisible());
    expectBackdrop(popup);

    show(popup);
    EXPECT_EQ(audioSince(m_iAudioAtShow),
              (std::vector<std::string>{"stopAllEffects ", std::string("playEffect ") + kLevelUpSound}));
    // The name and description are compared with the static table and not with literals, so a
    // change of the game's texts does not break the test.
    st_Skill_Info record;
    ASSERT_TRUE(GetStaticDB()->readSkillInfo(record, 10));
    EXPECT_EQ(textOf(popup->m_pTitleLabel), "获得新道具");
    EXPECT_EQ(textOf(popup->m_pNameLabel), record.name);
    EXPECT_EQ(textOf(popup->m_pDescLabel), record.describe);
    EXPECT_TRUE(shows(popup->m_pIcon, "Icon_Skill_10.png"));
    EXPECT_NEAR(popup->m_pIcon->getScale(), 0.83f, 1e-3);

    // The card pops up from 0.1 to 1.2 in 0.2 s and settles at 1.0 by 0.6. The side pieces appear
    // at 0.7 and have swung 4 degrees apart at 0.8, when the light has turned 80 * 0.8 = 64
    // degrees.
    EXPECT_NEAR(popup->m_pCard->getScale(), 0.1f, 1e-3);
    stepTo(0.2);
    EXPECT_NEAR(popup->m_pCard->getScale(), 1.2f, 1e-3);
    stepTo(0.6);
    EXPECT_NEAR(popup->m_pCard->getScale(), 1.0f, 1e-3);
    stepTo(0.7 - kFrame);
    EXPECT_FALSE(popup->m_pLeftBG->isVisible());
    stepTo(0.7);
    EXPECT_TRUE(popup->m_pLeftBG->isVisible());
    EXPECT_TRUE(popup->m_pRightBG->isVisible());
    stepTo(0.8);
    EXPECT_NEAR(popup->m_pLeftBG->getRotation(), -4.0f, 1e-3);
    EXPECT_NEAR(popup->m_pRightBG->getRotation(), 4.0f, 1e-3);
    EXPECT_NEAR(popup->m_pLight->getRotation(), 80.0f * 0.8f, 1e-3);

    // Read before the tap, because OK also runs the battle's statistics, which pay the reward into
    // the profile. The reward itself can only be read after the tap.
    const unsigned gold = player()->getGold();
    input::tap(input::worldCentre(okButton(popup)));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(stopped(lastPlay(kLevelUpSound)));
    EXPECT_EQ(player()->getSkillLvUp(10), 1u);
    EXPECT_EQ(player()->getItemUseNums(10), 3u);
    EXPECT_EQ(player()->getItemSaveProgress(10), 123u);
    EXPECT_EQ(player()->getGameScore(), 77u);

    const unsigned reward = core->m_pCoreAchieve->m_iRewardGold;
    EXPECT_GT(reward, 0u) << "the statistics paid the stars and the first clear";
    EXPECT_EQ(player()->getGold(), gold + reward);
    EXPECT_EQ(player()->getFinishedStars(kItem10Stage), 3u);
    EXPECT_TRUE(everyWriteFlushed());
    ASSERT_TRUE(core->m_pVictoryUI->isVisible());
    // The tap opened the victory popup, not show(), so its timeline has to be set to zero by hand.
    // No frame has run since, and 1.5 is again the moment the gold line appears.
    m_dSinceShow = 0.0;
    stepTo(1.5);
    EXPECT_EQ(textOf(core->m_pVictoryUI->m_pGoldLabel), "+" + std::to_string(reward))
        << "the victory popup opened after the statistics";
}

TEST_F(VictoryUITest, ARewardGrantWritesTheProfileAndSurvivesAReload) {
    struct Expected {
        unsigned level;
        unsigned stock;
        unsigned charge;
        unsigned equippedItem;
        bool allSpidersUnlocked;
        bool spider1Usable;
        unsigned petSlot1;
        unsigned score;
    };
    struct Case {
        unsigned kind;
        unsigned id;
        const char* title;
        const char* icon;
        Expected expected;
    };
    const unsigned startScore = 100;
    // Each row lists the profile after the grant. Items 10 and 12 bring one piece with a charge, 9
    // and 11 bring five without, and only 9 is equipped at once. Either pet unlocks all spiders,
    // but only pet 1 becomes usable, takes slot 1 and adds the 20 points.
    const Case cases[] = {
        {0, 3, "获得新技能", "Icon_Skill_3.png", {1, 0, 0, 0, false, false, 0, startScore + 20}},
        {0, 9, "获得新道具", "Icon_Skill_9.png", {1, 5, 0, 9, false, false, 0, startScore + 20}},
        {0, 10, "获得新道具", "Icon_Skill_10.png", {1, 1, 480, 0, false, false, 0, startScore + 20}},
        {0, 11, "获得新道具", "Icon_Skill_11.png", {1, 5, 0, 0, false, false, 0, startScore + 20}},
        {0, 12, "获得新道具", "Icon_Skill_12.png", {1, 1, 300, 0, false, false, 0, startScore + 20}},
        {1, 1, "获得新宠物", "Icon_Spider_1.png", {0, 0, 0, 0, true, true, 1, startScore + 20}},
        {1, 2, "获得新宠物", "Icon_Spider_2.png", {0, 0, 0, 0, true, false, 0, startScore}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", id " << c.id);
        restart();
        // Clears what the grant would fill: an item at level 0 counts as new, and with no item or
        // pet equipped the check can tell whether the grant equips one.
        CGameCore* core = wonBattle({}, kStage, [&c, startScore](CPlayer& player) {
            player.setGameScore(startScore, false);
            player.setEquipItem(0, false);
            player.setEquipSpider(1, 0, false);
            if (c.kind == 0) {
                player.setSkillLvUp(c.id, 0, false);
                player.setItemUseNums(9, 0, false);
            }
        });
        ASSERT_NE(core, nullptr);
        // Made by hand, because the case picks its own kind and id whatever the first clear of
        // kStage would grant.
        CGetSkillUI* popup = CGetSkillUI::create(c.kind, c.id);
        ASSERT_NE(popup, nullptr);
        popup->setVisible(false);
        core->addChild(popup);
        show(popup);
        EXPECT_EQ(textOf(popup->m_pTitleLabel), c.title);
        EXPECT_TRUE(shows(popup->m_pIcon, c.icon));
        if (c.kind == 1) {
            st_Spider_DB record;
            ASSERT_TRUE(GetStaticDB()->readSpiderInfo(record, c.id));
            EXPECT_EQ(textOf(popup->m_pNameLabel), record.name);
            EXPECT_NEAR(popup->m_pIcon->getScale(), 0.9f, 1e-3);
        }
        stepTo(0.8);
        input::tap(input::worldCentre(okButton(popup)));
        ASSERT_TRUE(core->m_pVictoryUI->isVisible());

        // Drops the profile held in memory, so the new CPlayer has to read from the store. A grant
        // that changed only memory would be lost here and fail the checks.
        engine::UserDefault::destroyInstance();
        CPlayer reloaded;
        reloaded.init();
        const Expected& e = c.expected;
        if (c.kind == 0) {
            EXPECT_EQ(reloaded.getSkillLvUp(c.id), e.level);
        }
        // Stock and charge are compared only for the items, ids 9 and up; the zeros in the rows of
        // skill 3 and the pets are not checked for these two.
        if (c.id >= 9 && c.kind == 0) {
            EXPECT_EQ(reloaded.getItemUseNums(c.id), e.stock);
            EXPECT_EQ(reloaded.getItemSaveProgress(c.id), e.charge);
        }
        EXPECT_EQ(reloaded.getEquipItem(), e.equippedItem);
        for (unsigned spider = 1; spider <= CPlayer::kSpiders; ++spider) {
            EXPECT_EQ(reloaded.isSpiderUnlocked(spider), e.allSpidersUnlocked) << "spider " << spider;
        }
        EXPECT_EQ(reloaded.isSpiderCanUse(1), e.spider1Usable);
        EXPECT_EQ(reloaded.getEquipSpider(1), e.petSlot1);
        EXPECT_EQ(reloaded.getGameScore(), e.score);
        EXPECT_TRUE(engine::resourceMisses().empty()) << "the card's frames and the icon are in the sheets";
    }
}

}  // namespace
}  // namespace battle_test
