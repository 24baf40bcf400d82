#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The persistent key-value store of strings. Writes stay in memory until a
// flush writes the whole store at once; the store is read at first use.
//
// On disk it is "settings.kvs" in the writable directory: a "KVS 1" header,
// one escaped key<TAB>value line per entry sorted by key bytes, and "END <n>".
// A flush replaces the file atomically; a damaged file is kept aside and the
// store starts empty.
class UserDefault {
public:
    // Where the store is read from and written to.
    class Backend {
    public:
        virtual ~Backend() = default;
        // Reads the stored entries; a missing or unusable store gives none.
        virtual std::map<std::string, std::string> load() = 0;
        // Writes all entries at once; false (and the old copy kept) on failure.
        virtual bool save(const std::map<std::string, std::string>& entries) = 0;
    };

    // The one store, made on first use.
    static UserDefault* getInstance();
    // Destroys the store; unflushed writes are lost, the backend choice is kept.
    static void destroyInstance();
    // Makes later stores use this backend; null means the settings file.
    static void setBackend(std::shared_ptr<Backend> backend);

    // The value of a key, or the default when it is absent or the key is refused.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    // Sets a key in memory; an empty key or a NUL byte is refused and logged.
    void setStringForKey(const std::string& key, const std::string& value);
    // Writes the whole store; false (logged, old copy and memory kept) on failure.
    bool flush();

    // Every entry held in memory.
    const std::map<std::string, std::string>& entries();
    // Accepted writes since the store was made, oldest first (for tests).
    const std::vector<std::pair<std::string, std::string>>& recordedSets() const { return m_sets; }
    // The result of every flush since the store was made, oldest first (for tests).
    const std::vector<bool>& recordedFlushes() const { return m_flushes; }

private:
    UserDefault() = default;

    void _load();

    std::shared_ptr<Backend> m_backend;
    bool m_loaded = false;
    std::map<std::string, std::string> m_entries;
    std::vector<std::pair<std::string, std::string>> m_sets;
    std::vector<bool> m_flushes;
};

}  // namespace engine
