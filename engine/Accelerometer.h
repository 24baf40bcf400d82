#pragma once

#include "engine/Acceleration.h"

#include <cstdint>
#include <vector>

namespace engine {

class Layer;

// Sends accelerometer readings to the running layers that enabled it, in the
// order they enabled it. Readings keep flowing during scene transitions.
class Accelerometer {
public:
    // The one accelerometer, made on first use.
    static Accelerometer* getInstance();
    // Whether the accelerometer exists (teardown code must not make one).
    static bool hasInstance();
    // Destroys the accelerometer, forgetting its layers and readings.
    static void destroyInstance();

    // Adds a layer at the end of the delivery order; adding it twice does nothing.
    void addDelegate(Layer* layer);
    // Removes a layer; it gets no further reading, even in a delivery under way.
    void removeDelegate(Layer* layer);
    // Number of layers that get readings.
    std::size_t delegateCount() const { return m_layers.size(); }

    // Queues a reading from the platform for the next frame.
    void queueAcceleration(const Acceleration& reading);
    // Delivers the queued readings in arrival order (the frame's input phase).
    void dispatchQueued();
    // Delivers one reading now.
    void deliver(const Acceleration& reading);
    // Drops the readings not delivered yet; the layers stay registered.
    void cancelAll();

private:
    struct Entry {
        Layer* layer;
        std::uint64_t serial;
    };

    Accelerometer() = default;

    bool _stillRegistered(std::uint64_t serial) const;

    std::vector<Entry> m_layers;
    std::vector<Acceleration> m_queue;
    std::uint64_t m_nextSerial = 1;
};

}  // namespace engine
