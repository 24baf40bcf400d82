#pragma once

// Puts the engine and the game back to a fresh process state between tests.
namespace engine::testing {

// In order: purges the director (and deletes a delegate the harness launched);
// runs the registry's game resets, newest first, and drains the pool; runs its
// engine teardowns, the last registered first, so every engine singleton goes;
// clears the recorders, input, clock and store choices; drains the pool. An
// active harness then applies its paths, clock and frame size again, so that a
// fixture's harness and its SetUp's reset may come in either order.
void resetAll();

}  // namespace engine::testing
