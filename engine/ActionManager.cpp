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
    std::vector<Entry*> entries;
    entries.swap(it->second);
    m_byTarget.erase(it);
    for (Entry* entry : entries) {
        entry->dead = true;
        ++m_deadCount;
        m_byAction.erase(entry->action);
        entry->action->m_managed = false;
        // Only unbind: a stop hook would write to the dying node.
        entry->action->Action::stop();
        entry->action->release();
    }
}

ActionManager::~ActionManager() {
    std::vector<Entry*> entries;
    entries.swap(m_entries);
    m_byTarget.clear();
    m_byAction.clear();
    for (Entry* entry : entries) {
        if (!entry->dead) {
            entry->action->m_managed = false;
            entry->action->release();
            entry->target->release();
        }
        delete entry;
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
    auto* entry = new Entry{action, target, m_frame, false};
    action->m_managed = true;
    m_entries.push_back(entry);
    m_byTarget[target].push_back(entry);
    m_byAction[action] = entry;
    action->startWithTarget(target);
    return true;
}

void ActionManager::removeAction(Action* action) {
    auto it = m_byAction.find(action);
    if (it != m_byAction.end()) {
        finish(it->second, true);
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
    // A stop hook may stop more of the target's actions; keep every entry of
    // the copy alive until the loop is over.
    std::vector<Entry*> entries = it->second;
    ++m_updating;
    for (Entry* entry : entries) {
        finish(entry, true);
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
    for (const Entry* entry : it->second) {
        if (entry->action->getTag() == tag) {
            return entry->action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? 0 : it->second.size();
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    return m_byAction.size();
}

void ActionManager::finish(Entry* entry, bool callStop) {
    if (entry->dead) {
        return;
    }
    entry->dead = true;
    ++m_deadCount;
    m_byAction.erase(entry->action);
    auto it = m_byTarget.find(entry->target);
    if (it != m_byTarget.end()) {
        auto& list = it->second;
        list.erase(std::find(list.begin(), list.end(), entry));
        if (list.empty()) {
            m_byTarget.erase(it);
        }
    }
    Action* action = entry->action;
    Node* target = entry->target;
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
    ++m_frame;
}

void ActionManager::update(float dt) {
    ++m_updating;
    // Actions added during the walk are appended and skipped by their birth
    // frame. An entry holds its action and target until the walk is over, even
    // when a step ends it, so a step needs no references of its own.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry* entry = m_entries[i];
        if (entry->dead || entry->born >= m_frame) {
            continue;
        }
        const Node* target = entry->target;
        if (!target->isRunning() || target->isSchedulerPaused()) {
            continue;
        }
        Action* action = entry->action;
        action->step(dt);
        if (!entry->dead && action->isDone()) {
            finish(entry, true);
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
    auto keep = std::remove_if(m_entries.begin(), m_entries.end(), [](Entry* e) {
        if (e->dead) {
            delete e;
            return true;
        }
        return false;
    });
    m_entries.erase(keep, m_entries.end());
    m_deadCount = 0;
}

}  // namespace engine
