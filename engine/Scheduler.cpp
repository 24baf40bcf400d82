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
constexpr auto updateComesFirst = [](const auto* l, const auto* r) {
    return l->priority != r->priority ? l->priority < r->priority : l->order < r->order;
};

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
    std::vector<Entry*> entries = it->second.timers;
    if (it->second.update != nullptr) {
        entries.push_back(it->second.update);
    }
    forgetTarget(it);
    for (Entry* entry : entries) {
        entry->dead = true;
        m_graveyard.push_back(entry);
    }
    std::erase(m_releaseQueue, target);
}

Scheduler::~Scheduler() {
    std::vector<Ref*> releases;
    releases.swap(m_releaseQueue);
    for (auto* list : {&m_updates, &m_timers, &m_pendingUpdates, &m_pendingTimers}) {
        for (Entry* entry : *list) {
            if (!entry->dead) {
                releases.push_back(entry->target);
                delete entry;
            }
        }
        list->clear();
    }
    for (Entry* entry : m_graveyard) {
        delete entry;
    }
    m_graveyard.clear();
    m_records.clear();
    for (Ref* target : releases) {
        target->release();
    }
}

// --- scheduling

Scheduler::Entry* Scheduler::makeEntry(Ref* target) {
    auto* entry = new Entry();
    entry->target = target;
    entry->node = dynamic_cast<Node*>(target);
    entry->born = m_frame;
    target->retain();
    return entry;
}

void Scheduler::scheduleUpdate(Ref* target, int priority) {
    if (target == nullptr) {
        return;
    }
    TargetRecord& record = m_records[target];
    if (record.update != nullptr) {
        return;
    }
    Entry* entry = makeEntry(target);
    entry->priority = priority;
    entry->order = ++m_order;
    record.update = entry;
    if (m_running > 0) {
        m_pendingUpdates.push_back(entry);
        return;
    }
    m_updates.insert(std::upper_bound(m_updates.begin(), m_updates.end(), entry, updateComesFirst), entry);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto it = m_records.find(target);
    if (it == m_records.end() || it->second.update == nullptr) {
        return;
    }
    Entry* entry = it->second.update;
    it->second.update = nullptr;
    if (it->second.timers.empty()) {
        forgetTarget(it);
    }
    killEntry(entry);
}

bool Scheduler::hasUpdate(const Ref* target) const {
    auto it = m_records.find(target);
    return it != m_records.end() && it->second.update != nullptr;
}

void Scheduler::schedule(Ref* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    if (target == nullptr || selector == nullptr) {
        return;
    }
    // The new entry retains the target first, so dropping the old one cannot free it.
    Entry* entry = makeEntry(target);
    entry->selector = selector;
    entry->interval = std::isfinite(interval) ? std::max(0.0, static_cast<double>(interval)) : 0.0;
    entry->delay = std::isfinite(delay) ? static_cast<double>(delay) : 0.0;
    entry->repeat = repeat;
    // A one-shot (or delayed) timer waits its delay first; a delay <= 0 on a
    // one-shot fires in the next frame since its interval is then 0.
    entry->useDelay = entry->delay > 0;
    // Rescheduling restarts the timer from zero, last in the order; the target
    // keeps its record (and a pause) meanwhile.
    auto& timers = m_records[target].timers;
    auto old =
        std::find_if(timers.begin(), timers.end(), [selector](const Entry* e) { return e->selector == selector; });
    if (old != timers.end()) {
        Entry* previous = *old;
        *old = entry;
        std::rotate(old, old + 1, timers.end());
        killEntry(previous);
    } else {
        timers.push_back(entry);
    }
    if (m_running > 0) {
        m_pendingTimers.push_back(entry);
        return;
    }
    m_timers.push_back(entry);
}

void Scheduler::unschedule(Ref* target, SEL_SCHEDULE selector) {
    auto it = m_records.find(target);
    if (it == m_records.end()) {
        return;
    }
    auto& timers = it->second.timers;
    auto found =
        std::find_if(timers.begin(), timers.end(), [selector](const Entry* e) { return e->selector == selector; });
    if (found == timers.end()) {
        return;
    }
    Entry* entry = *found;
    timers.erase(found);
    if (timers.empty() && it->second.update == nullptr) {
        forgetTarget(it);
    }
    killEntry(entry);
}

