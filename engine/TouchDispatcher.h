#pragma once

#include "engine/Geometry.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;
class Touch;
class TouchDelegate;

// The phases of a raw touch event from the platform.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Sends touches to targeted handlers.
//
// On a press, handlers are asked by ascending priority, the last registered
// first among equals; a handler that claims the touch gets its moves, release or
// cancel, and a swallowing claimer ends the asking. A handler inside a clipping
// area is skipped when the press lies outside that area, and a clipping area's
// own handler is asked just before those of its descendants. Changes made while
// an event is being dispatched take effect when that event is done. Touch events
// are dropped while the director runs a transition.
class TouchDispatcher {
public:
    // The one dispatcher, made on first use.
    static TouchDispatcher* getInstance();
    // Whether the dispatcher exists (teardown code must not make one).
    static bool hasInstance();
    // Destroys the dispatcher, dropping every handler and touch silently.
    static void destroyInstance();

    // Registers a handler; owner is the node it belongs to (may be null).
    // Registering a handler that is already registered does nothing.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows, Node* owner);
    // Unregisters a handler; outside a dispatch its claims are dropped silently.
    void removeDelegate(TouchDelegate* delegate);
    // Whether the handler is registered (pending changes included).
    bool isRegistered(const TouchDelegate* delegate) const;
    // Number of registered handlers, pending changes included.
    std::size_t handlerCount() const;

    // Cancels the touch for every claimer but keep, which keeps its claim.
    void cancelOtherClaimers(Touch* touch, TouchDelegate* keep);
    // Cancels every live touch for all its claimers and forgets the touches.
    void cancelAll();

    // Queues a raw touch event, location in design space, for the next frame.
    void queueTouch(TouchPhase phase, int id, const Point& location);
    // Dispatches the queued events in arrival order (the frame's input phase).
    void dispatchQueued();
    // Dispatches one event now, as the input phase would.
    void dispatchTouch(TouchPhase phase, int id, const Point& location);
    // Forgets queued events that were not dispatched yet.
    void clearQueue();

    // Number of live touches (pressed and not yet released or cancelled).
    std::size_t liveTouchCount() const;

private:
    struct Handler;
    struct LiveTouch;
    struct QueuedEvent {
        TouchPhase phase;
        int id;
        Point location;
    };

    TouchDispatcher();
    ~TouchDispatcher();

    void _began(int id, const Point& location);
    void _moved(int id, const Point& location);
    void _finished(int id, const Point& location, bool cancelled);
    std::vector<Handler*> _askOrder(const Point& location);
    void _applyClippingAreas(std::vector<Handler*>& order, const Point& location);
    void _collectActiveHandlersOf(const Node* owner, std::vector<Handler*>& into) const;
    std::vector<Handler*> _activeHandlersInside(const Node* area) const;
    void _insertInOrder(std::unique_ptr<Handler> handler);
    void _changePriority(Handler* handler, int priority);
    void _indexOwner(Handler* handler);
    void _unindexOwner(Handler* handler);
    Handler* _find(std::uint64_t serial);
    Handler* _findByDelegate(const TouchDelegate* delegate);
    LiveTouch* _findTouch(int id);
    LiveTouch* _findTouch(const Touch* touch);
    bool _deliverable(std::uint64_t serial);
    void _beginDispatch();
    void _endDispatch();
    void _applyPendingChanges();
    void _dropHandler(std::uint64_t serial);

    // Kept in reverse asking order (by descending priority, then in registration
    // order), so a new handler usually lands at the end of the list.
    std::vector<std::unique_ptr<Handler>> m_handlers;
    // The handlers of each owner node, so a clipping area finds those inside it.
    std::unordered_multimap<const Node*, Handler*> m_byOwner;
    std::vector<std::unique_ptr<LiveTouch>> m_touches;
    // Touches that ended during a dispatch, kept alive until it is done.
    std::vector<std::unique_ptr<LiveTouch>> m_retired;
    std::vector<QueuedEvent> m_queue;
    std::uint64_t m_nextSerial = 1;
    int m_dispatchDepth = 0;
    // Whether a handler was added or removed during the current dispatch.
    bool m_changesPending = false;
};

}  // namespace engine
