#pragma once

#include "data/st_Cheese_DB.h"
#include "data/stCheeseMoveInfo.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <cstdint>
#include <vector>

namespace engine {
class Sprite;
}

// One cake on the field: its picture, its health shown as a row of small stars
// above it (one star per started 100 health, the top one a half star while the
// health's last hundred is 1 to 49; the stars fall as the health drops and all
// of them at 0), the bites it takes, its death and its jumps. The cake's node
// stays at the origin except during an endless layout's slide; the cake stands
// where its picture stands. Bites on a dead cake are refused. A bite can open
// the laser or magnet item's tutorial. In the stages 51 to 100 a started cake
// jumps along its path, one step after each step's delay. A dead cake plays its
// death (2.34 s) and then sets m_bRemoved; the cake layer removes it.
class CCheese : public engine::Layer {
public:
    // A new cake of the record, autoreleased; null on failure.
    static CCheese* create(const st_Cheese_DB& record);

    // Health, picture, path and stars from the record.
    virtual bool init(const st_Cheese_DB& record);
    // Path movement, once a frame after start().
    void update(float dt) override;

    // Starts the path movement.
    void start();
    // Whether the point lies within the radius of the picture's position.
    bool checkColision(const engine::Point& point) const;
    // Takes a bite; true when this bite killed the cake.
    bool reduceHp(unsigned damage);
    // Removes the cake from its parent with a remove-self action.
    void setNeedCleanUp(bool cleanup);
    // The rest of the path.
    std::vector<stCheeseMoveInfo> getVectorMove() const { return m_vMoveInfo; }
    void setVectorMove(const std::vector<stCheeseMoveInfo>& path) { m_vMoveInfo = path; }
    // A new endless layout: slides down with the old background, then jumps to
    // the point.
    void setJumpToTarget(const engine::Point& point);
    // One jump of the path to the point; none shorter than 100 pixels.
    void setJumpToSharp(const engine::Point& point);

    // --- read directly by the cake layer, the items and the statistics
    engine::Sprite* m_pCheeseSprite = nullptr;
    std::uint32_t m_iHp = 0;
    // Half the width of the scaled picture, truncated.
    std::uint32_t m_iRadius = 0;
    float m_fScale = 1.0f;
    // The death has ended; the cake layer removes the cake.
    bool m_bRemoved = false;
    // Can be aimed at and bitten; false from the bite that took the last health.
    bool m_bAlive = true;
    // Stars made at the start, children tagged 1 to m_iStarNums.
    int m_iStarNums = 0;
    // Stars still standing: the highest tag still shown.
    int m_iStarTop = 0;
    // The rest of the path.
    std::vector<stCheeseMoveInfo> m_vMoveInfo;
    // Seconds left before the armed step's jump.
    float m_fMoveTime = 0.0f;
    engine::Point m_tNextPos;
    // A step is armed and waiting for its jump.
    bool m_bMoving = false;

protected:
    CCheese() = default;

private:
    using engine::Layer::init;

    // Makes the row of stars for the health.
    void _initStars();
    // The stars follow the health after a bite.
    void _updateStars();
    // Star k falls off the field.
    void _dropStar(int tag);
    // The top star shows half or full for the health.
    void _setTopStarFrame();
    // Arms the next step of the path; false when the path is empty.
    bool _armNextStep();
    // Opens the item tutorial that a bite may start.
    void _checkItemGuide();
    // Shows the battle's tutorial overlay for the item guide.
    void _showItemGuide(unsigned guide);
    // Plays the death of the picture, then marks the cake removed.
    void _runDeath();
    void _OnDeathEnd();
    // The stars jump by the offset, the leading side first.
    void _jumpStars(const engine::Point& offset, float duration, int jumps);
};
