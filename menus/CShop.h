#pragma once

#include "data/st_Shop_DB.h"
#include "widgets/CKXUpdateLayer.h"

#include <vector>

namespace engine {
class Sprite;
}

class CGetAchievementLayer;
class CKXButton;
class CKXLabelTTF;
class CKXLayer;

// The shop popup: the nine currency packs of the shop table in a three-by-three
// grid, each sold for real money by its own cell (CShopResInfo), over a touch
// shield and a dark layer. The overlay makes one per scene, hidden by its flag,
// and opens it with setShow. Opening it slides the board, the frame with the three
// counters and the close button down from their parked places above the screen
// and wiggles the title badge; while open it follows the profile's currency
// messages (counters in the short form) and once a second rewrites the counters
// in full, runs the shop's achievement judge with its award popups on its own
// layer, and has the stage map or the skill loadout beneath redraw its counters
// and its achievement list. The shop credits nothing: the host's reply to a
// cell's request does that, and the refresh shows it. Closing it in a battle has
// the defeat popup redraw its revive price against the diamonds now held.
class CShop : public CKXUpdateLayer {
public:
    // The title badge's tag.
    static constexpr int kTagBadge = 50;
    // The award popups' layer lies over everything in the shop.
    static constexpr int kAwardZOrder = 16433;

    // A new, shown shop, autoreleased; null on failure.
    static CShop* create();

    // Builds the backdrop, the board with the cells, the frame, the close button,
    // the badge and the award layer, all parked.
    bool init() override;
    // Profile message handlers; each rewrites one counter (the argument is unused).
    virtual void OnGoldMsg(unsigned arg);
    virtual void OnCheeseMsg(unsigned arg);
    virtual void OnDiamondMsg(unsigned arg);
    // Shown: slides in, writes the counters, subscribes and starts the refresh.
    // Hidden: parks at once, drops the subscriptions and stops the refresh.
    void setUpdate(bool update) override;

    // Click handler of the close button.
    void OnCloseBtnClicked(CKXLayer* sender);

    // The opening slide and the badge's wiggle.
    void _actionShop();
    // The one-second refresh while open.
    void _updateMoneyInfo(float dt);

    engine::Sprite* getBoard() const { return m_pBoard; }
    engine::Sprite* getFrame() const { return m_pFrame; }
    CKXButton* getCloseButton() const { return m_pCloseBtn; }
    CKXLabelTTF* getGoldLabel() const { return m_pGoldLabel; }
    CKXLabelTTF* getCakeLabel() const { return m_pCakeLabel; }
    CKXLabelTTF* getDiamondLabel() const { return m_pDiamondLabel; }
    CGetAchievementLayer* getAwardLayer() const { return m_pAwardLayer; }

protected:
    CShop() = default;

private:
    // The board and its nine cells at their grid places.
    bool _initBoard();
    // The frame and its three counters.
    bool _initFrame();
    // The close button, the badge and the award layer.
    bool _initControls();
    // Adds a counter to the frame at the point; null when it cannot be made.
    CKXLabelTTF* _addCounter(float x, float y);
    // Puts the board, the frame and the close button back at their parked places.
    void _park();
    // Subscribes the counters to the profile's currency messages, or drops them.
    void _follow(bool follow);
    // Has the stage map or the skill loadout beneath redraw its shop-driven parts.
    static void _refreshScreenBeneath();

    // The shop's own copy of the shop table, in table order.
    std::vector<st_Shop_DB> m_vPacks;
    // Children, owned by the scene graph.
    engine::Sprite* m_pBoard = nullptr;
    engine::Sprite* m_pFrame = nullptr;
    CKXButton* m_pCloseBtn = nullptr;
    CKXLabelTTF* m_pGoldLabel = nullptr;
    CKXLabelTTF* m_pCakeLabel = nullptr;
    CKXLabelTTF* m_pDiamondLabel = nullptr;
    CGetAchievementLayer* m_pAwardLayer = nullptr;
};
