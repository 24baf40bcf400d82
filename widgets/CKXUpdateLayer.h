#pragma once

#include "engine/Layer.h"

// The base of screens, popups and managers. It ties visibility, touch handling and
// the refresh hook together: the layer is live (touches on when its enabled flag is
// set, setUpdate(true) called) exactly while it is visible and in the scene.
class CKXUpdateLayer : public engine::Layer {
public:
    // A new plain update layer, autoreleased; null on failure.
    static CKXUpdateLayer* create();

    // Initialises the engine layer.
    bool init() override;
    // Becomes live when visible, then enters.
    void onEnter() override;
    // Stops being live, then leaves.
    void onExit() override;

    // Shows or hides the layer; acts only on a change of visibility.
    virtual void setShow(bool show);
    // The refresh hook: true refreshes and subscribes, false undoes that. It may be
    // called with false twice in a row and must tolerate it.
    virtual void setUpdate(bool update);
    // Stores whether showing the layer also turns its touches on.
    virtual void setStateEnabled(bool enabled);
    // Whether showing the layer turns its touches on.
    bool isStateEnabled() const { return m_bStateEnabled; }

private:
    // Runs the refresh hook, never twice with true without a false between,
    // so a layer shown off-scene and then entered subscribes once.
    void _runUpdate(bool update);

    bool m_bStateEnabled = false;
    bool m_bUpdated = false;
};
