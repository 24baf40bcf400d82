#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "base/st_KXCall_Func.h"

// A message bus: per 16-bit message id, an ordered list of subscriptions.
// Posting calls, in subscription order and synchronously, every subscribed
// node that is alive and running. A post walks the list as it stood when the
// post began: subscriptions added meanwhile wait for the next post, and ones
// removed meanwhile are not called. Posts may nest. The game manager's
// game-flow bus and the profile's change bus are both made of this class.
class CMsgBus {
public:
    CMsgBus() = default;
    CMsgBus(const CMsgBus&) = delete;
    CMsgBus& operator=(const CMsgBus&) = delete;

    // Appends a subscription of the node for the id; duplicates are allowed.
    void registerMsgFunction(unsigned short id, engine::Node* target, SEL_KXMsgHandler func);
    // The same for a member function of the node's own class.
    template <class T>
    void registerMsgFunction(unsigned short id, T* target, void (T::*func)(unsigned)) {
        registerMsgFunction(id, static_cast<engine::Node*>(target), static_cast<SEL_KXMsgHandler>(func));
    }
    // Removes the node's first subscription for the id, whatever its function.
    void removeMsgFunction(unsigned short id, engine::Node* target);
    // Calls every live, running subscriber of the id with the value.
    void callMsgFunction(unsigned short id, unsigned value);
    // Forgets every subscription.
    void clear();

    // The subscriptions of the id whose node is still alive.
    std::size_t subscriptionCount(unsigned short id) const;

private:
    // A subscription that a post in progress may still hold after its removal.
    struct Entry {
        st_KXCall_Func call;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    // Drops the subscriptions of nodes that have died.
    static void _dropDead(EntryList& list);

    std::map<unsigned short, EntryList> m_subscriptions;
};
