// A new player's first session, as the README's main command plays it: the built
// host runs the checked-in script with its seed; the screens come in the order of
// the session, the summary names the battles and the stored profile, the profile
// loaded again from the run's folder holds what the session won, and a second run
// on that folder opens the map with those stars.

#include "../frame/HostProgram.h"

#include "base/GameClock.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/StoreJournal.h"
#include "engine/UserDefault.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HostGameCommand.h"
#include "engine/testing/HostScript.h"
#include "engine/testing/HostTime.h"
#include "engine/testing/MemoryStore.h"
#include "frame/AppDelegate.h"
#include "frame/CGameManager.h"
#include "game/GameWiring.h"
#include "host/GameHostHooks.h"
#include "host/UntilScreenLine.h"
#include "menus/CSkillSelectMain.h"
#include "menus/CStageSelectMain.h"
#include "menus/CStageViewContent.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

namespace {

using frame_test::HostRun;

// Plays the session in the host as a separate program, so these tests judge it by its printed text
// and by the profile left in m_folder. FirstSessionInProcessTest below reads the live game objects
// instead.
class FirstSessionTest : public frame_test::HostProgram {
protected:
    // Whether the tree shows the star row of the stage button with the tag, with the frame.
    static bool showsStarRow(const std::string& tree, int tag, const std::string& frame) {
        // The text to look for is built exactly as the tree prints it. Tags start at 100 for stage
        // 1, so tag 101 is the row of stage 2.
        const std::string row = "Layer tag=" + std::to_string(tag) + " pos=(0, -44)";
        const std::size_t at = tree.find(row);
        if (at == std::string::npos) {
            return false;
        }
        // The frame is looked for only on the line right after the row, between the next two line
        // ends; a match further down would belong to another node. The quotes round the name rule
        // out a longer name that merely contains it.
        const std::size_t next = tree.find('\n', at);
        const std::size_t after = tree.find('\n', next + 1);
        const std::string placed = row + " size=(0 x 0) screen=(";
        return tree.compare(at, placed.size(), placed) == 0 &&
               tree.substr(next, after - next).find("\"" + frame + "\"") != std::string::npos;
    }
};

TEST_F(FirstSessionTest, TheSessionWinsTwoStagesCollectsTheAwardAndStoresWhatItWon) {
    const std::string script = frame_test::checkedInScript("first-session.txt");
    ASSERT_FALSE(script.empty());
    const HostRun run = play(script, {"--seed", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // For the text to match, this second play must start from a new profile as the first did. The
    // stored profile read further down is the one this play leaves behind.
    EXPECT_EQ(play(script, {"--seed", "3"}).output, run.output) << "the seed and the script replay the session";

    std::vector<std::string> flow;
    // Everything before "scene " is cut off, so only the order of the scenes and the way each is
    // shown are compared.
    for (const std::string& line : linesStartingWith(run.output, "host: flow: ")) {
        flow.push_back(line.substr(line.find("scene ")));
    }
    const std::vector<std::string> screens = {
        "scene 1 (logo) shown at once",
        "scene 2 (loading) shown at once",
        "scene 3 (title menu) shown through a transition",
        "scene 8 (battle) shown through a transition",
        "scene 5 (stage map) shown through a transition",
        "scene 6 (skill loadout) shown through a transition",
        "scene 8 (battle) shown through a transition",
        "scene 5 (stage map) shown through a transition",
    };
    EXPECT_EQ(flow, screens) << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "host: to host: Achieves_10 "),
              std::vector<std::string>{"host: to host: Achieves_10 第1个成就"});

    const std::vector<std::string> summary = linesStartingWith(run.output, "session: ");
    ASSERT_EQ(summary.size(), 16u) << run.output;
    EXPECT_EQ(summary[0],
              "session: screens: logo, loading, title menu, battle, stage map, skill loadout, battle, "
              "stage map");
    // Only the start is compared, since the rest of a battle's line is not fixed by this test; the
    // stage, the victory and the three stars are.
    EXPECT_EQ(summary[1].rfind("session: battle: stage 1 victory, 3 stars, ", 0), 0u) << summary[1];
    EXPECT_EQ(summary[2].rfind("session: battle: stage 2 victory, 3 stars, ", 0), 0u) << summary[2];
    EXPECT_EQ(summary[3], "session: profile stored in " + m_folder.string() + "/");
    EXPECT_EQ(summary[5], "session:   stars: stage 1 3, stage 2 3");
    EXPECT_EQ(summary[6], "session:   skill slots open 2: slot 1 skill 1, slot 2 skill 3");
    EXPECT_EQ(summary[8], "session:   talents: none");
    EXPECT_EQ(summary[9], "session:   items owned: none; equipped: none");
    EXPECT_EQ(summary[10], "session:   pets owned: none; pet slots: slot 1 empty, slot 2 empty");
    EXPECT_EQ(summary[11], "session:   first-login reward taken: yes");
    EXPECT_EQ(summary[12], "session:   achievements met, not collected: none; collected: 1");
    EXPECT_EQ(summary[14], "session:   endless best wave: 0");
    EXPECT_EQ(summary[15], "session:   mini-game bests: 1 0, 2 0, 3 0, 4 0");

    // Read back from the run's folder into a fresh object, so the values below come from what was
    // written to disk and not from what the host printed.
    CPlayer stored;
    loadStored(stored);
    EXPECT_EQ(stored.getFinishedStars(1), 3u);
    EXPECT_EQ(stored.getFinishedStars(2), 3u);
    EXPECT_TRUE(stored.isGetPrice());
    EXPECT_EQ(stored.getEquipSkill(2), 3u);
    EXPECT_EQ(stored.getAchieveState(1), 2u);
    // The printed amounts are compared with the stored ones and not with literals: a change in
    // rewards leaves this check alone, while a summary that differs from the saved profile fails
    // it.
    EXPECT_EQ(summary[4], "session:   gold " + std::to_string(stored.getGold()) + ", cakes " +
                              std::to_string(stored.getCake()) + ", diamonds " + std::to_string(stored.getDiamond()));

    // Runs on the folder as it is, without a new profile. One tap leads from the title menu to the
    // map, and "tree" comes last so that it prints the map the player has reached. Had the stars
    // not been loaded, the rows below would not show them.
    const HostRun again = playOnProfile(
        "until screen title menu 10\nwait 0.5\ntap 780 90\nuntil screen stage map 10\nwait 0.5\ntree\n", {});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const std::vector<std::string> againFlow = linesStartingWith(again.output, "host: flow: ");
    ASSERT_FALSE(againFlow.empty());
    EXPECT_NE(againFlow.back().find("scene 5 (stage map) shown"), std::string::npos) << again.output;
    EXPECT_TRUE(showsStarRow(again.output, 100, "StageSelect_Stars_3.png")) << again.output;
    EXPECT_TRUE(showsStarRow(again.output, 101, "StageSelect_Stars_3.png")) << again.output;
    // Stage 3 was not won, so its row must not show three stars. This also proves that the helper
    // can answer no on the same tree.
    EXPECT_FALSE(showsStarRow(again.output, 102, "StageSelect_Stars_3.png"));
}

TEST_F(FirstSessionTest, TheSessionsLinesRefuseWhatTheyCannotRead) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"until screen map 5", "'until screen' needs a screen"},
        {"until screen stage map", "'until screen' needs a screen"},
        {"until screen stage map soon", "'until screen' needs a whole number of seconds"},
        {"until screen stage map 86401", "'until screen' needs a whole number of seconds from 0 to 86400, got '86401'"},
        {"play until 5", "'play' needs 'until decided S'"},
        {"play until decided 86401", "'play' needs 'until decided S', S a whole number of seconds from 0 to 86400"},
        {"summary now", "'summary' takes nothing after it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const HostRun run = play(std::string(c.line) + "\n", {});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(std::string("host: line 1: ") + c.error), std::string::npos) << run.output;
    }
    // A line that can be read but whose screen does not come in time is no error: the host reports
    // it and still ends with exit code 0.
    const HostRun late = play("until screen stage map 2\n", {});
    EXPECT_EQ(late.exitCode, 0);
    EXPECT_NE(late.output.find("host: until screen: stage map not shown within 2 s\n"), std::string::npos)
        << late.output;
}

