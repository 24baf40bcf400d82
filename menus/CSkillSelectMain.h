#pragma once

#include "engine/Geometry.h"
#include "menus/CAchievementScreen.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Layer;
class ScrollView;
class Sprite;
}  // namespace engine

class CBuyTip;
class CGetAchievementLayer;
class CGuide;
class CIntensifyTip;
class CKXButton;
class CKXIconButton;
class CKXLabelTTF;
class CKXLayer;
class CKXTableView;
class CMoneyShow;
class CSkillDescribe;
class CSkillLvUpUI;

// The loadout screen's two lists.
enum E_TAB_CSKILLSELECTMAIN : std::uint32_t {
    E_TAB_CSKILLSELECTMAIN_NONE = 0,
    E_TAB_CSKILLSELECTMAIN_LVUP = 1,
    E_TAB_CSKILLSELECTMAIN_INTENSIFY = 2,
};

// The skill loadout, the screen every battle start passes through. It shows the
// eight skills as rows of a list (levelled up with gold in a popup), on a second
// tab the talents (once classic stage 50 has stars), and the skill bar of five
// slots that the player fills by dragging or tapping skills. The slots open for
// free when the screen is entered right after stage 1, 8 or 30 is finished for
// the first time; slots 3 and 4 can be bought earlier with diamonds, and slot 5
// only so, always the next slot in order. Dragging a slot's skill onto another
// slot moves it there (swapping with a skill standing there), dragging it far
// away takes it off. Three tutorials lead the player: the second skill into the
// bar, the first level-up, the pumpkin skill into the bar. Next goes on to the
// item loadout once the first item is owned, else into the battle, as long as
// the bar holds a skill and fits a pending battle tutorial; Back returns to the
// stage map and leaves the endless mode.
//
// Everything shown is read from the profile on entering and on its messages; the
// rows and popups reach the screen through running() and ask it for the guide
// state, the slot places and the equipping rule (one skill in one slot at most).
class CSkillSelectMain : public CAchievementScreen {
public:
    static constexpr unsigned kSlots = 5;
    // Tag of the first slot button; slot k has tag 99 + k.
    static constexpr int kTagFirstSlot = 100;
    // Tags of the pictures left at a dragged icon's place.
    static constexpr int kTagGhostIcon = 200;
    static constexpr int kTagGhostLevel = 201;
    // Where a dragged icon flies above everything.
    static constexpr int kDragZ = 9999;

    // A new screen, autoreleased; null on failure.
    static CSkillSelectMain* create();
    // The screen of scene 6 while it lives, else null.
    static CSkillSelectMain* running();
    // Builds the whole screen; false when a part cannot be made.
    bool init() override;
    // Selects the first tab, then shows or hides the screen.
    void setShow(bool show) override;
    // True: redraws from the profile, grants the slots of the stage just
    // finished, subscribes and starts a tutorial. False: drops the subscriptions.
    void setUpdate(bool update) override;

    // Profile messages: language, equipped skill (the slot), skill level (the
    // skill), talent level (the talent).
    virtual void OnLanguageMsg(unsigned arg);
    virtual void OnEquipSkillMsg(unsigned slot);
    virtual void OnSkillLvUpMsg(unsigned skill);
    virtual void OnSkillIntensifyMsg(unsigned talent);

    // Counts the achievements met and not yet collected into the badge.
    void updateGameInfo() override;
    // After a purchase the achievement judge looked at: the award popup of what it
    // met, the badge and the list's new panels.
    void showNewAchievements();

    // The popups, filled for the thing and shown.
    void openSkillDescribe(unsigned kind, unsigned id);
    void openSkillLvUpUI(unsigned skill);
    void openSkillIntensify(unsigned talent);

    // Whether the world point lies on the icon of the slot button 1 to 5.
    bool isInSlotScope(const engine::Point& worldPoint, unsigned slot) const;
    // Puts the skill into the slot and takes it out of any other open slot.
    void equipSkill(unsigned slot, unsigned skill);

    // The tutorial running on this screen (0 none, 2, 5 or 6) and its step.
    unsigned getGuideId() const { return m_iGuideId; }
    unsigned getGuideStep() const { return m_iGuideStep; }
    // Hides the tutorial and forgets it.
    void clearGuideData();
    // The second tutorial's skill is in slot 2: the finger points at Next.
    void moveGuide2ToNext();
    // The level-up popup of the third tutorial opened: the finger points at its button.
    void moveGuide5ToPopupButton();

    // Parts the rows, popups and tests reach.
    CGetAchievementLayer* getAwardLayer() const { return m_pGetAchievementLayer; }
    CKXIconButton* getSlotButton(unsigned slot) const;
    CKXTableView* getSkillList() const { return m_pSkillList; }
    engine::Layer* getTalentLayer() const { return m_pTalentLayer; }
    CSkillDescribe* getDescribePopup() const { return m_pSkillDescribe; }
    CSkillLvUpUI* getLevelUpPopup() const { return m_pSkillLvUpUI; }
    CIntensifyTip* getTalentPopup() const { return m_pIntensifyTip; }
    CBuyTip* getBuyTip() const { return m_pBuyTip; }
    CGuide* getGuide() const { return m_pGuide; }
    CKXButton* getTalentTab() const { return m_pIntensifyTab; }
    CKXButton* getShopButton() const { return m_pShopBtn; }
    CMoneyShow* getMoneyShow() const { return m_pMoneyShow; }
    engine::Sprite* getNewMark() const { return m_pNewMark; }
    engine::Sprite* getBadge() const { return m_pBadge; }
    engine::Sprite* getLock(unsigned slot) const;
    engine::Sprite* getScrollBar() const { return m_pScrollBar; }
    CKXButton* getScrollMark() const { return m_pScrollMark; }
    E_TAB_CSKILLSELECTMAIN getTab() const { return m_eTab; }

