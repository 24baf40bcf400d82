#pragma once

#include "engine/Geometry.h"
#include "widgets/CKXUpdateLayer.h"

#include <cstdint>

namespace engine {
class Sprite;
}

class CBuyTip;
class CItemShow;
class CKXButton;
class CKXLabelTTF;
class CKXLayer;
class CMoneyActionMg;
class CSkillUILayer;
class CStageProgressInfo;
class CTreasureChest;
class CWarningAction;

// The battle HUD over the field: the pause button, the progress panel, the skill
// bar, the equipped item's button and its buy dialog, the gold counter with the
// money flights that end at it, the red edge flash, in the endless mode the
// reward chest, and a button for each filled spider slot with the turning ring
// under the chosen one. Made
// hidden during the loading and shown when the fight begins; showing it fills
// the gold counter and runs the progress panel's entrance. The HUD hears no
// message: the counter follows the profile's gold only when a flight arrives or
// updateGold is called, so it lags the profile while coins are in the air.
//
// A spider button makes its slot the tool (17 or 18): it grows to 0.9 with the
// ring under it, the other shrinks to 0.6, the slot's spider shows its selection
// circle and the other's is hidden, and the skill bar drops its choice.
// setGiveUpChoose drops the spider choice again, and the item button's.
class CFightUI : public CKXUpdateLayer {
public:
    // A new HUD, autoreleased; null on failure.
    static CFightUI* create();

    // Builds the HUD's children.
    bool init() override;
    // Shown: the gold counter is filled and the progress panel shows too.
    void setUpdate(bool update) override;

    // The pause button: the pause popup shows, unless a tutorial overlay holds
    // the battle: the overlay stands over the popup and would take its touches.
    void OnPauseBtnClicked(CKXLayer* sender);
    // The buy dialog's OK; the item it sells pays and resumes the battle.
    void OnOKBtnClicked(CKXLayer* sender);
    // The buy dialog's Cancel: the battle resumes, the dialog hides and the item
    // button puts the tool choice back.
    void OnCancelBtnClicked(CKXLayer* sender);
    // A spider button: its slot becomes the tool.
    void OnSpriteBtnClicked(CKXLayer* sender);

    // Puts a tool choice back: a skill slot 1 to 8 on the skill bar, items 9, 11
    // and 12 as skill slot 1, or spider button 17 or 18; any other choice is
    // logged and ignored.
    void setChooseIconTag(unsigned tag);
    // A skill or an item became the tool: both spider buttons shrink back, the
    // spiders' circles hide, the ring goes out of sight and the item button is
    // no longer chosen. The tool choice is the caller's.
    void setGiveUpChoose();

    // A cake was bitten: the red screen edge flashes.
    void flashWarning();
    // Money was earned at the point: kind 1 gold, 2 cakes; an icon flies from
    // there to the gold counter.
    void addMoney(unsigned kind, const engine::Point& from);
    // The gold counter shows the profile's gold.
    void updateGold();
    // The gold counter pulses.
    void actionGoldNums();

    // Whether the world point lies on one of the HUD's buttons as they stand now,
    // each at its scale: the pause button, a skill bar icon, the item button or a
    // shown spider button. A touch there is the button's, not the field's.
    bool isOnButton(const engine::Point& world) const;

    // Edge flashes so far.
    unsigned getWarningFlashes() const { return m_iWarningFlashes; }
    // Spider choices dropped so far.
    unsigned getGiveUpChooses() const { return m_iGiveUpChooses; }

    // Children of the HUD; the endless chest is null outside the endless mode.
    CKXButton* m_pPauseBtn = nullptr;
    CStageProgressInfo* m_pStageProgressInfo = nullptr;
    CSkillUILayer* m_pSkillUILayer = nullptr;
    CKXButton* m_pSpiderBtn1 = nullptr;
    CKXButton* m_pSpiderBtn2 = nullptr;
    CKXLabelTTF* m_pGoldLabel = nullptr;
    CWarningAction* m_pWarningAction = nullptr;
    CMoneyActionMg* m_pMoneyActionMg = nullptr;
    CTreasureChest* m_pTreasureChest = nullptr;
    engine::Sprite* m_pSelectedRotation = nullptr;
    CBuyTip* m_pBuyTip = nullptr;
    // The equipped item's button; null when no item is equipped.
    CItemShow* m_pItemShow = nullptr;

protected:
    CFightUI() = default;

private:
    // The pause button, the progress panel and the skill bar.
    bool _initTop();
    // The buy dialog with its OK and Cancel wired to the HUD.
    bool _initBuyTip();
    // The gold icon and counter, the edge flash, the flights' maker and the chest.
    bool _initMoney();
    // The selection ring and the two spider buttons.
    bool _initSpiders();
    // The button of the spider slot at the place; hidden when the slot is empty.
    CKXButton* _addSpiderButton(unsigned slot, const engine::Point& place);
    // Shows or hides the selection circle of each filled slot's spider: on for
    // the chosen slot (1 or 2, 0 for none), off for the others.
    static void _showSpiderArrows(unsigned chosen);
    // The ring turns under the chosen slot's button and shows.
    void _showRing(unsigned slot);
    // Whether the world point lies on a skill bar icon or on the item button.
    bool _isOnSkillIcon(const engine::Point& world) const;
    bool _isOnItemButton(const engine::Point& world) const;

    unsigned m_iWarningFlashes = 0;
    unsigned m_iGiveUpChooses = 0;
};
