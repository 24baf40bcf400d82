#pragma once

#include "battle/flies/CFlyBase.h"

namespace engine {
class ParticleSystem;
}

// The rocket fly (type 2). Its legs are short (0.80 to 1.21 s) and measured at
// its present speed rate; one leg in three (one in two in the second stage set)
// is a burst at double the speed rate with the rocket flame shown. The end of a
// burst leg, like any end of a leg, sets the speed rate back to 100. The flame
// is the fly's child tagged 1 and follows the way the fly faces.
class CFlyRapidly : public CFlyBase {
public:
    // A new rocket fly of the record, placed and hidden, autoreleased; null when
    // the record's first frame is missing.
    static CFlyRapidly* create(st_Fly_DB* record);

    // The plain fly's setup, then the hidden flame.
    bool init(st_Fly_DB* record) override;
    // Turns the flame with the fly, then the plain step; a dead fly hides it.
    void update(float dt) override;
    // Leaves the scene and drops the flame.
    void onExit() override;

    // The rocket flame, a child of the fly, or null.
    engine::ParticleSystem* m_pRocket = nullptr;
    // The facing the flame was last placed for (true: facing right).
    bool m_bRocketFlip = false;
    // A burst leg runs.
    bool m_bBurst = false;

protected:
    CFlyRapidly() = default;

    // A new leg; the draws come in the plain fly's order with the burst's draw
    // after the one for the leg's time: the bend (when the type bends), the
    // time, the burst, the angle.
    void _randDestPosToFly() override;
    // Ends the leg and any burst.
    void _clearTimeRunning() override;

    // Whether a leg may bend away from the target (one in four).
    virtual bool _bendsLegs() const;
    // One leg in this many bursts.
    virtual unsigned _burstCases() const;

private:
    // Places the flame behind the fly for the way it faces.
    void _setRocketDirection();
};
