#pragma once

#include "MenuScreenFixture.h"

#include "frame/CGuide.h"
#include "menus/CSkillSelectMain.h"
#include "widgets/CKXIconButton.h"

#include <vector>

// The fixture of the skill loadout's tests. Each test starts the game as a player
// would, gives the profile its values, and enters the loadout through the game
// manager with the cross-fade. The stage map, the item loadout and (unless a test
// wants the real one) the battle are probes, so a test reads where the loadout
// went from the game manager.
namespace skill_select_test {

using frame_test::ProbeScreen;
using menu_screen_test::kClick;
using menu_screen_test::kCrossFadeSeconds;

// A popup's spring: 0.25 s and four steps of 0.07 s, and a little more.
inline constexpr double kSpringSeconds = 0.6;
inline const std::string kUpgradeSound = "Music/LvUp.mp3";
inline const std::string kOpenedSound = "Music/Achievement.mp3";
// Fixed places of the screen, with the list at its top.
inline const engine::Point kBackButton(105.0f, 60.0f);
inline const engine::Point kNextButton(855.0f, 60.0f);
inline const engine::Point kPopupButton(624.0f, 248.0f);
// Row r (1 to 3 from the top) of the skill list: its icon and its level-up button.
inline engine::Point rowIcon(unsigned row) {
    return {174.0f, 502.0f - 132.0f * static_cast<float>(row - 1)};
}
inline engine::Point rowLvUp(unsigned row) {
    return {861.0f, 518.0f - 132.0f * static_cast<float>(row - 1)};
}

class SkillSelectFixture : public menu_screen_test::MenuScreenFixture {
public:
    SkillSelectFixture() : MenuScreenFixture({E_SCENE_STAGE_SELECT, E_SCENE_ITEM_SELECT, E_SCENE_GAME}) {}

protected:
    // A profile whose tutorials of the loadout and the battle are all seen, with
    // classic stages 1..finished starred.
    static void seasoned(CPlayer& p, unsigned finished) {
        for (unsigned guide = 1; guide <= CPlayer::kGuides; ++guide) {
            p.setGuideView(guide, true, false);
        }
        for (unsigned stage = 1; stage <= finished; ++stage) {
            p.setFinishedStars(stage, 3, false);
        }
    }
    // The bar: the open slot count and the skills of slots 1 up (the rest empty),
    // each skill owned at level 1 at least.
    static void bar(CPlayer& p, unsigned open, const std::vector<unsigned>& skills) {
        p.setSkillSlots(open, false);
        for (unsigned slot = 1; slot <= CSkillSelectMain::kSlots; ++slot) {
            const unsigned skill = slot <= skills.size() ? skills[slot - 1] : 0;
            if (skill != 0 && p.getSkillLvUp(skill) == 0) {
                p.setSkillLvUp(skill, 1, false);
            }
            p.setEquipSkill(slot, skill, false);
        }
    }

    // Lets a screen change under way end, gives the profile its values, enters the
    // loadout and steps through the cross-fade.
    static CSkillSelectMain* enterLoadout(const std::function<void(CPlayer&)>& profile = nullptr) {
        return enterScreen<CSkillSelectMain>(E_SCENE_SKILL_SELECT, profile);
    }

    static std::vector<unsigned> equipped() {
        std::vector<unsigned> skills;
        for (unsigned slot = 1; slot <= CSkillSelectMain::kSlots; ++slot) {
            skills.push_back(player()->getEquipSkill(slot));
        }
        return skills;
    }

    static engine::Point slotPlace(const CSkillSelectMain* screen, unsigned slot) {
        return engine::testing::worldCentre(screen->getSlotButton(slot));
    }
    // Taps a tab on its part inside the screen (it stands half outside the left edge).
    static void tapTab(const engine::Node* tab) {
        engine::testing::tap(engine::testing::worldCentre(tab) + engine::Point(30.0f, 0.0f));
    }
    // Whether the label shows the colours of the scheme.
    static bool hasScheme(const CKXLabelTTF* label, unsigned scheme) {
        CKXLabelTTF* reference = CKXLabelTTF::create("0", "ArialRoundedMTBold", 30.0f);
        SetKXLabelTTFColor(reference, scheme);
        return label->getFrontLabel()->getColor() == reference->getFrontLabel()->getColor() &&
               label->getBackLabel()->getColor() == reference->getBackLabel()->getColor();
    }
};

}  // namespace skill_select_test
