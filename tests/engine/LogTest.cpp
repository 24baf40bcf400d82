/*
 * Checks the log capture: which stream a line lands in, the order across both streams, long lines,
 * and switching capture off. The captured lines are shared by the whole program, so they are
 * cleared before and after each test.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { engine::clearCapturedLines(); }
    void TearDown() override { engine::clearCapturedLines(); }
};

TEST_F(LogTest, KeepsEachStreamAndBothInWritingOrder) {
    engine::log("first %d", 1);
    engine::printStdout("[Error][%s]", "X::init");
    // This text is taken as it is, so the percent sign is not read as a format.
    engine::logText("100% literal");

    using Lines = std::vector<std::string>;
    EXPECT_EQ(engine::loggedLines(), (Lines{"first 1", "100% literal"}));
    EXPECT_EQ(engine::stdoutLines(), (Lines{"[Error][X::init]"}));
    EXPECT_EQ(engine::capturedLinesInOrder(), (Lines{"first 1", "[Error][X::init]", "100% literal"}));
    EXPECT_TRUE(engine::hasLoggedLine("100% literal"));

    engine::clearCapturedLines();
    EXPECT_TRUE(engine::loggedLines().empty());
    EXPECT_TRUE(engine::stdoutLines().empty());
    EXPECT_TRUE(engine::capturedLinesInOrder().empty());
}

TEST_F(LogTest, FormatsLinesLongerThanAnyFixedBuffer) {
    // Two words and the bar make a line of 10001 characters.
    const std::string word(5000, 'a');
    engine::log("%s|%s", word.c_str(), word.c_str());
    ASSERT_EQ(engine::loggedLines().size(), 1u);
    EXPECT_EQ(engine::loggedLines()[0], word + "|" + word);
}

TEST_F(LogTest, NothingIsKeptWhileCaptureIsOff) {
    engine::setLogCapture(false);
    engine::log("dropped");
    // Turned on again because the switch is global and the fixture only clears lines.
    engine::setLogCapture(true);
    EXPECT_TRUE(engine::capturedLinesInOrder().empty());
}

}  // namespace