    // Widget handlers.
    void OnLvUpTabBtnClicked(CKXLayer* sender);
    void OnIntensifyTabBtnClicked(CKXLayer* sender);
    void OnScollBarMarkBtnMoved(CKXLayer* sender);
    void _updateScollBar(engine::ScrollView* view);
    bool OnSkillSlotBtnKXDown(CKXLayer* sender);
    void OnSkillSlotBtnMoved(CKXLayer* sender);
    void OnSkillSlotBtnUp(CKXLayer* sender);
    void OnSkillSlotBtnCancelled(CKXLayer* sender);
    void OnBackBtnClicked(CKXLayer* sender);
    void OnNextBtnClicked(CKXLayer* sender);
    void OnShopBtnClicked(CKXLayer* sender);
    void OnOKBtnClicked(CKXLayer* sender);
    void OnCancelBtnClicked(CKXLayer* sender);
    bool OnSetSkillGuideStart(CGuide* guide);

    // The diamonds that open the slot now, with that many classic stages finished.
    static unsigned slotPrice(unsigned slot, unsigned finishedStages);

protected:
    CSkillSelectMain() : CAchievementScreen(false) {}

private:
    using CKXUpdateLayer::init;
    // Building steps, in the order init runs them.
    bool _initLists();
    bool _initTalentLayer();
    bool _initFrame();
    bool _initTabs();
    bool _initSlots();
    bool _initSlot(unsigned index);
    bool _initCorner();
    bool _initPopups();
    bool _initScrollBar();
    bool _initBuyTip();
    bool _initOverlays();

    // Selects a tab; the selected one stands out.
    void _setTabSelected(E_TAB_CSKILLSELECTMAIN tab);
    // Grants the slots that the stage just finished opens.
    void _updateLocked();
    // Opens slot k: the lock flies off and the slot sparkles.
    void actionBuySlot(unsigned slot);
    // The lock of slot k comes off with its sparkle.
    void _playSlotOpening(unsigned slot);
    // Starts the first tutorial that applies: the bar, the level-up or the pumpkin tutorial.
    void _startGuide();
    void _startBarGuide();
    void _startLevelUpGuide();
    void _startPumpkinGuide();
    // Fills the buy dialog for the next slot; false when the touch only gets a tip.
    bool _offerNextSlot(unsigned touchedSlot);
    // The slot of a slot button, 1 to 5.
    static unsigned _slotOf(const CKXLayer* button);
    // Removes the pictures left at a dragged slot's place and puts its button back in line.
    void _dropSlotGhosts(CKXLayer* button);
    // Sets the tutorial's pointer, text and window and shows or re-arms it.
    void _showGuide(unsigned guide, unsigned line, const engine::Rect& window);

    // Buttons.
    CKXButton* m_pScrollMark = nullptr;
    CKXButton* m_pLvUpTab = nullptr;
    CKXButton* m_pIntensifyTab = nullptr;
    engine::Sprite* m_pNewMark = nullptr;
    CKXButton* m_pBackBtn = nullptr;
    CKXButton* m_pNextBtn = nullptr;
    CKXButton* m_pShopBtn = nullptr;
    std::array<engine::Sprite*, kSlots> m_pLocks{};
    std::array<CKXIconButton*, kSlots> m_pSlotButtons{};
    std::array<engine::Sprite*, kSlots> m_pSparkles{};
    E_TAB_CSKILLSELECTMAIN m_eTab = E_TAB_CSKILLSELECTMAIN_NONE;
    // Lists and popups.
    CKXTableView* m_pSkillList = nullptr;
    engine::Layer* m_pTalentLayer = nullptr;
    CMoneyShow* m_pMoneyShow = nullptr;
    CSkillDescribe* m_pSkillDescribe = nullptr;
    CSkillLvUpUI* m_pSkillLvUpUI = nullptr;
    CIntensifyTip* m_pIntensifyTip = nullptr;
    CGetAchievementLayer* m_pGetAchievementLayer = nullptr;
    CBuyTip* m_pBuyTip = nullptr;
    // The language the button frames were made for.
    std::string m_sLanguage;
    // The tutorial.
    unsigned m_iGuideId = 0;
    unsigned m_iGuideStep = 0;
    CGuide* m_pGuide = nullptr;
    // The badge of achievements waiting for their reward.
    engine::Sprite* m_pBadge = nullptr;
    CKXLabelTTF* m_pBadgeCount = nullptr;
    // The buy dialog's two lines.
    CKXLabelTTF* m_pDialogFirstLine = nullptr;
    CKXLabelTTF* m_pDialogSecondLine = nullptr;
    engine::Sprite* m_pScrollBar = nullptr;
};
