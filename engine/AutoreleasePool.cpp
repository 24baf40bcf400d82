/*
 * Holds raw pointers whose release is put off until drain, which gives the references back in the
 * order they were queued. The single pool registers its own destruction with the engine reset when
 * it is made, and destroying it drains it first.
 */
#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/EngineReset.h"
#include "engine/Ref.h"

namespace engine {
namespace {

AutoreleasePool* g_pool = nullptr;

}  // namespace

AutoreleasePool* AutoreleasePool::getInstance() {
    if (g_pool == nullptr) {
        g_pool = new AutoreleasePool();
        registerEngineReset(&AutoreleasePool::destroyInstance);
    }
    return g_pool;
}

void AutoreleasePool::destroyInstance() {
    if (g_pool == nullptr) {
        return;
    }
    g_pool->drain();
    delete g_pool;
    g_pool = nullptr;
}

void AutoreleasePool::addObject(Ref* object) {
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    // A release can run destructors that autorelease more objects; keep going
    // until a pass queues nothing new.
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        // The queue is swapped out because a release may call addObject, and growing the vector
        // being walked would invalidate the loop's iterators.
        batch.swap(m_objects);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