// The same session in this process: the script's lines played frame by frame as
// the host plays them, with what the player sees checked on each screen it waits for.
class FirstSessionInProcessTest : public ::testing::Test {
protected:
    // The reset comes first, so that nothing of an earlier test remains. The memory store, the
    // wiring and the clock are then set up before the launch, because the game starts on them as
    // soon as it is launched; the store keeps the session off the real profile.
    void SetUp() override {
        engine::testing::resetAll();
        m_pStore = engine::testing::useMemoryStore();
        installGameWiring();
        gameClock().tieToDirector(3);
        ASSERT_TRUE(m_harness.launch(new AppDelegate()));
    }
    void TearDown() override { engine::testing::resetAll(); }

    // The hooks run before each frame, so a test must advance through this method and not call the
    // engine's step directly, or the hooks would miss frames.
    void step() {
        m_hooks.beforeFrame();
        engine::testing::step();
    }
    void steps(std::int64_t frames) {
        for (std::int64_t i = 0; i < frames; ++i) {
            step();
        }
    }
    // One line, as the host plays it.
    void play(const engine::testing::HostCommand& command) {
        using Kind = engine::testing::HostCommand::Kind;
        // A wait is turned into whole frames, and a tap gets one frame to take effect. A game line
        // is asked before each frame whether it needs one, so a line that is already satisfied
        // takes none. FAIL leaves only this method, which is why the caller checks for a fatal
        // failure after each line.
        switch (command.kind) {
        case Kind::Wait: steps(engine::testing::framesForSeconds(command.seconds)); break;
        case Kind::Tap:
            engine::testing::tap(command.from);
            step();
            break;
        case Kind::Drag: _drag(command); break;
        case Kind::Game:
            while (command.game->nextFrame(m_out)) {
                step();
            }
            break;
        default: FAIL() << "the session's script has no line of kind " << static_cast<int>(command.kind);
        }
    }

