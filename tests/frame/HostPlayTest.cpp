/*
 * Plays the desktop host as a separate process and checks its exit code and printed lines, from
 * start-up and refused options to a whole scripted stage. The host tests go through play(), which
 * builds the argument list and hands it to runHost(). The fixture's folder keeps the profile
 * between runs, so a test must call clearFolder() wherever an earlier run would matter. Frames
 * count 60 to the second. The last test launches the game in the test program itself.
 */
#include "HostProgram.h"

#include "base/GameClock.h"
#include "base/GameRandom.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TestPaths.h"
#include "frame/AppDelegate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

using frame_test::HostRun;

// The play() here hides the base's function of that name and, unlike it, does not empty the folder
// first: files a test lays there stay for the host to meet, and so does the profile of an earlier
// run.
class HostPlayTest : public frame_test::HostProgram {
protected:
    // Runs the host in the test's folder with the script (none when empty) and the
    // arguments, which come after the folders and so may name others; collects what it prints.
    HostRun play(const std::string& script, const std::vector<std::string>& args = {}, bool namesRes = true) const {
        // The order matters: a test's own arguments come last, so {"--writable", "/sys"} makes the
        // option appear twice and the host answers for the second.
        std::vector<std::string> words;
        if (namesRes) {
            words.insert(words.end(), {"--res", resFolder()});
        }
        words.insert(words.end(), {"--writable", m_folder.string()});
        // An empty script leaves the option out, so the host runs in its mode without one and a
        // test can pass a --script of its own.
        if (!script.empty()) {
            words.insert(words.end(), {"--script", writeScript(script)});
        }
        words.insert(words.end(), args.begin(), args.end());
        return runHost(words);
    }

    // Whether the texts appear in the output in this order.
    static bool inOrder(const std::string& output, std::initializer_list<const char*> texts) {
        // The search goes on from the end of the last match, so a text listed twice must be
        // printed twice: {"a", "a"} fits "a b a" but not "a b". Other output may stand between the
        // matches.
        std::size_t at = 0;
        for (const char* text : texts) {
            at = output.find(text, at);
            if (at == std::string::npos) {
                return false;
            }
            at += std::string(text).size();
        }
        return true;
    }
};

// The title menu comes at frame 179 and its cross-fade takes 30 more, half a second, which gives
// the 209 frames of the last line.
TEST_F(HostPlayTest, WithoutAScriptPlaysStartUpToTheTitleScreenShown) {
    const HostRun run = play("");
    EXPECT_EQ(run.exitCode, 0);
    // The run ends when the title screen's cross-fade is over.
    EXPECT_TRUE(
        inOrder(run.output,
                {"================Sprocklet===============\n", "host: flow: frame 0: scene 1 (logo) shown at once\n",
                 "host: flow: frame 120: scene 2 (loading) shown at once\n", "iAmount is 1\n", "iAmount is 100\n",
                 "CLoginMain::init\n", "CGetPrice::init\n",
                 "host: flow: frame 179: scene 3 (title menu) shown through a transition\n", "host: ran 209 frames\n"}))
        << run.output;
}

// At 60 frames a second, 2.5 seconds put the tree at frame 150. The game-end event stops the run
// one frame later, so the 60 frames of the closing wait are not played.
TEST_F(HostPlayTest, ScriptLinesDriveTheGameAndPrintTheSceneTree) {
    const HostRun run = play(
        "wait 2.5\n"
        "tree\n"
        "# a purchase completes\n"
        "event PePayEvent_4 x\n"
        "background\n"
        "foreground\n"
        "event PeGameEnd\n"
        "wait 1\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(inOrder(run.output,
                        {"host: scene tree at frame 150\n", "Sprite \"Image/LoadingBG.png\"", "Layer tag=100",
                         "host: to host: Pay_Gold_2 Gold金币2块\n", "=================进入后台======================\n",
                         "==================进入前台=====================\n", "host: ran 151 frames\n"}))
        << run.output;
}

TEST_F(HostPlayTest, BadScriptLineIsReportedWithItsNumber) {
    const HostRun run = play("wait 1\ntree now\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("host: line 2: 'tree' takes nothing after it"), std::string::npos) << run.output;
    // The engine host's own lines keep their numbers around the game's lines.
    const HostRun unknown = play("tree\ntapp 1 2\n");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("host: line 2: unknown command 'tapp'"), std::string::npos) << unknown.output;
}

