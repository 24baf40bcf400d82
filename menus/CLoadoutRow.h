#pragma once

#include "engine/Geometry.h"
#include "engine/Weak.h"
#include "widgets/CKXLayer.h"
#include "widgets/CKXUpdateLayer.h"

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class CItemSelectMain;
class CKXButton;

// The base of the item loadout's rows: an icon that the player taps or drags
// onto the screen's slots, and the sparkle over it after a purchase. While the
// icon is dragged it is a child of the screen above everything, so it can cross
// both lists, and a picture of it stays at its place in the row; at touch-up or
// cancel it comes back into the row. The subclasses decide what may be dragged
// and what a drop or a tap equips.
class CLoadoutRow : public CKXUpdateLayer {
public:
    // Where the icon sits in the row, and its drawing order there.
    static constexpr float kIconX = -130.0f;
    static constexpr float kIconY = 0.0f;
    static constexpr int kIconZ = 2;
    // The picture left at the dragged icon's place.
    static constexpr int kTagGhost = 200;
    // Where a dragged icon flies above everything.
    static constexpr int kDragZ = 9999;
    // Where every row stands in its list cell: the middle of the 418 x 142 cell.
    static constexpr float kRowX = 209.0f;
    static constexpr float kRowY = 71.0f;

    // The icon; null only while it is being rebuilt.
    CKXButton* getIcon() const { return m_pIcon.get(); }
    // The sparkle over the icon.
    engine::Sprite* getFlash() const { return m_pFlash; }

protected:
    CLoadoutRow() = default;

    // The icon's callbacks, members of the subclass.
    struct IconHandlers {
        SEL_KXDownEvent down;
        SEL_KXLayerEvent moved;
        SEL_KXLayerEvent up;
        SEL_KXLayerEvent cancelled;
        SEL_KXLayerEvent tapped;
    };
    // Builds the icon (the padlock until the refresh names the picture) and the
    // transparent sparkle over it.
    bool _initIconAndFlash(const IconHandlers& handlers);
    // Lifts the icon onto the screen with the ghost picture of the frame left in
    // the row, and keeps the touch from the list; false without a running screen.
    bool _liftIcon(CKXLayer* sender, const std::string& ghostFrame);
    // Moves the dragged icon with the finger.
    static void _followTouch(CKXLayer* sender);
    // Drops the ghost and puts the icon back into the row; returns where the icon
    // was released, in world coordinates.
    engine::Point _returnIcon();
    // The purchase sparkle: the level-up frames at 0.1 s while fading in, then out.
    void _playFlash();

private:
    // Moves the node to the new parent, keeping its place on screen.
    static void _moveKeepingPlace(engine::Node* node, engine::Node* parent, int z);

    engine::Weak<CKXButton> m_pIcon;
    engine::Sprite* m_pFlash = nullptr;
};
