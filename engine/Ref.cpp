/*
 * Keeps a process-wide count of live objects and tells the scheduler and weak pointers when one
 * dies.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

std::size_t g_liveCount = 0;

}  // namespace

Ref::Ref() {
    ++g_liveCount;
}

Ref::~Ref() {
    --g_liveCount;
    if (Scheduler::hasInstance()) {
        Scheduler::getInstance()->forgetDeletedTarget(this);
    }
    if (m_weak != nullptr) {
        // The block is shared, so weak pointers can still read it after this object is gone.
        m_weak->alive = false;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

void Ref::update(float /*dt*/) {}

std::shared_ptr<WeakControl> Ref::weakControl() const {
    // Created on first request, then shared by later ones.
    if (m_weak == nullptr) {
        m_weak = std::make_shared<WeakControl>();
    }
    return m_weak;
}

std::size_t Ref::liveCount() {
    return g_liveCount;
}

}  // namespace engine
