/*
 * Drives the frame: input first, then, unless paused, the transition, actions, updates and timers,
 * and at the end the switch point and the pool drain. A scene requested while another runs only
 * waits in m_nextScene until the switch point, so replacing a scene from a callback does not
 * destroy it in mid-call. The director owns one reference each on the view, the running scene and
 * the waiting scene. A running transition sits in both m_runningScene and m_transition, but under
 * a single reference.
 */
#include "engine/Director.h"

#include <cassert>
#include <cmath>

#include "engine/Accelerometer.h"
#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/EngineReset.h"
#include "engine/GLView.h"
#include "engine/SaturatingCast.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionScene.h"

namespace engine {
namespace {

Director* g_director = nullptr;

// The longest frame the real-time loop lets through, in seconds.
constexpr double kMaxRealTimeDelta = 0.1;

}  // namespace

Director* Director::getInstance() {
    if (g_director == nullptr) {
        g_director = new Director();
        registerEngineReset(&Director::destroyInstance);
    }
    return g_director;
}

void Director::destroyInstance() {
    if (g_director == nullptr) {
        return;
    }
    // Purged while g_director is still set, so exit and cleanup code that calls getInstance
    // reaches this director instead of making another.
    g_director->purgeDirector();
    Director* director = g_director;
    g_director = nullptr;
    delete director;
}

Director::~Director() {
    if (m_view != nullptr) {
        m_view->release();
    }
}

// --- view

void Director::setView(GLView* view) {
    if (view == m_view) {
        return;
    }
    if (view != nullptr) {
        view->retain();
    }
    if (m_view != nullptr) {
        m_view->release();
    }
    m_view = view;
}

Size Director::getWinSize() const {
    return m_view != nullptr ? m_view->getDesignResolutionSize() : Size(960.0f, 640.0f);
}

// --- scenes

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (m_runningScene != nullptr || m_nextScene != nullptr) {
        replaceScene(scene);
        return;
    }
    // The first scene comes in at once; a transition has nothing to leave.
    if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
        scene = transition->getInScene();
    }
    scene->retain();
    m_runningScene = scene;
    m_zeroNextDelta = true;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr || scene == m_nextScene) {
        return;
    }
    // Only the last request before the switch point counts.
    scene->retain();
    // At most one scene waits; an earlier request loses its reference without being entered.
    if (m_nextScene != nullptr) {
        m_nextScene->release();
    }
    m_nextScene = scene;
}

void Director::setRunning(Scene* scene) {
    // The caller hands over one reference of scene.
    if (m_runningScene != nullptr) {
        m_runningScene->release();
    }
    m_runningScene = scene;
}

void Director::applyNextScene() {
    Scene* next = m_nextScene;
    // Cleared first, so an onExit or onEnter that calls replaceScene queues a new request for the
    // next frame's switch point. The reference moves on to m_runningScene, hence no retain here.
    m_nextScene = nullptr;
    if (auto* transition = dynamic_cast<TransitionScene*>(next)) {
        startTransition(transition);
        return;
    }
    Scene* old = m_runningScene;
    m_runningScene = nullptr;
    if (old != nullptr) {
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
        old->release();
    }
    m_runningScene = next;
    next->onEnter();
}

void Director::startTransition(TransitionScene* transition) {
    // Claimed touches end here; the dispatcher drops new ones until the end.
    TouchDispatcher::getInstance()->cancelAll();
    // The outgoing scene stays entered; the transition takes over its reference.
    Scene* outgoing = m_runningScene;
    m_runningScene = transition;
    m_transition = transition;
    transition->start(outgoing);
    if (outgoing != nullptr) {
        // Given up only after start, so the outgoing scene is alive while the transition takes it
        // in.
        outgoing->release();
    }
}

void Director::finishTransition() {
    TransitionScene* transition = m_transition;
    m_transition = nullptr;
    Scene* incoming = transition->finish();
    // Stores the incoming scene with the reference it came with, and releases the transition,
    // which was the running scene until now.
    setRunning(incoming);
}

