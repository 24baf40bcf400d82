#pragma once

#include "battle/skills/CSkillEffect.h"
#include "data/E_DAMAGE_TYPE.h"
#include "data/E_DEAD_TYPE.h"
#include "engine/Geometry.h"

#include <cstdint>

class CFlyBase;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// One ball of the ball lightning. The ball flies straight on from its start, one
// design pixel along its direction per run of its movement step, which the
// engine repeats three times a frame, and is over as soon as it leaves the
// 960 x 640 field. Every frame until it strikes, it tests the live flies in list
// order: a 15 x 15 square whose lower-left corner is the centre of the ball's box
// against the fly's box. A fly it meets that already carries running effect 4
// only has that effect's life set back to 1.0 s and the ball flies on; the first
// other fly is struck: effect 4 holds and electrifies it for 1.0 s, the ball
// stops and its blast shows (about 1.28 s, no damage of its own), and the fly
// takes the ball's hit. A refused hit on a ninja fly (it dodged) takes effect 4
// back; a kill takes it back too and counts for the skill. After the blast the
// ball hides and is over, for its manager to purge.
class CLightning : public CSkillEffect {
public:
    // A new ball from the player's lightning record, going along the unit
    // direction from the start point, autoreleased; null when the player has no
    // lightning or the ball's picture is missing.
    static CLightning* create(const engine::Point& direction, const engine::Point& start);

    // Copies the lightning record and makes the ball, moving and animated.
    virtual bool init(const engine::Point& direction, const engine::Point& start);
    // The strike test of one frame.
    void update(float dt) override;

    // Marks the skill used in the statistics and starts the strike test.
    void start();
    // Whether the ball's test square meets the box; false once the ball is over
    // or while it is hidden.
    bool cellCollision(const engine::Rect& rect) const;
    // One movement step of the ball.
    void _cellAciton(engine::Node* ball);
    // The strike's sounds and blast.
    void _castEffect();
    // The end of the blast: hidden and over.
    void _removeSelf();

    // The ball, a child of the lightning; null once it left the field.
    engine::Sprite* m_pBall = nullptr;
    // Where the ball struck, a child of the lightning; null once it left the field.
    engine::Sprite* m_pMarker = nullptr;
    // The ball's step, a unit vector.
    engine::Point m_tDirection;
    std::uint32_t m_iArtSize = 0;
    std::uint32_t m_iRadius = 0;
    std::uint32_t m_iDamage = 0;
    E_DAMAGE_TYPE m_iDamageType = E_DAMAGE_ELECTRIC;
    E_DEAD_TYPE m_iDeadType = E_DEAD_SKELETON;

protected:
    CLightning() = default;

private:
    using CSkillEffect::init;

    // The ball strikes the fly.
    void _strike(CFlyBase& fly);
    // The blast's largest scale for the record's sizes.
    float _blastScale() const;
};