    static std::string frameOf(const CKXButton* button) {
        // A sprite without a frame gives an empty name, so the pointer is not followed when it is
        // null.
        const engine::SpriteFrame* frame = button->getSprite()->displayFrame();
        return frame != nullptr ? frame->getName() : "";
    }
    // The stars the map's star row of the stage shows: 0 while it is hidden.
    static unsigned starRowOf(const CStageSelectMain* map, unsigned stage) {
        // A missing row counts as hidden. The visibility test takes the button as the player sees
        // it, so a row that is there but not shown gives 0 as well.
        const CKXButton* row = map->getContent()->starRow(stage);
        if (row == nullptr || !isReallyVisible(row)) {
            return 0;
        }
        const std::string frame = frameOf(row);
        // The count is the digit just before ".png", the fifth character from the end:
        // "StageSelect_Stars_3.png" gives '3' - '0' = 3. A name that does not end in 'g' gives 0.
        return static_cast<unsigned>(frame.back() == 'g' ? frame[frame.size() - 5] - '0' : 0);
    }
    static std::string badgeOf(const CStageSelectMain* map) {
        // The word "hidden" stands for a badge that is not shown, so a stale number left in its
        // label cannot pass for a visible one.
        return map->getBadge()->isVisible() ? map->getBadgeLabel()->getFrontLabel()->getString() : "hidden";
    }

    engine::testing::Harness m_harness;
    std::shared_ptr<engine::testing::MemoryStore> m_pStore;
    // One object serves both the parsing of the script and each frame, so the lines it reads and
    // the frames it prepares share the same state.
    GameHostHooks m_hooks;
    // Collects what the game lines print while they run; the test searches it at the end for
    // complaints.
    std::ostringstream m_out;

private:
    // The press takes a frame and each move one more, so a drag lasts moves + 1 frames. With 4
    // moves the finger stands at 1/4, 2/4 and 3/4 of the way and then at the end.
    void _drag(const engine::testing::HostCommand& command) {
        engine::testing::press(command.from);
        step();
        for (int i = 1; i <= command.moves; ++i) {
            const float part = static_cast<float>(i) / static_cast<float>(command.moves);
            // The last point is the target itself, not a computed one, so that rounding cannot
            // leave the finger beside it. The release follows in the same frame as this move.
            const engine::Point at =
                i == command.moves ? command.to : command.from + (command.to - command.from) * part;
            engine::testing::move(at);
            if (i == command.moves) {
                engine::testing::release(command.to);
            }
            step();
        }
    }
};

