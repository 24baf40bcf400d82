#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineReset.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {
namespace {

Scheduler* g_scheduler = nullptr;

// A timer fires once its clock is within this of its period.
constexpr double kFireTolerance = 1e-6;

// Keeps a callback's target alive for the call.
class RetainScope {
public:
    explicit RetainScope(Ref* object) : m_object(object) { m_object->retain(); }
    RetainScope(const RetainScope&) = delete;
    RetainScope& operator=(const RetainScope&) = delete;
    ~RetainScope() { m_object->release(); }

private:
    Ref* m_object;
};

// Per-frame updates run by ascending priority, then in scheduling order.
constexpr auto updateComesFirst = [](const auto& l, const auto& r) {
    return l.priority != r.priority ? l.priority < r.priority : l.order < r.order;
};

// The entry with the order in a list sorted by order, or null.
template <class Entry>
Entry* findByOrder(std::vector<Entry>& entries, std::uint64_t order) {
    auto found = std::lower_bound(entries.begin(), entries.end(), order,
                                  [](const Entry& entry, std::uint64_t o) { return entry.order < o; });
    return found != entries.end() && found->order == order ? &*found : nullptr;
}

}  // namespace

Scheduler* Scheduler::getInstance() {
    if (g_scheduler == nullptr) {
        g_scheduler = new Scheduler();
        registerEngineReset(&Scheduler::destroyInstance);
    }
    return g_scheduler;
}

void Scheduler::destroyInstance() {
    Scheduler* scheduler = g_scheduler;
    g_scheduler = nullptr;
    delete scheduler;
}

bool Scheduler::hasInstance() {
    return g_scheduler != nullptr;
}

void Scheduler::forgetDeletedTarget(const Ref* target) {
    auto it = m_records.find(target);
    if (it == m_records.end()) {
        return;
    }
    const TargetRecord& record = it->second;
    if (record.updateOrder != 0) {
        findUpdate(record.updatePriority, record.updateOrder)->dead = true;
        ++m_deadCount;
    }
    for (const TimerKey& key : record.timers) {
        findTimer(key.order)->dead = true;
        ++m_deadCount;
    }
    forgetTarget(it);
    std::erase(m_releaseQueue, target);
}

Scheduler::~Scheduler() {
    std::vector<Ref*> releases;
    releases.swap(m_releaseQueue);
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (const Update& update : *list) {
            if (!update.dead) {
                releases.push_back(update.target);
            }
        }
    }
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (const Timer& timer : *list) {
            if (!timer.dead) {
                releases.push_back(timer.target);
            }
        }
    }
    m_updates.clear();
    m_pendingUpdates.clear();
    m_timers.clear();
    m_pendingTimers.clear();
    m_records.clear();
    for (Ref* target : releases) {
        target->release();
    }
}

// --- scheduling

void Scheduler::scheduleUpdate(Ref* target, int priority) {
    if (target == nullptr) {
        return;
    }
    TargetRecord& record = m_records[target];
    if (record.updateOrder != 0) {
        return;
    }
    target->retain();
    const Update update{target, dynamic_cast<Node*>(target), ++m_order, priority, false};
    record.updateOrder = update.order;
    record.updatePriority = priority;
    if (m_running > 0) {
        m_pendingUpdates.push_back(update);
        return;
    }
    m_updates.insert(std::upper_bound(m_updates.begin(), m_updates.end(), update, updateComesFirst), update);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto it = m_records.find(target);
    if (it == m_records.end() || it->second.updateOrder == 0) {
        return;
    }
    Update* update = findUpdate(it->second.updatePriority, it->second.updateOrder);
    it->second.updateOrder = 0;
    if (it->second.timers.empty()) {
        forgetTarget(it);
    }
    update->dead = true;
    ++m_deadCount;
    release(target);
}

bool Scheduler::hasUpdate(const Ref* target) const {
    auto it = m_records.find(target);
    return it != m_records.end() && it->second.updateOrder != 0;
}

