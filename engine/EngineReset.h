#pragma once

// Engine singletons register how to tear themselves down when first created, so
// a test reset can clear every one of them without the reset code knowing them all.
namespace engine {

// Registers a teardown function; registering the same one twice keeps one entry.
void registerEngineReset(void (*teardown)());
// Runs every registered teardown, the last registered first, and forgets them.
void resetEngineSingletons();

}  // namespace engine