// runHost() changes into the temporary folder first, so a path relative to the working directory
// would find no resources; the host has to locate them another way.
TEST_F(HostPlayTest, WithoutResFindsTheCheckoutsResourcesFromAnyFolder) {
    const HostRun run = play("", {}, false);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("host: ran 209 frames\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[engine] missing"), std::string::npos) << run.output;
}

TEST_F(HostPlayTest, BadInputsAreRefusedBeforeTheGameStarts) {
    const std::string dir = m_folder.string();
    // These stay for all the cases because this play() does not empty the folder. They give a
    // folder without a manifest and a path that is a file, while 'gone' is never made.
    fs::create_directories(m_folder / "empty");
    std::ofstream(m_folder / "file.txt") << "";
    // Messages are matched as parts of the output, so some stop early, such as the one for /sys at
    // its '('. The limits belong together: 86400 seconds at 60 frames make the 5184000 of
    // --frames. 4294967296 is the first value past 32 bits.
    const struct {
        std::string script;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"", {"--seconds", "1e300"}, "host: option '--seconds' needs a number from 0 to 86400, got '1e300'"},
        {"", {"--frames", "5", "--seconds", "2e17"}, "host: option '--seconds' needs a number from 0 to"},
        {"", {"--frames", "1e3"}, "host: option '--frames' needs a whole number from 0 to 5184000, got '1e3'"},
        {"", {"--width", "99999999999999999999"}, "host: option '--width' needs a size from 1 to 16384"},
        {"wait 1\nwait 1e300\n", {}, "host: line 2: 'wait' needs a time from 0 to 86400 seconds"},
        {"", {"--script", dir}, "host: cannot read script '" + dir + "'"},
        {"", {"--writable", dir + "/gone"}, "host: --writable folder '" + dir + "/gone' does not exist"},
        {"", {"--writable", dir + "/file.txt"}, "host: --writable folder '" + dir + "/file.txt' is not a folder"},
        // Not even the superuser may add a file there.
        {"", {"--writable", "/sys"}, "host: --writable folder '/sys' cannot be written ("},
        {"", {"--res", dir + "/empty"}, "host: --res folder '" + dir + "/empty' has no images.manifest"},
        {"", {"--stage", "0"}, "host: option '--stage' needs a whole number from 1 to 100, got '0'"},
        {"", {"--stage", "101"}, "host: option '--stage' needs a whole number from 1 to 100, got '101'"},
        {"", {"--stage", "abc"}, "host: option '--stage' needs a whole number from 1 to 100, got 'abc'"},
        {"", {"--stage"}, "host: option '--stage' needs a value"},
        {"", {"--seed", "-1"}, "host: option '--seed' needs a whole number from 0 to 4294967295, got '-1'"},
        {"", {"--seed", "abc"}, "host: option '--seed' needs a whole number from 0 to 4294967295, got 'abc'"},
        {"", {"--seed", "1e300"}, "host: option '--seed' needs a whole number from 0 to 4294967295, got '1e300'"},
        {"", {"--seed", "4294967296"}, "host: option '--seed' needs a whole number from 0 to 4294967295"},
        {"", {"--minigame", "0"}, "host: option '--minigame' needs a whole number from 1 to 4, got '0'"},
        {"", {"--minigame", "5"}, "host: option '--minigame' needs a whole number from 1 to 4, got '5'"},
        {"", {"--endless", "--stage", "5"}, "host: options '--endless' and '--stage' both start a screen"},
        {"", {"--minigame", "4", "--stage", "5"}, "host: options '--minigame' and '--stage' both start a screen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const HostRun run = play(c.script, c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("host: ran"), std::string::npos) << run.output;
    }
}

