#include "engine/EngineReset.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {
namespace {

enum class ResetKind { Game, Engine };

struct ResetEntry {
    void (*run)();
    ResetKind kind;
    bool operator==(const ResetEntry&) const = default;
};

std::vector<ResetEntry>& entries() {
    static std::vector<ResetEntry> list;
    return list;
}

void add(ResetEntry entry) {
    auto& list = entries();
    if (entry.run != nullptr && std::find(list.begin(), list.end(), entry) == list.end()) {
        list.push_back(entry);
    }
}

bool isEngine(const ResetEntry& entry) {
    return entry.kind == ResetKind::Engine;
}

// Forgets the last registered engine teardown and runs it; false when none is left.
bool runLastEngineTeardown() {
    auto& list = entries();
    const auto last = std::find_if(list.rbegin(), list.rend(), isEngine);
    if (last == list.rend()) {
        return false;
    }
    void (*teardown)() = last->run;
    list.erase(std::next(last).base());
    teardown();
    return true;
}

}  // namespace

void registerGameReset(void (*reset)()) {
    add({reset, ResetKind::Game});
}

void registerEngineReset(void (*teardown)()) {
    add({teardown, ResetKind::Engine});
}

void runGameResets() {
    // A reset may register another one; walk a copy so the walk stays valid.
    const std::vector<ResetEntry> list = entries();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!isEngine(*it)) {
            it->run();
        }
    }
}

void resetEngineSingletons() {
    while (runLastEngineTeardown()) {
    }
}

}  // namespace engine
