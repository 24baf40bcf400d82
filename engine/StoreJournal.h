#pragma once

#include "engine/UserDefault.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// The key-value store's files in one folder: the snapshot "settings.kvs" of the whole store and
// the log "settings.kvs.log" of the entries set since that snapshot was written (the layouts are
// in StoreJournal.cpp). Saving the changes appends one record for each changed entry and syncs
// the log; with nothing changed it touches no file. Once the log holds more than twice as many
// records as the store has entries, the save (or the next load) compacts: the whole store goes to
// "settings.kvs.tmp", which is synced and renamed over the snapshot, the folder is synced, and
// the log is emptied. A failed step is logged, fails the save and keeps the files as they were.
// A load reads the snapshot, then replays the intact records in order, dropping a torn last
// record. Only regular files are read or replaced: a damaged snapshot or log, one that cannot be
// read, and anything else at either name is renamed "<name>.damaged-<n>" and logged, and what
// still read is written back at once as a new snapshot. When that rename fails, the store lives
// in memory: it says so once, never writes a file again, and every save returns false.
class StoreJournal : public UserDefault::Backend {
public:
    using Entries = std::map<std::string, std::string>;

    // The files in this folder, given with its trailing '/' (empty: the working directory).
    explicit StoreJournal(std::string directory);
    ~StoreJournal() override;
    StoreJournal(const StoreJournal&) = delete;
    StoreJournal& operator=(const StoreJournal&) = delete;

    Entries load() override;
    // Writes the whole store as a new snapshot and empties the log.
    bool save(const Entries& entries) override;
    // Appends the changed keys' entries to the log; a snapshot still owed is written whole instead.
    bool saveChanges(const Entries& entries, const std::set<std::string>& changedKeys) override;
    // Compacts a long log; every save is already synced.
    bool sync(const Entries& entries) override;

private:
    using Changes = std::vector<const Entries::value_type*>;

    // Each reads into the entries; false when the file is damaged or no regular file.
    bool _readSnapshot(Entries& entries) const;
    bool _replayLog(Entries& entries);
    // Renames a damaged file aside, adding its new name; on failure the store goes to memory.
    void _keepAside(const char* name, std::vector<std::string>& keptAs);

    bool _append(const Changes& changes);
    bool _openLog();
    bool _cutTail(const char* step);
    bool _compact(const Entries& state);
    bool _writeSnapshot(const Entries& state);
    bool _emptyLog();
    bool _syncFolder() const;
    bool _logTooLong(const Entries& entries) const { return m_records > 2 * entries.size(); }
    std::string _path(const std::string& name) const { return m_directory + name; }

    std::string m_directory;
    // The log's intact records and their length in bytes; bytes past them are cut before the
    // next append.
    std::size_t m_records = 0;
    std::int64_t m_logLength = 0;
    bool m_logTail = false;
    // Whether the log's name is known to be durable in the folder.
    bool m_logNamed = false;
    int m_logFd = -1;
    // Recovered entries that no snapshot holds yet: the next save writes them all.
    bool m_snapshotOwed = false;
    bool m_inMemory = false;
};

}  // namespace engine
