#pragma once

#include "engine/Geometry.h"
#include "frame/CGuide.h"
#include "widgets/CKXLayer.h"
#include "widgets/CKXUpdateLayer.h"

#include <array>
#include <string>

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

class CBuyTip;
class CGetAchievementLayer;
class CIntensifyTip;
class CItemDescribe;
class CKXButton;
class CKXLabelTTF;
class CKXTableView;

// The item and pet loadout, between the skill loadout and the battle. The left
// list holds the four battle items, the right one the four pets; below them
// stand the item slot and two pet slots, which open once classic stages 5, 10
// and 20 are finished (the first visit after that plays the lock coming off,
// once). The player buys uses of an item with gold (five at most), pets with
// diamonds, pet levels with cakes in the upgrade popup and up to four followers
// per pet with diamonds or cakes in the buy dialog, and fills the slots from the
// rows by tap or drag. Dragging the item out of its slot takes it off; dragging a
// pet onto the other pet slot moves it there (swapping with a pet standing
// there), dragging it far away takes it off. Start goes into the battle with
// whatever is equipped, Back returns to the skill loadout. Two one-time
// tutorials, tapped through, explain the item (once it is owned) and the pets
// (once the first is bought), at most one a visit.
//
// Every change is written to the profile at once; the slots, rows and popups
// follow the profile's messages. The rows and popups reach the screen through
// running(), for the buy dialog, the popups, the slots' drop tests and the
// shake picture.
class CItemSelectMain : public CKXUpdateLayer {
public:
    // What the buy dialog sells.
    static constexpr unsigned kBuyItemUses = 0;
    static constexpr unsigned kBuyPet = 1;
    static constexpr unsigned kBuyFollower = 2;
    // The slots: the item slot and the two pet slots, in the slot table's order.
    static constexpr unsigned kSlots = 3;
    static constexpr unsigned kPetSlots = 2;
    // The tutorials of this screen.
    static constexpr unsigned kItemGuide = 7;
    static constexpr unsigned kPetGuide = 8;
    // The picture left at a dragged slot icon's place, and where the icon flies.
    static constexpr int kTagGhost = 200;
    static constexpr int kDragZ = 9999;
    // The tag of a list's row in its cell.
    static constexpr int kTagRow = 100;

    // A new screen, autoreleased; null on failure.
    static CItemSelectMain* create();
    // The screen of scene 7 while it lives, else null.
    static CItemSelectMain* running();
    // Builds the whole screen; false when a part or the tutorial overlay cannot be made.
    bool init() override;
    // True: the locks, the language, the slot icons, the subscriptions and a due
    // tutorial. False: drops the subscriptions.
    void setUpdate(bool update) override;

    // Profile messages: language, equipped pet (the pet slot), equipped item.
    virtual void OnLanguageMsg(unsigned arg);
    virtual void OnEquipSpiderMsg(unsigned slot);
    virtual void OnEquipItemMsg(unsigned arg);

    // The popups, filled for the item 9..12 or pet 1..4 and shown.
    void openItemDescribe(unsigned id);
    void openSpiderIntensify(unsigned pet);
    // Opens the buy dialog for item uses, a pet or a follower (kBuy*) of the item or pet.
    void openBuyTip(unsigned mode, unsigned id);
    // Whether the world point lies on the item slot's icon, or on pet slot 1 or 2's icon.
    bool isInItemSlotScope(const engine::Point& worldPoint) const;
    bool isInSpiderSlotScope(const engine::Point& worldPoint, unsigned slot) const;
    // Shows the shake picture at the point of the screen, swaying; hides it again.
    void startWave(const engine::Point& place);
    void stopWave();
    // Hides the tutorial and forgets it.
    void clearGuideData();

    // The tutorial running (0 none, 7 or 8) and whether it shows its second line.
    unsigned getGuideId() const { return m_iGuideId; }
    unsigned getGuideStep() const { return m_iGuideStep; }
    // What the open buy dialog sells, and whose.
    unsigned getBuyMode() const { return m_iBuyMode; }
    unsigned getBuyTarget() const { return m_iBuyTarget; }
    // Parts the rows, popups and tests reach.
    CKXTableView* getItemList() const { return m_pItemList; }
    CKXTableView* getSpiderList() const { return m_pSpiderList; }
    CKXButton* getItemSlotButton() const { return m_pItemSlotBtn; }
    CKXButton* getSpiderSlotButton(unsigned slot) const;
    // The lock and the unlock flash of slot 1 (the item slot) to 3.
    engine::Sprite* getLock(unsigned slot) const;
    engine::Sprite* getUnlockFlash(unsigned slot) const;
    CKXButton* getItemScrollMark() const { return m_pItemScrollMark; }
    CKXButton* getSpiderScrollMark() const { return m_pSpiderScrollMark; }
    CItemDescribe* getDescribePopup() const { return m_pItemDescribe; }
    CIntensifyTip* getIntensifyTip() const { return m_pIntensifyTip; }
    CBuyTip* getBuyTip() const { return m_pBuyTip; }
    CGetAchievementLayer* getAwardLayer() const { return m_pGetAchievementLayer; }
    CGuide* getGuide() const { return m_pGuide; }
    engine::Sprite* getWave() const { return m_pWave; }

