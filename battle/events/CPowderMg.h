#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

// The maker of the flour clouds, a layer of the battle layer above the flies and
// the pet spiders, so a cloud hides what lies under it. A flour fly that dies
// from a hit calls playAction with its position, through the battle layer's
// event manager (m_pEventMg->m_pPowderMg); each call plays the flour sound once
// and adds one cloud, so clouds of several flies overlap. It takes no touches.
class CPowderMg : public engine::Layer {
public:
    // A new maker, autoreleased; null on failure.
    static CPowderMg* create();

    bool init() override;
    // Plays sound effect 17 once and adds a new cloud at the point.
    void playAction(const engine::Point& point);

protected:
    CPowderMg() = default;
};
