#pragma once

#include "engine/Geometry.h"
#include "widgets/CKXUpdateLayer.h"

class CSkillUILayer;
class CStageProgressInfo;

// The battle HUD over the field: the progress panel and the skill bar. Made
// hidden during the loading and shown when the fight begins; showing it shows
// its progress panel.
class CFightUI : public CKXUpdateLayer {
public:
    // A new HUD, autoreleased; null on failure.
    static CFightUI* create();

    // Builds the HUD's panels.
    bool init() override;
    // Shown: the progress panel shows too.
    void setUpdate(bool update) override;

    // A cake was bitten: the red screen edge flashes. The flash itself comes with
    // the HUD's pictures; until then the flashes are only counted.
    void flashWarning();
    // Money was earned at the point: kind 1 gold, 2 cakes. The icon that flies to
    // the gold counter comes with the money flights; until then they are counted.
    void addMoney(unsigned kind, const engine::Point& from);

    // A skill or an item became the tool: a spider choice is dropped. The spider
    // buttons and their ring come with the rest of the HUD; until then the
    // drops are only counted.
    void setGiveUpChoose();

    // Edge flashes so far, and money flights of a kind (0 for other kinds).
    unsigned getWarningFlashes() const { return m_iWarningFlashes; }
    unsigned getMoneyFlights(unsigned kind) const;
    // Spider choices dropped so far.
    unsigned getGiveUpChooses() const { return m_iGiveUpChooses; }

    // The progress panel, a child of the HUD.
    CStageProgressInfo* m_pStageProgressInfo = nullptr;
    // The skill bar, a child of the HUD.
    CSkillUILayer* m_pSkillUILayer = nullptr;

protected:
    CFightUI() = default;

private:
    unsigned m_iWarningFlashes = 0;
    unsigned m_iGoldFlights = 0;
    unsigned m_iCakeFlights = 0;
    unsigned m_iGiveUpChooses = 0;
};
