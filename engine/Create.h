#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Ref.h"

// The create pattern of every engine and game class, written once. A class's
// static create builds its object with new (where its constructor is visible)
// and hands it over with the init to run: create runs the public init(args...),
// createWith runs the member function it is given (an init with another name, or
// one that is not public: the pointer is taken inside the class, where it can be
// seen). When the init answers false the object is deleted and null comes back;
// otherwise its first reference is queued on the autorelease pool
// (Ref::autorelease), so the caller retains the object or adds it to a parent
// before the frame ends.
//   return engine::create(new CKXShield(), type);
//   return engine::createWith(new ParticleSystem(), &ParticleSystem::initWithFile, file);
namespace engine {

namespace detail {

// Deletes the object unless it initialised, autoreleases it otherwise.
template <class T>
T* keepIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace detail

// Runs object->init(args...) and finishes the create pattern on the new object.
template <class T, class... Args>
T* create(T* object, Args&&... args) {
    static_assert(std::is_base_of_v<Ref, T>, "the create pattern is for reference-counted objects");
    const bool initialised = object->init(std::forward<Args>(args)...);
    return detail::keepIfInitialised(object, initialised);
}

// Runs (object->*init)(args...) and finishes the create pattern on the new object.
template <class T, class Init, class... Args>
T* createWith(T* object, Init init, Args&&... args) {
    static_assert(std::is_base_of_v<Ref, T>, "the create pattern is for reference-counted objects");
    const bool initialised = std::invoke(init, object, std::forward<Args>(args)...);
    return detail::keepIfInitialised(object, initialised);
}

}  // namespace engine
