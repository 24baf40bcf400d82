#pragma once

#include "engine/Layer.h"

class CFlyBase;

// The battle's maker of the visuals laid over flies: the silk twine of a bound
// fly and the shield cover of a boss's defence-up. Both become children of the
// fly and go with it; the layer itself holds nothing. It is made hidden during
// the battle's loading and shown when the fight begins.
//
// A defence-up is the fly's m_iDefense and its cover (the fly's child tagged
// -100): the first one gives 20 percent damage reduction and the cover, whose
// burst plays after the delay; each later one only adds 5, up to 50. Taking it
// away sets the reduction to 0 and removes the cover. A twine is attached under
// a key of the fly's attached visuals, replacing the one there.
class CFlyEffectMg : public engine::Layer {
public:
    // A new visuals layer, autoreleased; null on failure.
    static CFlyEffectMg* create();

    // Initialises the layer.
    bool init() override;

    // Attaches a new twine of the seconds of life to the fly under the key.
    void playAction(unsigned key, CFlyBase* fly, float life);
    // One more defence-up on the fly; the delay is the time the cover waits
    // before its burst.
    void addDefenseUpAction(CFlyBase* fly, float delay);
    // Takes the fly's defence-up away, if it has one.
    void removeDefenseUpAction(CFlyBase* fly);

protected:
    CFlyEffectMg() = default;
};
