#pragma once

#include <cstdint>

#include "engine/Layer.h"

namespace engine {
class Sprite;
}

// The red flash along the four screen edges when a cake is bitten. The four edge
// pictures stand fully transparent; setShow(true) sets them all to full opacity
// and fades each out over 0.5 s, so a new bite during a fade starts the whole
// flash again.
class CWarningAction : public engine::Layer {
public:
    // A new flash, autoreleased; null on failure.
    static CWarningAction* create();

    // Adds the four transparent edge pictures.
    bool init() override;

    // True restarts the flash. False stops only the layer's own actions, which
    // leaves running fades alone.
    void setShow(bool show);

    // The edge pictures, children of the layer, in flashing order.
    engine::Sprite* m_pTopWarning = nullptr;
    engine::Sprite* m_pBottomWarning = nullptr;
    engine::Sprite* m_pRightWarning = nullptr;
    engine::Sprite* m_pLeftWarning = nullptr;

protected:
    CWarningAction() = default;

private:
    // A transparent edge picture of the frame with its anchor at the point.
    engine::Sprite* _addEdge(const char* frame, const engine::Point& anchor, const engine::Point& place);
    // Full opacity and a fade-out for each edge.
    void _runAction();
    // Whether a flash started in the frame still stands untouched.
    bool _isFreshFlash(std::uint64_t frame) const;

    // The director's frame in which the flash last started.
    std::uint64_t m_flashFrame = UINT64_MAX;
};
