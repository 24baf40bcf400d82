#pragma once

#include "engine/Layer.h"

namespace CCutFlyLayer {

// The wave scheduler of the cutting scene, a child of the scene layer. The rules
// popup's Go calls GameStart, which starts the first wave (or, in the card
// game, the next card round).
class CVNFlyLayer : public engine::Layer {
public:
    // A new, empty scheduler, autoreleased; null on failure.
    static CVNFlyLayer* create();

    // Initialises the engine layer.
    bool init() override;

    // Starts the waves of the run.
    void GameStart();
    // How many times GameStart has run.
    int getStartCount() const { return m_nStartCount; }

private:
    CVNFlyLayer() = default;

    int m_nStartCount = 0;
};

}  // namespace CCutFlyLayer
