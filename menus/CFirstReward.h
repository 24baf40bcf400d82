#pragma once

#include "widgets/CKXUpdateLayer.h"

class CKXLabelTTF;
class CKXLayer;

namespace engine {
class Sprite;
}

// The first-login reward popup of the title screen: a modal panel over the whole
// screen, offering 1000 gold (and no cakes or diamonds) until its OK is pressed.
// OK adds the gold and stores the reward as taken, both flushed at once, then
// hides the popup, which stays hidden; the title screen builds it only while the
// profile has not stored the reward as taken.
class CFirstReward : public CKXUpdateLayer {
public:
    // A new popup, shown, autoreleased; null on failure.
    static CFirstReward* create();

    // Builds the shield, the dark layer and the panel with its arrow, OK and labels.
    bool init() override;
    // Nothing to refresh.
    void setUpdate(bool update) override;

    // The OK button: takes the reward.
    void OnSureBtnClicked(CKXLayer* sender);

    engine::Sprite* m_pPanel = nullptr;
    CKXLabelTTF* m_pGoldLabel = nullptr;
    CKXLabelTTF* m_pCakeLabel = nullptr;
    CKXLabelTTF* m_pDiamondLabel = nullptr;
    // The amounts the labels show.
    unsigned m_iDiamond = 0;
    unsigned m_iGold = 1000;
    unsigned m_iCake = 0;

protected:
    CFirstReward() = default;

private:
    // The panel and its children.
    bool _initPanel();
    // An amount label on the panel; null on failure.
    CKXLabelTTF* _addAmount(unsigned amount, float x, float y);
};
