#pragma once

#include "FlyFixture.h"

#include "engine/testing/Recorders.h"

#include <cstddef>
#include <string>

// The fixture of the fly type tests: the fly tests' battle, with flies of a
// given class, and the count of a sound's plays.
namespace battle_test {

// The record of a fly of the type at the point (see flyRecordAt).
inline st_Fly_DB typedRecordAt(E_FLY_TYPE type, const engine::Point& point) {
    st_Fly_DB record = flyRecordAt(point);
    record.type = type;
    return record;
}

// How often the sound file has been played.
inline std::size_t plays(const std::string& file) {
    std::size_t count = 0;
    for (const engine::Audio::Call& call : engine::testing::audioCalls()) {
        count += call.name == "playEffect" && call.file == file ? 1 : 0;
    }
    return count;
}

class FlyTypesFixture : public FlyFixture {
protected:
    // A fly of the class, added and started as the fly layer does; a listed fly
    // is also appended to the live-fly list, where skills and bosses find it
    // (and from which the layer drops it, freeing it, once it has retired).
    template <class T>
    T* addTyped(st_Fly_DB record, bool listed = false) {
        T* fly = T::create(&record);
        if (fly == nullptr) {
            return nullptr;
        }
        m_pCore->m_pFlyLayer->addChild(fly, 0);
        fly->start();
        if (listed) {
            m_pCore->m_pFlyLayer->m_pFlyArray.pushBack(fly);
        }
        return fly;
    }

    // Steps frames until the condition holds; false after the frame cap.
    template <class Condition>
    static bool framesUntil(Condition condition, int cap = 2000) {
        for (int n = 0; n < cap; ++n) {
            if (condition()) {
                return true;
            }
            frame();
        }
        return condition();
    }
};

}  // namespace battle_test
