#pragma once

#include "engine/Geometry.h"
#include "battle/skills/CSkillEffect.h"

#include <cstdint>

namespace engine {
class Sprite;
}

// One decoy cake of the decoy skill, standing at m_ptPosition. While intact
// (m_bIsLive) the cake layer offers it to the flies when it is nearer than every
// live cake; a fly touches it within m_iArtSize of its picture. Its placing,
// countdown and blast come with the decoy skill; until then a decoy carries the
// skill's record and its place.
class CFalseCheese : public CSkillEffect {
public:
    // A new intact decoy with the decoy skill's record, autoreleased; null on failure.
    static CFalseCheese* create();

    // Reads the decoy skill's record; the decoy is intact from here on.
    bool init() override;

    // Whether the point lies within m_iArtSize of the picture; false without a picture.
    bool checkColision(const engine::Point& point) const;

    // --- read directly by the cake layer and the flies
    // The decoy's picture, a child; null until it is placed.
    engine::Sprite* m_pCheeseSprite = nullptr;
    // Seconds left to the blast.
    float m_fCountDown = 1.0f;
    engine::Point m_ptPosition;
    // The distance at which a fly touches the decoy.
    std::uint32_t m_iArtSize = 0;
    // The blast radius.
    std::uint32_t m_iRadius = 0;
    bool m_bIsTiming = false;
    // Placed and not yet blown: only an intact decoy draws flies.
    bool m_bIsLive = false;

protected:
    CFalseCheese() = default;
};
