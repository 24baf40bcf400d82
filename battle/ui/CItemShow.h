#pragma once

#include "engine/Geometry.h"
#include "widgets/CKXUpdateLayer.h"

#include <array>
#include <cstdint>

namespace engine {
class Node;
class Sprite;
class Touch;
}  // namespace engine

class CGuide;
class CKXLabelTTF;

// The HUD button of the equipped battle item: its icon, a recharge bar and, for
// an instant item, the stock of uses left. An instant item (show type 2: the cake
// shield, the time stop) fires when the button is touched or the device shaken:
// it takes one use from the stock, posts game-flow message 5 and recharges; it
// starts every battle charged. A targeted item (show types 8 and 9: the magnet,
// the laser) becomes the battle's tool choice when touched; its manager acts on
// field touches and calls usedEndDeal when the use is over, which puts the tool
// choice back and starts the recharge. A targeted item's charge is kept in the
// profile in whole seconds and carries over to the next battle. Touching an item
// out of stock or still recharging opens the HUD's buy dialog, which sells one use
// for diamonds. The recharge counts whole 0.1-s ticks on the scheduler, so only a
// paused director stops it; touches and shakes count only during the fight and
// not while game-flow message 1 holds the battle. Every profile write flushes.
class CItemShow : public CKXUpdateLayer {
public:
    // The show types of the item records.
    static constexpr int kKindInstant = 2;
    static constexpr int kKindTargeted = 8;
    static constexpr int kKindTargetedToo = 9;

    // A new button, autoreleased; null on failure. Item 0 shows the profile's
    // equipped item at the HUD's item place; another item is shown beside it.
    static CItemShow* create(unsigned item);

    // Reads the item's record and builds the icon, the ring, the bar and, for an
    // instant item, the stock label.
    virtual bool init(unsigned item);

    // Subscribes to game-flow messages 1 and 2, then enters.
    void onEnter() override;
    // Leaves, then drops the subscriptions; the recharge stops with the button.
    void onExit() override;
    // The shake window of an instant item.
    void update(float dt) override;
    // A touch on the icon during the fight: fires, chooses or offers to buy.
    bool onTouchBegan(engine::Touch* touch) override;
    // Adds a reading to the shake detector of an instant item.
    void didAccelerate(const engine::Acceleration& acceleration) override;
    // Live: the touch handler and the frame step run, the ready wobble or the
    // recharge starts. Not live: touches, actions and the frame step stop; the
    // recharge runs on.
    void setUpdate(bool update) override;

    // A skill slot or a spider became the tool: the item is no longer chosen and
    // wobbles again when charged.
    void setGiveUpChoose();
    // A targeted use is over: the tool choice goes back to the one the button
    // replaced and the recharge starts (none after a tutorial's use).
    void usedEndDeal();
    // The targeted item becomes the tool, charged; the argument is not used.
    void ChooseSkill(unsigned unused);
    // Opens the buy dialog for one use and holds the battle (message 1).
    void ItemTimeBuy();
    // The buy dialog's OK: pays one use when the diamonds suffice, else shows a
    // tip and opens the shop with the dialog left open.
    void OnOKBtnCall();
    // After the buy dialog's Cancel: the tool choice goes back.
    void restoreEquipIdx();

    // Game-flow messages 1 and 2: touches and shakes are refused while held.
    void OnGameMsgPause(unsigned value);
    void OnGameMsgResume(unsigned value);

    // The laser tutorial's touch delegates: the swipe's first touch moves the
    // tutorial on and goes on to the field; the next touch ends it.
    bool OnLaserGunGuideSecond(CGuide* guide);
    bool OnLaserGunGuideEnd(CGuide* guide);

    // Recharge ticks still to go; 0 is charged.
    std::uint32_t getChargeTicksLeft() const { return m_iChargeTicksLeft; }
    // Whether the recharge tick is scheduled.
    bool isCharging() const { return m_bCharging; }
    // Whether the ready wobble runs.
    bool isWobbling() const { return m_bWobbling; }

    engine::Node* m_pItemNode = nullptr;
    std::uint32_t m_iItemId = 0;
    // The recharge time, the record's cooldown in whole seconds.
    float m_fChargeTime = 0.0f;
    // Seconds of recharge left, whole ticks as seconds; 0 is charged.
    float m_fChargeLeft = 0.0f;
    engine::Sprite* m_pItemIcon = nullptr;
    engine::Sprite* m_pChoiceRing = nullptr;
    std::uint32_t m_iChargePercent = 0;
    engine::Sprite* m_pChargeBar = nullptr;
    // The stock counter; null for a targeted item.
    CKXLabelTTF* m_pStockLabel = nullptr;
    std::uint32_t m_iBuyPrice = 0;
    int m_iItemKind = 0;
    std::uint32_t m_iSavedChoice = 0;
    bool m_bCanSaveChoice = true;
    float m_fIconScale = 0.65f;
    std::array<bool, 4> m_bShakeSteps{};
    float m_fShakeTime = 0.0f;
    float m_fShakeSum = 0.0f;
    bool m_bPause = false;
    bool m_bGuidedUse = false;

protected:
    CItemShow();

private:
    using CKXUpdateLayer::init;

    // Whether the item is chosen as the tool rather than fired at once.
    bool _isTargeted() const;
    // Whether touches and shakes count now: the fight runs and nothing holds it.
    bool _isActive() const;
    // The instant use of a shake: fires when charged and in stock.
    void _trigger();
    // The instant use's common steps: a use taken, message 5, the recharge.
    void _fireInstant();
    // The shake detector back to idle.
    void _initShaking();
    // The first shake step not yet seen; 4 when all are.
    unsigned _nextNumber() const;
    // Whether all four shake steps are seen.
    bool _checkCompleted() const;
    // One recharge tick of 0.1 s.
    void _updateMaskPrg(float dt);
    // Starts and stops the recharge tick.
    void _startCharge();
    void _stopCharge();
    // The bar shows the charge.
    void _showCharge();
    // Stores a targeted item's kept charge, whole seconds charged.
    void _saveCharge(unsigned seconds) const;
    // The ready wobble starts (once) and stops.
    void _playItemAction();
    void _stopItemAction();
    // Stops the frame step.
    void _removeUnscUpdate();
    // The icon's tint: grey while recharging, white otherwise.
    void _setGrey(bool grey);
    // The stock label shows the stock.
    void _showStock();
    // The item tutorial's second step, after a touch on the button.
    void _runGuideSecond();

    std::uint32_t m_iChargeTicks = 0;
    std::uint32_t m_iChargeTicksLeft = 0;
    bool m_bCharging = false;
    bool m_bWobbling = false;
};