// --- loop

void Director::pause() {
    m_paused = true;
}

void Director::resume() {
    // A resume without a pause leaves the next delta alone, so no frame time is lost.
    if (m_paused) {
        m_zeroNextDelta = true;
    }
    m_paused = false;
}

void Director::stopAnimation() {
    m_animating = false;
}

void Director::startAnimation() {
    if (!m_animating) {
        m_zeroNextDelta = true;
    }
    m_animating = true;
}

void Director::end() {
    m_endRequested = true;
}

void Director::purgeDirector() {
    // Each pointer is cleared before its scene is torn down, so a nested call from exit or cleanup
    // code does not tear it down twice. The transition's reference is released below, through
    // m_runningScene.
    if (m_transition != nullptr) {
        TransitionScene* transition = m_transition;
        m_transition = nullptr;
        transition->abandon();
    }
    if (m_nextScene != nullptr) {
        Scene* next = m_nextScene;
        m_nextScene = nullptr;
        next->release();
    }
    if (m_runningScene != nullptr) {
        Scene* running = m_runningScene;
        m_runningScene = nullptr;
        if (running->isRunning()) {
            running->onExit();
        }
        running->cleanup();
        running->release();
    }
    m_paused = false;
    m_endRequested = false;
    AutoreleasePool::getInstance()->drain();
}

void Director::step(double dt) {
    // Every callback runs on the thread that made the director.
    assert(std::this_thread::get_id() == m_thread);
    // m_inStep keeps a callback from running a frame inside a frame.
    if (!m_animating || m_ended || m_inStep) {
        return;
    }
    m_inStep = true;
    // An infinite dt also becomes 0; the frame still runs and counts.
    m_deltaTime = std::isfinite(dt) && dt > 0 ? dt : 0.0;
    ++m_frames;
    Scheduler* scheduler = Scheduler::getInstance();
    ActionManager* actions = ActionManager::getInstance();
    scheduler->beginFrame();
    actions->beginFrame();

    TouchDispatcher::getInstance()->dispatchQueued();
    Accelerometer::getInstance()->dispatchQueued();

    if (!m_paused) {
        m_totalTime += m_deltaTime;
        const auto fdt = static_cast<float>(m_deltaTime);
        if (m_transition != nullptr) {
            m_transition->advance(m_deltaTime);
        }
        actions->update(fdt);
        scheduler->runUpdates(fdt);
        // Timers get the exact double, while actions and updates get the rounded float.
        scheduler->runTimers(m_deltaTime);
    }

    // Outside the pause check, so scene changes and end also work while paused.
    switchPoint();
    AutoreleasePool::getInstance()->drain();
    m_inStep = false;
}

void Director::switchPoint() {
    // A finished transition hands over first, so a scene requested during it can follow in the
    // same frame. Until then the request waits. The end comes last and purges whatever scene has
    // just come in.
    if (m_transition != nullptr && m_transition->isFinished()) {
        finishTransition();
    }
    if (m_transition == nullptr && m_nextScene != nullptr) {
        applyNextScene();
    }
    if (m_endRequested) {
        purgeDirector();
        m_ended = true;
    }
}

void Director::mainLoop(double nowSeconds) {
    double dt = 0;
    if (!m_zeroNextDelta) {
        // A 2 s stall advances the game by 0.1 s, and a clock that jumps back gives 0.
        dt = std::min(kMaxRealTimeDelta, std::max(0.0, nowSeconds - m_lastClock));
    }
    m_zeroNextDelta = false;
    // Stored on zeroed frames too, so the next delta is measured from here.
    m_lastClock = nowSeconds;
    step(dt);
}

// --- time

// A dt whose milliseconds do not fit gives the largest count.
std::int64_t Director::getDeltaMillis() const {
    // The small addend stops rounding error from costing a millisecond: 15.9999999 counts as 16,
    // not 15.
    return saturatingCast<std::int64_t>(std::floor(1000.0 * m_deltaTime + 1e-6));
}

}  // namespace engine
