/*
 * Collects failed lookups in one process-wide list, in call order and with repeats kept; readers
 * get a reference to that live list.
 */
#include "engine/ResourceMisses.h"

namespace engine {
namespace {

std::vector<ResourceMiss>& misses() {
    static std::vector<ResourceMiss> list;
    return list;
}

}  // namespace

void recordResourceMiss(const std::string& kind, const std::string& name) {
    misses().push_back(ResourceMiss{kind, name});
}

const std::vector<ResourceMiss>& resourceMisses() {
    return misses();
}

void clearResourceMisses() {
    misses().clear();
}

}  // namespace engine