void Scheduler::schedule(Ref* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    if (target == nullptr || selector == nullptr) {
        return;
    }
    // The new timer retains the target first, so dropping the old one cannot free it.
    target->retain();
    Timer timer;
    timer.target = target;
    timer.node = dynamic_cast<Node*>(target);
    timer.selector = selector;
    timer.order = ++m_order;
    timer.interval = std::isfinite(interval) ? std::max(0.0, static_cast<double>(interval)) : 0.0;
    timer.delay = std::isfinite(delay) ? static_cast<double>(delay) : 0.0;
    timer.repeat = repeat;
    // A one-shot (or delayed) timer waits its delay first; a delay <= 0 on a
    // one-shot fires in the next frame since its interval is then 0.
    timer.useDelay = timer.delay > 0;
    // Rescheduling restarts the timer from zero, last in the order; the target
    // keeps its record (and a pause) meanwhile.
    auto& keys = m_records[target].timers;
    auto old = std::find_if(keys.begin(), keys.end(), [selector](const TimerKey& k) { return k.selector == selector; });
    if (old != keys.end()) {
        findTimer(old->order)->dead = true;
        ++m_deadCount;
        keys.erase(old);
        release(target);
    }
    keys.push_back(TimerKey{selector, timer.order});
    (m_running > 0 ? m_pendingTimers : m_timers).push_back(timer);
}

void Scheduler::unschedule(Ref* target, SEL_SCHEDULE selector) {
    auto it = m_records.find(target);
    if (it == m_records.end()) {
        return;
    }
    auto& keys = it->second.timers;
    auto found =
        std::find_if(keys.begin(), keys.end(), [selector](const TimerKey& k) { return k.selector == selector; });
    if (found == keys.end()) {
        return;
    }
    findTimer(found->order)->dead = true;
    ++m_deadCount;
    keys.erase(found);
    if (keys.empty() && it->second.updateOrder == 0) {
        forgetTarget(it);
    }
    release(target);
}

void Scheduler::unscheduleAllSelectors(Ref* target) {
    auto it = m_records.find(target);
    if (it == m_records.end()) {
        return;
    }
    std::vector<TimerKey> keys;
    keys.swap(it->second.timers);
    if (it->second.updateOrder == 0) {
        forgetTarget(it);
    }
    for (const TimerKey& key : keys) {
        findTimer(key.order)->dead = true;
        ++m_deadCount;
        release(target);
    }
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    unscheduleUpdate(target);
    unscheduleAllSelectors(target);
}

bool Scheduler::isScheduled(const Ref* target, SEL_SCHEDULE selector) const {
    auto it = m_records.find(target);
    if (it == m_records.end()) {
        return false;
    }
    const auto& keys = it->second.timers;
    return std::any_of(keys.begin(), keys.end(), [selector](const TimerKey& k) { return k.selector == selector; });
}

Scheduler::Update* Scheduler::findUpdate(int priority, std::uint64_t order) {
    const Update key{nullptr, nullptr, order, priority, false};
    auto found = std::lower_bound(m_updates.begin(), m_updates.end(), key, updateComesFirst);
    if (found != m_updates.end() && found->order == order) {
        return &*found;
    }
    return findByOrder(m_pendingUpdates, order);
}

Scheduler::Timer* Scheduler::findTimer(std::uint64_t order) {
    if (Timer* timer = findByOrder(m_timers, order)) {
        return timer;
    }
    return findByOrder(m_pendingTimers, order);
}

void Scheduler::forgetTarget(RecordIterator record) {
    m_pausedTargets.erase(record->first);
    m_records.erase(record);
}

void Scheduler::release(Ref* target) {
    // A removed entry stays in its list, marked, until the next compaction, so
    // a walk in progress never sees a list change under it. Its target is
    // released at once, or at the end of the walk when one is in progress.
    if (m_running > 0) {
        m_releaseQueue.push_back(target);
        return;
    }
    target->release();
}

