#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

ActionManager* g_actionManager = nullptr;

}  // namespace

ActionManager* ActionManager::getInstance() {
    if (g_actionManager == nullptr) {
        g_actionManager = new ActionManager();
        registerEngineReset(&ActionManager::destroyInstance);
    }
    return g_actionManager;
}

void ActionManager::destroyInstance() {
    ActionManager* manager = g_actionManager;
    g_actionManager = nullptr;
    delete manager;
}

bool ActionManager::hasInstance() {
    return g_actionManager != nullptr;
}

void ActionManager::forgetDeletedTarget(const Node* target) {
    // A release still queued for the node would reach freed memory.
    std::erase_if(m_releaseQueue, [target](const Ref* queued) { return queued == target; });
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) {
        return;
    }
    std::vector<Action*> actions;
    actions.swap(it->second);
    m_byTarget.erase(it);
    for (Action* action : actions) {
        auto numbered = m_numbers.find(action);
        m_entries[indexOf(numbered->second)].dead = true;
        ++m_deadCount;
        m_numbers.erase(numbered);
        action->m_managed = false;
        // Only unbind: a stop hook would write to the dying node.
        action->Action::stop();
        action->release();
    }
}

ActionManager::~ActionManager() {
    std::vector<Entry> entries;
    entries.swap(m_entries);
    m_byTarget.clear();
    m_numbers.clear();
    for (const Entry& entry : entries) {
        if (!entry.dead) {
            entry.action->m_managed = false;
            entry.action->release();
            entry.target->release();
        }
    }
}

bool ActionManager::addAction(Action* action, Node* target) {
    if (action == nullptr || target == nullptr) {
        return false;
    }
    if (action->m_managed) {
        logText("[engine] runAction: the action is already running");
        return false;
    }
    action->retain();
    target->retain();
    action->m_managed = true;
    m_entries.push_back(Entry{action, target, ++m_lastNumber, false});
    m_byTarget[target].push_back(action);
    m_numbers[action] = m_lastNumber;
    action->startWithTarget(target);
    return true;
}

void ActionManager::removeAction(Action* action) {
    auto it = m_numbers.find(action);
    if (it != m_numbers.end()) {
        finish(indexOf(it->second), true);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) {
        return;
    }
    // A stop hook may stop more of the target's actions; the walk keeps the
    // entries in place and every action alive until the loop is over.
    const std::vector<Action*> actions = it->second;
    ++m_updating;
    for (Action* action : actions) {
        removeAction(action);
    }
    --m_updating;
    settle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) {
        return nullptr;
    }
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) {
        return nullptr;
    }
    for (Action* action : it->second) {
        if (action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? 0 : it->second.size();
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    return m_numbers.size();
}

std::size_t ActionManager::indexOf(std::uint64_t number) const {
    auto found = std::lower_bound(m_entries.begin(), m_entries.end(), number,
                                  [](const Entry& entry, std::uint64_t n) { return entry.number < n; });
    return static_cast<std::size_t>(found - m_entries.begin());
}

void ActionManager::finish(std::size_t index, bool callStop) {
    Entry& entry = m_entries[index];
    if (entry.dead) {
        return;
    }
    entry.dead = true;
    ++m_deadCount;
    // Copies: a stop hook may run more actions, which moves the array.
    Action* action = entry.action;
    Node* target = entry.target;
    m_numbers.erase(action);
    auto it = m_byTarget.find(target);
    if (it != m_byTarget.end()) {
        auto& list = it->second;
        list.erase(std::find(list.begin(), list.end(), action));
        if (list.empty()) {
            m_byTarget.erase(it);
        }
    }
    action->m_managed = false;
    if (callStop) {
        action->stop();
    }
    if (m_updating > 0) {
        m_releaseQueue.push_back(action);
        m_releaseQueue.push_back(target);
        return;
    }
    compact();
    // Releasing last: the stop hook and the compaction still see both alive.
    action->release();
    target->release();
}

void ActionManager::beginFrame() {
    m_frameStart = m_lastNumber;
}

void ActionManager::update(float dt) {
    ++m_updating;
    // The entries are in run order, so the first one added since the frame
    // began ends the walk. Adding appends, so an index stays put while the walk
    // runs, though the array may move: each entry is read afresh by index after
    // a step. An entry holds its action and target until the walk is over, even
    // when a step ends it, so a step needs no references of its own.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.number > m_frameStart) {
            break;
        }
        const Node* target = entry.target;
        if (entry.dead || !target->isRunning() || target->isSchedulerPaused()) {
            continue;
        }
        Action* action = entry.action;
        action->step(dt);
        if (!m_entries[i].dead && action->isDone()) {
            finish(i, true);
        }
    }
    --m_updating;
    settle();
}

void ActionManager::settle() {
    if (m_updating > 0) {
        return;
    }
    compact();
    std::vector<Ref*> releases;
    releases.swap(m_releaseQueue);
    for (Ref* queued : releases) {
        queued->release();
    }
}

void ActionManager::compact() {
    if (m_updating > 0 || m_deadCount == 0) {
        return;
    }
    // Compacting on every removal would make clearing many nodes quadratic;
    // wait until the dead entries are a sizeable share of the list.
    if (m_deadCount * 4 < m_entries.size() && m_deadCount < 64) {
        return;
    }
    std::erase_if(m_entries, [](const Entry& entry) { return entry.dead; });
    m_deadCount = 0;
}

}  // namespace engine
