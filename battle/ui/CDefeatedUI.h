#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <cstdint>

namespace engine {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

class CKXButton;
class CKXLabelTTF;
class CKXLayer;

// The defeat popup of the battle, made hidden during the loading and shown by
// every defeat. It offers a revive for diamonds while the battle has revives
// left, or giving up. A revive costs 1, 2, then 4 diamonds in a campaign battle
// and the best endless wave / 5 + 1 every time in the endless mode; it pays,
// puts a saved endless run back and continues the battle. Giving up (chosen, or
// forced when no revive is left) writes the battle into the profile, runs the
// defeat judge with its award popups and unrolls a result sheet with the kill
// count and the ways out: the stage map or a retry through the skill loadout.
// For its first second a shield swallows every click on it. The popup's own
// touches stay off; the shields under its buttons make it modal.
class CDefeatedUI : public CKXUpdateLayer {
public:
    // A new popup, autoreleased; null on failure.
    static CDefeatedUI* create();

    // Builds the popup with its hidden result sheet.
    bool init() override;
    // Shown: the defeat sound, the trembling fly, the delay shield, the price
    // and the kill count, and the forced give-up when no revive is left. Hidden:
    // the sound and the popup's own actions stop.
    void setUpdate(bool update) override;

    // Writes the price, in red while the profile's diamonds do not reach it.
    // The shop's close calls it too, so that the colour follows a purchase.
    void updateDiamondNums();

    // Click handlers of the popup's buttons.
    void OnReviveClicked(CKXLayer* sender);
    void OnCancelClicked(CKXLayer* sender);
    void OnMenuClicked(CKXLayer* sender);
    void OnRepeatClicked(CKXLayer* sender);

protected:
    CDefeatedUI();

private:
    // The children over the backdrop, in drawing order.
    bool _initPopupChildren();
    // The result sheet and its hidden children.
    bool _initResultSheet();
    // The hidden children of the result sheet.
    bool _initSheetChildren();
    // Adds the child to the result sheet at the point, hidden.
    void _addHiddenToSheet(engine::Node* child, float x, float y);

    // Gives up: the endless run is dropped, the battle written into the profile
    // and judged, and the result sheet unrolls.
    void _cancel();
    // The result sheet unrolls while its texts and buttons come in.
    void _actionBG();
    // The fly on the title trembles for ever from its place.
    void _actionFly();
    // The delay shield shows for the popup's first second.
    void _delShield();
    // Pops the button in.
    void _btnAction(engine::Node* button);
    // The result sheet's steps: the kill text, then the count, then the buttons;
    // the fourth hides the delay shield.
    void _callFunc_1();
    void _callFunc_2();
    void _callFunc_3();
    void _callFunc_4();

    // Children, owned by the scene graph.
    engine::ProgressTimer* m_pResultSheet = nullptr;
    CKXButton* m_pReviveBtn = nullptr;
    CKXButton* m_pCancelBtn = nullptr;
    CKXLabelTTF* m_pCostLabel = nullptr;
    CKXButton* m_pMenuBtn = nullptr;
    CKXButton* m_pRetryBtn = nullptr;
    CKXLabelTTF* m_pKillTextLabel = nullptr;
    CKXLabelTTF* m_pKillNumLabel = nullptr;
    CKXLabelTTF* m_pKillUnitLabel = nullptr;
    engine::Sprite* m_pFlyHeadIcon = nullptr;
    engine::Sprite* m_pDefeatedFly = nullptr;
    CKXLayer* m_pDelayShield = nullptr;
    // Diamonds the next revive costs.
    std::uint32_t m_iReviveCost = 1;
};
