#pragma once

#include <string>
#include <vector>

// Resource lookups that failed (a frame, image, sheet, animation, particle or
// font not in the manifest), recorded so tests can assert that a screen builds
// cleanly.
namespace engine {

// One failed lookup: what kind of resource ("frame", "image", ...) and its name.
struct ResourceMiss {
    std::string kind;
    std::string name;
};

// Records one failed lookup.
void recordResourceMiss(const std::string& kind, const std::string& name);
// The failed lookups since the last clear, oldest first.
const std::vector<ResourceMiss>& resourceMisses();
// Forgets the recorded misses.
void clearResourceMisses();

}  // namespace engine
