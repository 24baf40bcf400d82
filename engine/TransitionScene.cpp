/*
 * Hands the screen from one scene to another through a scene that itself runs in between.
 * initWithKind retains the incoming scene, start retains the outgoing one and enters the incoming,
 * and advance feeds the clock that isFinished reads. Either finish or abandon then ends it: finish
 * gives the incoming scene away, abandon retires both.
 */
#include "engine/TransitionScene.h"

#include <cmath>

#include "engine/Create.h"
#include "engine/Log.h"

namespace engine {
namespace {

// The transition ends once this little of its duration is left.
constexpr double kEndTolerance = 1e-6;

}  // namespace

TransitionScene* TransitionScene::create(TransitionKind kind, float duration, Scene* incoming,
                                         TransitionOrientation orientation) {
    return engine::createWith(new TransitionScene(), &TransitionScene::initWithKind, kind, duration, incoming,
                              orientation);
}

bool TransitionScene::initWithKind(TransitionKind kind, float duration, Scene* incoming,
                                   TransitionOrientation orientation) {
    if (incoming == nullptr || !Scene::init()) {
        logText("[engine] TransitionScene: no incoming scene");
        return false;
    }
    m_kind = kind;
    m_orientation = orientation;
    // NaN, infinite, zero and negative durations become 0, so isFinished is true right after
    // start.
    m_duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    incoming->retain();
    m_inScene = incoming;
    return true;
}

TransitionScene::~TransitionScene() {
    if (m_inScene != nullptr) {
        m_inScene->release();
    }
    if (m_outScene != nullptr) {
        m_outScene->release();
    }
}

void TransitionScene::start(Scene* outgoing) {
    if (outgoing != nullptr) {
        outgoing->retain();
    }
    m_outScene = outgoing;
    m_elapsed = 0;
    onEnter();
    if (!m_inScene->isRunning()) {
        m_inScene->onEnter();
    }
}

void TransitionScene::advance(double dt) {
    m_elapsed += dt;
}

bool TransitionScene::isFinished() const {
    // Thirty steps of 1/60 s can sum to just under 0.5; the tolerance keeps such rounding from
    // costing one more frame.
    return m_elapsed >= m_duration - kEndTolerance;
}

void TransitionScene::retire(Scene*& scene) {
    if (scene == nullptr) {
        return;
    }
    Scene* leaving = scene;
    // Nulled before the calls below, so code they run finds no scene here and the destructor
    // cannot release it again.
    scene = nullptr;
    if (leaving->isRunning()) {
        leaving->onExit();
    }
    leaving->cleanup();
    leaving->release();
}

Scene* TransitionScene::finish() {
    retire(m_outScene);
    Scene* incoming = m_inScene;
    // The reference taken in initWithKind goes to the caller along with the pointer.
    m_inScene = nullptr;
    onExit();
    return incoming;
}

void TransitionScene::abandon() {
    retire(m_outScene);
    retire(m_inScene);
    onExit();
}

}  // namespace engine
