#pragma once

#include "battle/CGameFlowStop.h"
#include "battle/S_CHEESE_OUTINFO.h"
#include "data/st_Cheese_DB.h"
#include "data/stCheeseMoveInfo.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/RefVector.h"

#include <cstdint>
#include <vector>

class CCheese;

// The cakes of the battle field. Made hidden during the battle's loading with the
// stage's cakes (tags 1 to n, z 1); start() shows it when the fight begins. It
// answers the flies' queries for the nearest target (a decoy cake of the skill
// layer's decoy manager when one is strictly nearer than every live cake, and no
// target at all while no cake lives), takes their bites and, in its per-frame
// update, removes the cakes whose death has ended and declares the defeat as soon
// as no cake lives (in a keep-cakes stage: as soon as fewer live than must be
// kept). Game-flow messages 1 and 2 pause and resume it, 3 and 4 freeze and thaw
// it; it runs only while neither holds. Pausing stops only the layer's own update
// and actions: the cakes' jumps and deaths run on. initCheese() puts the stage's
// cakes on the field anew, removing the old ones at once so the tags are reused.
class CCheeseLayer : public CGameFlowStop<engine::Layer> {
public:
    // A new cake layer for the cakes, the task kind and the cakes to keep,
    // autoreleased; null on failure (an empty cake list).
    static CCheeseLayer* create(const std::vector<st_Cheese_DB>& cakes, unsigned kind, unsigned keep);

    // Takes the stage's cakes and puts them on the field; false for no cakes.
    virtual bool init(const std::vector<st_Cheese_DB>& cakes, unsigned kind, unsigned keep);

    // Removes the cakes whose death has ended, then checks for the defeat.
    void update(float dt) override;

    // The fight begins: the layer shows, its update starts, the cakes start.
    void start();
    // In the stages 51 to 100 the cakes start moving along their paths.
    void cheeseStart();
    // Puts the stage's cakes on the field anew (the start, a revive).
    void initCheese();
    // Adds one cake with the smallest free tag; after a cake's death the new one
    // takes the dead cake's place and the rest of its path.
    void addCheese(const st_Cheese_DB& record);

    // The nearest target for a fly at the point; false when no cake lives.
    bool getRecentCheeseInfo(const engine::Point& point, S_CHEESE_OUTINFO* out) const;
    // The nearest target, when its radius plus the range is strictly more than
    // its distance to the point.
    bool isNearbyHaveCheese(const engine::Point& point, float range, S_CHEESE_OUTINFO* out) const;
    // Both answers from one search: the nearest target, as getRecentCheeseInfo
    // gives it, and whether it is nearby for the range, as isNearbyHaveCheese
    // tells it. False, with nothing written, when no cake lives.
    bool findTarget(const engine::Point& point, float range, S_CHEESE_OUTINFO& out, bool& nearby) const;
    // The cake with the tag, or null.
    CCheese* getCheese(int tag) const;
    // Whether the cake with the tag exists and the point touches it.
    bool isEncounter(const engine::Point& point, int tag) const;
    // Whether the cake with the tag exists and is alive.
    bool isExistCheese(int tag) const;
    // A bite of the cake with the tag; true when the cake died. False for a
    // missing or dead cake.
    bool reduceCheeseHp(unsigned damage, int tag);
    // The health of all cakes on the field.
    unsigned getCheesesHpSum() const;
    // Endless mode: the live cakes' health in per cent of the endless cakes' full
    // health, at least 1 while a live cake has health; 0 in a campaign stage.
    unsigned getAllCheeseAverageHpRatio() const;
    // Cake i jumps to point i; cakes without a point stay.
    void setAllCheeseJumpToTarget(const std::vector<engine::Point>& points);
    // The cake records of the next initCheese().
    void setCheeseInfo(const std::vector<st_Cheese_DB>& cakes) { m_vCheeseDB = cakes; }

    // --- read directly by the flies, the HUD, the items and the statistics
    std::vector<st_Cheese_DB> m_vCheeseDB;
    // The cakes on the field, in the order they were added.
    engine::RefVector<CCheese> m_pCheeseArray;
    std::uint32_t m_iLiveCheeseNums = 0;
    // The task kind.
    std::uint32_t m_iStageType = 0;
    // Cakes to keep in a keep-cakes stage.
    std::uint32_t m_iKeepNums = 0;
    // The path the cake that died last still had to go, and where it died.
    std::vector<stCheeseMoveInfo> m_vDeadMoveInfo;
    engine::Point m_tDeadPos;

protected:
    CCheeseLayer() = default;

private:
    using engine::Layer::init;

    // The nearest live cake with health, the earlier one on equal distances, and
    // the square of its distance from the point; null when no cake lives.
    const CCheese* _nearestCheese(const engine::Point& point, float& square) const;
    // The nearest target, that cake when it is one (null for a decoy) and the
    // square of its distance; false when no cake lives.
    bool _nearestTarget(const engine::Point& point, S_CHEESE_OUTINFO& target, const CCheese*& cake,
                        float& square) const;
    // Whether the target found with the cake and the square is nearby for the range.
    static bool _isNearby(const S_CHEESE_OUTINFO& target, const CCheese* cake, float square, float range);
    // The smallest positive tag that no child carries.
    int _freeTag() const;
    // Whether the live cakes leave the stage lost.
    bool _isDefeated() const;
};
