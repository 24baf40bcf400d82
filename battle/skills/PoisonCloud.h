#pragma once

#include "engine/Geometry.h"

#include <optional>

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

// What the two poison clouds (the player's swamp and the spider's gas cloud)
// share: their gas and their poisoning pass.

// Adds the poison gas to the parent, at the centre and spread over one and a
// half times the reach (the picture being artSize wide at scale 1); the gas
// moves with the parent and goes when it has finished. Null when the gas cannot
// be made. The artSize must not be 0.
engine::ParticleSystem* AddPoisonGas(engine::Node& parent, const engine::Point& centre, unsigned radius,
                                     unsigned artSize);

// Poisons every live fly within the reach of the centre, of any type and in
// any state, with the running effect for the life, ticking the damage once a
// second; a fly poisoned already only has that life renewed. The number of
// flies in reach, or nothing without a running battle's fly layer.
std::optional<unsigned> PoisonFliesInReach(unsigned effect, const engine::Point& centre, unsigned radius, float life,
                                           unsigned damage);