// Anything printed that varies between runs, such as a time or an address, would break this test.
// The tree comes at frame 240, 30 frames after the battle appears, and --frames carries the run
// past the script's end to 400. One differing seed is enough at the end, since a single one could
// happen to draw the same as 7; seed 9 runs only when 8 did.
TEST_F(HostPlayTest, StageAndSeedReplayTheBattleByteForByte) {
    // The tree during the battle's loading shows what the seeded generator drew.
    const std::string script = "wait 4\ntree\n";
    const auto playSeed = [&](const char* seed) {
        // Each run starts from an empty folder, not from the last run's profile.
        clearFolder();
        return play(script, {"--stage", "1", "--seed", seed, "--frames", "400"});
    };
    const HostRun first = playSeed("7");
    // A second apart, runs seeded from the real clock would differ.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const HostRun second = playSeed("7");

    // Two runs that failed in the same way would also print the same, so the exit code and the
    // expected lines are checked too.
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.output, second.output);
    EXPECT_TRUE(inOrder(
        first.output, {"host: flow: frame 179: scene 3 (title menu) shown through a transition\n", "CGameCore::init\n",
                       "host: flow: frame 210: scene 8 (battle) shown through a transition\n",
                       "host: scene tree at frame 240\n", "host: ran 400 frames\n"}))
        << first.output;
    // Other seeds do not all draw alike.
    EXPECT_TRUE(playSeed("8").output != first.output || playSeed("9").output != first.output);
}

TEST_F(HostPlayTest, GameOptionsStartTheirScreenAfterStartUp) {
    const struct {
        std::vector<std::string> args;
        const char* flow;
        const char* ran;
    } cases[] = {
        // Without a script or a limit, a run that starts a screen plays its whole ten seconds.
        {{"--endless"},
         "host: flow: frame 210: scene 8 (battle) shown through a transition\n",
         "host: ran 600 frames\n"},
        {{"--minigame", "4", "--frames", "240"},
         "host: flow: frame 210: scene 10 (shooting game) shown through a transition\n",
         "host: ran 240 frames\n"},
        {{"--minigame", "2", "--frames", "240"},
         "host: flow: frame 210: scene 9 (cutting games) shown through a transition\n",
         "host: ran 240 frames\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flow);
        const HostRun run = play("", c.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(inOrder(
            run.output, {"host: flow: frame 179: scene 3 (title menu) shown through a transition\n", c.flow, c.ran}))
            << run.output;
    }
}

TEST_F(HostPlayTest, TheStageChosenIsTheBattlePlayed) {
    // The battle's tree once its loading is over, for one seed.
    const auto battleTree = [&](std::vector<std::string> args) {
        clearFolder();
        args.insert(args.end(), {"--seed", "7"});
        const std::string output = play("wait 7.5\ntree\n", args).output;
        const std::size_t tree = output.find("host: scene tree at frame 450\n");
        // Drops the log before the tree, which could differ even when the battles were the same.
        return tree == std::string::npos ? std::string() : output.substr(tree);
    };
    const std::string first = battleTree({"--stage", "1"});
    const std::string second = battleTree({"--stage", "60"});
    const std::string endless = battleTree({"--endless"});
    EXPECT_NE(first.find("Sprite \"FightScene_"), std::string::npos) << first;
    // All three pairs are compared: stage 60 and the endless battle could both differ from stage 1
    // and still equal each other.
    EXPECT_NE(first, second);
    EXPECT_NE(first, endless);
    EXPECT_NE(second, endless);
}

TEST_F(HostPlayTest, TheMainScriptTakesTheTitlesRewardAndStartsAsANewPlayerIntoStageOnesVictory) {
    std::ifstream file(engine::testing::sourceDir() + "/host/scripts/stage1.txt");
    std::stringstream script;
    script << file.rdbuf();
    // A script file that cannot be opened leaves the text empty, which play() would take as a run
    // without a script.
    ASSERT_FALSE(script.str().empty());
    clearFolder();
    // The seed is fixed because the battle draws random numbers; with others, the victory or its
    // stars could change from run to run.
    const HostRun run = play(script.str(), {"--seed", "1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(inOrder(
        run.output, {"CLoginMain::init\n", "CGetPrice::init\n",
                     "host: flow: frame 179: scene 3 (title menu) shown through a transition\n", "CGameCore::init\n",
                     "scene 8 (battle) shown through a transition\n", "battle: stage 1 victory, 3 stars"}))
        << run.output;
}

TEST(HostSeed, AClockTiedToTheDirectorSeedsTheGameWithItsBase) {
    // What --seed relies on: the game manager seeds the generator from the clock at launch, at director time 0.
    engine::testing::Harness harness;
    engine::testing::resetAll();
    // Must come before launch(), which seeds the generator: base 7 plus director time 0 gives 7.
    gameClock().tieToDirector(7);
    ASSERT_TRUE(harness.launch(new AppDelegate()));
    // The whole list is compared, so a second seeding during the launch would fail just as a wrong
    // value does.
    EXPECT_EQ(gameRandom().seeds(), std::vector<long>{7});
}

}  // namespace
