#pragma once

#include "MenuScreenFixture.h"

#include "menus/CItemInfoCeil.h"
#include "menus/CItemSelectMain.h"
#include "menus/CSpiderInfoCeil.h"
#include "widgets/CKXTableView.h"

#include <array>
#include <vector>

// The fixture of the item loadout's tests. Each test starts the game as a player
// would, gives the profile its values, and enters the loadout through the game
// manager with the cross-fade. The skill loadout and the battle are probes unless
// a test wants the real ones, so a test reads where the loadout went from the game
// manager.
namespace item_select_test {

using frame_test::ProbeScreen;
using menu_screen_test::kClick;
using menu_screen_test::kCrossFadeSeconds;

// The buy dialog's pop and a popup's spring, and a little more.
inline constexpr double kPopSeconds = 0.6;
inline const std::string kPurchaseSound = "Music/LvUp.mp3";
inline const std::string kOpenedSound = "Music/Achievement.mp3";
// Fixed places: the frame's buttons, the slots, the buy dialog's buttons.
inline const engine::Point kStartButton(855.0f, 60.0f);
inline const engine::Point kBackButton(105.0f, 60.0f);
inline const engine::Point kItemSlot(320.0f, 71.0f);
inline const std::array<engine::Point, 2> kPetSlots{engine::Point(530.0f, 71.0f), engine::Point(680.0f, 71.0f)};
inline const engine::Point kConfirmOK(570.0f, 291.0f);
inline const engine::Point kConfirmCancel(395.0f, 291.0f);
inline const engine::Point kDiamondOK(600.0f, 360.0f);
inline const engine::Point kCakeOK(600.0f, 290.0f);
// The row icons of the top three rows with the lists at their tops: items 9, 11
// and 12 on the left, pets 1 to 3 on the right.
inline engine::Point itemIcon(unsigned row) {
    return {124.0f, 497.0f - 142.0f * static_cast<float>(row - 1)};
}
inline engine::Point petIcon(unsigned row) {
    return {576.0f, 497.0f - 142.0f * static_cast<float>(row - 1)};
}

class ItemSelectFixture : public menu_screen_test::MenuScreenFixture {
public:
    ItemSelectFixture() : MenuScreenFixture({E_SCENE_SKILL_SELECT, E_SCENE_GAME}) {}

    // A profile whose tutorials are all seen, with classic stages 1..finished
    // starred (and no later one) and the slots of those stages already opened on an earlier visit.
    static void seasoned(CPlayer& p, unsigned finished) {
        for (unsigned guide = 1; guide <= CPlayer::kGuides; ++guide) {
            p.setGuideView(guide, true, false);
        }
        for (unsigned stage = 1; stage <= CPlayer::kStages; ++stage) {
            p.setFinishedStars(stage, stage <= finished ? 3 : 0, false);
        }
        const unsigned opening[] = {5, 10, 20};
        for (unsigned slot = 1; slot <= CItemSelectMain::kSlots; ++slot) {
            p.setItemSlotsOpen(slot, finished >= opening[slot - 1], false);
        }
    }
    // Unlocks the four pets and buys the listed ones.
    static void pets(CPlayer& p, const std::vector<unsigned>& bought) {
        for (unsigned pet = 1; pet <= CPlayer::kSpiders; ++pet) {
            p.setSpiderUnlocked(pet, true, false);
            p.setSpiderCanUse(pet, std::find(bought.begin(), bought.end(), pet) != bought.end(), false);
        }
    }
    static void owns(CPlayer& p, unsigned item, unsigned uses) {
        p.setSkillLvUp(item, 1, false);
        p.setItemUseNums(item, uses, false);
    }
    static void money(CPlayer& p, unsigned gold, unsigned cakes, unsigned diamonds) {
        p.setGold(gold, false);
        p.setCake(cakes, false);
        p.setDiamond(diamonds, false);
    }

    // Lets a screen change under way end, gives the profile its values, enters the
    // loadout and steps through the cross-fade.
    static CItemSelectMain* enterItems(const std::function<void(CPlayer&)>& profile = nullptr) {
        return enterScreen<CItemSelectMain>(E_SCENE_ITEM_SELECT, profile);
    }

    static CItemInfoCeil* itemRow(const CItemSelectMain* screen, unsigned item) {
        return static_cast<CItemInfoCeil*>(
            screen->getItemList()->getCellContent(static_cast<int>(item))->getChildByTag(CItemSelectMain::kTagRow));
    }
    static CSpiderInfoCeil* petRow(const CItemSelectMain* screen, unsigned pet) {
        return static_cast<CSpiderInfoCeil*>(
            screen->getSpiderList()->getCellContent(static_cast<int>(pet))->getChildByTag(CItemSelectMain::kTagRow));
    }
    static std::array<unsigned, 2> equippedPets() { return {player()->getEquipSpider(1), player()->getEquipSpider(2)}; }

    // Where a widget stands on screen (widgets have no size of their own).
    static engine::Point worldPlace(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static void tapWidget(const engine::Node* node) {
        engine::testing::tap(worldPlace(node));
        engine::testing::advance(kPopSeconds);
    }
    // Taps the node and lets the dialog or popup it opens settle.
    static void tapAndSettle(const engine::Node* node) {
        tapNode(node);
        engine::testing::advance(kPopSeconds);
    }
    static void tapAt(const engine::Point& where) {
        engine::testing::tap(where);
        engine::testing::advance(0.1);
    }
};

}  // namespace item_select_test
