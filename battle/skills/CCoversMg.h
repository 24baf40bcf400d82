#pragma once

#include "battle/skills/CCover.h"
#include "engine/RefVector.h"
#include "widgets/CKXUpdateLayer.h"

// The manager of item 9, the cake shield, an instant item. While it is live it
// listens to game-flow message 5 (the equipped instant item is used): when the
// equipped item is the shield, the use is counted, scores and sounds, and every
// cake, in list order, gets a cover of its own; a use while covers still live adds
// a second set. Every frame the manager removes the covers that are over and
// keeps the others on the cakes by list position: the cover at index i stands on
// the cake at index i while there is one, covers beyond the cakes gather on the
// last cake paired in that frame, and with no cake at all they stay where they
// are. The manager listens to no other game-flow message.
class CCoversMg : public CKXUpdateLayer {
public:
    // A new manager, autoreleased; null on failure.
    static CCoversMg* create();

    // Caches the cover's animation and starts the per-frame step.
    bool init() override;
    // True subscribes the use to message 5; false removes the subscription and
    // stops the layer's own actions.
    void setUpdate(bool update) override;
    // Message 5: the shield's use when it is the equipped item.
    void _start(unsigned value);
    // Removes the covers that are over and keeps the others on their cakes.
    void update(float dt) override;

    // The live covers, oldest first; children of the manager.
    engine::RefVector<CCover> m_pEffectArray;

protected:
    CCoversMg() = default;

private:
    // Removes every cover that is over.
    void _purgeCovers();
    // Puts the covers on the cakes by list position.
    void _followCakes();
};
