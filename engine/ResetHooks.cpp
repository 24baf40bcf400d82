#include "engine/ResetHooks.h"

#include <algorithm>
#include <vector>

namespace engine::testing {
namespace {

std::vector<void (*)()>& hooks() {
    static std::vector<void (*)()> list;
    return list;
}

}  // namespace

void registerResetHook(void (*hook)()) {
    auto& list = hooks();
    if (hook != nullptr && std::find(list.begin(), list.end(), hook) == list.end()) {
        list.push_back(hook);
    }
}

void runResetHooks() {
    // A hook may register another one; copy so the walk stays valid.
    const std::vector<void (*)()> list = hooks();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        (*it)();
    }
}

}  // namespace engine::testing
