/*
 * Stores accelerometer readings as they arrive and hands them to the registered layers on
 * dispatch. dispatchQueued empties the queue and passes each reading to deliver, which walks a
 * copy of the layer list and checks each serial against the live list before calling. The list
 * holds plain pointers without a retain, so a layer must be removed before it is destroyed.
 */
#include "engine/Accelerometer.h"

#include "engine/EngineReset.h"
#include "engine/Layer.h"

#include <algorithm>

namespace engine {
namespace {

Accelerometer* s_instance = nullptr;

// The layer is retained for the call, like every engine callback's object.
void callLayer(Layer* layer, const Acceleration& reading) {
    layer->retain();
    layer->didAccelerate(reading);
    layer->release();
}

}  // namespace

Accelerometer* Accelerometer::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new Accelerometer();
        registerEngineReset(&Accelerometer::destroyInstance);
    }
    return s_instance;
}

bool Accelerometer::hasInstance() {
    return s_instance != nullptr;
}

void Accelerometer::destroyInstance() {
    Accelerometer* old = s_instance;
    s_instance = nullptr;
    delete old;
}

void Accelerometer::addDelegate(Layer* layer) {
    if (layer == nullptr) {
        return;
    }
    const bool known =
        std::any_of(m_layers.begin(), m_layers.end(), [layer](const Entry& e) { return e.layer == layer; });
    if (!known) {
        // Each registration gets a new serial, so a layer removed and added again during a
        // delivery no longer matches its old snapshot entry and waits for the next reading.
        m_layers.push_back(Entry{layer, m_nextSerial++});
    }
}

void Accelerometer::removeDelegate(Layer* layer) {
    m_layers.erase(
        std::remove_if(m_layers.begin(), m_layers.end(), [layer](const Entry& e) { return e.layer == layer; }),
        m_layers.end());
}

void Accelerometer::queueAcceleration(const Acceleration& reading) {
    m_queue.push_back(reading);
}

void Accelerometer::dispatchQueued() {
    std::vector<Acceleration> readings;
    // Swapping first leaves m_queue empty, so a reading queued from a layer's callback waits for
    // the next dispatch instead of changing the vector being looped over.
    readings.swap(m_queue);
    for (const Acceleration& r : readings) {
        deliver(r);
    }
}

void Accelerometer::deliver(const Acceleration& reading) {
    // A layer may disable itself or another one while being called.
    const std::vector<Entry> snapshot = m_layers;
    for (const Entry& e : snapshot) {
        if (_stillRegistered(e.serial)) {
            callLayer(e.layer, reading);
        }
    }
}

void Accelerometer::cancelAll() {
    m_queue.clear();
}

bool Accelerometer::_stillRegistered(std::uint64_t serial) const {
    return std::any_of(m_layers.begin(), m_layers.end(), [serial](const Entry& e) { return e.serial == serial; });
}

}  // namespace engine
