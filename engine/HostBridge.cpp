/*
 * Keeps outgoing events in a list and hands incoming ones to a single receiver, both held by a
 * lazily made instance that the engine reset destroys.
 */
#include "engine/HostBridge.h"

#include "engine/EngineReset.h"

#include <memory>

namespace engine {
namespace {

std::unique_ptr<HostBridge>& instance() {
    static std::unique_ptr<HostBridge> bridge;
    return bridge;
}

}  // namespace

HostBridge& HostBridge::_state() {
    std::unique_ptr<HostBridge>& bridge = instance();
    if (!bridge) {
        bridge.reset(new HostBridge());
        registerEngineReset(&HostBridge::destroyInstance);
    }
    return *bridge;
}

void HostBridge::send(const std::string& name, const std::string& value) {
    _state().m_sent.emplace_back(name, value);
}

void HostBridge::setReceiver(Receiver receiver) {
    _state().m_receiver = receiver;
}

void HostBridge::deliver(const char* name, const char* value) {
    // Checked before _state(), so a dropped event doesn't create the instance.
    if (name == nullptr || value == nullptr) {
        return;
    }
    // The pointer is copied out, so a receiver may replace itself or destroy the bridge during the
    // call.
    const Receiver receiver = _state().m_receiver;
    if (receiver != nullptr) {
        receiver(name, value);
    }
}

const std::vector<std::pair<std::string, std::string>>& HostBridge::sentEvents() {
    return _state().m_sent;
}

void HostBridge::destroyInstance() {
    instance().reset();
}

}  // namespace engine
