/*
 * Turns raw touch events into calls on registered handlers. Events are queued, then sent one by
 * one through dispatchTouch: a press builds the asking order and records who claims the touch, and
 * later phases go to those claimers alone. Callbacks may add or remove handlers or end touches, so
 * each delivery sits between _beginDispatch and _endDispatch; while that depth is above zero,
 * active handlers are only marked for removal and ended touches are parked. Claims are kept as
 * serials and looked up again before each call, so a handler that has gone is simply skipped.
 */
#include "engine/TouchDispatcher.h"

#include "engine/ClippingArea.h"
#include "engine/Director.h"
#include "engine/EngineReset.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/TouchDelegate.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

TouchDispatcher* s_instance = nullptr;

// Handlers are called with their node retained, so a callback that removes its
// own node finishes on a live object.
void retainOwner(Node* owner) {
    if (owner != nullptr) {
        owner->retain();
    }
}

void releaseOwner(Node* owner) {
    if (owner != nullptr) {
        owner->release();
    }
}

bool inTransition() {
    return Director::getInstance()->isInTransition();
}

float viewHeight() {
    return Director::getInstance()->getWinSize().height;
}

}  // namespace

// A PendingAdd handler is in the list but is not asked until the dispatch ends. A PendingRemove
// handler gets no further calls, and its owner carries one extra reference until the entry is
// dropped or registered again.
enum class HandlerState { Active, PendingAdd, PendingRemove };

struct TouchDispatcher::Handler {
    // Identifies the handler in claim lists and orders equal priorities. Serials only grow, so one
    // left in a list cannot come to mean a later handler.
    std::uint64_t serial;
    TouchDelegate* delegate;
    // Not retained while the handler is merely registered; references are taken around callbacks
    // and while a removal is pending.
    Node* owner;
    int priority;
    bool swallows;
    HandlerState state;
    // Scratch of one press: the place in its asking order, and whether a
    // clipping area hides the handler from it.
    std::size_t askIndex;
    bool clipped;
};

struct TouchDispatcher::LiveTouch {
    std::unique_ptr<Touch> touch;
    // Serials of the handlers that claimed this touch, in the order they claimed it, which is also
    // the order of later calls.
    std::vector<std::uint64_t> claimers;
};

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() {
    for (const auto& h : m_handlers) {
        // Only a pending removal holds a reference to its owner, so only those are given back
        // here.
        if (h->state == HandlerState::PendingRemove) {
            releaseOwner(h->owner);
        }
    }
}

TouchDispatcher* TouchDispatcher::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new TouchDispatcher();
        registerEngineReset(&TouchDispatcher::destroyInstance);
    }
    return s_instance;
}

bool TouchDispatcher::hasInstance() {
    return s_instance != nullptr;
}

void TouchDispatcher::destroyInstance() {
    TouchDispatcher* old = s_instance;
    // Cleared before the delete, because the destructor may release an owner whose teardown asks
    // hasInstance; it then gets false and not a half-destroyed dispatcher.
    s_instance = nullptr;
    delete old;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows, Node* owner) {
    if (delegate == nullptr) {
        return;
    }
    // The lookup also finds entries awaiting removal, so a delegate has at most one entry. If that
    // entry is active or pending addition, the new priority, swallow flag and owner are ignored.
    if (Handler* existing = _findByDelegate(delegate)) {
        if (existing->state == HandlerState::PendingRemove) {
            // Removed and registered again within one dispatch: the handler keeps
            // its place and claims, and takes what the new registration says
            // (a layer changing its priority re-registers this way).
            Node* previousOwner = existing->owner;
            existing->state = HandlerState::Active;
            // The index is keyed by owner, so the entry has to be taken out while the handler
            // still names the old one.
            _unindexOwner(existing);
            existing->owner = owner;
            _indexOwner(existing);
            existing->swallows = swallows;
            if (existing->priority != priority) {
                _changePriority(existing, priority);
            }
            // Gives back the reference removeDelegate took. It comes last because it may destroy
            // the old owner, and by now the handler no longer refers to it.
            releaseOwner(previousOwner);
        }
        return;
    }
    // During a dispatch the handler is stored at once but stays inactive, so the press being sent
    // out does not reach it.
    const HandlerState state = m_dispatchDepth > 0 ? HandlerState::PendingAdd : HandlerState::Active;
    m_changesPending = m_changesPending || state == HandlerState::PendingAdd;
    auto handler =
        std::make_unique<Handler>(Handler{m_nextSerial++, delegate, owner, priority, swallows, state, 0, false});
    _indexOwner(handler.get());
    _insertInOrder(std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    Handler* h = _findByDelegate(delegate);
    // A second removal in the same dispatch stops here; going on would drop the entry while the
    // current press may still hold a pointer to it.
    if (h == nullptr || h->state == HandlerState::PendingRemove) {
        return;
    }
    if (m_dispatchDepth > 0 && h->state == HandlerState::Active) {
        // Kept (and kept alive) until the event is done, but asked nothing more.
        h->state = HandlerState::PendingRemove;
        m_changesPending = true;
        retainOwner(h->owner);
        return;
    }
    // Reached outside a dispatch, or for a handler added during this one. The latter was never
    // active, so no asking order points to it and it can go immediately.
    _dropHandler(h->serial);
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(), [delegate](const auto& h) {
        return h->delegate == delegate && h->state != HandlerState::PendingRemove;
    });
}

