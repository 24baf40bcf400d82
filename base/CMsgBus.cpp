/*
 * Holds each subscription as a shared entry, so the map and a post in progress can both keep it.
 * Removal takes the entry out of the map and also sets its flag, which is how a post walking an
 * older copy learns to skip it. Entries of dead nodes are swept out when their id is next
 * registered, removed or posted.
 */
#include "base/CMsgBus.h"

#include <algorithm>

void CMsgBus::registerMsgFunction(unsigned short id, engine::Node* target, SEL_KXMsgHandler func) {
    EntryList& list = m_subscriptions[id];
    _dropDead(list);
    auto entry = std::make_shared<Entry>();
    entry->call.target = target;
    entry->call.func = func;
    list.push_back(std::move(entry));
}

void CMsgBus::removeMsgFunction(unsigned short id, engine::Node* target) {
    const auto found = m_subscriptions.find(id);
    if (found == m_subscriptions.end() || target == nullptr) {
        return;
    }
    EntryList& list = found->second;
    _dropDead(list);
    const auto it = std::find_if(list.begin(), list.end(),
                                 [target](const std::shared_ptr<Entry>& e) { return e->call.target.get() == target; });
    if (it == list.end()) {
        return;
    }
    (*it)->removed = true;
    // Only the map's reference goes here; a post's snapshot keeps the entry alive, so the flag set
    // above can still be read.
    list.erase(it);
}

void CMsgBus::callMsgFunction(unsigned short id, unsigned value) {
    const auto found = m_subscriptions.find(id);
    if (found == m_subscriptions.end()) {
        return;
    }
    _dropDead(found->second);
    // A handler may subscribe, unsubscribe, post or even destroy the bus's
    // owner, so the walk uses its own copy and never touches members again.
    const EntryList snapshot = found->second;
    for (const std::shared_ptr<Entry>& entry : snapshot) {
        if (entry->removed || entry->call.func == nullptr) {
            continue;
        }
        // Looked up just before the call, because an earlier handler of the same post may have
        // destroyed or stopped this node.
        engine::Node* node = entry->call.target.get();
        if (node == nullptr || !node->isRunning()) {
            continue;
        }
        // Kept alive for the call, so a handler that removes its own node is safe.
        node->retain();
        (node->*(entry->call.func))(value);
        node->release();
    }
}

// Flagging before the map is emptied makes a clear from inside a handler end the remaining calls
// of that post.
void CMsgBus::clear() {
    for (auto& [id, list] : m_subscriptions) {
        for (const std::shared_ptr<Entry>& entry : list) {
            entry->removed = true;
        }
    }
    m_subscriptions.clear();
}

// Being const, this counts past dead entries without sweeping them, and it includes nodes that are
// not running.
std::size_t CMsgBus::subscriptionCount(unsigned short id) const {
    const auto found = m_subscriptions.find(id);
    if (found == m_subscriptions.end()) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::count_if(found->second.begin(), found->second.end(),
                      [](const std::shared_ptr<Entry>& e) { return e->call.target.get() != nullptr; }));
}

void CMsgBus::_dropDead(EntryList& list) {
    std::erase_if(list, [](const std::shared_ptr<Entry>& e) {
        if (e->call.target.get() != nullptr) {
            return false;
        }
        e->removed = true;
        return true;
    });
}
