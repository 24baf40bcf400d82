/*
 * Supplies the layout tables for a group of stars and the flight that brings one star to its
 * place. A caller takes the places for the number won and passes each to fly with a sprite of its
 * own.
 */
#include "frame/CVictoryStars.h"

#include "engine/DelayTime.h"
#include "engine/MoveTo.h"
#include "engine/Repeat.h"
#include "engine/RotateBy.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"

#include <array>

namespace {

constexpr float kStarWait = 0.5f;
constexpr float kStarFlight = 1.0f;
constexpr float kStarTurn = 360.0f;
constexpr float kWiggleTime = 0.1f;
constexpr float kWiggleAngle = 5.0f;
constexpr unsigned kWiggles = 5;

constexpr std::array<CVictoryStars::Place, 1> kOneStar{{{0.0f, 1.0f, {8.0f, 115.0f}, {8.0f, 230.0f}}}};
constexpr std::array<CVictoryStars::Place, 2> kTwoStars{{
    {-20.0f, 1.0f, {-42.0f, 115.0f}, {-42.0f, 240.0f}},
    {20.0f, 1.0f, {58.0f, 115.0f}, {58.0f, 240.0f}},
}};
constexpr std::array<CVictoryStars::Place, 3> kThreeStars{{
    {0.0f, 1.0f, {8.0f, 115.0f}, {8.0f, 250.0f}},
    {-22.0f, 0.8f, {-72.0f, 95.0f}, {-72.0f, 230.0f}},
    {22.0f, 0.8f, {88.0f, 95.0f}, {88.0f, 230.0f}},
}};

}  // namespace

std::span<const CVictoryStars::Place> CVictoryStars::places(unsigned shown) {
    switch (shown) {
    case 1: return kOneStar;
    case 2: return kTwoStars;
    case 3: return kThreeStars;
    // The empty span lets a loop over the places simply do nothing for such counts.
    default: return {};
    }
}

void CVictoryStars::fly(engine::Sprite* star, const Place& place) {
    star->setVisible(true);
    star->setRotation(place.rotation);
    star->setScale(place.scale);
    star->setPosition(place.start);
    engine::FiniteTimeAction* wiggle = engine::Sequence::create(engine::RotateBy::create(kWiggleTime, kWiggleAngle),
                                                                engine::RotateBy::create(kWiggleTime, -kWiggleAngle));
    // The parts run one after another: 0.5 s of waiting, 1 s of flight with the turn inside it,
    // then 5 wiggles of 0.2 s, 2.5 s in all. The wiggles cancel out and the turn is a full one, so
    // a star tilted by -22 lands at -22 + 360 = 338, the same tilt.
    star->runAction(engine::Sequence::create(engine::DelayTime::create(kStarWait),
                                             engine::Spawn::create(engine::MoveTo::create(kStarFlight, place.target),
                                                                   engine::RotateBy::create(kStarFlight, kStarTurn)),
                                             engine::Repeat::create(wiggle, kWiggles)));
}