std::size_t TouchDispatcher::handlerCount() const {
    return static_cast<std::size_t>(std::count_if(
        m_handlers.begin(), m_handlers.end(), [](const auto& h) { return h->state != HandlerState::PendingRemove; }));
}

void TouchDispatcher::cancelOtherClaimers(Touch* touch, TouchDelegate* keep) {
    _beginDispatch();
    if (LiveTouch* live = _findTouch(touch)) {
        // Works on a copy, since the loop erases from the real list and a callback may change it
        // too.
        const std::vector<std::uint64_t> claimers = live->claimers;
        for (std::uint64_t serial : claimers) {
            Handler* h = _find(serial);
            if (h != nullptr && h->delegate == keep) {
                continue;
            }
            auto& list = live->claimers;
            auto it = std::find(list.begin(), list.end(), serial);
            if (it == list.end()) {
                continue;
            }
            // The claim goes before the callback runs, so a nested call for the same touch does
            // not cancel this handler twice.
            list.erase(it);
            if (_deliverable(serial)) {
                retainOwner(h->owner);
                h->delegate->onTouchCancelled(touch);
                releaseOwner(h->owner);
            }
        }
    }
    _endDispatch();
}

void TouchDispatcher::cancelAll() {
    // Ids are collected first because _finished takes touches out of m_touches. A touch that a
    // callback has already ended is not found again and is skipped.
    std::vector<int> ids;
    for (const auto& live : m_touches) {
        ids.push_back(live->touch->getID());
    }
    for (int id : ids) {
        if (LiveTouch* live = _findTouch(id)) {
            _finished(id, live->touch->getLocation(), true);
        }
    }
}

void TouchDispatcher::queueTouch(TouchPhase phase, int id, const Point& location) {
    m_queue.push_back(QueuedEvent{phase, id, location});
}

void TouchDispatcher::dispatchQueued() {
    std::vector<QueuedEvent> events;
    // The batch is taken out of the queue first, so events queued by a handler wait for the next
    // call and do not grow the list being walked.
    events.swap(m_queue);
    for (const QueuedEvent& e : events) {
        dispatchTouch(e.phase, e.id, e.location);
    }
}

void TouchDispatcher::dispatchTouch(TouchPhase phase, int id, const Point& location) {
    // Checked for each event, so when a handler starts a transition, the remaining events of the
    // same batch are dropped as well.
    if (inTransition()) {
        return;
    }
    switch (phase) {
    case TouchPhase::Began: _began(id, location); break;
    case TouchPhase::Moved: _moved(id, location); break;
    case TouchPhase::Ended: _finished(id, location, false); break;
    case TouchPhase::Cancelled: _finished(id, location, true); break;
    }
}

void TouchDispatcher::clearQueue() {
    m_queue.clear();
}

std::size_t TouchDispatcher::liveTouchCount() const {
    return m_touches.size();
}

