#pragma once

#include "menus/CPanelPopup.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class CKXLabelTTF;

// The description popup of the item loadout: an item's or a pet's picture, name
// and description, and a pet's level, on a small panel. Any touch while it is
// shown closes it. For the items a shake of the phone calls into play, the
// screen's shake picture shows below the panel while it is open.
class CItemDescribe : public CPanelPopup {
public:
    // A new popup for the item 9..12 or pet 1..4 (0 none yet), autoreleased; null on failure.
    static CItemDescribe* create(unsigned id);
    // Builds the panel and its texts and fills them.
    virtual bool init(unsigned id);
    // Shown: the panel springs open (with the shake picture for a shaken item).
    // Hidden: it rests small and the shake picture stops.
    void setUpdate(bool update) override;
    // Closes the popup on any touch while shown, and swallows it.
    bool onTouchBegan(engine::Touch* touch) override;
    // Describes another item or pet; 0 is ignored.
    void setItemType(unsigned id);

    unsigned getId() const { return m_iId; }
    CKXLabelTTF* getName() const { return m_pName; }
    CKXLabelTTF* getLevel() const { return m_pLevel; }
    engine::Sprite* getIcon() const { return m_pIcon; }

protected:
    CItemDescribe() = default;

private:
    using CKXUpdateLayer::init;
    // Fills the texts and the picture from the database and the profile.
    void _updateInfo();
    // The panel's springing open.
    void _actionBG();

    unsigned m_iId = 0;
    engine::Sprite* m_pIcon = nullptr;
    CKXLabelTTF* m_pName = nullptr;
    CKXLabelTTF* m_pDescribe = nullptr;
    CKXLabelTTF* m_pLevel = nullptr;
};
