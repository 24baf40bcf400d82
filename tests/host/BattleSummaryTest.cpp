/*
 * Runs the desktop host with short battle scripts and checks the text it prints and its exit code.
 * The host is launched for each run, so nothing is shared with it but the script, the arguments
 * and the folder it writes to. The tests cover a battle that gets decided, one held up by a
 * tutorial or the pause popup, a run with no battle at all, and script lines the host refuses to
 * read.
 */
#include "../frame/HostProgram.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

// The battle's summary line and the "until decided" script line, played by the
// desktop host built next to this test program.
namespace {

using frame_test::HostRun;

class BattleSummaryTest : public frame_test::HostProgram {};

TEST_F(BattleSummaryTest, ADecidedBattlePrintsItsSummaryOnceWithOrWithoutTheScriptLine) {
    // Without a touch on the field the flies eat stage 3's cake.
    const std::regex defeat(R"(battle: stage 3 defeat, 0 stars, \d+ kills, \d+ s, \+\d+ gold \+\d+ cakes)");
    // The first case has the script wait twice: the second wait finds the battle already decided
    // and must neither complain nor print the summary again. The second case has an empty script
    // and ends by its frame limit instead, 4000 frames being about 66 s at 60 a second.
    const struct {
        const char* name;
        const char* script;
        std::vector<std::string> args;
    } cases[] = {
        {"the line waits for it", "until decided 600\nuntil decided 600\nwait 2\n", {"--stage", "3", "--seed", "7"}},
        {"a run with a limit", "", {"--stage", "3", "--seed", "7", "--frames", "4000"}},
    };
    std::vector<std::string> summaries;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun run = play(c.script, c.args);
        EXPECT_EQ(run.exitCode, 0);
        const std::vector<std::string> lines = linesStartingWith(run.output, "battle: ");
        // A fatal check, because lines[0] is read next; it also leaves the test before the
        // comparison at the end could index a missing summary.
        ASSERT_EQ(lines.size(), 1u) << run.output;
        EXPECT_TRUE(std::regex_match(lines[0], defeat)) << lines[0];
        EXPECT_EQ(linesStartingWith(run.output, "host: until decided").size(), 0u);
        summaries.push_back(lines[0]);
    }
    EXPECT_EQ(summaries[0], summaries[1]) << "the same seed decides the same battle";
}

TEST_F(BattleSummaryTest, TheLineStopsAtItsCapWhenNothingIsDecided) {
    // Stage 1's first fly brings the drag tutorial of a new profile, which holds
    // the battle until the player drags: the fight clock stops at its second.
    std::string script = "wait 4\n";
    // Ten rounds of a second's wait and a tap in the middle of the 960 x 640 screen, so the script
    // spends 14 s before its last line starts to wait.
    for (int page = 0; page < 10; ++page) {
        script += "wait 1\ntap 480 320\n";
    }
    const HostRun held = play(script + "until decided 30\n", {"--stage", "1", "--seed", "7"});
    EXPECT_EQ(held.exitCode, 0);
    EXPECT_EQ(linesStartingWith(held.output, "host: until decided: "),
              std::vector<std::string>{"host: until decided: not decided within 30 s (tutorial 4 shows)"})
        << held.output;
    EXPECT_TRUE(linesStartingWith(held.output, "battle: ").empty());
    EXPECT_FALSE(linesStartingWith(held.output, "Fight time is ").empty()) << "the fight had begun";

    const HostRun paused = play("wait 8\ntap 925 603\nuntil decided 2\n", {"--stage", "3", "--seed", "7"});
    EXPECT_EQ(linesStartingWith(paused.output, "host: until decided: "),
              std::vector<std::string>{"host: until decided: not decided within 2 s (the pause popup is open)"})
        << paused.output;
    // Without a script the run says the same of the battle it leaves.
    clearFolder();
    const HostRun unscripted =
        runHost({"--res", resFolder(), "--writable", m_folder.string(), "--stage", "3", "--seed", "7"});
    EXPECT_EQ(
        linesStartingWith(unscripted.output, "host: battle "),
        std::vector<std::string>{"host: battle not decided when the run ended (nothing holds it, the battle goes on)"})
        << unscripted.output;

    // With no battle the message ends after the seconds, without a reason in brackets. The frame
    // count shows that the wait still runs its full length: 1 s is 60 frames.
    const HostRun noBattle = play("until decided 1\n", {});
    EXPECT_EQ(linesStartingWith(noBattle.output, "host: until decided: "),
              std::vector<std::string>{"host: until decided: not decided within 1 s"});
    EXPECT_NE(noBattle.output.find("host: ran 60 frames\n"), std::string::npos) << noBattle.output;
}

TEST_F(BattleSummaryTest, ABadLineIsRefusedWithItsNumber) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"until decided soon",
         "host: line 2: 'until decided' needs a whole number of seconds from 0 to 86400, "
         "got 'soon'\n"},
        {"until decided -1",
         "host: line 2: 'until decided' needs a whole number of seconds from 0 to 86400, "
         "got '-1'\n"},
        {"until decided 86401",
         "host: line 2: 'until decided' needs a whole number of seconds from 0 to 86400, "
         "got '86401'\n"},
        {"until the end", "host: line 2: 'until' needs 'decided S'\n"},
        {"until decided", "host: line 2: 'until' needs 'decided S'\n"},
    };
    for (const auto& c : cases) {
        const HostRun run = play(std::string("wait 1\n") + c.line + "\n", {});
        EXPECT_EQ(run.exitCode, 2) << c.line;
        // rfind from position 0 can match only at the very start, so the refusal has to be the
        // first thing printed. The bad line is number 2 because "wait 1" stands before it.
        EXPECT_EQ(run.output.rfind(c.message, 0), 0u) << run.output;
    }
}

}  // namespace
