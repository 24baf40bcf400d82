#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The persistent key-value store of strings. Writes stay in memory until a flush. After flush()
// returns true, every value written so far survives a crash or a kill of the app at once, and a
// power cut from the store's next background sync on, at the latest half a second later; after
// flushAndSync() returns true it survives a power cut too. A flush never waits for the disk;
// flushAndSync() does, and is meant for the moments that must last: a purchase, going to the
// background, the end of the app. The store is read at first use.
//
// On disk it lives in the writable directory as a snapshot and a log of the entries changed
// since (engine/StoreJournal.h): a flush appends the changed entries to the log in one write, a
// thread of the store syncs the log, and a damaged file is kept aside with what still reads
// written back at once.
class UserDefault {
public:
    // Where the store is read from and written to.
    class Backend {
    public:
        virtual ~Backend() = default;
        // Reads the stored entries; a missing or unusable store gives none.
        virtual std::map<std::string, std::string> load() = 0;
        // Makes the whole store durable, given every entry; false (and the
        // stored copy kept) on failure.
        virtual bool save(const std::map<std::string, std::string>& entries) = 0;
        // Saves so that a kill of the app loses nothing, told the keys set to a new value since
        // the last successful save, so that only those need writing; a power cut may wait for
        // sync(). By default the whole store is saved.
        virtual bool saveChanges(const std::map<std::string, std::string>& entries,
                                 [[maybe_unused]] const std::set<std::string>& changedKeys) {
            return save(entries);
        }
        // Waits until every entry saved so far survives a power cut, and may compact the stored
        // copy, given every entry; false (and the stored copy kept) on failure. By default
        // every save is already durable.
        virtual bool sync([[maybe_unused]] const std::map<std::string, std::string>& entries) { return true; }
    };

    // The one store, made on first use.
    static UserDefault* getInstance();
    // Destroys the store; unflushed writes are lost, the backend choice is kept.
    static void destroyInstance();
    // Makes later stores use this backend; null means the settings file.
    static void setBackend(std::shared_ptr<Backend> backend);
    // Whether stores keep the lists of their writes and flushes below; off unless a
    // test turns it on, so a long game never grows them.
    static void setRecording(bool on);

    // The value of a key, or the default when it is absent or the key is refused.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    // Sets a key in memory; an empty key or a NUL byte is refused and logged.
    void setStringForKey(const std::string& key, const std::string& value);
    // Makes every write so far durable; false (logged, stored copy and memory kept) on failure.
    bool flush();
    // Flushes, then waits until every write so far also survives a power cut, compacting the
    // stored copy when it has grown long; false (logged, stored copy and memory kept) on failure.
    bool flushAndSync();

    // Every entry held in memory.
    const std::map<std::string, std::string>& entries();
    // Accepted writes since the store was made while recording, oldest first (for tests).
    const std::vector<std::pair<std::string, std::string>>& recordedSets() const { return m_sets; }
    // The result of every flush since the store was made while recording, oldest first (for tests).
    const std::vector<bool>& recordedFlushes() const { return m_flushes; }

private:
    UserDefault() = default;

    void _load();

    std::shared_ptr<Backend> m_backend;
    bool m_loaded = false;
    std::map<std::string, std::string> m_entries;
    // The keys set to a new value since the last successful flush.
    std::set<std::string> m_unsaved;
    std::vector<std::pair<std::string, std::string>> m_sets;
    std::vector<bool> m_flushes;
};

}  // namespace engine
