// The stage dialogue in a running battle, driven by the clock and taps.

#include "BattleFixture.h"
#include "FieldTouchProbe.h"

#include "battle/CDoctor.h"
#include "battle/CIntroduce.h"
#include "battle/ui/CGetSkillUI.h"
#include "data/CStaticDB.h"
#include "engine/Audio.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/Recorders.h"
#include "widgets/CKXLabelTTF.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using battle_test::BattleFixture;
using battle_test::BattleSetup;
using battle_test::FieldTouchProbe;
namespace input = engine::testing;

const engine::Point kTapPoint(480.0f, 320.0f);

// Reads the record anew from the running game's database, so it can be used only once a fixture
// has started the game. The cast limits stage numbers to 255.
st_Stage_DB stageRecord(unsigned stage) {
    st_Stage_DB record;
    CStaticDB::m_pThis->readStageDB(record, static_cast<unsigned char>(stage));
    return record;
}

// The first campaign stage whose record fits.
unsigned findStage(const std::function<bool(const st_Stage_Task&)>& fits) {
    // Stage numbers start at 1, which leaves 0 free to mean that no record fits; callers must
    // check for it before they load the stage.
    for (unsigned stage = 1; stage <= 100; ++stage) {
        if (fits(stageRecord(stage).task)) {
            return stage;
        }
    }
    return 0;
}

std::string shownLine(const CIntroduce* dialogue) {
    return dialogue->getTextLabel()->getFrontLabel()->getString();
}

// The narrator's body, the sprite that slides in and out.
const engine::Sprite* narratorBody(const CIntroduce* dialogue) {
    // Both lookups take the first match, so they depend on the body being added before other
    // sprites of the narrator. A dialogue without a narrator fails at at(0).
    const CDoctor* narrator = battle_test::childrenOf<CDoctor>(dialogue).at(0);
    return battle_test::childrenOf<engine::Sprite>(narrator).at(0);
}

// The effect plays and stops recorded from the index on, as "play <file>" and "stop <id>".
std::vector<std::string> effectCalls(std::size_t from) {
    // The index is the length of the call log before the step under test. Other audio calls, such
    // as music, are left out, and the order of plays and stops is kept.
    std::vector<std::string> calls;
    const auto& all = input::audioCalls();
    for (std::size_t i = from; i < all.size(); ++i) {
        if (all[i].name == "playEffect") {
            calls.push_back("play " + all[i].file);
        } else if (all[i].name == "stopEffect") {
            calls.push_back("stop " + std::to_string(all[i].id));
        }
    }
    return calls;
}

// The sound id of the last effect played.
unsigned lastEffectId() {
    // Searches from the newest call backwards and gives 0 when no effect was played, as may happen
    // with the effects switched off.
    const auto& all = input::audioCalls();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->name == "playEffect") {
            return it->id;
        }
    }
    return 0;
}

class DialogueTest : public BattleFixture {
protected:
    // Loads the stage and checks that its dialogue before the fight is open.
    CIntroduce* openDialogue(unsigned stage) {
        // State 2 is the dialogue before the fight. A stage that loads into another state gives
        // null, so that a test stops at its own assertion.
        CGameCore* core = loadBattle(BattleSetup{.stage = stage});
        if (core == nullptr || core->m_iState != 2) {
            return nullptr;
        }
        return core->m_pIntroduce;
    }

    // Taps once the entrance is over, until the dialogue's last page is shown.
    static void tapToLastPage(std::size_t lines) {
        // One second outlasts the entrance, during which taps would be lost. After it, a dialogue
        // of n lines needs n - 1 taps, since its first line is already shown; with one line or
        // none there is no tap, and the closing tap is left to the caller.
        input::advance(1.0);
        for (std::size_t page = 1; page < lines; ++page) {
            input::tap(kTapPoint);
            input::steps(10);
        }
    }
};

