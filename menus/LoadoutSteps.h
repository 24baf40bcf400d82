#pragma once

#include "engine/Geometry.h"
#include "widgets/CKXLayer.h"

#include <string>

namespace engine {
class ActionInterval;
class Node;
class ScrollView;
}  // namespace engine

class CKXButton;

// The building steps, scroll marks and texts the loadout screens share.

// Adds the loadouts' backdrop picture at the middle of the screen at the depth;
// false when it cannot be made.
bool addLoadoutBackdrop(engine::Node* screen, int z);

// Adds a scroll bar at the place, its height scaled, with its mark at the bar's
// top; the mark's moves go to the screen's handler. The mark (a child of the
// bar), or null when a picture cannot be made.
CKXButton* addScrollBar(engine::Node* screen, const engine::Point& place, float scaleY, SEL_KXLayerEvent moved);
// Moves a scroll mark along its bar with the finger and scrolls its list to match.
void followScrollMark(CKXLayer* mark, engine::ScrollView* list);
// Puts a scroll mark where its list's scroll stands.
void placeScrollMark(CKXLayer* mark, const engine::ScrollView* list);

// The shop button's swing: two shakes of 5 degrees, then a pause of 2 s, for ever.
engine::ActionInterval* shopButtonSwing();

// The line of the tutorial's text, or an empty one.
std::string guideLine(unsigned guide, unsigned line);
