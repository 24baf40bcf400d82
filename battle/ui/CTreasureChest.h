#pragma once

#include <cstdint>

#include "widgets/CKXUpdateLayer.h"

class CKXLabelTTF;
class CMoneyActionMg;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The endless mode's reward chest on the HUD: it shows the gold paid for clearing
// the current wave (the endless task's first-clear gold + 500 x wave - 500). When
// a wave is cleared the battle opens it and at once reads and credits
// m_iRewardGold, the whole reward; the chest then only shows the payment: it
// shakes open and sends five coins to the gold counter 0.4, 0.6, 0.8, 1.0 and
// 1.2 s after opening, counting its label down, and the fifth pays what is left
// and closes the chest on the reward of the profile's current wave, which the
// battle has raised by then. The chest pays nothing into the profile itself.
class CTreasureChest : public CKXUpdateLayer {
public:
    // A new chest, closed on the reward of the profile's current wave,
    // autoreleased; null on failure.
    static CTreasureChest* create();

    // Builds the chest and closes it on the current wave's reward.
    bool init() override;

    // A wave was cleared: the chest shakes open and pays out its reward.
    void openTreasureChest();
    // Closes the chest on the reward of the profile's current endless wave.
    void readEndlessRewardDB();
    // Closes the chest holding the gold.
    void closeTreasureChest(unsigned gold);

    // Holder of the chest sprite and the label, at (650, 540).
    engine::Node* m_pChestNode = nullptr;
    // The chest, open or closed.
    engine::Sprite* m_pChestSprite = nullptr;
    // The gold still in the chest.
    CKXLabelTTF* m_pRewardLabel = nullptr;
    // Whether the chest shows itself open.
    bool m_bOpen = false;
    // Gold in the chest: the whole reward until the first payment.
    std::uint32_t m_iRewardGold = 0;
    // One payment, a fifth of the reward at opening.
    std::uint32_t m_iPayStep = 0;
    // The chest's own coin flights.
    CMoneyActionMg* m_pMoneyActionMg = nullptr;

protected:
    CTreasureChest() = default;

private:
    // Opens the chest: the shake, then the five payments.
    void _scheOpenAction();
    // One payment: a coin flies from the chest, the label counts down.
    void _callMoneyMove();
    // Shows the open or the closed chest.
    void _ReplaceFrame();

    // Payments made since the chest opened.
    unsigned m_iPaymentsMade = 0;
};