void TouchDispatcher::_began(int id, const Point& location) {
    if (LiveTouch* old = _findTouch(id)) {
        // The platform reused a live id: the old touch is over where it was.
        _finished(id, old->touch->getLocation(), true);
    }
    // The touch joins the live list before anyone is asked, so a handler can already use it with
    // cancelOtherClaimers. The view height is read once, at the press.
    m_touches.push_back(
        std::make_unique<LiveTouch>(LiveTouch{std::make_unique<Touch>(id, location, viewHeight()), {}}));
    Touch* touch = m_touches.back()->touch.get();
    _beginDispatch();
    // Active handlers are only erased once the dispatch is over, so the
    // pointers stay valid; a handler removed meanwhile is no longer active.
    for (Handler* h : _askOrder(location)) {
        if (h->state != HandlerState::Active) {
            continue;
        }
        // Copied before the callback, which may remove and re-register this handler with another
        // owner; the node released must be the one retained.
        const std::uint64_t serial = h->serial;
        Node* owner = h->owner;
        const bool swallows = h->swallows;
        retainOwner(owner);
        const bool claimed = h->delegate->onTouchBegan(touch);
        releaseOwner(owner);
        if (!claimed) {
            continue;
        }
        // The callback may have ended this very touch, for instance through cancelAll. Its memory
        // lasts until the dispatch is over, but no claim is recorded then.
        if (LiveTouch* live = _findTouch(touch)) {
            live->claimers.push_back(serial);
        }
        // Only a handler that claimed gets here, so a swallowing handler that declines lets the
        // asking go on.
        if (swallows) {
            break;
        }
    }
    _endDispatch();
}

void TouchDispatcher::_moved(int id, const Point& location) {
    LiveTouch* live = _findTouch(id);
    if (live == nullptr) {
        return;
    }
    Touch* touch = live->touch.get();
    touch->moveTo(location);
    _beginDispatch();
    // A copy, because a callback may shorten the real list through cancelOtherClaimers. Each
    // serial is checked against the current list below, so a claimer that lost the touch midway
    // gets no move.
    const std::vector<std::uint64_t> claimers = live->claimers;
    for (std::uint64_t serial : claimers) {
        // Null once a callback has ended the touch; its claimers have had their final call by
        // then, so no more moves are sent.
        LiveTouch* current = _findTouch(touch);
        if (current == nullptr) {
            break;
        }
        const auto& list = current->claimers;
        if (std::find(list.begin(), list.end(), serial) == list.end() || !_deliverable(serial)) {
            continue;
        }
        Handler* h = _find(serial);
        Node* owner = h->owner;
        retainOwner(owner);
        h->delegate->onTouchMoved(touch);
        releaseOwner(owner);
    }
    _endDispatch();
}

void TouchDispatcher::_finished(int id, const Point& location, bool cancelled) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [id](const auto& t) { return t->touch->getID() == id; });
    if (it == m_touches.end()) {
        return;
    }
    // The touch leaves the live list first, so a handler reacting to its end
    // sees it gone; it stays alive until the dispatch is done.
    _beginDispatch();
    m_retired.push_back(std::move(*it));
    m_touches.erase(it);
    LiveTouch* live = m_retired.back().get();
    Touch* touch = live->touch.get();
    // Ending at the last known point skips moveTo, so the handler still sees the delta of the
    // latest move and not zero.
    if (touch->getLocation() != location) {
        touch->moveTo(location);
    }
    // Can walk the list itself: the touch is no longer in m_touches, where claims are looked up
    // and erased, so callbacks do not alter it.
    for (std::uint64_t serial : live->claimers) {
        if (!_deliverable(serial)) {
            continue;
        }
        Handler* h = _find(serial);
        Node* owner = h->owner;
        retainOwner(owner);
        if (cancelled) {
            h->delegate->onTouchCancelled(touch);
        } else {
            h->delegate->onTouchEnded(touch);
        }
        releaseOwner(owner);
    }
    _endDispatch();
}

std::vector<TouchDispatcher::Handler*> TouchDispatcher::_askOrder(const Point& location) {
    std::vector<Handler*> order;
    order.reserve(m_handlers.size());
    // The list is stored in reverse asking order, hence the walk from the back. askIndex always
    // equals the handler's position in order, which the clipping step relies on.
    for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
        Handler* h = it->get();
        if (h->state != HandlerState::Active) {
            continue;
        }
        h->askIndex = order.size();
        h->clipped = false;
        order.push_back(h);
    }
    if (!ClippingArea::all().empty()) {
        _applyClippingAreas(order, location);
    }
    return order;
}

