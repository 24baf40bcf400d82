#pragma once

#include <memory>

#include "engine/Ref.h"

namespace engine {

// A pointer that does not own its object and reads null once the object dies.
template <class T>
class Weak {
public:
    Weak() = default;
    // Implicit on purpose, so a raw pointer can be assigned or passed where a weak one is kept.
    Weak(T* object) { reset(object); }

    // Points at another object (or at nothing).
    void reset(T* object = nullptr) {
        m_object = object;
        m_control = object != nullptr ? static_cast<const Ref*>(object)->weakControl() : nullptr;
    }
    // The object, or null if it died or none was set.
    T* get() const { return m_control != nullptr && m_control->alive ? m_object : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Weak& operator=(T* object) {
        reset(object);
        return *this;
    }

private:
    T* m_object = nullptr;
    std::shared_ptr<WeakControl> m_control;
};

}  // namespace engine
