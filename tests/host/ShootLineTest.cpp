#include "../frame/HostProgram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

// The shooting game in the desktop host built next to this test program: the
// script line "shoot X Y [TICKS]", the host's drags on the field, and replays
// of a seed and a script.
namespace {

using frame_test::HostRun;

// The log line of every silk that leaves the spider.
const char* const kDamage = "0 本发子弹伤害 ";
// Where the spider stands.
constexpr double kSpiderX = 480.0;
constexpr double kSpiderY = 150.0;

// The whole text of a file.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Point {
    double x;
    double y;
};

class ShootLineTest : public frame_test::HostProgram {
protected:
    // Runs the host from a new profile with the script, the shooting game and the seed.
    HostRun playShootingGame(const std::string& script, const std::string& seed = "7") const {
        return play(script, {"--minigame", "4", "--seed", seed});
    }
    // The same after the opening: the aiming hint and the arrow shop closed by taps beside their boards.
    HostRun playPastOpening(const std::string& script, const std::string& seed = "7") const {
        return playShootingGame(kOpening + script, seed);
    }

    static inline const std::string kOpening =
        "until screen shooting game 20\nwait 1\ntap 100 100\nwait 0.5\ntap 100 300\nwait 0.5\n";

    // The positions of the plain silks in the trees the output printed.
    static std::vector<Point> silks(const std::string& output) {
        static const std::regex silk(R"(Sprite "Spider_Skill_4_1_\d+\.png" pos=\(([-\d.]+), ([-\d.]+)\))");
        std::vector<Point> found;
        for (std::sregex_iterator it(output.begin(), output.end(), silk), end; it != end; ++it) {
            found.push_back({std::stod((*it)[1]), std::stod((*it)[2])});
        }
        return found;
    }
};

// A new profile has no pet that joins the spider, so a plain silk does 100 at no
// charge and 10 more for each tick held, up to 10 ticks.
TEST_F(ShootLineTest, ALineShootsOneSilkChargedByTheTicksItHolds) {
    const struct {
        const char* line;
        const char* damage;
    } cases[] = {
        {"shoot 480 400 0", "0 本发子弹伤害 100.000000"},  {"shoot 480 400", "0 本发子弹伤害 130.000000"},
        {"shoot 200 600 1", "0 本发子弹伤害 110.000000"},  {"shoot 700 500 10", "0 本发子弹伤害 200.000000"},
        {"shoot 900 640 15", "0 本发子弹伤害 200.000000"},
    };
    for (const auto& c : cases) {
        const HostRun run = playPastOpening(std::string(c.line) + "\n");
        EXPECT_EQ(run.exitCode, 0) << c.line;
        EXPECT_EQ(linesStartingWith(run.output, kDamage), std::vector<std::string>{c.damage}) << c.line;
        EXPECT_TRUE(linesStartingWith(run.output, "host: shoot").empty()) << run.output;
    }
}

TEST_F(ShootLineTest, TheSilkFliesFromTheSpiderTowardsTheTarget) {
    const HostRun run = playPastOpening("shoot 730 400 0\nshoot 230 400 0\nwait 0.5\ntree\n");
    // In the order shot: both targets lie 250 points up from the spider, the first
    // 250 to its right, the second 250 to its left.
    const std::vector<Point> found = silks(run.output);
    ASSERT_EQ(found.size(), 2u) << run.output;
    const double sides[] = {1.0, -1.0};
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].x - kSpiderX, sides[i] * (found[i].y - kSpiderY), 0.5) << i;
        EXPECT_GT(found[i].y, kSpiderY + 30.0) << i;
    }
}

TEST_F(ShootLineTest, ALineThatCannotShootSaysSoAndTheScriptGoesOn) {
    // The spider holds three plain silks; an aim too flat uses one without a shot,
    // and the line after it still plays.
    const HostRun flat = playPastOpening("shoot 900 160\nshoot 480 150\nshoot 480 400\nshoot 480 400\nshoot 480 400\n");
    EXPECT_EQ(flat.exitCode, 0);
    EXPECT_EQ(linesStartingWith(flat.output, "host: shoot"),
              std::vector<std::string>(3, "host: shoot: the spider did not shoot"))
        << "too flat, on the spider, and out of silk";
    EXPECT_EQ(linesStartingWith(flat.output, kDamage).size(), 2u) << flat.output;

    const HostRun noField = play("shoot 480 400\n", {});
    EXPECT_EQ(noField.exitCode, 0);
    EXPECT_EQ(linesStartingWith(noField.output, "host: shoot"),
              std::vector<std::string>{"host: shoot: no shooting field ready within 30 s"});
}

