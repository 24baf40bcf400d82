#pragma once

#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace engine_io_test {

using Entries = std::map<std::string, std::string>;

// The key-value store on the harness's temp folder, with the files of that folder at hand.
class StoreFiles : public ::testing::Test {
protected:
    void SetUp() override { engine::testing::resetAll(); }
    void TearDown() override { engine::testing::resetAll(); }

    std::string path(const std::string& name) const { return harness.writablePath() + name; }

    // The bytes of a file, empty when there is none.
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc) << text;
    }

    // Whether anything stands at the name, a dangling link included.
    bool exists(const std::string& name) const {
        struct stat info {};
        return ::lstat(path(name).c_str(), &info) == 0;
    }

    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& item : std::filesystem::directory_iterator(harness.writablePath())) {
            found.push_back(item.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // Removes everything in the folder.
    void clearFolder() const {
        for (const std::string& name : names()) {
            std::filesystem::remove_all(path(name));
        }
    }

    // A fresh store, as after a restart of the app.
    static engine::UserDefault* reopen() {
        engine::UserDefault::destroyInstance();
        return engine::UserDefault::getInstance();
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // Sets the entries and flushes them once.
    static bool flushValues(const Entries& entries) {
        for (const auto& [key, value] : entries) {
            store()->setStringForKey(key, value);
        }
        return store()->flush();
    }

    // The snapshot of entries whose text needs no escapes.
    static std::string snapshotOf(const Entries& entries) {
        std::string text = "KVS 1\n";
        for (const auto& [key, value] : entries) {
            text += key + "\t" + value + "\n";
        }
        return text + "END " + std::to_string(entries.size()) + "\n";
    }

    static const std::vector<std::string>& logged() { return engine::loggedLines(); }

    // The one line that tells of a damaged file kept aside under the name.
    static std::vector<std::string> keptAside(const std::string& name, std::size_t recovered) {
        const std::string head = "[engine] settings store damaged, kept as " + name + "; ";
        if (recovered == 0) {
            return {head + "starting empty"};
        }
        return {head + "recovered " + std::to_string(recovered) + " entries"};
    }

    engine::testing::Harness harness;
};

}  // namespace engine_io_test
