#pragma once

namespace engine {
class Node;
}

// The backdrop every modal battle popup starts with: a full-screen touch shield
// (it eats every touch on the field while the popup shows), then a black layer of
// alpha 192. Added first, so the popup's own buttons, added after it, take touches
// before the shield. False when either cannot be made; nothing is added then.
bool addPopupBackdrop(engine::Node* popup);
