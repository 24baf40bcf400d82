#pragma once

// The one registry of what puts the process back to a fresh state, so that a
// reset clears every global without the reset code knowing them. It holds two
// kinds of entries. A game reset puts a global of the game (its generator, its
// clock, a manager) back; it is registered once when the global first comes to
// life and stays registered for the whole process. An engine teardown destroys
// an engine singleton; the singleton registers it each time it is created, and
// it is forgotten once it has run. A reset runs the game resets first, newest
// first, while the engine still stands, and then the engine teardowns, the last
// registered first. Registering a function twice as the same kind keeps one
// entry; a null function is ignored.
namespace engine {

// Registers a reset of a game global; it stays registered.
void registerGameReset(void (*reset)());
// Registers the teardown of an engine singleton until it next runs.
void registerEngineReset(void (*teardown)());

// Runs every game reset, the newest first; one registered meanwhile waits for the next run.
void runGameResets();
// Runs every engine teardown, the last registered first, and forgets them; one
// that a teardown registers runs in the same call.
void resetEngineSingletons();

}  // namespace engine
