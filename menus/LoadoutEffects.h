#pragma once

namespace engine {
class Node;
}

// The animations the loadout screens share.

// The level-up sparkle on a sprite showing "Effect_LvUp_1.png": after the pause,
// the sixteen "Effect_LvUp_" frames at frameDelay each while fading in over 1 s,
// then a fade-out of 0.5 s. Earlier actions of the sprite stop and it starts
// transparent.
void runLevelUpSparkle(engine::Node* sprite, float pause, float frameDelay);

// A padlock coming off: a pause of 0.5 s, two shakes, five hops away and a
// fade-out of 1 s. Earlier actions of the lock stop and it is shown.
void runLockFlyAway(engine::Node* lock);
