#include "../frame/HostProgram.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

// The shop and the quit dialog in the desktop host built next to this test
// program: a lost battle's revive without diamonds opens the shop, a purchase
// reply shows on it within a second, and the host's quit request opens the
// quit dialog, whose OK asks the host to end the game.
namespace {

using frame_test::HostRun;

class ShopHostTest : public frame_test::HostProgram {
protected:
    // Whether the tree shows the open shop with the gold counter.
    static bool shopShowsGold(const std::string& tree, const std::string& gold) {
        const std::regex counter(
            R"(Sprite "Shop_Frame.png" pos=\(480, 320\)[^\n]*\n\s*Layer pos=\(220, 515\)[^\n]*\n\s*)"
            R"(LabelTTF ")" +
            gold + "\"");
        return std::regex_search(tree, counter);
    }
};

TEST_F(ShopHostTest, ADefeatOpensTheShopThatShowsTheCreditAndTheQuitDialogsOKEndsTheRun) {
    // The revive button of the defeat popup sits at (450, 370), the quit dialog's
    // OK at (565, 290).
    const std::string script =
        "wait 7\nuntil decided 900\nwait 2\ntap 450 370\nwait 0.6\ntree\n"
        "event PePayEvent_5\nwait 1.2\ntree\n"
        "event GameExit\nwait 1\nevent GameExit\nwait 1\ntap 565 290\nwait 0.5\nevent PeGameEnd\nwait 5\ntree\n";
    const HostRun run = play(script, {"--stage", "3", "--seed", "1"});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_NE(run.output.find("battle: stage 3 defeat"), std::string::npos) << run.output;

    const std::vector<std::string> trees = treesOf(run.output);
    ASSERT_EQ(trees.size(), 2u) << "the host's end event ends the run before the last tree\n" << run.output;
    EXPECT_TRUE(shopShowsGold(trees[0], "0")) << trees[0];
    EXPECT_TRUE(shopShowsGold(trees[1], "31500")) << trees[1];

    const std::size_t dialog = run.output.find("CExitTip::init");
    ASSERT_NE(dialog, std::string::npos);
    EXPECT_EQ(run.output.find("CExitTip::init", dialog + 1), std::string::npos) << "one dialog for two requests";
    const std::size_t ok = run.output.find("host: to host: PeGameEnd GameOver");
    ASSERT_NE(ok, std::string::npos) << run.output;
    EXPECT_GT(ok, dialog);
}

}  // namespace
