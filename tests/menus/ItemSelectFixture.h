#pragma once

#include "../frame/FrameTestSupport.h"
#include "../frame/GameStartup.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/testing/Harness.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/GameFlowEnums.h"
#include "menus/CItemInfoCeil.h"
#include "menus/CItemSelectMain.h"
#include "menus/CSpiderInfoCeil.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTableView.h"
#include "widgets/CKXTip.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

// The fixture of the item loadout's tests. Each test starts the game as a player
// would, gives the profile its values, and enters the loadout through the game
// manager with the cross-fade. The skill loadout and the battle are probes unless
// a test wants the real ones, so a test reads where the loadout went from the game
// manager.
namespace item_select_test {

using frame_test::ProbeScreen;

inline constexpr double kCrossFadeSeconds = 0.6;
// The buy dialog's pop and a popup's spring, and a little more.
inline constexpr double kPopSeconds = 0.6;
inline const std::string kClick = "Music/Click.mp3";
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

class ItemSelectFixture : public frame_test::GameStartup {
protected:
    void SetUp() override {
        GameStartup::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (const std::int32_t state : {E_SCENE_SKILL_SELECT, E_SCENE_GAME}) {
            manager()->setSceneCreator(state, []() -> engine::Layer* { return ProbeScreen::create(); });
        }
    }

public:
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
        stepUntil([] { return !engine::Director::getInstance()->isInTransition(); });
        if (profile) {
            profile(*player());
        }
        manager()->runScene(E_SCENE_ITEM_SELECT, E_TRANSITION_CROSS_FADE);
        engine::testing::advance(kCrossFadeSeconds);
        return CItemSelectMain::running();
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

    static void tapNode(const engine::Node* node) { engine::testing::tap(engine::testing::worldCentre(node)); }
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
    static void dragFromTo(const engine::Point& a, const engine::Point& b) { engine::testing::drag(a, b, 12); }

    // The visible lines of the screen tip.
    static std::vector<std::string> screenTips() {
        std::vector<std::string> shown;
        for (const engine::LabelTTF* label :
             frame_test::childrenOf<engine::LabelTTF>(manager()->getStateCenter()->getScreenTip())) {
            if (label->isVisible() && !label->getString().empty()) {
                shown.push_back(label->getString());
            }
        }
        return shown;
    }
    static bool tipShown(const std::string& text) {
        const std::vector<std::string> tips = screenTips();
        return std::find(tips.begin(), tips.end(), text) != tips.end();
    }

    // How often the sound file was played from the call index on.
    static int plays(const std::string& file, std::size_t from = 0) {
        const auto& calls = engine::testing::audioCalls();
        return static_cast<int>(std::count_if(
            calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end(),
            [&file](const engine::Audio::Call& call) { return call.name == "playEffect" && call.file == file; }));
    }
    static std::size_t audioMark() { return engine::testing::audioCalls().size(); }

    static std::string text(const CKXLabelTTF* label) { return label->getFrontLabel()->getString(); }
    static std::string frameOf(const engine::Sprite* sprite) {
        const engine::SpriteFrame* frame = sprite->displayFrame();
        return frame != nullptr ? frame->getName() : "";
    }
    static std::string frameOf(const CKXButton* button) { return frameOf(button->getSprite()); }
    static bool shopShown() {
        const CKXUpdateLayer* shop = manager()->getStateCenter()->getShop();
        return shop != nullptr && shop->isVisible();
    }
    static void closeShop() {
        if (CKXUpdateLayer* shop = manager()->getStateCenter()->getShop()) {
            shop->setShow(false);
        }
    }
    static bool wentTo(std::int32_t state) { return manager()->m_iCurrState == state; }
    static bool reallyVisible(const engine::Node* node) { return isReallyVisible(node); }
};

}  // namespace item_select_test
