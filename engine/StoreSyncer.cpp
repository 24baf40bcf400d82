/*
 * Syncs a log on a background thread, several writes at a time. written() raises m_written and
 * starts the thread when there is none; _run sleeps until the deadline, an urgent syncNow() or the
 * stop, then _syncOnce brings m_synced up to the count it saw. watch() must supply the descriptors
 * before the first written().
 */
#include "engine/StoreSyncer.h"

#include "engine/StoreDisk.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {

StoreSyncer::StoreSyncer(std::shared_ptr<StoreDisk> disk) : m_disk(std::move(disk)) {}

StoreSyncer::~StoreSyncer() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        // _run returns only once both counts match, so the join waits for the last sync; the log
        // descriptor must stay open until then.
        m_thread.join();
    }
    if (m_folderFd >= 0) {
        m_disk->close(m_folderFd);
    }
}

void StoreSyncer::watch(int logFd, int folderFd) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // A running sync uses the old descriptors without the mutex, so they are replaced only after
    // it ends.
    m_done.wait(lock, [this] { return !m_syncing; });
    if (m_folderFd >= 0) {
        m_disk->close(m_folderFd);
    }
    m_logFd = logFd;
    m_folderFd = folderFd;
}

void StoreSyncer::written() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Later writes share the first one's deadline, so steady writing cannot put the sync off.
        if (m_written == m_synced) {
            m_deadline = Clock::now() + kDelay;
        }
        ++m_written;
    }
    if (m_thread.joinable()) {
        m_wake.notify_one();
        return;
    }
    try {
        m_thread = std::thread(&StoreSyncer::_run, this);
    } catch (const std::system_error&) {
        // No thread to be had: this write is synced at once instead.
        std::unique_lock<std::mutex> lock(m_mutex);
        _syncOnce(lock);
    }
}

int StoreSyncer::syncNow() {
    std::unique_lock<std::mutex> lock(m_mutex);
    const std::uint64_t target = m_written;
    if (m_synced != target) {
        m_urgent = true;
        m_wake.notify_one();
        m_done.wait(lock, [this, target] { return m_synced >= target; });
    }
    return _takeError();
}

int StoreSyncer::takeError() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return _takeError();
}

int StoreSyncer::_takeError() {
    return std::exchange(m_error, 0);
}

void StoreSyncer::_run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_written == m_synced) {
            if (m_stopping) {
                return;
            }
            m_wake.wait(lock);
            continue;
        }
        if (!m_stopping && !m_urgent && Clock::now() < m_deadline) {
            m_wake.wait_until(lock, m_deadline);
            continue;
        }
        _syncOnce(lock);
    }
}

// Syncs the log, and the folder while it is owed, with the mutex released during the calls.
void StoreSyncer::_syncOnce(std::unique_lock<std::mutex>& lock) {
    // With 5 writes counted here and a sixth during the sync, m_synced becomes 5 and _run goes
    // round again.
    const std::uint64_t target = m_written;
    const int logFd = m_logFd;
    const int folderFd = m_folderFd;
    m_urgent = false;
    m_syncing = true;
    lock.unlock();
    int error = m_disk->syncData(logFd) == 0 ? 0 : errno;
    const bool folderSynced = error == 0 && folderFd >= 0 && m_disk->sync(folderFd) == 0;
    error = error == 0 && folderFd >= 0 && !folderSynced ? errno : error;
    lock.lock();
    if (folderSynced) {
        m_disk->close(m_folderFd);
        m_folderFd = -1;
    }
    m_error = m_error == 0 ? error : m_error;
    // Advances after a failure too, or syncNow() would wait forever; m_error carries the first
    // failure until taken.
    m_synced = target;
    m_syncing = false;
    m_done.notify_all();
}

}  // namespace engine