void TouchDispatcher::_applyClippingAreas(std::vector<Handler*>& order, const Point& location) {
    // Each handler of an area, with the handlers inside that area.
    std::vector<std::pair<Handler*, std::vector<Handler*>>> areaHandlers;
    bool anyClipped = false;
    for (ClippingArea* area : ClippingArea::all()) {
        const Node* node = dynamic_cast<const Node*>(area);
        if (node == nullptr) {
            continue;
        }
        // Only handlers of nodes below the area are hidden by this; the area's own handler is
        // still asked when the press lies outside.
        const bool refuses = area->clipsTouches() && !area->touchClipWorldRect().containsPoint(location);
        std::vector<Handler*> own;
        _collectActiveHandlersOf(node, own);
        // With nothing to hide and nothing to move, the walk through the area's subtree is spared.
        if (!refuses && own.empty()) {
            continue;
        }
        const std::vector<Handler*> inside = _activeHandlersInside(node);
        if (refuses) {
            for (Handler* h : inside) {
                h->clipped = true;
            }
            anyClipped = anyClipped || !inside.empty();
        }
        for (Handler* h : own) {
            areaHandlers.emplace_back(h, inside);
        }
    }
    // An area's handler is asked just before the first handler inside it. The
    // areas are placed in asking order, so an outer area lands before an inner
    // one that was already moved ahead of its own content.
    std::sort(areaHandlers.begin(), areaHandlers.end(),
              [](const auto& a, const auto& b) { return a.first->askIndex < b.first->askIndex; });
    for (const auto& [areaHandler, inside] : areaHandlers) {
        const std::size_t at = areaHandler->askIndex;
        std::size_t first = at;
        for (const Handler* h : inside) {
            first = std::min(first, h->askIndex);
        }
        const auto begin = order.begin();
        // Moves the area's handler forward and shifts those between back by one. With the area at
        // 4 and its first inner handler at 1, order a b c d E becomes a E b c d. If nothing inside
        // comes earlier, first equals at and nothing moves.
        std::rotate(begin + static_cast<std::ptrdiff_t>(first), begin + static_cast<std::ptrdiff_t>(at),
                    begin + static_cast<std::ptrdiff_t>(at + 1));
        // Only the places from first to at changed; the next area reads these indexes, so they
        // must be renewed now.
        for (std::size_t i = first; i <= at; ++i) {
            order[i]->askIndex = i;
        }
    }
    if (anyClipped) {
        // Hidden handlers are erased only after all the moves, since erasing earlier would put
        // askIndex out of step with the positions.
        std::erase_if(order, [](const Handler* h) { return h->clipped; });
    }
}

// Appends to the given list without clearing it. Handlers of one owner come in no set order, so
// callers compare askIndex.
void TouchDispatcher::_collectActiveHandlersOf(const Node* owner, std::vector<Handler*>& into) const {
    auto [it, end] = m_byOwner.equal_range(owner);
    for (; it != end; ++it) {
        if (it->second->state == HandlerState::Active) {
            into.push_back(it->second);
        }
    }
}

std::vector<TouchDispatcher::Handler*> TouchDispatcher::_activeHandlersInside(const Node* area) const {
    std::vector<Handler*> inside;
    // Starts from the children, so the area's own handlers are left out, and walks all deeper
    // levels with an explicit stack.
    std::vector<const Node*> pending(area->getChildren().begin(), area->getChildren().end());
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        _collectActiveHandlersOf(node, inside);
        pending.insert(pending.end(), node->getChildren().begin(), node->getChildren().end());
    }
    return inside;
}

void TouchDispatcher::_insertInOrder(std::unique_ptr<Handler> handler) {
    // Asked later means kept earlier: a higher priority, or among equal
    // priorities an earlier registration.
    auto keptBefore = [](const std::unique_ptr<Handler>& a, const std::unique_ptr<Handler>& b) {
        return a->priority != b->priority ? a->priority > b->priority : a->serial < b->serial;
    };
    // Finds the first entry that must stay behind the new one. With priorities 10, 0, 0, -5 kept,
    // a new 0 goes after both zeros; read from the back, it is asked after -5 and before the older
    // zeros.
    auto at = std::upper_bound(m_handlers.begin(), m_handlers.end(), handler, keptBefore);
    m_handlers.insert(at, std::move(handler));
}

