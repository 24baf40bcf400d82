#pragma once

#include "widgets/CKXLayer.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine

class CKXButton;

// Adds a button of the frame to the parent at the point; its click calls the
// handler on the delegate, the popup that owns it. Null, with nothing added,
// when the frame is missing.
CKXButton* addPopupButton(engine::Node* parent, engine::Ref* delegate, const char* frame, float x, float y,
                          SEL_KXLayerEvent handler);
