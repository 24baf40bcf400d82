#include "engine/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct HostRun {
    int exitCode = -1;
    std::string output;
};

// The desktop host built next to this test program.
fs::path hostProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / "host"; }

class HostPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(hostProgram())) {
            GTEST_SKIP() << "the host program is not built in " << hostProgram().parent_path();
        }
        dir_ = fs::temp_directory_path() / ("frame-host-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) {
            fs::remove_all(dir_);
        }
    }

    static void appendQuoted(std::string& command, const std::string& word) {
        command += '\'';
        command += word;
        command += '\'';
    }

    // Runs the host in the test's folder with the script (none when empty) and the
    // arguments, which come after the folders and so may name others; collects what it prints.
    HostRun play(const std::string& script, const std::vector<std::string>& args = {}, bool namesRes = true) const {
        // Appended piece by piece: GCC's -O3 misreads a chain of string sums here as overlapping copies.
        std::string command = "cd ";
        appendQuoted(command, dir_.string());
        command += " && ";
        appendQuoted(command, hostProgram().string());
        if (namesRes) {
            command += " --res ";
            appendQuoted(command, engine::testing::sourceDir() + "/res");
        }
        command += " --writable ";
        appendQuoted(command, dir_.string());
        if (!script.empty()) {
            const fs::path file = dir_ / "script.txt";
            std::ofstream(file) << script;
            command += " --script ";
            appendQuoted(command, file.string());
        }
        for (const std::string& arg : args) {
            command += ' ';
            appendQuoted(command, arg);
        }
        command += " 2>&1";
        HostRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return run;
        }
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            run.output.append(buffer, n);
        }
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    // Whether the texts appear in the output in this order.
    static bool inOrder(const std::string& output, std::initializer_list<const char*> texts) {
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

    fs::path dir_;
};

TEST_F(HostPlayTest, WithoutAScriptPlaysStartUpToTheEndOfLoading) {
    const HostRun run = play("");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(inOrder(run.output, {"================Sprocklet===============\n",
                                     "host: flow: frame 0: scene 1 (logo) shown at once\n",
                                     "host: flow: frame 120: scene 2 (loading) shown at once\n", "iAmount is 1\n",
                                     "iAmount is 100\n",
                                     "host: flow: frame 179: scene 3 (title menu) asked for, not shown\n",
                                     "host: ran 179 frames\n"}))
        << run.output;
}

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
    EXPECT_TRUE(inOrder(run.output, {"host: scene tree at frame 150\n", "Sprite \"Image/LoadingBG.png\"",
                                     "Layer tag=100", "host: to host: Pay_Gold_2 Gold金币2块\n",
                                     "=================进入后台======================\n",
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

TEST_F(HostPlayTest, WithoutResFindsTheCheckoutsResourcesFromAnyFolder) {
    const HostRun run = play("", {}, false);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("host: ran 179 frames\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[engine] missing"), std::string::npos) << run.output;
}

TEST_F(HostPlayTest, BadInputsAreRefusedBeforeTheGameStarts) {
    const std::string dir = dir_.string();
    fs::create_directories(dir_ / "empty");
    std::ofstream(dir_ / "file.txt") << "";
    const struct {
        std::string script;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"", {"--seconds", "1e300"}, "host: option '--seconds' needs a number from 0 to 1000000000, got '1e300'"},
        {"", {"--frames", "5", "--seconds", "2e17"}, "host: option '--seconds' needs a number from 0 to"},
        {"", {"--frames", "1e3"}, "host: option '--frames' needs a whole number from 0 to 60000000000, got '1e3'"},
        {"", {"--width", "99999999999999999999"}, "host: option '--width' needs a size from 1 to 16384"},
        {"wait 1\nwait 1e300\n", {}, "host: line 2: 'wait' needs a time from 0 to 1000000000 seconds"},
        {"", {"--script", dir}, "host: cannot read script '" + dir + "'"},
        {"", {"--writable", dir + "/gone"}, "host: --writable folder '" + dir + "/gone' does not exist"},
        {"", {"--writable", dir + "/file.txt"}, "host: --writable folder '" + dir + "/file.txt' is not a folder"},
        // Not even the superuser may add a file there.
        {"", {"--writable", "/sys"}, "host: --writable folder '/sys' cannot be written ("},
        {"", {"--res", dir + "/empty"}, "host: --res folder '" + dir + "/empty' has no images.manifest"},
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
