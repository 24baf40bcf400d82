#pragma once

#include "data/st_Fly_Group_DB.h"
#include "engine/Layer.h"

#include <cstdint>
#include <vector>

// The wave spawner and the live flies. Made hidden during the loading with the
// stage's fly groups; start() shows it when the fight begins, and the fight clock
// hands it every counted second to release the groups due.
class CFlyLayer : public engine::Layer {
public:
    // A new fly layer for the groups, the task kind and the kills that end the
    // stage, autoreleased; null on failure.
    static CFlyLayer* create(std::vector<st_Fly_Group_DB>& groups, unsigned kind, unsigned total);

    // Takes the groups, each with all its flies still to release.
    virtual bool init(std::vector<st_Fly_Group_DB>& groups, unsigned kind, unsigned total);

    // The fight begins.
    void start();
    // A counted fight second: releases the flies due.
    void updateSentFlies(unsigned second);
    // A hold-out stage ran out of time: the remaining flies turn to ashes.
    void clearFlyInAshes();

    // The fly groups, each with its remaining count.
    std::vector<st_Fly_Group_DB> m_vFlyGroups;
    // The task kind: 1 kill all, 3 hold out, 4 endless, 5 keep cakes.
    std::uint32_t m_iStageType = 1;
    // The kills that end the stage.
    std::uint32_t m_iFlyTotal = 0;

protected:
    CFlyLayer() = default;

private:
    using engine::Layer::init;
};
