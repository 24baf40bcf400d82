#pragma once

#include "battle/spiders/CSpiderBase.h"
#include "engine/Weak.h"

// A big spider's small follower, of the big spider's kind. It roams, chases and
// attacks as a big spider does, with these differences: a third of the kind's
// cast range, an attack interval of (tenths / 10) x 1.2 + kind x 0.1 - 1
// seconds, half the scale, a quarter of the first frame's width as its half
// width, a guard square of half side 180, and its weapon fires at strength 33
// and only at a live target. It never walks a path. It looks up the big spider of
// its kind in the battle's spider layer every frame until it finds one; after a
// roaming step inside the field that leaves it farther than 180 from that
// spider, it takes the big spider's guard centre and runs back until it is
// closer than half its speed (whole pixels), then roams again.
class CSpiderSamll : public CSpiderBase {
public:
    // A new follower of the kind, autoreleased; null when the profile has no
    // record of the kind or its first frame is missing.
    static CSpiderSamll* create(unsigned kind);

    // The follower's initialisation for the kind.
    virtual bool init(unsigned kind);

    // The frame's step: the big spider looked up, the position guard, the
    // cooldown, then the state's step.
    void update(float dt) override;

    // One step toward the big spider; false when it did not move (a step out of
    // the field draws a new destination, arriving ends the return).
    bool samllMoveToMotherNext(float dt);
    // Starts the return when the big spider is farther than the guard scope.
    void samllSpiderToBigSpiderMove();
    // Fires the kind's weapon at strength 33.
    void startSkill();

    // The big spider of the same kind, once found.
    engine::Weak<CSpiderBase> m_pMother;

protected:
    CSpiderSamll() = default;

    // Roaming again; the weapon at a live target; the target dropped.
    void _OnAttAnimEnd(engine::Node* node, void* data) override;

private:
    using CSpiderBase::init;
};