TEST_F(DialogueTest, TapsTurnPagesOnlyAfterTheEntranceAndTheClosingTapStartsTheFight) {
    const std::vector<std::string> lines = stageRecord(1).task.dialogueBefore;
    ASSERT_GE(lines.size(), 2u);
    CIntroduce* dialogue = openDialogue(1);
    ASSERT_NE(dialogue, nullptr);
    // A name fails the check when it starts with the prefix, which is what rfind at position 0
    // tests; misses of other resources do not matter here.
    for (const engine::ResourceMiss& miss : engine::resourceMisses()) {
        EXPECT_NE(miss.name.rfind("Introduce_", 0), 0u) << miss.name;
    }
    EXPECT_TRUE(dialogue->isVisible());
    EXPECT_EQ(shownLine(dialogue), lines[0]);

    // Before the entrance is over taps are swallowed and change nothing.
    input::steps(51);
    // A turned page would draw a random number for its voice, so an unchanged draw count shows
    // that the early tap did not reach the page logic, even if the text happened to look the same.
    const std::uint64_t draws = gameRandom().drawCount();
    const std::size_t calls = input::audioCalls().size();
    input::tap(kTapPoint);
    EXPECT_FALSE(dialogue->isTouchReady());
    EXPECT_EQ(shownLine(dialogue), lines[0]);
    EXPECT_EQ(gameRandom().drawCount(), draws);
    EXPECT_EQ(input::audioCalls().size(), calls);

    input::steps(6);
    ASSERT_TRUE(dialogue->isTouchReady());
    for (std::size_t page = 1; page < lines.size(); ++page) {
        input::tap(kTapPoint);
        EXPECT_EQ(shownLine(dialogue), lines[page]) << "page " << page + 1;
        EXPECT_EQ(battle()->m_iState, 2u);
        input::steps(10);
    }

    input::tap(kTapPoint);
    // No frame runs between the tap and this check, so the state must change within the touch
    // handling itself. The box is still visible with its last line, as it needs more frames to
    // slide out.
    EXPECT_EQ(battle()->m_iState, 3u) << "the fight starts inside the closing tap";
    EXPECT_FALSE(dialogue->isTouchReady());
    EXPECT_TRUE(dialogue->isVisible());
    EXPECT_EQ(shownLine(dialogue), lines.back());
}

TEST_F(DialogueTest, SwallowsEveryTouchUntilItHasLeftThenTakesNone) {
    const std::size_t lines = stageRecord(1).task.dialogueBefore.size();
    CIntroduce* dialogue = openDialogue(1);
    ASSERT_NE(dialogue, nullptr);
    // The probe counts the touches that get past the dialogue. It is added before the first tap so
    // that the entrance, the open pages and the way out are all covered.
    auto* field = FieldTouchProbe::create();
    battle()->addChild(field);

    input::tap(kTapPoint);
    tapToLastPage(lines);
    EXPECT_EQ(field->touches, 0);
    EXPECT_EQ(narratorBody(dialogue)->getPosition(), engine::Point(200.0f, 90.0f));

    input::tap(kTapPoint);
    ASSERT_EQ(battle()->m_iState, 3u);
    int frames = 0;
    // The limit of 120 frames, two seconds, keeps the loop from running forever if the box never
    // hides. A tap in each frame leaves no gap in which a touch could slip through unseen.
    while (dialogue->isVisible() && frames < 120) {
        input::tap(kTapPoint);
        input::step();
        ++frames;
    }
    EXPECT_EQ(field->touches, 0) << "the leaving box still takes every touch";
    // At 60 frames a second the tolerance allows 39 to 45 frames.
    EXPECT_NEAR(frames / 60.0, 0.7, 0.05);
    EXPECT_EQ(narratorBody(dialogue)->getPosition(), engine::Point(-760.0f, 90.0f)) << "back off the screen";

    input::tap(kTapPoint);
    // This also proves that the probe can be reached at the tap point, without which the zeros
    // above would mean nothing.
    EXPECT_EQ(field->touches, 1);
}

// Each page stops the voice before it and plays voice 26 + draw % 3; the
// voice is drawn whether or not the effects are on.
class DialogueVoiceTest : public DialogueTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DialogueVoiceTest, EveryPageDrawsOneVoice) {
    const bool effectsOn = GetParam();
    const std::size_t lines = stageRecord(1).task.dialogueBefore.size();
    // Drawn values for the pages, and the voice files they pick.
    const long drawn[] = {4, 0, 2, 7, 5, 3};
    const char* const voices[] = {"Music/Doctor_2.mp3", "Music/Doctor_1.mp3", "Music/Doctor_3.mp3",
                                  "Music/Doctor_2.mp3", "Music/Doctor_3.mp3", "Music/Doctor_1.mp3"};
    // The loop below indexes both tables by page, so the stage must have exactly six lines. The
    // files follow from the draws: 4 % 3 = 1 picks voice 27, the second file, and 5 % 3 = 2 picks
    // voice 28, the third.
    ASSERT_EQ(lines, std::size(drawn));

