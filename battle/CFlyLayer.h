#pragma once

#include "data/st_Fly_Group_DB.h"
#include "engine/Layer.h"
#include "engine/RefVector.h"
#include "frame/CGuide.h"

#include <cstdint>
#include <vector>

class CFlyBase;
class CGameCore;

// The wave spawner and the live flies. Made hidden during the loading with the
// stage's fly groups (in the endless mode with the current layout's); start()
// shows it when the fight begins, and the fight clock hands it every counted
// second to release the groups due. It keeps the live flies in release order for
// the skills, items and spiders to search, counts the flies that die and calls
// the victory at the stage's kill total, turns every fly to ashes when a hold-out
// stage's time is up, drives the battle tutorials 4, 3 and 1, and drops finished
// flies every frame. Every walk over the flies counts with a full-width index, and
// a walk that may reach a callback walks a copy of the list.
class CFlyLayer : public engine::Layer {
public:
    // A new fly layer for the groups, the task kind and the kills that end the
    // stage, autoreleased; null on failure. Every group's remaining count is set
    // to its count, in the caller's list too.
    static CFlyLayer* create(std::vector<st_Fly_Group_DB>& groups, unsigned kind, unsigned total);

    ~CFlyLayer() override;

    // Caches the lightning overlay's animation and takes the groups.
    virtual bool init(std::vector<st_Fly_Group_DB>& groups, unsigned kind, unsigned total);

    // Tutorials, then the removal of finished flies.
    void update(float dt) override;

    // The endless mode: the groups and the fly total of the battle's current
    // layout at the profile's wave, with every counter back to 0.
    void readEndlessFlyGroups();
    // The fight begins: shown, and its per-frame update runs.
    void start();
    // A revive: every fly that is not dying goes back to its spawn point.
    void revive();
    // A counted fight second: releases the flies due. The walk starts at the
    // cursor and passes groups that have not started yet; while the second is
    // below start + window each remaining fly comes with chance 1 in
    // (start + window - second + 1), from start + window on all the rest come.
    void updateSentFlies(unsigned second);
    // A fly of the type died. Gold and flour flies (7 and 8) do not count; the
    // count that reaches the kill total exactly wins a kill-all, keep-cakes or
    // endless stage.
    void countDeadedFly(unsigned type, unsigned n);

    // The first fly in list order not being removed, not dying and strictly
    // closer to the point than the radius; null when none.
    CFlyBase* getScopeFly(const engine::Point& point, float radius) const;
    // The nearest fly not being removed and not dying, the earlier on equal
    // distances; null when none.
    CFlyBase* getCheckScopeOfFly(const engine::Point& point) const;
    // Whether a boss is in the list, in any state.
    bool isExistBossFly() const;
    // How many flour flies are in the list, in any state.
    unsigned getFlourNums() const;

    // A hold-out stage ran out of time: every 0.12 s the first fly not dying
    // turns to ashes, and the victory comes once the list is empty.
    void clearFlyInAshes();

    // Tutorial steps, called by the overlay when its window is touched; true
    // takes the touch.
    bool OnFrostGuideSecond(CGuide* guide);
    bool OnBombGuideSecond(CGuide* guide);
    bool OnBombGuideThird(CGuide* guide);
    bool OnBombGuideEnd(CGuide* guide);

    // The fly groups, each with its remaining count.
    std::vector<st_Fly_Group_DB> m_vFlyGroups;
    // The task kind: 1 kill all, 3 hold out, 4 endless, 5 keep cakes.
    std::uint32_t m_iStageType = 1;
    // The kills that end the stage.
    std::uint32_t m_iFlyTotal = 0;
    // The first group whose flies are not all released.
    std::uint32_t m_iGroupCursor = 0;
    // The live flies, in release order, retained.
    engine::RefVector<CFlyBase> m_pFlyArray;
    // Flies released so far, all types, and those other than flour flies.
    std::uint32_t m_iSentFlies = 0;
    std::uint32_t m_iShownFlies = 0;
    // Dead flies that count.
    std::uint32_t m_deadedTotal = 0;

protected:
    CFlyLayer() = default;

private:
    using engine::Layer::init;

    // Releases k of the group's remaining flies at the second.
    void _releaseGroup(std::size_t index, unsigned second);
    // How many of the remaining flies come at the second.
    static unsigned _drawReleased(const st_Fly_Group_DB& group, unsigned second);
    // Makes, adds and starts n flies of the record.
    void _addFlies(st_Fly_DB& record, unsigned n);
    // The fly of the record's type, or null for a type not made.
    static CFlyBase* _addFly(st_Fly_DB& record);
    // One step of the ash clearing.
    void _OnClearFlyInAshes(float dt);

    // The tutorials looked at this frame.
    void _updateGuides(CGameCore& core);
    // Whether a tutorial may start now: no guide under way, and the first fly
    // left of x 910 where a touch can answer the tutorial: strictly inside the
    // screen and off the HUD's buttons. A tutorial that cannot start yet is
    // looked at again the next frame.
    bool _canStartGuide(const CGameCore& core) const;
    // Tutorial 4: drag the first fly.
    void _showDragGuide(CGameCore& core);
    // Tutorial 3 (frost), and tutorial 1 (bomb) once 3 is done with.
    void _updateFrostGuide(CGameCore& core);
    void _updateBombGuide(CGameCore& core);
    // The first step of tutorials 3 and 1: the skill icon, then the callback.
    void _showIconGuide(CGameCore& core, unsigned guideId, SEL_GuideTouch next);
    // The second step: the tapping finger on the fly, then the callback (or none).
    void _showTapOnFly(CGuide* guide, unsigned guideId, SEL_GuideTouch next);

    // Drops the finished flies.
    void _removeFinishedFlies();
};
