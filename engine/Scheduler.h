#pragma once

#include <climits>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Selectors.h"

namespace engine {

class Ref;
class Node;

// Repeat count of a timer that never stops.
inline constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Per-frame updates and timers of any Ref target. A node target advances only
// while it runs and its pause flag is clear; other targets use pauseTarget.
// Entries created during a frame (or between frames) first run in the next frame.
class Scheduler {
public:
    // The one scheduler, made on first use.
    static Scheduler* getInstance();
    // Releases every target and deletes the scheduler.
    static void destroyInstance();
    // Whether the scheduler exists (teardown code must not make one).
    static bool hasInstance();

    // Drops, without releasing, the work of a target deleted directly (the
    // create pattern deletes an object whose init failed, perhaps after it
    // scheduled something).
    void forgetDeletedTarget(const Ref* target);

    // Calls target->update(dt) every frame; lower priorities first, then scheduling order.
    // A second call for the same target does nothing.
    void scheduleUpdate(Ref* target, int priority);
    // Stops the target's per-frame update.
    void unscheduleUpdate(Ref* target);
    // Whether the target has a per-frame update.
    bool hasUpdate(const Ref* target) const;

    // Starts (or restarts, last in the order) the timer of the pair.
    void schedule(Ref* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    // Stops the timer of the pair.
    void unschedule(Ref* target, SEL_SCHEDULE selector);
    // Stops every timer of the target (not its update).
    void unscheduleAllSelectors(Ref* target);
    // Stops the update and the timers of the target.
    void unscheduleAllForTarget(Ref* target);
    // Whether the pair has a live timer.
    bool isScheduled(const Ref* target, SEL_SCHEDULE selector) const;

    // Pauses a target that is not a node (nodes use their own flag); it holds
    // while the target has an update or a timer here.
    void pauseTarget(Ref* target);
    // Resumes a target that is not a node.
    void resumeTarget(Ref* target);
    // Whether a non-node target is paused.
    bool isTargetPaused(const Ref* target) const;

    // Marks the start of a frame: entries made before now may run in it.
    void beginFrame();
    // Runs the per-frame updates of this frame.
    void runUpdates(float dt);
    // Advances and fires the timers of this frame.
    void runTimers(double dt);

    // The number of live updates and timers (for tests and statistics).
    std::size_t updateCount() const;
    std::size_t timerCount() const;

private:
    // A per-frame update. The updates lie in one array by priority, then
    // scheduling order, so an update is found from the two with a binary search.
    // A removed entry stays in place, marked dead, until a compaction outside
    // every walk.
    struct Update {
        Ref* target = nullptr;
        Node* node = nullptr;
        std::uint64_t order = 0;
        int priority = 0;
        bool dead = false;
    };
    // A timer. The timers lie in one array in scheduling order, and are found
    // and removed the same way.
    struct Timer {
        Ref* target = nullptr;
        Node* node = nullptr;
        SEL_SCHEDULE selector = nullptr;
        std::uint64_t order = 0;
        double interval = 0;
        double delay = 0;
        double acc = 0;
        unsigned repeat = 0;
        unsigned fired = 0;
        bool useDelay = false;
        bool dead = false;
    };
    struct TimerKey {
        SEL_SCHEDULE selector = nullptr;
        std::uint64_t order = 0;
    };
    // A target's work: the order (0 for none) and priority of its update, and
    // its timers in scheduling order.
    struct TargetRecord {
        std::uint64_t updateOrder = 0;
        int updatePriority = 0;
        std::vector<TimerKey> timers;
    };
    using RecordIterator = std::unordered_map<const Ref*, TargetRecord>::iterator;

    Scheduler() = default;
    ~Scheduler();

    template <class Entry>
    bool isActive(const Entry& entry) const;
    Update* findUpdate(int priority, std::uint64_t order);
    Timer* findTimer(std::uint64_t order);
    void fireTimer(std::size_t index, double dt);
    void release(Ref* target);
    void forgetTarget(RecordIterator record);
    void compact();
    void flushPending();

    std::vector<Update> m_updates;
    std::vector<Timer> m_timers;
    std::vector<Update> m_pendingUpdates;
    std::vector<Timer> m_pendingTimers;
    std::vector<Ref*> m_releaseQueue;
    std::unordered_map<const Ref*, TargetRecord> m_records;
    std::unordered_set<const Ref*> m_pausedTargets;
    std::uint64_t m_order = 0;
    // The last order given before this frame began; later entries wait for the next frame.
    std::uint64_t m_frameStart = 0;
    std::size_t m_deadCount = 0;
    int m_running = 0;
};

}  // namespace engine
