#include "../frame/HostProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

// The host's pet spiders: the option "--spiders KIND:FOLLOWERS,..." that equips
// them, and the script line "spider N" after which the host's drags draw the
// chosen spider's path, played by the desktop host built next to this test
// program.
namespace {

using frame_test::HostRun;

// One spider in a printed scene tree.
struct Spider {
    unsigned kind = 0;
    double x = 0.0;
    double y = 0.0;
    // Big spiders carry their selection circle; followers have none.
    bool big = false;
    bool circleShown = false;
};

class SpiderLinesTest : public frame_test::HostProgram {
protected:
    static constexpr const char* kTree = "host: scene tree at frame";

    // The spiders of the last scene tree in the output, in the order drawn.
    static std::vector<Spider> spiders(const std::string& output) {
        const std::size_t tree = output.rfind(kTree);
        return spidersIn(tree == std::string::npos ? std::string() : output.substr(tree));
    }

    // The spiders of each scene tree in the output, tree by tree.
    static std::vector<std::vector<Spider>> spidersOfEachTree(const std::string& output) {
        std::vector<std::vector<Spider>> trees;
        for (std::size_t at = output.find(kTree); at != std::string::npos;) {
            const std::size_t next = output.find(kTree, at + 1);
            trees.push_back(spidersIn(output.substr(at, next == std::string::npos ? next : next - at)));
            at = next;
        }
        return trees;
    }

    // The spiders of one printed tree, in the order drawn.
    static std::vector<Spider> spidersIn(const std::string& last) {
        static const std::regex spider(
            R"re(Sprite "Spider_(?:Att_)?([1-4])_\d+\.png" pos=\(([-\d.e+]+), ([-\d.e+]+)\)[^\n]*\n( *Sprite "SpiderCerCle\.png" tag=100( hidden)?)?)re");
        std::vector<Spider> found;
        for (std::sregex_iterator it(last.begin(), last.end(), spider), end; it != end; ++it) {
            const std::smatch& m = *it;
            found.push_back({static_cast<unsigned>(std::stoul(m[1])), std::stod(m[2]), std::stod(m[3]), m[4].matched,
                             m[4].matched && !m[5].matched});
        }
        return found;
    }

