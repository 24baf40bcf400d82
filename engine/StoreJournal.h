#pragma once

#include "engine/UserDefault.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class StoreDisk;
class StoreSyncer;

// The key-value store's files in one folder: the snapshot "settings.kvs" of the whole store and
// the log "settings.kvs.log" of the entries set since that snapshot was written (the layouts are
// in StoreJournal.cpp).
//
// Saving the changes appends one record for each changed entry to the log in one write and
// returns; a StoreSyncer syncs the log off the caller's thread at the latest half a second later,
// and sync() waits for that. With nothing changed a save touches no file. Compaction writes the
// whole store to "settings.kvs.tmp", syncs it, renames it over the snapshot, syncs the folder and
// empties the log: at load and in sync() once the log holds more than twice as many records as
// the store has entries, in a save only past eight times. A failed step is logged, fails the save
// and keeps the files as they were; a failed background sync fails the next save and has the
// next compaction rewrite the store.
//
// A load reads the snapshot, then replays the intact records in order, dropping a torn last
// record. Only regular files are read or replaced. A damaged snapshot or log keeps its name until
// what still read is durable: the recovered store is written to the temp file and synced, the
// damaged bytes are kept as "<name>.damaged-<n>" (a link, or a synced copy), and only then is
// the temp file renamed over the snapshot and the damaged log removed; until that has been done
// the store still reads the damaged files. Anything else at either name, or a file that cannot
// be read, holds nothing the store read and is renamed aside at once. When a damaged file cannot
// be kept aside, the store lives in memory: it says so once, never writes a file again, and every
// save returns false.
class StoreJournal : public UserDefault::Backend {
public:
    using Entries = std::map<std::string, std::string>;

    // The files in this folder, given with its trailing '/' (empty: the working directory),
    // changed through the disk (null: the system's).
    explicit StoreJournal(std::string directory, std::shared_ptr<StoreDisk> disk = nullptr);
    ~StoreJournal() override;
    StoreJournal(const StoreJournal&) = delete;
    StoreJournal& operator=(const StoreJournal&) = delete;

    Entries load() override;
    // Writes the whole store as a new snapshot and empties the log.
    bool save(const Entries& entries) override;
    // Appends the changed keys' entries to the log.
    bool saveChanges(const Entries& entries, const std::set<std::string>& changedKeys) override;
    // Waits for the log's sync, or compacts when the log is long or a rewrite is owed.
    bool sync(const Entries& entries) override;

private:
    using Changes = std::vector<const Entries::value_type*>;

    enum class Read { Intact, Damaged, Unusable };

    // A damaged file still at its name: its bytes, and whether they are kept aside yet.
    struct Damage {
        bool found = false;
        bool kept = false;
        std::string bytes;
    };

    Read _readSnapshot(Entries& entries);
    Read _replayLog(Entries& entries);
    // Renames what is at the name aside, adding its new name; on failure the store goes to memory.
    void _moveAside(const char* name, std::vector<std::string>& movedAs);
    bool _keepAside(const char* name, Damage& damage);
    bool _copyAside(const std::string& bytes, const std::string& aside);
    void _toMemory(const char* name, int error);

    bool _foldDamagedLog();
    bool _append(const Changes& changes);
    bool _openLog();
    bool _cutTail(const char* step);
    bool _syncFailed(int error);
    bool _compact(const Entries& state);
    bool _writeTemp(const Entries& state);
    bool _renameTemp();
    bool _emptyLog();
    bool _abandonTemp(const char* step);
    int _openFolder() const;
    bool _syncFolder() const;
    bool _rewriteOwed() const { return m_rewriteOwed || m_snapshotDamage.found || m_logDamage.found; }
    bool _logLongerThan(std::size_t times, const Entries& entries) const { return m_records > times * entries.size(); }
    std::string _path(const std::string& name) const { return m_directory + name; }

    std::string m_directory;
    std::shared_ptr<StoreDisk> m_disk;
    std::unique_ptr<StoreSyncer> m_syncer;
    // The log's intact records and their length in bytes; bytes past them are cut before the
    // next append.
    std::size_t m_records = 0;
    std::int64_t m_logLength = 0;
    bool m_logTail = false;
    // Whether the log's name is known to be durable in the folder, or the syncer sees to it.
    bool m_logNamed = false;
    int m_logFd = -1;
    Damage m_snapshotDamage;
    Damage m_logDamage;
    // The store as loaded over a damaged log: what its fold writes, so that replaying the log's
    // intact records over the folded snapshot changes nothing.
    Entries m_folded;
    std::size_t m_recovered = 0;
    // A snapshot of the whole store is owed: after moving a file aside or a failed sync.
    bool m_rewriteOwed = false;
    bool m_inMemory = false;
};

}  // namespace engine
