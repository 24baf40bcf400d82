#pragma once

#include <vector>

namespace engine {

class Ref;

// The queue of pending releases; the director drains it at the end of each frame.
class AutoreleasePool {
public:
    // The one pool, made on first use.
    static AutoreleasePool* getInstance();
    // Drains and deletes the pool.
    static void destroyInstance();

    // Queues one release of the object.
    void addObject(Ref* object);
    // Releases every queued object, again and again until nothing is queued.
    void drain();
    // The number of queued releases.
    std::size_t size() const { return m_objects.size(); }
    // Whether the object has at least one release queued.
    bool contains(const Ref* object) const;

private:
    AutoreleasePool() = default;

    std::vector<Ref*> m_objects;
};

}  // namespace engine