    static std::vector<unsigned> kinds(const std::vector<Spider>& found) {
        std::vector<unsigned> out;
        for (const Spider& spider : found) {
            out.push_back(spider.kind * 10 + (spider.big ? 1 : 0));
        }
        return out;
    }
};

TEST_F(SpiderLinesTest, TheOptionEquipsTheSpidersWithTheirFollowersAndTheProfileKeepsThem) {
    const HostRun first = play("wait 8\ntree\n", {"--stage", "3", "--seed", "7", "--spiders", "1:2,3:1"});
    EXPECT_EQ(first.exitCode, 0);
    // Kind times ten, plus one for a big spider: slot 1 and its followers, then slot 2 and its own.
    EXPECT_EQ(kinds(spiders(first.output)), (std::vector<unsigned>{11, 10, 10, 31, 30})) << first.output;

    const HostRun kept = playOnProfile("wait 8\ntree\n", {"--stage", "3", "--seed", "7"});
    EXPECT_EQ(kinds(spiders(kept.output)), (std::vector<unsigned>{11, 10, 10, 31, 30})) << "the profile kept them";

    const HostRun one = playOnProfile("wait 8\ntree\n", {"--stage", "3", "--seed", "7", "--spiders", "4:0"});
    EXPECT_EQ(kinds(spiders(one.output)), std::vector<unsigned>{41}) << "slot 2 emptied";
}

TEST_F(SpiderLinesTest, EachSpiderWalksThePathDrawnAfterItsButtonToItsEnd) {
    // Both paths end far from the square the spiders roam at first, 150 around
    // the field's centre. Attacks on the way may hold a spider up, so the trees
    // are printed every second from 5 to 14 s after the drags.
    std::string script = "wait 8\nspider 1\ndrag 480 320 850 550 10\nspider 2\ndrag 400 300 110 100 10\nwait 4\n";
    for (int second = 0; second < 10; ++second) {
        script += "wait 1\ntree\n";
    }
    const HostRun run = play(script, {"--stage", "3", "--seed", "7", "--spiders", "1:2,3:1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(linesStartingWith(run.output, "host: spider").empty()) << run.output;
    const struct {
        unsigned kind;
        double x;
        double y;
        bool chosenLast;
    } ends[] = {{1, 850.0, 550.0, false}, {3, 110.0, 100.0, true}};
    const std::vector<std::vector<Spider>> trees = spidersOfEachTree(run.output);
    ASSERT_EQ(trees.size(), 10u) << run.output;
    for (const auto& end : ends) {
        SCOPED_TRACE(end.kind);
        double nearest = 1e9;
        for (const std::vector<Spider>& tree : trees) {
            for (const Spider& spider : tree) {
                if (spider.kind == end.kind && spider.big) {
                    nearest = std::min(nearest, std::hypot(spider.x - end.x, spider.y - end.y));
                    EXPECT_EQ(spider.circleShown, end.chosenLast) << "only the chosen spider shows its circle";
                }
            }
        }
        EXPECT_LT(nearest, 60.0) << "the spider reached its path's end";
    }
    EXPECT_NE(run.output.find("MotionStreak pos=(110, 100)"), std::string::npos) << "the trail reached the finger";
}

TEST_F(SpiderLinesTest, ALineWithoutAButtonToTapSaysSoAndTakesNoFrame) {
    const HostRun noBattle = play("spider 1\n", {});
    EXPECT_EQ(noBattle.exitCode, 0);
    EXPECT_EQ(linesStartingWith(noBattle.output, "host: spider"),
              std::vector<std::string>{"host: spider 1: no spider button for slot 1"});

    const HostRun oneSpider = play("wait 8\nspider 2\nspider 1\n", {"--stage", "3", "--seed", "1", "--spiders", "2:1"});
    EXPECT_EQ(linesStartingWith(oneSpider.output, "host: spider"),
              std::vector<std::string>{"host: spider 2: no spider button for slot 2"});
    EXPECT_NE(oneSpider.output.find("host: ran 481 frames\n"), std::string::npos)
        << "only the tap on button 1 took a frame";
}

TEST_F(SpiderLinesTest, ABadLineOrSpiderOptionIsRefused) {
    const struct {
        const char* line;
        const char* message;
    } lines[] = {
        {"spider 0", "host: line 2: 'spider' needs a pet slot from 1 to 2, got '0'\n"},
        {"spider 3", "host: line 2: 'spider' needs a pet slot from 1 to 2, got '3'\n"},
        {"spider one", "host: line 2: 'spider' needs a pet slot from 1 to 2, got 'one'\n"},
        {"spider", "host: line 2: 'spider' needs a pet slot from 1 to 2, got ''\n"},
        {"spider 1 2", "host: line 2: 'spider' needs a pet slot from 1 to 2, got '1 2'\n"},
    };
    for (const auto& c : lines) {
        const HostRun run = play(std::string("wait 1\n") + c.line + "\n", {});
        EXPECT_EQ(run.exitCode, 2) << c.line;
        EXPECT_EQ(run.output.rfind(c.message, 0), 0u) << run.output;
    }

    const std::string needs = "host: option '--spiders' needs one or 2 KIND:FOLLOWERS separated by commas";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } options[] = {
        {{"--stage", "3", "--spiders", ""},
         needs + ", each kind from 1 to 4 at most once, each with 0 to 4 followers, got ''"},
        {{"--stage", "3", "--spiders", "1"}, needs},
        {{"--stage", "3", "--spiders", "0:1"}, needs},
        {{"--stage", "3", "--spiders", "5:1"}, needs},
        {{"--stage", "3", "--spiders", "1:5"}, needs},
        {{"--stage", "3", "--spiders", "1:-1"}, needs},
        {{"--stage", "3", "--spiders", "1:1,"}, needs},
        {{"--stage", "3", "--spiders", "2:1,2:3"}, needs},
        {{"--stage", "3", "--spiders", "1:1,2:1,3:1"}, needs},
        {{"--spiders", "1:1"}, "host: option '--spiders' needs '--stage N' or '--endless'"},
        {{"--minigame", "4", "--spiders", "1:1"}, "host: option '--spiders' needs '--stage N' or '--endless'"},
    };
    for (const auto& c : options) {
        SCOPED_TRACE(c.args.back());
        const HostRun run = play("", c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("host: ran"), std::string::npos) << run.output;
    }
}

}  // namespace
