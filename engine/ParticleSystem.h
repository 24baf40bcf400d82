#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

// Where emitted particles live: in the world, relative to the system's parent, or with the system.
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

// A particle effect from a description listed in the resource manifest.
// Headless it emits nothing and draws no random numbers: it records its
// settings and keeps its clock, which runs in the update phase from entering.
// At its duration it stops; with auto-remove it then removes itself with
// cleanup. A duration of -1 runs until stopSystem().
class ParticleSystem : public Node {
public:
    // The duration of a system that never stops on its own.
    static constexpr float kDurationInfinity = -1.0f;

    // A system of the description; null (logged, recorded) when the manifest does not list it.
    static ParticleSystem* create(const std::string& file);

    void onEnter() override;
    void update(float dt) override;

    // Stops emitting; the end time is taken now.
    void stopSystem();
    // Starts again from 0 s.
    void resetSystem();
    // Whether the system still emits.
    bool isActive() const { return m_active; }

    // The description file.
    const std::string& getFile() const { return m_file; }
    // Seconds of emission; the manifest's value until set.
    void setDuration(float duration) { m_duration = duration; }
    float getDuration() const { return m_duration; }
    void setPositionType(ParticlePositionType type) { m_positionType = type; }
    ParticlePositionType getPositionType() const { return m_positionType; }
    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    void setStartColor(const Color4F& color) { m_startColor = color; }
    const Color4F& getStartColor() const { return m_startColor; }
    void setRadialAccel(float accel) { m_radialAccel = accel; }
    float getRadialAccel() const { return m_radialAccel; }

    // Seconds the clock has run since the start or the last reset.
    float getElapsed() const { return static_cast<float>(m_elapsed); }
    // The director's total time when the system entered or was reset.
    double getStartTime() const { return m_startTime; }
    // The director's total time when it stopped, or -1 while it is active.
    double getEndTime() const { return m_endTime; }

private:
    ParticleSystem();
    bool initWithFile(const std::string& file);

    std::string m_file;
    float m_duration = 0.0f;
    ParticlePositionType m_positionType = ParticlePositionType::Free;
    bool m_autoRemoveOnFinish = false;
    Color4F m_startColor;
    float m_radialAccel = 0.0f;

    bool m_active = true;
    double m_elapsed = 0.0;
    double m_startTime = 0.0;
    double m_endTime = -1.0;
};

}  // namespace engine
