#pragma once

#include <string>

#include "data/st_Appear_Info.h"
#include "engine/Geometry.h"

namespace engine {
class Animation;
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine

// Helpers shared by every screen, widget and battle object. None holds state.

// Where a fly or an event object enters the field; draws from the game's
// generator in a fixed order (one draw per edge kind, two for kind 5, none to
// two for kind 6), so a seed replays the same spawn points.
engine::Point GetAppearPosition(st_Appear_Info info);
// Counter text: the count up to 999999, then millions with two decimals and "m".
std::string ShowOverflowData(unsigned count);
// False only for NaN.
bool IsNumber(double value);
// False for NaN and both infinities.
bool IsFiniteNumber(double value);
// Puts the node at the middle of its parent's content; the anchor is not changed.
void CenterNodeInParent(engine::Node* node);
// Whether the node and every ancestor are visible.
bool isReallyVisible(const engine::Node* node);
// The cached frame of the name, or null (logged).
engine::SpriteFrame* GetSpriteFrame(const std::string& frameName);
// A new frame covering the whole image, or null (logged).
engine::SpriteFrame* GetSpriteFrameWithTexName(const std::string& texName);
// Shows the named frame in the sprite; a null sprite or a missing frame changes nothing.
void SetSpriteDisplayFrame(engine::Sprite* sprite, const std::string& frameName);
// Shows the whole image in the sprite; a null sprite or a missing image changes nothing.
void SetSpriteDisplayFrameWithTexName(engine::Sprite* sprite, const std::string& texName);
// Pop-in of type 0 (bounce), 1 (grow) or 2 (wait, then grow); other types do nothing.
void SetLayerAction(engine::Node* node, unsigned type);
// An animation of the frames "<base><i>.png" for i = start .. start + count - 1;
// a frame missing from the cache is left out (and logged by the cache).
engine::Animation* createWithSpriteFrameNameFromStartIndex(const std::string& baseName, unsigned start, unsigned count,
                                                           float delay);
// The same, numbered from 1.
engine::Animation* createWithSpriteFrameName(const std::string& baseName, unsigned count, float delay);
