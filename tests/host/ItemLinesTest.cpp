#include "../frame/HostProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The host's equipped item (--item ITEM:STOCK) and the script lines that use it
// ("item" taps the item button, "shake" shakes the device), played by the
// desktop host built next to this test program.
namespace {

using frame_test::HostRun;

class ItemLinesTest : public frame_test::HostProgram {
protected:
    // The fight seconds a run counted.
    static std::size_t fightSeconds(const HostRun& run) {
        return linesStartingWith(run.output, "Fight time is ").size();
    }

    // Stage 3 with the time stop and the script after the fight has begun.
    HostRun timeStopRun(const std::string& script, const std::string& stock) const {
        return play("wait 10\n" + script + "wait 8\n", {"--stage", "3", "--seed", "1", "--item", "11:" + stock});
    }
};

TEST_F(ItemLinesTest, TheTimeStopUsedByTouchOrByShakeHoldsTheFightClock) {
    // Out of stock, a shake fires nothing: the fight clock of this run never stops.
    const HostRun noStock = timeStopRun("shake\n", "0");
    const HostRun touched = timeStopRun("item\n", "2");
    const HostRun shaken = timeStopRun("shake\n", "2");
    for (const HostRun* run : {&noStock, &touched, &shaken}) {
        EXPECT_EQ(run->exitCode, 0) << run->output;
    }
    ASSERT_GT(fightSeconds(noStock), 10u) << noStock.output;
    EXPECT_LE(fightSeconds(touched) + 5, fightSeconds(noStock)) << "six seconds held";
    EXPECT_LE(fightSeconds(shaken) + 5, fightSeconds(noStock));
    EXPECT_EQ(linesStartingWith(shaken.output, "ShakingZ="),
              (std::vector<std::string>{"ShakingZ=0.200000", "ShakingZ=-0.200000", "ShakingZ=0.200000",
                                        "ShakingZ=-0.200000"}));
}

TEST_F(ItemLinesTest, AnItemLineWithoutAnItemSaysSo) {
    const HostRun run = play("wait 10\nitem\n", {"--stage", "3", "--seed", "1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(linesStartingWith(run.output, "host: item"), std::vector<std::string>{"host: item: no item button"});
}

TEST_F(ItemLinesTest, BadItemsAndLinesAreRefused) {
    const std::string needs = "host: option '--item' needs ITEM:STOCK, an item from 9 to 12 and a stock from 0 to 999";
    const struct {
        std::vector<std::string> args;
        std::string script;
        std::string message;
    } cases[] = {
        {{"--stage", "3", "--item", "9"}, "", needs + ", got '9'"},
        {{"--stage", "3", "--item", "8:1"}, "", needs},
        {{"--stage", "3", "--item", "13:1"}, "", needs},
        {{"--stage", "3", "--item", "9:-1"}, "", needs},
        {{"--stage", "3", "--item", "9:1000"}, "", needs},
        {{"--item", "9:1"}, "", "host: option '--item' needs '--stage N' or '--endless'"},
        {{}, "wait 1\nitem now\n", "host: line 2: 'item' takes nothing after it"},
        {{}, "wait 1\nshake hard\n", "host: line 2: 'shake' takes nothing after it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const HostRun run = play(c.script, c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("host: ran"), std::string::npos) << run.output;
    }
}

}  // namespace
