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
    struct Entry {
        Ref* target = nullptr;
        Node* node = nullptr;
        std::uint64_t born = 0;
        bool dead = false;
        // update entries
        int priority = 0;
        std::uint64_t order = 0;
        // timer entries
        SEL_SCHEDULE selector = nullptr;
        double interval = 0;
        double delay = 0;
        unsigned repeat = 0;
        unsigned fired = 0;
        bool useDelay = false;
        double acc = 0;
    };
    struct TargetRecord {
        Entry* update = nullptr;
        std::vector<Entry*> timers;
    };

    Scheduler() = default;
    ~Scheduler();

    Entry* makeEntry(Ref* target);
    bool isActive(const Entry& entry) const;
    void fireTimer(Entry& entry, double dt);
    void killEntry(Entry* entry);
    void forgetTarget(std::unordered_map<const Ref*, TargetRecord>::iterator record);
    void dropTimerFromRecord(Entry* entry);
    void compact();
    void flushPending();

    std::vector<Entry*> m_updates;
    std::vector<Entry*> m_timers;
    std::vector<Entry*> m_pendingUpdates;
    std::vector<Entry*> m_pendingTimers;
    std::vector<Entry*> m_graveyard;
    std::vector<Ref*> m_releaseQueue;
    std::unordered_map<const Ref*, TargetRecord> m_records;
    std::unordered_set<const Ref*> m_pausedTargets;
    std::uint64_t m_frame = 0;
    std::uint64_t m_order = 0;
    int m_running = 0;
};

}  // namespace engine
