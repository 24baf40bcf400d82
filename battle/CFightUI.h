#pragma once

#include "engine/Geometry.h"
#include "widgets/CKXUpdateLayer.h"

class CKXLabelTTF;
class CMoneyActionMg;
class CSkillUILayer;
class CStageProgressInfo;
class CTreasureChest;

// The battle HUD over the field: the progress panel, the skill bar, the gold
// counter with the money flights that end at it and, in the endless mode, the
// reward chest. Made hidden during the loading and shown when the fight begins;
// showing it fills the gold counter and shows its progress panel. The counter
// follows the profile's gold only when a flight arrives or updateGold is
// called, so it lags the profile while coins are in the air.
class CFightUI : public CKXUpdateLayer {
public:
    // A new HUD, autoreleased; null on failure.
    static CFightUI* create();

    // Builds the HUD's panels.
    bool init() override;
    // Shown: the gold counter is filled and the progress panel shows too.
    void setUpdate(bool update) override;

    // A cake was bitten: the red screen edge flashes. The flash itself comes with
    // the HUD's pictures; until then the flashes are only counted.
    void flashWarning();
    // Money was earned at the point: kind 1 gold, 2 cakes; an icon flies from
    // there to the gold counter.
    void addMoney(unsigned kind, const engine::Point& from);
    // The gold counter shows the profile's gold.
    void updateGold();
    // The gold counter pulses.
    void actionGoldNums();

    // A skill or an item became the tool: a spider choice is dropped. The spider
    // buttons and their ring come with the rest of the HUD; until then the
    // drops are only counted.
    void setGiveUpChoose();

    // Edge flashes so far.
    unsigned getWarningFlashes() const { return m_iWarningFlashes; }
    // Spider choices dropped so far.
    unsigned getGiveUpChooses() const { return m_iGiveUpChooses; }

    // The progress panel, a child of the HUD.
    CStageProgressInfo* m_pStageProgressInfo = nullptr;
    // The skill bar, a child of the HUD.
    CSkillUILayer* m_pSkillUILayer = nullptr;
    // The gold counter, a child of the HUD.
    CKXLabelTTF* m_pGoldLabel = nullptr;
    // The maker of the money flights, a child of the HUD.
    CMoneyActionMg* m_pMoneyActionMg = nullptr;
    // The endless reward chest, a child of the HUD; null outside the endless mode.
    CTreasureChest* m_pTreasureChest = nullptr;

protected:
    CFightUI() = default;

private:
    // Adds the gold icon and counter, the flights' maker and the chest.
    bool _initMoney();

    unsigned m_iWarningFlashes = 0;
    unsigned m_iGiveUpChooses = 0;
};
