#pragma once

#include "engine/UserDefault.h"

#include <map>
#include <memory>
#include <string>

namespace engine::testing {

// A key-value store backend held in memory: what was last saved survives the
// store being destroyed and made again, like a file would, and saves can be
// made to fail.
class MemoryStore : public UserDefault::Backend {
public:
    std::map<std::string, std::string> load() override;
    bool save(const std::map<std::string, std::string>& entries) override;
    // Counts the sync; what was saved is already as durable as it gets.
    bool sync(const std::map<std::string, std::string>& entries) override;

    // The entries as last saved successfully.
    std::map<std::string, std::string> persisted;
    // The number of save attempts, failed ones included.
    int saveCount = 0;
    // The number of syncs asked for.
    int syncCount = 0;
    // While set, every save fails and leaves persisted as it was.
    bool failSaves = false;
};

// Makes the stores made from now on use a fresh memory backend, and returns it.
std::shared_ptr<MemoryStore> useMemoryStore();

}  // namespace engine::testing
