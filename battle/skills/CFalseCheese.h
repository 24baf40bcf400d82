#pragma once

#include "battle/skills/CSkillEffect.h"
#include "data/E_DAMAGE_TYPE.h"
#include "data/E_DEAD_TYPE.h"
#include "engine/Geometry.h"

#include <cstdint>

class CKXLabelTTF;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// One decoy cake, a yellow cake standing at m_ptPosition. While intact
// (m_bIsLive) the cake layer offers it to the flies when it is nearer than every
// live cake; a fly touches it within m_iArtSize of its picture and bites it
// without taking anything from it. The first bite (or timing() from elsewhere)
// starts its countdown of m_fCountDown whole seconds, 1 to 3 by the talent tree of
// the skills' effects: the cake shakes, and a label above it shows the seconds
// left, pulsing at each second. In the second that reaches 0 it blows up: the
// blast sounds, the decoy draws no fly any more, and every fly within m_iRadius of
// the cake (its own hit radius added) takes the decoy's hit and is knocked away
// from it, whatever the hit did; the blast counts nothing for the statistics.
// The blast's picture animates and fades out in about 5.7 s; then the decoy hides
// and sets m_bIsOver for its manager to purge.
class CFalseCheese : public CSkillEffect {
public:
    // A new intact decoy from the player's decoy record, autoreleased; null when
    // its pictures are missing.
    static CFalseCheese* create();

    // Copies the decoy record and sets the countdown; the decoy is intact from
    // here on.
    bool init() override;

    // Puts the cake at the point in its manager's space and marks the skill used
    // in the statistics.
    void start(const engine::Point& point);
    // Starts the countdown, once: the shake, the label and its 1-s timer.
    void timing();
    // One second of the countdown; the blast when it reaches 0.
    void _updateTime(float dt);
    // The blast: sound, the cake gone, the blast picture, then the damage at once.
    void explosion();
    // The blast's damage and knock-back.
    void _castEffect();
    // The label's pulse.
    void _TimeFrontAction();
    // The end of the blast picture: the decoy hides and is over.
    void _removeSkill();

    // Whether the point lies within m_iArtSize of the picture; false without a picture.
    bool checkColision(const engine::Point& point) const;

    // --- read directly by the cake layer and the flies
    // The decoy's picture, a child; null until it is placed.
    engine::Sprite* m_pCheeseSprite = nullptr;
    // The countdown's label, a child; null until the countdown starts.
    CKXLabelTTF* m_pTimeLabel = nullptr;
    // Seconds left to the blast.
    float m_fCountDown = 1.0f;
    engine::Point m_ptPosition;
    // The distance at which a fly touches the decoy.
    std::uint32_t m_iArtSize = 0;
    // The blast radius.
    std::uint32_t m_iRadius = 0;
    std::uint32_t m_iDamage = 0;
    E_DAMAGE_TYPE m_iDamageType = E_DAMAGE_NORMAL;
    E_DEAD_TYPE m_iDeadType = E_DEAD_VANISH;
    // The blast's picture, a child; null until the blast.
    engine::Sprite* m_pBombSprite = nullptr;
    // The cake picture's scale.
    float m_fBaseScale = 0.6f;
    bool m_bIsTiming = false;
    // Placed and not yet blown: only an intact decoy draws flies.
    bool m_bIsLive = false;

protected:
    CFalseCheese() = default;

private:
    // The cake's shake and squash at the start of the countdown.
    void _runShake();
    // The label's text: the whole seconds left.
    void _showCountDown();
};