    // Widget handlers.
    void OnBackBtnClicked(CKXLayer* sender);
    void OnNextBtnClicked(CKXLayer* sender);
    void OnShopBtnClicked(CKXLayer* sender);
    void OnOKBtnClicked(CKXLayer* sender);
    void OnOKBtn2Clicked(CKXLayer* sender);
    void OnCancelBtnClicked(CKXLayer* sender);
    void OnSpiderScollBarMarkBtnMoved(CKXLayer* sender);
    void OnItemScollBarMarkBtnMoved(CKXLayer* sender);
    bool OnSpiderSlotBtnKXDown(CKXLayer* sender);
    void OnSpiderSlotBtnMoved(CKXLayer* sender);
    void OnSpiderSlotBtnUp(CKXLayer* sender);
    void OnSpiderSlotBtnCancelled(CKXLayer* sender);
    bool OnItemSlotBtnKXDown(CKXLayer* sender);
    void OnItemSlotBtnMoved(CKXLayer* sender);
    void OnItemSlotBtnUp(CKXLayer* sender);
    void OnItemSlotBtnCancelled(CKXLayer* sender);
    void _updateSpiderScollBar(engine::ScrollView* view);
    void _updateItemScollBar(engine::ScrollView* view);
    // Tutorial steps: each takes the touch.
    bool OnItemUsedGuideStart(CGuide* guide);
    bool OnItemUsedGuideEnd(CGuide* guide);
    bool OnSpiderUsedGuideStart(CGuide* guide);
    bool OnSpiderUsedGuideEnd(CGuide* guide);

protected:
    CItemSelectMain() = default;

private:
    using CKXUpdateLayer::init;
    // Building steps, in the order init runs them.
    bool _initLists();
    bool _initFrame();
    bool _initSlots();
    bool _initLocks();
    bool _initPopups();
    bool _initBuyTip();
    bool _initOverlays();
    // The rows of the lists' cells.
    bool _createItemViewContent(int key);
    bool _createSpiderViewContent(int key);

    // Opens the slots whose stage is reached, playing each unlock once.
    void _updateLocked();
    // The lock of slot 1..3 comes off and its flash plays.
    void _playUnlock(unsigned slot);
    // The lock of a closed slot shakes.
    void _shakeLock(unsigned slot);
    // Starts the tutorial that is due, if any.
    void _startGuide();
    // Sets one tutorial step: the line of the guide and the step handler.
    void _setGuideStep(unsigned guide, unsigned line, SEL_GuideTouch handler);
    // The buy dialog's offer of a follower; false when the pet has all four.
    bool _offerFollower(unsigned pet);
    // The purchases of the OK buttons.
    void _buyItemUse();
    void _buyPet();
    void _buyFollower(bool withDiamonds);
    // The pet slot of a pet slot icon.
    static unsigned _petSlotOf(const CKXLayer* button);
    // The width and height that measure a slot icon.
    static engine::Size _iconSize(const CKXButton* button);

    // Lists and their scroll marks.
    CKXTableView* m_pSpiderList = nullptr;
    CKXTableView* m_pItemList = nullptr;
    CKXButton* m_pSpiderScrollMark = nullptr;
    CKXButton* m_pItemScrollMark = nullptr;
    // The frame's buttons.
    CKXButton* m_pBackBtn = nullptr;
    CKXButton* m_pNextBtn = nullptr;
    CKXButton* m_pShopBtn = nullptr;
    // The slots.
    std::array<CKXButton*, kPetSlots> m_pSpiderSlotBtns{};
    CKXButton* m_pItemSlotBtn = nullptr;
    std::array<engine::Sprite*, kSlots> m_pLocks{};
    std::array<engine::Sprite*, kSlots> m_pUnlockFlashes{};
    // Popups.
    CItemDescribe* m_pItemDescribe = nullptr;
    CGetAchievementLayer* m_pGetAchievementLayer = nullptr;
    CBuyTip* m_pBuyTip = nullptr;
    CIntensifyTip* m_pIntensifyTip = nullptr;
    // The buy dialog's texts and OK buttons.
    CKXLabelTTF* m_pBuyText = nullptr;
    CKXLabelTTF* m_pBuyNote = nullptr;
    CKXButton* m_pBuyOK = nullptr;
    CKXButton* m_pBuyOK2 = nullptr;
    // What is shown.
    std::string m_sLanguage;
    std::array<unsigned, kPetSlots> m_iSpidersShown{};
    unsigned m_iItemShown = 0;
    // The open buy dialog.
    unsigned m_iBuyMode = kBuyItemUses;
    unsigned m_iBuyTarget = 0;
    // The tutorial.
    unsigned m_iGuideId = 0;
    unsigned m_iGuideStep = 0;
    CGuide* m_pGuide = nullptr;
    engine::Sprite* m_pWave = nullptr;
};
