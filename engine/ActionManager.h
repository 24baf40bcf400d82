#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;
class Ref;

// Runs actions on nodes, in run order. It retains each action and its target
// while the action runs; when an action ends while the manager walks its
// actions (the frame's steps, or stopping every action of a node), both are
// released once that walk is over. An action added during a frame first steps
// in the next.
class ActionManager {
public:
    // The one manager, made on first use.
    static ActionManager* getInstance();
    // Releases every action and target and deletes the manager.
    static void destroyInstance();
    // Whether the manager exists (teardown code must not make one).
    static bool hasInstance();

    // Drops, without touching it, the actions of a node deleted directly (the
    // create pattern deletes a node whose init failed, perhaps after it ran an action).
    void forgetDeletedTarget(const Node* target);

    // Starts the action on the target; an action that is already running is refused.
    // Returns whether it was added.
    bool addAction(Action* action, Node* target);
    // Stops one action of the target.
    void removeAction(Action* action);
    // Stops the first action of the target, in run order, with the tag.
    void removeActionByTag(int tag, Node* target);
    // Stops every action of the target.
    void removeAllActionsFromTarget(Node* target);
    // The first running action of the target with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    // The number of running actions of the target.
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // The number of running actions of every target.
    std::size_t getNumberOfRunningActions() const;

    // Marks the start of a frame: actions added before now may step in it.
    void beginFrame();
    // Steps every action whose target runs and is not paused.
    void update(float dt);

private:
    // A running action. The entries lie in one array in run order, numbered in
    // that order, so an entry is found by its number with a binary search. An
    // ended entry stays in place, marked dead, until a compaction outside every
    // walk.
    struct Entry {
        Action* action = nullptr;
        Node* target = nullptr;
        std::uint64_t number = 0;
        bool dead = false;
    };

    ActionManager() = default;
    ~ActionManager();

    std::size_t indexOf(std::uint64_t number) const;
    void finish(std::size_t index, bool callStop);
    void settle();
    void compact();

    std::vector<Entry> m_entries;
    std::unordered_map<const Node*, std::vector<Action*>> m_byTarget;
    std::unordered_map<const Action*, std::uint64_t> m_numbers;
    std::vector<Ref*> m_releaseQueue;
    std::uint64_t m_lastNumber = 0;
    // The last number given before this frame began; later ones wait for the next frame.
    std::uint64_t m_frameStart = 0;
    std::size_t m_deadCount = 0;
    int m_updating = 0;
};

}  // namespace engine
