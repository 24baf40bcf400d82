#pragma once

#include "menus/CPanelPopup.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class CKXLabelTTF;

// The description popup of the skill loadout: a skill's or a talent's icon, name,
// level and description on a small panel. Any touch while it is shown closes it.
class CSkillDescribe : public CPanelPopup {
public:
    // The kinds of thing it describes.
    static constexpr unsigned kKindSkill = 0;
    static constexpr unsigned kKindTalent = 1;

    // A new popup for the kind (0 a skill, any other a talent) and id, autoreleased; null on failure.
    static CSkillDescribe* create(unsigned kind, unsigned id);
    // Builds the panel and its texts and fills them.
    virtual bool init(unsigned kind, unsigned id);
    // Shown: the panel springs open. Hidden: it rests small.
    void setUpdate(bool update) override;
    // Closes the popup on any touch while shown, and swallows it.
    bool onTouchBegan(engine::Touch* touch) override;
    // Describes another thing; id 0 is ignored.
    void setSkillType(unsigned kind, unsigned id);

protected:
    CSkillDescribe() = default;

private:
    using CKXUpdateLayer::init;
    // Fills the icon, level frame and texts from the profile and the database.
    void _updateInfo();

    unsigned m_iId = 0;
    unsigned m_iKind = kKindSkill;
    engine::Sprite* m_pIcon = nullptr;
    engine::Sprite* m_pLevelFrame = nullptr;
    CKXLabelTTF* m_pName = nullptr;
    CKXLabelTTF* m_pDescribe = nullptr;
    CKXLabelTTF* m_pLevel = nullptr;
};
