#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Adds a sprite of the cached frame to the parent at the point, z 0; the
// sprite, or null (and nothing added) when the frame is missing.
engine::Sprite* addFramedSprite(engine::Node* parent, const char* frame, float x, float y);
