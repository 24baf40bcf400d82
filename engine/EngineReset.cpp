#include "engine/EngineReset.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<void (*)()>& teardowns() {
    static std::vector<void (*)()> list;
    return list;
}

}  // namespace

void registerEngineReset(void (*teardown)()) {
    auto& list = teardowns();
    if (std::find(list.begin(), list.end(), teardown) == list.end()) {
        list.push_back(teardown);
    }
}

void resetEngineSingletons() {
    auto& list = teardowns();
    while (!list.empty()) {
        void (*teardown)() = list.back();
        list.pop_back();
        teardown();
    }
}

}  // namespace engine
