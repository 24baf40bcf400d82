#pragma once

#include "data/E_DAMAGE_TYPE.h"
#include "data/E_DEAD_TYPE.h"
#include "engine/Geometry.h"
#include "battle/skills/CSkillEffect.h"

#include <cstdint>
#include <vector>

class CFlyBase;

// One line of fire drawn by a finger. The touch begins the line with a fire point
// under the finger; moves lay further points exactly m_iSpacing apart along the
// finger's path, filling a long step at once, until m_iLength is laid or a move
// reaches farther than the length that remains, which completes the line. While
// the finger is down a small flame follows it (child tag 0); the n-th fire point's
// flame is child tag n. Every frame a fly touching any fire point takes the burn's
// hit, at most one a second (through running effect 1, shared by all lines), for
// as long as the line exists, also after its flames have died down.
class CBurn : public CSkillEffect {
public:
    // A new line from the player's burn record, autoreleased; null when the
    // player has no burn.
    static CBurn* create();

    // Copies the burn record and starts the per-frame damage.
    bool init() override;
    // The damage of one frame.
    void update(float dt) override;
    // Takes the fire points' flames away, then leaves.
    void onExit() override;

    // The finger goes down: the statistics mark the burn used, the finger flame
    // shows and the first fire point lies at the point.
    void triggerTouchBegan(const engine::Point& point);
    // The finger moves: the flame follows and fire points are laid toward it.
    void triggerTouchMoved(const engine::Point& point);
    // The finger goes up: the flame goes and the line is complete.
    void triggerTouchEnded(const engine::Point& point);

    // Lays one fire point with its flame.
    void _makeBurning(const engine::Point& point);
    // The point at the spacing from `from` toward `to`.
    static engine::Point GetPointWithCondition1(float spacing, const engine::Point& from, const engine::Point& to);

    std::uint32_t m_iSpacing = 0;
    std::uint32_t m_iLength = 0;
    std::uint32_t m_iDamage = 0;
    E_DAMAGE_TYPE m_iDamageType = E_DAMAGE_FIRE;
    E_DEAD_TYPE m_iDeadType = E_DEAD_BURNT;
    // The fire points in the order laid.
    std::vector<engine::Point> m_vPoints;
    // The length laid after the first point.
    float m_fTotal = 0.0f;
    int m_iPointCount = 0;
    // No more points come: the finger went up or reached past the length left.
    bool m_bComplete = false;

protected:
    CBurn() = default;

private:
    // Removes the finger flame, if it is still there, and completes the line.
    void _complete();
    // Whether the fly touches a fire point.
    bool _touchesFire(CFlyBase& fly);
    // The burn's hit on a fly touching the fire, at most one a second.
    void _burn(CFlyBase& fly);
};
