/*
 * Checks how CMsgBus delivers messages when its subscriber list changes: order, duplicates,
 * removal, and changes made from inside a running handler. The listeners write to one log held by
 * the fixture, so a test registers listeners, posts an id with a value and compares the log's
 * texts in order. Listeners made by running() are entered and left to TearDown; those made
 * directly with Listener::make belong to the test, which has to release them itself.
 */
#include "base/CMsgBus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A subscriber that records each call as "name:value" and may run an extra step.
class Listener : public engine::Node {
public:
    static Listener* make(std::string name, std::vector<std::string>& log) {
        auto* node = new Listener();
        node->m_name = std::move(name);
        node->m_log = &log;
        return node;
    }
    void onMsg(unsigned value) {
        m_log->push_back(m_name + ":" + std::to_string(value));
        // The listener's own line is logged before the extra step, so lines from a nested post
        // come after it.
        if (m_onCall) {
            m_onCall();
        }
    }
    std::function<void()> m_onCall;

private:
    std::string m_name;
    // Borrowed pointer: the log has to outlive the listener.
    std::vector<std::string>* m_log = nullptr;
};

class CMsgBusTest : public ::testing::Test {
protected:
    Listener* running(const std::string& name) {
        Listener* node = Listener::make(name, log);
        node->onEnter();
        owned.push_back(node);
        return node;
    }
    void TearDown() override {
        for (Listener* node : owned) {
            if (node != nullptr) {
                node->onExit();
                node->release();
            }
        }
    }

    CMsgBus bus;
    std::vector<std::string> log;
    std::vector<Listener*> owned;
};

TEST_F(CMsgBusTest, CallsRunningSubscribersInOrderWithDuplicatesAndFirstOnlyRemoval) {
    Listener* a = running("a");
    Listener* b = running("b");
    Listener* idle = Listener::make("idle", log);  // never entered: not running
    bus.registerMsgFunction(3, a, &Listener::onMsg);
    bus.registerMsgFunction(3, idle, &Listener::onMsg);
    bus.registerMsgFunction(3, b, &Listener::onMsg);
    bus.registerMsgFunction(3, a, &Listener::onMsg);
    bus.registerMsgFunction(4, b, &Listener::onMsg);

    bus.callMsgFunction(3, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "a:7"}));

    log.clear();
    // a was registered twice; only its first entry goes, so b now comes before a.
    bus.removeMsgFunction(3, a);
    // Neither a node without an entry nor an id without subscribers changes the other entries.
    bus.removeMsgFunction(3, running("stranger"));
    bus.removeMsgFunction(9, a);
    bus.callMsgFunction(3, 1);
    bus.callMsgFunction(5, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1", "a:1"}));
    idle->release();
}

TEST_F(CMsgBusTest, DestroyedSubscriberIsDroppedInsteadOfCalled) {
    Listener* a = running("a");
    Listener* gone = Listener::make("gone", log);
    gone->onEnter();
    bus.registerMsgFunction(1, gone, &Listener::onMsg);
    bus.registerMsgFunction(1, a, &Listener::onMsg);
    gone->onExit();
    gone->release();

    bus.callMsgFunction(1, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2"}));
    // The dead entry no longer counts; a's is the one left.
    EXPECT_EQ(bus.subscriptionCount(1), 1u);
}

TEST_F(CMsgBusTest, PostWalksTheListAsItStoodWhenItBegan) {
    Listener* first = running("first");
    Listener* removed = running("removed");
    Listener* last = running("last");
    Listener* late = running("late");
    // Runs while id 1 is being walked: removed loses its turn, late has to wait for the next post,
    // and last hears 9 from the nested post before the outer walk brings it 5.
    first->m_onCall = [&] {
        bus.removeMsgFunction(1, removed);
        bus.registerMsgFunction(1, late, &Listener::onMsg);
        bus.callMsgFunction(2, 9);  // nested post runs to its end first
    };
    bus.registerMsgFunction(1, first, &Listener::onMsg);
    bus.registerMsgFunction(1, removed, &Listener::onMsg);
    bus.registerMsgFunction(1, last, &Listener::onMsg);
    bus.registerMsgFunction(2, last, &Listener::onMsg);

    bus.callMsgFunction(1, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"first:5", "last:9", "last:5"}));

    log.clear();
    // Left in place, the step would register late a second time and post id 2 again.
    first->m_onCall = nullptr;
    bus.callMsgFunction(1, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"first:6", "last:6", "late:6"}));
}

TEST_F(CMsgBusTest, HandlerMayDestroyALaterSubscriberOrClearTheBus) {
    Listener* killer = running("killer");
    // Kept out of owned because the handler releases it; TearDown would release it again.
    Listener* victim = Listener::make("victim", log);
    victim->onEnter();
    Listener* after = running("after");
    killer->m_onCall = [&] {
        victim->onExit();
        victim->release();
    };
    bus.registerMsgFunction(1, killer, &Listener::onMsg);
    bus.registerMsgFunction(1, victim, &Listener::onMsg);
    bus.registerMsgFunction(1, after, &Listener::onMsg);
    bus.callMsgFunction(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"killer:1", "after:1"}));

    log.clear();
    // Clearing in mid-walk also cancels the calls still due, so after stays silent.
    killer->m_onCall = [&] { bus.clear(); };
    bus.callMsgFunction(1, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"killer:2"}));
    EXPECT_EQ(bus.subscriptionCount(1), 0u);
}

}  // namespace