void TouchDispatcher::_changePriority(Handler* handler, int priority) {
    auto at =
        std::find_if(m_handlers.begin(), m_handlers.end(), [handler](const auto& h) { return h.get() == handler; });
    // The entry is taken out and put back because the insertion search needs a sorted list. The
    // object itself does not move, so pointers to it stay valid, and its old serial still ranks it
    // among equals.
    std::unique_ptr<Handler> moved = std::move(*at);
    m_handlers.erase(at);
    moved->priority = priority;
    _insertInOrder(std::move(moved));
}

void TouchDispatcher::_indexOwner(Handler* handler) {
    if (handler->owner != nullptr) {
        m_byOwner.emplace(handler->owner, handler);
    }
}

void TouchDispatcher::_unindexOwner(Handler* handler) {
    auto [it, end] = m_byOwner.equal_range(handler->owner);
    for (; it != end; ++it) {
        if (it->second == handler) {
            m_byOwner.erase(it);
            return;
        }
    }
}

TouchDispatcher::Handler* TouchDispatcher::_find(std::uint64_t serial) {
    for (const auto& h : m_handlers) {
        if (h->serial == serial) {
            return h.get();
        }
    }
    return nullptr;
}

TouchDispatcher::Handler* TouchDispatcher::_findByDelegate(const TouchDelegate* delegate) {
    for (const auto& h : m_handlers) {
        if (h->delegate == delegate) {
            return h.get();
        }
    }
    return nullptr;
}

TouchDispatcher::LiveTouch* TouchDispatcher::_findTouch(int id) {
    for (const auto& t : m_touches) {
        if (t->touch->getID() == id) {
            return t.get();
        }
    }
    return nullptr;
}

// Compares addresses only and never reads through the argument, so a pointer to a touch that is
// gone gives null.
TouchDispatcher::LiveTouch* TouchDispatcher::_findTouch(const Touch* touch) {
    for (const auto& t : m_touches) {
        if (t->touch.get() == touch) {
            return t.get();
        }
    }
    return nullptr;
}

bool TouchDispatcher::_deliverable(std::uint64_t serial) {
    const Handler* h = _find(serial);
    return h != nullptr && h->state == HandlerState::Active;
}

// Must be paired with _endDispatch. Calls nest when a callback cancels or dispatches touches, and
// only the outermost end applies the changes.
void TouchDispatcher::_beginDispatch() {
    ++m_dispatchDepth;
}

void TouchDispatcher::_endDispatch() {
    if (--m_dispatchDepth > 0) {
        return;
    }
    if (m_changesPending) {
        // Cleared first, because applying the changes may release owners and so run code that
        // starts a dispatch with changes of its own.
        m_changesPending = false;
        _applyPendingChanges();
    }
    // Ended touches are destroyed here, so a handler must not use a Touch pointer after the
    // outermost dispatch.
    m_retired.clear();
}

void TouchDispatcher::_applyPendingChanges() {
    std::vector<Node*> released;
    for (const auto& h : m_handlers) {
        if (h->state == HandlerState::PendingAdd) {
            h->state = HandlerState::Active;
        }
    }
    // Serials are gathered before dropping, since _dropHandler erases from the list that this loop
    // walks.
    std::vector<std::uint64_t> removed;
    for (const auto& h : m_handlers) {
        if (h->state == HandlerState::PendingRemove) {
            removed.push_back(h->serial);
            released.push_back(h->owner);
        }
    }
    for (std::uint64_t serial : removed) {
        _dropHandler(serial);
    }
    // Releasing may destroy an owner, whose teardown may touch the dispatcher
    // again; everything above is settled by now.
    for (Node* owner : released) {
        releaseOwner(owner);
    }
}

void TouchDispatcher::_dropHandler(std::uint64_t serial) {
    // Claims on live touches vanish without a cancel call.
    for (const auto& t : m_touches) {
        auto& list = t->claimers;
        list.erase(std::remove(list.begin(), list.end(), serial), list.end());
    }
    auto at =
        std::find_if(m_handlers.begin(), m_handlers.end(), [serial](const auto& h) { return h->serial == serial; });
    if (at == m_handlers.end()) {
        return;
    }
    // The index holds a raw pointer, so its entry has to go before the handler is destroyed.
    _unindexOwner(at->get());
    m_handlers.erase(at);
}

}  // namespace engine
