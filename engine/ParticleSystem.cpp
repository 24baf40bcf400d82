/*
 * Looks up a particle file's duration in the manifest, then runs a clock against it. Entering
 * schedules the update, which adds each frame's dt until the duration is reached; stopping freezes
 * that clock and resetting rewinds it.
 */
#include "engine/ParticleSystem.h"

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ResourceManifest.h"
#include "engine/ResourceMisses.h"

namespace engine {
namespace {

// The clock ends a system this close before its duration, as the actions do.
constexpr double kEndTolerance = 1e-6;

}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& file) {
    return engine::createWith(new ParticleSystem(), &ParticleSystem::initWithFile, file);
}

bool ParticleSystem::initWithFile(const std::string& file) {
    const std::optional<float> duration = ResourceManifest::getInstance()->particleDuration(file);
    if (!duration) {
        log("[engine] missing particle %s", file.c_str());
        recordResourceMiss("particle", file);
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    m_file = file;
    m_duration = *duration;
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A system that re-enters after its clock has moved keeps its first start time.
    if (m_active && m_elapsed == 0.0) {
        m_startTime = Director::getInstance()->getTotalTime();
    }
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    if (!m_active) {
        return;
    }
    m_elapsed += dt;
    // With a duration of 2, the system stops once the elapsed time reaches 1.999999.
    if (m_duration == kDurationInfinity || m_elapsed < m_duration - kEndTolerance) {
        return;
    }
    stopSystem();
    if (m_autoRemoveOnFinish) {
        // Stays last: the parent's release may delete this object.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::stopSystem() {
    // A second stop must not overwrite the recorded end time.
    if (!m_active) {
        return;
    }
    m_active = false;
    m_endTime = Director::getInstance()->getTotalTime();
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.0;
    m_endTime = -1.0;
    m_startTime = Director::getInstance()->getTotalTime();
}

}  // namespace engine