TEST_F(ShootLineTest, ABadLineIsRefusedWithItsNumber) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"shoot", "host: line 2: 'shoot' needs X Y [TICKS], got ''\n"},
        {"shoot 480", "host: line 2: 'shoot' needs X Y [TICKS], got '480'\n"},
        {"shoot 480 400 3 4", "host: line 2: 'shoot' needs X Y [TICKS], got '480 400 3 4'\n"},
        {"shoot x 400", "host: line 2: 'shoot' needs numbers, got 'x'\n"},
        {"shoot 480 nan", "host: line 2: 'shoot' needs numbers, got 'nan'\n"},
        {"shoot 480 -100001", "host: line 2: 'shoot' needs coordinates from -100000 to 100000, got '-100001'\n"},
        {"shoot 480 400 -1", "host: line 2: 'shoot' needs a whole number of ticks from 0 to 10000, got '-1'\n"},
        {"shoot 480 400 10001", "host: line 2: 'shoot' needs a whole number of ticks from 0 to 10000, got '10001'\n"},
        {"shoot 480 400 2.5", "host: line 2: 'shoot' needs a whole number of ticks from 0 to 10000, got '2.5'\n"},
    };
    for (const auto& c : cases) {
        const HostRun run = playShootingGame(std::string("wait 1\n") + c.line + "\n");
        EXPECT_EQ(run.exitCode, 2) << c.line;
        EXPECT_EQ(run.output.rfind(c.message, 0), 0u) << run.output;
    }
}

TEST_F(ShootLineTest, TheSameSeedAndScriptPrintTheSameOutput) {
    const std::string script = "drag 480 150 480 60\nshoot 300 500 5\nwait 0.5\ntree\n";
    const HostRun first = playPastOpening(script);
    const HostRun second = playPastOpening(script);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(linesStartingWith(first.output, kDamage).size(), 2u) << "the drag shoots too\n" << first.output;
    EXPECT_EQ(first.output, second.output);

    const HostRun otherSeed = playPastOpening(script, "8");
    EXPECT_NE(first.output, otherSeed.output) << "the seed picks the first fly";
}

TEST_F(ShootLineTest, TheShippedScriptPlaysASeededRunToItsResultAndItsOneLine) {
    const HostRun first =
        play(readFile(std::string(GAME_SOURCE_DIR) + "/host/scripts/shooting.txt"), {"--minigame", "4", "--seed", "7"});
    EXPECT_EQ(first.exitCode, 0);
    const std::vector<std::string> summary = linesStartingWith(first.output, "minigame 4: ");
    ASSERT_EQ(summary.size(), 1u) << first.output;
    EXPECT_TRUE(std::regex_match(
        summary[0], std::regex(R"(minigame 4: stage \d+, score \d+, best \d+, \d (star|stars), \+\d+ cakes)")))
        << summary[0];
    EXPECT_TRUE(linesStartingWith(first.output, "host: until decided").empty()) << "the wait line sees the result";
    EXPECT_EQ(linesStartingWith(first.output, "!!!WARNING  This Game is End").size(), 1u);
    const HostRun second =
        play(readFile(std::string(GAME_SOURCE_DIR) + "/host/scripts/shooting.txt"), {"--minigame", "4", "--seed", "7"});
    EXPECT_EQ(first.output, second.output);
}

TEST_F(ShootLineTest, TheFlyAndArrowLinesActOnTheField) {
    const HostRun run = playPastOpening("arrow 1\nwait 1.2\nshoot fly 0\nwait 0.5\ntree\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(linesStartingWith(run.output, "20 本发子弹伤害 ").size(), 3u)
        << "a multi-shot buff: three silks at the first live fly\n"
        << run.output;
    const struct {
        const char* line;
        const char* message;
    } bad[] = {
        {"arrow", "host: line 2: 'arrow' needs an arrow kind from 0 to 3\n"},
        {"arrow 4", "host: line 2: 'arrow' needs an arrow kind from 0 to 3\n"},
        {"shoot fly x", "host: line 2: 'shoot fly' needs nothing or a whole number of ticks from 0 to 10000\n"},
    };
    for (const auto& c : bad) {
        const HostRun refused = playShootingGame(std::string("wait 1\n") + c.line + "\n");
        EXPECT_EQ(refused.exitCode, 2) << c.line;
        EXPECT_EQ(refused.output.rfind(c.message, 0), 0u) << refused.output;
    }
}

}  // namespace