void Scheduler::unscheduleAllSelectors(Ref* target) {
    auto it = m_records.find(target);
    if (it == m_records.end()) {
        return;
    }
    std::vector<Entry*> timers;
    timers.swap(it->second.timers);
    if (it->second.update == nullptr) {
        forgetTarget(it);
    }
    for (Entry* entry : timers) {
        killEntry(entry);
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
    const auto& timers = it->second.timers;
    return std::any_of(timers.begin(), timers.end(), [selector](const Entry* e) { return e->selector == selector; });
}

void Scheduler::forgetTarget(std::unordered_map<const Ref*, TargetRecord>::iterator record) {
    m_pausedTargets.erase(record->first);
    m_records.erase(record);
}

void Scheduler::killEntry(Entry* entry) {
    // The entry stays in its list, marked, until the next compaction, so a walk
    // in progress never sees a list change under it. Its target is released at
    // once, or at the end of the walk when one is in progress.
    entry->dead = true;
    m_graveyard.push_back(entry);
    if (m_running > 0) {
        m_releaseQueue.push_back(entry->target);
        return;
    }
    entry->target->release();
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

bool Scheduler::isActive(const Entry& entry) const {
    if (entry.dead || entry.born >= m_frame) {
        return false;
    }
    if (entry.node != nullptr) {
        return entry.node->isRunning() && !entry.node->isSchedulerPaused();
    }
    return m_pausedTargets.empty() || m_pausedTargets.count(entry.target) == 0;
}

// --- the frame

void Scheduler::beginFrame() {
    ++m_frame;
}

void Scheduler::runUpdates(float dt) {
    compact();
    ++m_running;
    // While the walk runs, unscheduling releases only at its end, so the
    // entry's own reference keeps each target alive through its update.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        Entry* entry = m_updates[i];
        if (!isActive(*entry)) {
            continue;
        }
        entry->target->update(dt);
    }
    --m_running;
    flushPending();
}

void Scheduler::runTimers(double dt) {
    ++m_running;
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Entry* entry = m_timers[i];
        if (!isActive(*entry)) {
            continue;
        }
        fireTimer(*entry, dt);
    }
    --m_running;
    flushPending();
}

void Scheduler::fireTimer(Entry& entry, double dt) {
    entry.acc += dt;
    const bool firstByDelay = entry.useDelay && entry.fired == 0;
    const double period = firstByDelay ? entry.delay : entry.interval;
    if (entry.acc < period - kFireTolerance) {
        return;
    }
    // The remainder carries into the next period, but never more than one
    // interval of backlog, since a timer fires at most once per frame.
    entry.acc = std::min(entry.acc - period, entry.interval);
    ++entry.fired;
    Ref* target = entry.target;
    const SEL_SCHEDULE selector = entry.selector;
    RetainScope keep(target);
    if (entry.repeat != kRepeatForever && entry.fired > entry.repeat) {
        unschedule(target, selector);
    }
    (target->*selector)(static_cast<float>(firstByDelay ? entry.delay : std::max(entry.interval, dt)));
}

void Scheduler::flushPending() {
    if (m_running > 0) {
        return;
    }
    ++m_running;
    for (Entry* entry : m_pendingUpdates) {
        if (!entry->dead) {
            m_updates.insert(std::upper_bound(m_updates.begin(), m_updates.end(), entry, updateComesFirst), entry);
        }
    }
    m_pendingUpdates.clear();
    for (Entry* entry : m_pendingTimers) {
        if (!entry->dead) {
            m_timers.push_back(entry);
        }
    }
    m_pendingTimers.clear();
    --m_running;
    compact();
}

void Scheduler::compact() {
    std::vector<Ref*> releases;
    releases.swap(m_releaseQueue);
    for (Ref* target : releases) {
        target->release();
    }
    if (m_graveyard.empty()) {
        return;
    }
    auto isDead = [](const Entry* e) { return e->dead; };
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), isDead), m_updates.end());
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), isDead), m_timers.end());
    m_pendingUpdates.erase(std::remove_if(m_pendingUpdates.begin(), m_pendingUpdates.end(), isDead),
                           m_pendingUpdates.end());
    m_pendingTimers.erase(std::remove_if(m_pendingTimers.begin(), m_pendingTimers.end(), isDead),
                          m_pendingTimers.end());
    for (Entry* entry : m_graveyard) {
        delete entry;
    }
    m_graveyard.clear();
}

std::size_t Scheduler::updateCount() const {
    std::size_t n = 0;
    for (const auto& [target, record] : m_records) {
        n += record.update != nullptr ? 1 : 0;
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