TEST_F(FirstSessionInProcessTest, EachScreenOfTheSessionShowsWhatThePlayerHasWon) {
    std::vector<engine::testing::HostCommand> commands;
    std::string error;
    // The whole script is parsed before anything is played, so a bad line stops the test at once
    // with its message.
    ASSERT_TRUE(
        engine::testing::parseHostScript(frame_test::checkedInScript("first-session.txt"), commands, error, &m_hooks))
        << error;
    CPlayer* player = CPlayer::Instance();
    // What each screen the script waits for shows, in the order it waits for them.
    const std::vector<std::function<void()>> checks = {
        [] { EXPECT_EQ(CGameManager::Instance()->m_iCurrState, E_SCENE_LOGIN); },
        [player] {
            EXPECT_TRUE(player->isGetPrice()) << "the first-login reward was taken";
            EXPECT_EQ(CGameManager::Instance()->m_uStageNum, 1u) << "a new profile starts in stage 1";
        },
        [] {
            const CStageSelectMain* map = CStageSelectMain::running();
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(starRowOf(map, 1), 3u);
            EXPECT_EQ(starRowOf(map, 2), 0u);
            EXPECT_EQ(badgeOf(map), "1") << "three stars on stage 1 met achievement 1";
        },
        [player] {
            EXPECT_EQ(player->getAchieveState(1), 2u) << "collected on the list";
            EXPECT_EQ(player->getCake(), 10u);
            EXPECT_NE(CSkillSelectMain::running(), nullptr);
            EXPECT_EQ(player->getSkillSlots(), 2u) << "slot 2 opened";
        },
        [player] {
            EXPECT_EQ(player->getEquipSkill(1), 1u);
            EXPECT_EQ(player->getEquipSkill(2), 3u) << "the guide put the frost into slot 2";
            EXPECT_EQ(CGameManager::Instance()->m_uStageNum, 2u);
        },
        [] {
            const CStageSelectMain* map = CStageSelectMain::running();
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(starRowOf(map, 1), 3u);
            EXPECT_EQ(starRowOf(map, 2), 3u);
            EXPECT_EQ(starRowOf(map, 3), 0u);
            // The badge showed 1 on the first visit to the map; the achievement has been collected
            // since, so nothing is left to announce.
            EXPECT_EQ(badgeOf(map), "hidden");
        },
    };
    std::size_t waited = 0;
    for (const engine::testing::HostCommand& command : commands) {
        play(command);
        // A fatal failure inside play returns only from play. Without this check the loop would go
        // on with a session that is out of step with its script.
        ASSERT_FALSE(HasFatalFailure());
        // "until decided" and the touch lines may be game lines too, so the kind is not enough:
        // the cast picks out just the lines that wait for a screen. The check runs after the line
        // has been played, when the screen should be up.
        const bool waitsForScreen = command.kind == engine::testing::HostCommand::Kind::Game &&
                                    dynamic_cast<const UntilScreenLine*>(command.game.get()) != nullptr;
        if (waitsForScreen && waited < checks.size()) {
            SCOPED_TRACE("screen " + std::to_string(waited + 1) + ", script line " + std::to_string(command.line));
            checks[waited++]();
        }
    }
    // Fails when the script waits for fewer screens than there are checks, which would otherwise
    // be skipped unnoticed. Further waits are not counted, since the loop stops at the end of the
    // list.
    EXPECT_EQ(waited, checks.size());
    // A wait that runs out still lets the script go on, so the collected text is what shows that a
    // line missed its screen or target.
    EXPECT_EQ(m_out.str().find("host: "), std::string::npos) << m_out.str();
}

}  // namespace
