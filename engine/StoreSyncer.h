#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class StoreDisk;

// Syncs the key-value store's log off the frame. Told of each write to the log, it syncs the log's
// descriptor on its own thread at the latest kDelay after the first write not yet synced, so a
// burst of writes costs one sync. syncNow() has it sync at once and waits. A failed sync is kept
// and handed to the next takeError() or syncNow(). The thread starts at the first write and
// touches nothing but the descriptors it was given and this object's own state under its mutex;
// destroying the syncer syncs what is still owed and joins the thread.
class StoreSyncer {
public:
    static constexpr std::chrono::milliseconds kDelay{500};

    explicit StoreSyncer(std::shared_ptr<StoreDisk> disk);
    ~StoreSyncer();
    StoreSyncer(const StoreSyncer&) = delete;
    StoreSyncer& operator=(const StoreSyncer&) = delete;

    // The log's descriptor to sync; the caller keeps it open until this syncer is destroyed. A
    // folder descriptor (-1: none) becomes the syncer's: after the next sync of the log that
    // succeeds, the folder is synced and closed, so a new log's name lasts too.
    void watch(int logFd, int folderFd);
    // Tells of bytes written to the log since the last call.
    void written();
    // Syncs every write told of so far and waits for it; the errno of a sync that failed since
    // the last report, or 0.
    int syncNow();
    // The errno of a sync that failed since the last report, or 0; the report is cleared.
    int takeError();

private:
    using Clock = std::chrono::steady_clock;

    void _run();
    void _syncOnce(std::unique_lock<std::mutex>& lock);
    int _takeError();

    const std::shared_ptr<StoreDisk> m_disk;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    int m_logFd = -1;
    int m_folderFd = -1;
    // Writes told of, and how many of them the last finished sync covered.
    std::uint64_t m_written = 0;
    std::uint64_t m_synced = 0;
    Clock::time_point m_deadline;
    bool m_syncing = false;
    bool m_urgent = false;
    bool m_stopping = false;
    int m_error = 0;
    std::thread m_thread;
};

}  // namespace engine
