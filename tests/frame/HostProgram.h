#pragma once

#include "engine/StoreJournal.h"
#include "engine/UserDefault.h"
#include "engine/testing/TestPaths.h"
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace frame_test {

// The host script of the name checked in under host/scripts; empty when there is none.
inline std::string checkedInScript(const std::string& name) {
    std::ifstream file(engine::testing::sourceDir() + "/host/scripts/" + name);
    std::stringstream script;
    script << file.rdbuf();
    return script.str();
}

// What a run of the host printed, its error output among it, and its exit code (-1 when it
// did not exit by itself).
struct HostRun {
    int exitCode = -1;
    std::string output;
};

// The base of the fixtures that play the desktop host built next to the test program.
// Each test gets a new folder of its own, removed after it; a test whose program has no
// host built beside it is skipped. runHost() starts the host in that folder with the
// arguments, each passed as it is, waits for it to end and returns what it printed;
// play() does so from a new profile with a script.
class HostProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(program())) {
            GTEST_SKIP() << "the host program is not built in " << program().parent_path();
        }
        m_folder = std::filesystem::temp_directory_path() / ("host-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        if (!m_folder.empty()) {
            std::filesystem::remove_all(m_folder);
        }
    }

    static std::filesystem::path program() {
        return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "host";
    }

    // The game's resources in the source tree.
    static std::string resFolder() { return engine::testing::sourceDir() + "/res"; }

    // Writes the script into the test's folder; returns its path.
    std::string writeScript(const std::string& script) const {
        const std::filesystem::path file = m_folder / "script.txt";
        std::ofstream(file) << script;
        return file.string();
    }

    // Empties the test's folder, as before a first start.
    void clearFolder() const {
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }

    // Runs the host from a new profile with the script and the options.
    HostRun play(const std::string& script, const std::vector<std::string>& args) const {
        clearFolder();
        return playOnProfile(script, args);
    }

    // The same on the profile the test's folder holds from earlier runs.
    HostRun playOnProfile(const std::string& script, const std::vector<std::string>& args) const {
        std::vector<std::string> words{"--res", resFolder(), "--writable", m_folder.string()};
        words.insert(words.end(), {"--script", writeScript(script)});
        words.insert(words.end(), args.begin(), args.end());
        return runHost(words);
    }

    // The output's lines that start with the text.
    static std::vector<std::string> linesStartingWith(const std::string& output, const std::string& start) {
        return linesStartingWithAny(output, {start});
    }

    // The output's lines that start with one of the texts, in output order.
    static std::vector<std::string> linesStartingWithAny(const std::string& output,
                                                         const std::vector<std::string>& starts) {
        std::vector<std::string> found;
        std::size_t at = 0;
        while (at < output.size()) {
            const std::size_t end = output.find('\n', at);
            const std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
            for (const std::string& start : starts) {
                if (line.rfind(start, 0) == 0) {
                    found.push_back(line);
                }
            }
            at = end == std::string::npos ? output.size() : end + 1;
        }
        return found;
    }

    // The scene trees the run printed, in order.
    static std::vector<std::string> treesOf(const std::string& output) {
        const std::string head = "host: scene tree at frame";
        std::vector<std::string> trees;
        for (std::size_t at = output.find(head); at != std::string::npos;) {
            const std::size_t next = output.find(head, at + head.size());
            trees.push_back(output.substr(at, next == std::string::npos ? std::string::npos : next - at));
            at = next;
        }
        return trees;
    }

    // The profile store reads and writes the test's folder, as the host's does, until
    // leaveFolderStore() puts the default store back.
    void useFolderStore() const {
        engine::UserDefault::setBackend(std::make_shared<engine::StoreJournal>(m_folder.string() + "/"));
        engine::UserDefault::destroyInstance();
    }
    static void leaveFolderStore() {
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setBackend(nullptr);
    }

    // The profile the run's folder holds, loaded by a profile of the test's own.
    void loadStored(CPlayer& profile) const {
        useFolderStore();
        profile.init();
        leaveFolderStore();
    }

    HostRun runHost(const std::vector<std::string>& args) const {
        // Appended piece by piece: GCC's -O3 misreads a chain of string sums here as overlapping copies.
        std::string command = "cd ";
        appendQuoted(command, m_folder.string());
        command += " && ";
        appendQuoted(command, program().string());
        for (const std::string& arg : args) {
            command += ' ';
            appendQuoted(command, arg);
        }
        command += " 2>&1";
        HostRun result;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return result;
        }
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            result.output.append(buffer, n);
        }
        const int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    std::filesystem::path m_folder;

private:
    static void appendQuoted(std::string& command, const std::string& word) {
        command += '\'';
        command += word;
        command += '\'';
    }
};

}  // namespace frame_test