    CGameCore* core = runBattle(BattleSetup{
        .stage = 1, .profile = [effectsOn](CPlayer& player) { player.setOpenAudioEffect(effectsOn, false); }});
    ASSERT_NE(core, nullptr);
    // Loading is halted here, before state 2, because the first page draws its voice while the
    // dialogue opens; its scripted value has to be queued by then.
    ASSERT_TRUE(stepUntil([core] { return core->m_iLoadStep > 16; }));
    CIntroduce* dialogue = core->m_pIntroduce;

    for (std::size_t page = 0; page < lines; ++page) {
        // Taken before the tap, since afterwards the newest effect is already the voice of the new
        // page and no longer the one that has to be stopped.
        const unsigned lastVoice = lastEffectId();
        const std::size_t calls = input::audioCalls().size();
        gameRandom().queueScripted({drawn[page]});
        const std::uint64_t draws = gameRandom().drawCount();
        if (page == 0) {
            ASSERT_TRUE(stepToState(2));
            input::advance(1.0);
        } else {
            input::tap(kTapPoint);
        }
        EXPECT_EQ(gameRandom().drawCount() - draws, 1u) << "page " << page + 1;
        std::vector<std::string> expected;
        if (effectsOn && page > 0) {
            expected.push_back("stop " + std::to_string(lastVoice));
        }
        if (effectsOn) {
            expected.push_back(std::string("play ") + voices[page]);
        }
        // With the effects off the list stays empty, so neither a play nor a stop may be recorded
        // although the draw took place.
        EXPECT_EQ(effectCalls(calls), expected) << "page " << page + 1;
    }
    EXPECT_EQ(shownLine(dialogue), stageRecord(1).task.dialogueBefore.back());
}

INSTANTIATE_TEST_SUITE_P(Effects, DialogueVoiceTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& tested) {
                             return std::string(tested.param ? "On" : "Off");
                         });

TEST_F(DialogueTest, TheLinesAfterAVictoryOpenTheRewardPopupAtOnce) {
    const std::vector<std::string> lines = stageRecord(1).task.dialogueAfter;
    ASSERT_FALSE(lines.empty());
    CGameCore* core = fightBattle(BattleSetup{.stage = 1});
    ASSERT_NE(core, nullptr);
    ASSERT_NE(core->m_pGetSkillUI, nullptr) << "a first clear of stage 1 grants a skill";
    // Lets the dialogue before the fight slide out first; it takes about 0.7 seconds, and the same
    // box is then opened again for the lines after the victory.
    input::advance(1.0);

    core->enterIntroduce(2);
    CIntroduce* dialogue = core->m_pIntroduce;
    EXPECT_EQ(shownLine(dialogue), lines[0]);
    tapToLastPage(lines.size());
    EXPECT_EQ(shownLine(dialogue), lines.back());
    EXPECT_FALSE(core->m_pGetSkillUI->isVisible());

    // The popup has to appear within the closing tap, while the dialogue is still on its way out.
    // The 0.75 seconds that follow are just enough for the box to hide, and the popup must outlast
    // it.
    input::tap(kTapPoint);
    EXPECT_TRUE(core->m_pGetSkillUI->isVisible());
    EXPECT_TRUE(dialogue->isVisible());
    input::advance(0.75);
    EXPECT_FALSE(dialogue->isVisible());
    EXPECT_TRUE(core->m_pGetSkillUI->isVisible());
}

TEST_F(DialogueTest, AShortLineListKeepsTheTextAndTheNextTapCloses) {
    const unsigned stage =
        findStage([](const st_Stage_Task& task) { return !task.dialogueBefore.empty() && task.dialogueAfter.empty(); });
    ASSERT_NE(stage, 0u);
    CGameCore* core = fightBattle(BattleSetup{.stage = stage});
    ASSERT_NE(core, nullptr);
    input::advance(1.0);
    CIntroduce* dialogue = core->m_pIntroduce;
    const std::string before = shownLine(dialogue);
    EXPECT_EQ(before, stageRecord(stage).task.dialogueBefore.back());

    // This stage has no lines for the second dialogue, so the box opens with the last text of the
    // first one. It still has a full entrance, which is why a second passes before the tap that
    // closes it.
    core->enterIntroduce(2);
    EXPECT_TRUE(dialogue->isVisible());
    EXPECT_EQ(shownLine(dialogue), before);
    input::advance(1.0);
    input::tap(kTapPoint);
    EXPECT_FALSE(dialogue->isTouchReady());
    input::advance(0.75);
    EXPECT_FALSE(dialogue->isVisible());
    EXPECT_EQ(shownLine(dialogue), before);
}

}  // namespace
