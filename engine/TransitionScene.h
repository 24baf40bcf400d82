#pragma once

#include "engine/Scene.h"

namespace engine {

// The visual kinds of scene change. Headless, every kind behaves the same; the
// kind and orientation are only recorded.
enum class TransitionKind {
    JumpZoom,
    RadialCounterClockwise,
    RadialClockwise,
    ProgressHorizontal,
    ProgressVertical,
    ProgressInOut,
    ProgressOutIn,
    CrossFade,
    FadeTopRight,
    FadeBottomLeft,
    FadeUp,
    FadeDown,
    TurnOffTiles,
    SplitRows,
    SplitColumns,
    FadeColour,
    FlipX,
    FlipY,
    FlipAngular,
    ZoomFlipX,
    ZoomFlipY,
    ZoomFlipAngular,
    ShrinkGrow,
    RotoZoom,
    MoveInLeft,
    MoveInRight,
    MoveInTop,
    MoveInBottom,
    SlideInLeft,
    SlideInRight,
    SlideInTop,
    SlideInBottom,
};

// Orientation of the flip kinds.
enum class TransitionOrientation {
    Orientation0,
    Orientation1,
    Default,
};

// A scene that takes over from the running one. While it lasts it is the
// running scene and has no children; both the incoming and the outgoing scene
// keep running. At its end the outgoing scene exits and the incoming one
// becomes the running scene without entering again.
class TransitionScene : public Scene {
public:
    // A transition of the kind to the incoming scene over the duration (seconds),
    // or null without an incoming scene.
    static TransitionScene* create(TransitionKind kind, float duration, Scene* incoming,
                                   TransitionOrientation orientation = TransitionOrientation::Default);
    ~TransitionScene() override;

    // The scene that takes over.
    Scene* getInScene() const { return m_inScene; }
    // The scene that leaves, once the transition started.
    Scene* getOutScene() const { return m_outScene; }
    TransitionKind getKind() const { return m_kind; }
    TransitionOrientation getOrientation() const { return m_orientation; }
    float getDuration() const { return m_duration; }
    // The unpaused seconds since the transition started.
    double getElapsed() const { return m_elapsed; }

    // Starts the transition away from the outgoing scene (may be null): the incoming one enters.
    void start(Scene* outgoing);
    // Advances the transition clock.
    void advance(double dt);
    // Whether the duration (less 1 µs) has run.
    bool isFinished() const;
    // Ends the transition: the outgoing scene exits and is cleaned up. Returns the
    // incoming scene, retained by the caller from now on.
    Scene* finish();
    // Ends the transition early (director purge): both scenes exit and are cleaned up.
    void abandon();

protected:
    TransitionScene() = default;
    bool initWithKind(TransitionKind kind, float duration, Scene* incoming, TransitionOrientation orientation);

private:
    static void retire(Scene*& scene);

    TransitionKind m_kind = TransitionKind::CrossFade;
    TransitionOrientation m_orientation = TransitionOrientation::Default;
    float m_duration = 0.5f;
    double m_elapsed = 0;
    Scene* m_inScene = nullptr;
    Scene* m_outScene = nullptr;
};

}  // namespace engine
