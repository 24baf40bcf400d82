#pragma once

#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
}

// The first screen: two logos on white, one second each, then the loading scene.
class CGameLogo : public CKXUpdateLayer {
public:
    // A new logo screen, autoreleased; null on failure.
    static CGameLogo* create();

    // Lays out the white background and the first logo, and starts its timer.
    bool init() override;

private:
    // The first second is over: shows the second logo.
    void _runLoadingBar(float dt);
    // The second second is over: runs the loading scene.
    void _updateLogo(float dt);

    // The logo sprite, a child.
    engine::Sprite* m_pLogo = nullptr;
};
