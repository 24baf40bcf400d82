/*
 * Keeps the saved entries in a map, and installs such a store as the key-value backend.
 */
#include "engine/testing/MemoryStore.h"

namespace engine::testing {

std::map<std::string, std::string> MemoryStore::load() {
    return persisted;
}

bool MemoryStore::save(const std::map<std::string, std::string>& entries) {
    ++saveCount;
    if (failSaves) {
        return false;
    }
    // Replaces the whole map, so a key missing from entries is gone at the next load.
    persisted = entries;
    return true;
}

bool MemoryStore::sync([[maybe_unused]] const std::map<std::string, std::string>& entries) {
    ++syncCount;
    return true;
}

std::shared_ptr<MemoryStore> useMemoryStore() {
    auto store = std::make_shared<MemoryStore>();
    UserDefault::setBackend(store);
    // Dropped after the backend is set, so the next store made starts on the new one.
    UserDefault::destroyInstance();
    return store;
}

}  // namespace engine::testing