// --- pausing targets that are not nodes

void Scheduler::pauseTarget(Ref* target) {
    // Kept only while the target has work here, so a later object at the same
    // address never inherits it.
    if (m_records.count(target) != 0) {
        m_pausedTargets.insert(target);
    }
}

void Scheduler::resumeTarget(Ref* target) {
    m_pausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    return m_pausedTargets.count(target) != 0;
}

template <class Entry>
bool Scheduler::isActive(const Entry& entry) const {
    if (entry.dead || entry.order > m_frameStart) {
        return false;
    }
    if (entry.node != nullptr) {
        return entry.node->isRunning() && !entry.node->isSchedulerPaused();
    }
    return m_pausedTargets.empty() || m_pausedTargets.count(entry.target) == 0;
}

// --- the frame

void Scheduler::beginFrame() {
    m_frameStart = m_order;
}

void Scheduler::runUpdates(float dt) {
    compact();
    ++m_running;
    // While the walk runs, new updates wait in their own list and removed ones
    // stay in place, so the array keeps its size; unscheduling releases only
    // at the end, so the entry's own reference keeps each target alive through
    // its update.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        const Update& update = m_updates[i];
        if (isActive(update)) {
            update.target->update(dt);
        }
    }
    --m_running;
    flushPending();
}

void Scheduler::runTimers(double dt) {
    ++m_running;
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        if (isActive(m_timers[i])) {
            fireTimer(i, dt);
        }
    }
    --m_running;
    flushPending();
}

void Scheduler::fireTimer(std::size_t index, double dt) {
    Timer& timer = m_timers[index];
    timer.acc += dt;
    const bool firstByDelay = timer.useDelay && timer.fired == 0;
    const double period = firstByDelay ? timer.delay : timer.interval;
    if (timer.acc < period - kFireTolerance) {
        return;
    }
    // The remainder carries into the next period, but never more than one
    // interval of backlog, since a timer fires at most once per frame.
    timer.acc = std::min(timer.acc - period, timer.interval);
    ++timer.fired;
    Ref* target = timer.target;
    const SEL_SCHEDULE selector = timer.selector;
    const bool last = timer.repeat != kRepeatForever && timer.fired > timer.repeat;
    const auto elapsed = static_cast<float>(firstByDelay ? timer.delay : std::max(timer.interval, dt));
    RetainScope keep(target);
    if (last) {
        unschedule(target, selector);
    }
    (target->*selector)(elapsed);
}

void Scheduler::flushPending() {
    if (m_running > 0) {
        return;
    }
    for (const Update& update : m_pendingUpdates) {
        if (!update.dead) {
            m_updates.insert(std::upper_bound(m_updates.begin(), m_updates.end(), update, updateComesFirst), update);
        }
    }
    m_pendingUpdates.clear();
    for (const Timer& timer : m_pendingTimers) {
        if (!timer.dead) {
            m_timers.push_back(timer);
        }
    }
    m_pendingTimers.clear();
    compact();
}

void Scheduler::compact() {
    std::vector<Ref*> releases;
    releases.swap(m_releaseQueue);
    for (Ref* target : releases) {
        target->release();
    }
    if (m_deadCount == 0) {
        return;
    }
    auto isDead = [](const auto& entry) { return entry.dead; };
    std::erase_if(m_updates, isDead);
    std::erase_if(m_timers, isDead);
    std::erase_if(m_pendingUpdates, isDead);
    std::erase_if(m_pendingTimers, isDead);
    m_deadCount = 0;
}

std::size_t Scheduler::updateCount() const {
    std::size_t n = 0;
    for (const auto& [target, record] : m_records) {
        n += record.updateOrder != 0 ? 1 : 0;
    }
    return n;
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (const auto& [target, record] : m_records) {
        n += record.timers.size();
    }
    return n;
}

}  // namespace engine
