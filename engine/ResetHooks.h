#pragma once

// Resets that game code registers so that a test reset can put the game's own
// globals (its generator, its clock) back to a fresh state without the engine
// knowing them.
namespace engine::testing {

// Registers a reset; registering the same function twice keeps one entry.
// Hooks stay registered, so a global registers once for the whole process.
void registerResetHook(void (*hook)());
// Runs every registered reset, the newest first.
void runResetHooks();

}  // namespace engine::testing
