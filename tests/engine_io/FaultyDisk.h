#pragma once

#include "engine/StoreDisk.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine_io_test {

// A disk for the store's tests that changes the real files and can fail any call, cut the
// process off at a call as a kill there would, or throw away what was written since a file's
// last sync as a power cut would. Syncs are only noted, never made. Calls are numbered on the
// thread that made the disk, the test's, so a number never depends on the syncer's timing; the
// syncer's calls fail only when syncs are made to fail or the process is cut off.
class FaultyDisk : public engine::StoreDisk {
public:
    // Given a call's number (from 1) and what it is ("<call> <file name>"), the errno it fails
    // with, or 0.
    std::function<int(int, const std::string&)> fault;
    // The number of the first call the process does not live to make (0: none).
    int killAt = 0;

    // Every sync from any thread fails with this errno from now on (0: syncs work).
    void failSyncs(int error) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_syncError = error;
    }
    // The numbered calls so far.
    std::vector<std::string> calls() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    // Syncs asked for on other threads than the test's, failed ones included.
    int backgroundSyncs() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_backgroundSyncs;
    }
    // Whether every byte of the file at the path is synced.
    bool synced(const std::string& path) const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_synced.find(path);
        return it != m_synced.end() && it->second == sizeOf(path);
    }
    // Cuts every file back to its length at its last sync, and the process off.
    void powerCut() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [path, length] : m_synced) {
            if (sizeOf(path) > length) {
                ::truncate(path.c_str(), length);
            }
        }
        m_dead = true;
    }

    int open(const char* path, int flags, int mode) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (_refused("open", path)) {
            return -1;
        }
        const bool existed = sizeOf(path) >= 0;
        const int fd = ::open(path, flags, mode);
        if (fd >= 0) {
            m_paths[fd] = path;
        }
        if (fd >= 0 && (flags & O_DIRECTORY) == 0) {
            m_synced.try_emplace(path, existed ? sizeOf(path) : 0);
        }
        return fd;
    }
    ssize_t write(int fd, const char* data, std::size_t size) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return _refused("write", m_paths[fd]) ? -1 : ::write(fd, data, size);
    }
    int truncate(int fd, std::int64_t length) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (_refused("truncate", m_paths[fd])) {
            return -1;
        }
        auto& synced = m_synced[m_paths[fd]];
        synced = std::min<off_t>(synced, static_cast<off_t>(length));
        return ::ftruncate(fd, static_cast<off_t>(length));
    }
    int syncData(int fd) override { return _sync("sync", fd); }
    int sync(int fd) override { return _sync("sync", fd); }
    int close(int fd) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_paths.erase(fd);
        return ::close(fd);
    }
    int rename(const char* from, const char* to) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (_refused("rename", from) || ::rename(from, to) != 0) {
            return -1;
        }
        m_synced[to] = m_synced[from];
        m_synced.erase(from);
        return 0;
    }
    int link(const char* from, const char* to) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (_refused("link", from) || ::link(from, to) != 0) {
            return -1;
        }
        m_synced[to] = m_synced[from];
        return 0;
    }
    int unlink(const char* path) override {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (_refused("unlink", path) || ::unlink(path) != 0) {
            return -1;
        }
        m_synced.erase(path);
        return 0;
    }

private:
    static off_t sizeOf(const std::string& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 ? info.st_size : -1;
    }

    // Numbers a call of the test's thread; true (errno set) when the call must do nothing.
    bool _refused(const char* call, const std::string& path) {
        if (std::this_thread::get_id() != m_owner) {
            errno = EIO;
            return m_dead;
        }
        const std::string name = path.back() == '/' ? "folder" : path.substr(path.rfind('/') + 1);
        const std::string what = std::string(call) + " " + name;
        m_calls.push_back(what);
        const int n = static_cast<int>(m_calls.size());
        m_dead = m_dead || (killAt > 0 && n >= killAt);
        errno = m_dead ? EIO : fault ? fault(n, what) : 0;
        return errno != 0;
    }

    int _sync(const char* call, int fd) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const std::string path = m_paths[fd];
        m_backgroundSyncs += std::this_thread::get_id() != m_owner ? 1 : 0;
        if (_refused(call, path)) {
            return -1;
        }
        if (m_syncError != 0) {
            errno = m_syncError;
            return -1;
        }
        m_synced[path] = sizeOf(path);
        return 0;
    }

    mutable std::mutex m_mutex;
    const std::thread::id m_owner = std::this_thread::get_id();
    std::vector<std::string> m_calls;
    std::map<int, std::string> m_paths;
    std::map<std::string, off_t> m_synced;
    int m_backgroundSyncs = 0;
    int m_syncError = 0;
    bool m_dead = false;
};

}  // namespace engine_io_test
