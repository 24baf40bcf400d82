// The shooting run the README shows: the built host plays the checked-in script
// with its seed from a new profile. The run scores, buys diamonds from the app
// when a refill finds none, spends them on the refill and on the arrow shop's
// next carry limit, and ends with its summary line; the profile loaded again
// from the run's folder holds what the run stored.

#include "../frame/HostProgram.h"

#include "data/MiniGameFactors.h"
#include "engine/StoreJournal.h"
#include "engine/UserDefault.h"
#include "engine/testing/TestPaths.h"
#include "profile/CPlayer.h"

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using frame_test::HostRun;

class ShootingHostTest : public frame_test::HostProgram {
protected:
    HostRun playRun(const std::string& script) const { return play(script, {"--minigame", "4", "--seed", "7"}); }

    // How the tree shows the pause popup: "shown", "hidden", or "none" without one.
    static std::string pausePopup(const std::string& tree) {
        static const std::regex popup(
            R"(Layer( hidden)? pos=\(0, 0\) size=\(960 x 640\)[^\n]*\n\s*Layer pos=[^\n]*\n\s*)"
            R"(LayerColor[^\n]*\n\s*Sprite "Pause_BG.png")");
        std::smatch found;
        if (!std::regex_search(tree, found, popup)) {
            return "none";
        }
        return found[1].matched ? "hidden" : "shown";
    }

    // The figure the pattern's group finds in the summary line, or -1.
    static int figure(const std::string& summary, const std::string& pattern) {
        std::smatch found;
        if (!std::regex_search(summary, found, std::regex(pattern))) {
            return -1;
        }
        return std::stoi(found[1]);
    }
};

TEST_F(ShootingHostTest, TheSeededRunScoresBuysAndRefillsAndStoresItsResult) {
    const std::string script = frame_test::checkedInScript("shooting.txt");
    ASSERT_FALSE(script.empty());
    const HostRun run = playRun(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(playRun(script).output, run.output) << "the seed and the script replay the run";

    const std::vector<std::string> summary = linesStartingWith(run.output, "minigame 4: ");
    ASSERT_EQ(summary.size(), 1u) << run.output;
    EXPECT_EQ(summary[0], "minigame 4: stage 2, score 85, best 85, 1 star, +1 cakes");
    EXPECT_EQ(linesStartingWith(run.output, "!!!WARNING  This Game is End").size(), 1u);
    EXPECT_TRUE(linesStartingWith(run.output, "host: until decided").empty()) << "the wait line sees the result";
    EXPECT_TRUE(linesStartingWith(run.output, "host: shoot").empty()) << "every shot of the script leaves";
    EXPECT_TRUE(linesStartingWith(run.output, "host: arrow").empty());

    // The shop's diamond pack asks the app once; the answer credits it and reports the sale.
    const std::vector<std::string> sent{"host: to host: PePayEvent_1 200",
                                        "host: to host: Pay_Diamond_2 Diamond钻石2块"};
    EXPECT_EQ(linesStartingWith(run.output, "host: to host: "), sent);
    // One diamond for the refill, one for the carry limit the cakes could not pay.
    EXPECT_EQ(linesStartingWith(run.output, "本次花费 "),
              std::vector<std::string>(2, "本次花费 金币：0 宝石：1 奶酪：0"));

    CPlayer stored;
    loadStored(stored);
    const unsigned best =
        static_cast<unsigned>(minigame_factors::mask(figure(summary[0], "best (\\d+)"), minigame_factors::kShootScore));
    EXPECT_EQ(stored.getCutFliesScore(minigame_factors::kShootGame), best);
    EXPECT_EQ(stored.getCorpseScore(), static_cast<unsigned>(minigame_factors::mask(figure(summary[0], "score (\\d+)"),
                                                                                    minigame_factors::kShootScore)));
    EXPECT_EQ(stored.getCorpseCout(), static_cast<unsigned>(figure(summary[0], "stage (\\d+)")));
    EXPECT_TRUE(stored.isCorpseOpenContinue()) << "an ended run offers no resume";
    EXPECT_EQ(stored.getCorpseCakeNums(), 0u);
    EXPECT_EQ(stored.getDiamond(), 2u) << "4 bought, 2 spent";
    EXPECT_EQ(stored.getCake(), static_cast<unsigned>(figure(summary[0], "\\+(\\d+) cakes")));
    EXPECT_EQ(stored.getArrowCarryNums(1), 4u) << "the plain silk's carry limit bought";
    EXPECT_EQ(stored.getCorpseBuyArrowNums(1), 2u) << "one refill of the plain silks";
}

TEST_F(ShootingHostTest, TheRunOpensThePausePopupAndResumesFromIt) {
    // The same script with a tree after the pause button's tap and one after Resume's.
    std::string script = frame_test::checkedInScript("shooting.txt");
    for (const char* tap : {"tap 934 614\nwait 0.5\n", "tap 485 203\nwait 0.5\n"}) {
        const std::size_t at = script.find(tap);
        ASSERT_NE(at, std::string::npos) << tap;
        script.insert(at + std::string(tap).size(), "tree\n");
    }
    const HostRun run = playRun(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string head = "host: scene tree at frame";
    const std::size_t first = run.output.find(head);
    const std::size_t second = run.output.find(head, first + head.size());
    ASSERT_NE(second, std::string::npos) << run.output;
    EXPECT_EQ(pausePopup(run.output.substr(first, second - first)), "shown");
    EXPECT_EQ(pausePopup(run.output.substr(second)), "hidden");
    EXPECT_EQ(linesStartingWith(run.output, "minigame 4: "),
              std::vector<std::string>{"minigame 4: stage 2, score 85, best 85, 1 star, +1 cakes"})
        << "printing the trees changes nothing in the run";
}

}  // namespace
