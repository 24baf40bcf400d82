#pragma once

#include <cassert>
#include <cstddef>
#include <memory>

namespace engine {

// Shared between an object and its weak pointers; cleared when the object dies.
struct WeakControl {
    bool alive = true;
};

// Base of every reference-counted engine and game object. An object starts
// with one reference; release() deletes it at zero and autorelease() queues one
// release for the end of the current frame.
class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one reference.
    void retain() {
        assert(m_referenceCount > 0);
        ++m_referenceCount;
    }
    // Drops one reference and deletes the object when none is left.
    void release() {
        assert(m_referenceCount > 0);
        if (--m_referenceCount == 0) {
            delete this;
        }
    }
    // Queues one release for the next drain of the autorelease pool; returns this.
    Ref* autorelease();
    // The current number of references.
    unsigned getReferenceCount() const { return m_referenceCount; }

    // Called every frame for targets scheduled with an update; does nothing by default.
    virtual void update(float dt);

    // The control block that weak pointers to this object share.
    std::shared_ptr<WeakControl> weakControl() const;

    // The number of reference-counted objects alive in the process.
    static std::size_t liveCount();

private:
    unsigned m_referenceCount = 1;
    mutable std::shared_ptr<WeakControl> m_weak;
};

}  // namespace engine
