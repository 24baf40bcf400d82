#pragma once

#include "minigames/shoot/stExplainPanel.h"
#include "widgets/CKXUpdateLayer.h"

#include <array>

namespace engine {
class ScrollView;
class Sprite;
class Touch;
}  // namespace engine
class CKXButton;
class CKXLabelTTF;
class CKXLayer;
class CKXTableView;

namespace CJQ {

class CArrowCeil;
class CCorpseOtherTool;

// The shooting game's arrow shop: a modal board over a touch shield and a dark
// layer, built hidden by the scene and shown with setShow(true) while the scene
// halts its field. The board carries a scrolling list of five cells (shop keys
// 0 to 4 from the top), a scroll bar whose mark and the list follow each other,
// and the gold, cake and diamond counters. A cell's Buy opens the buy panel:
// OK asks the cake price first and, short of cakes, turns the panel into a
// diamond offer; a level with only a diamond price is charged at once, a level
// without a price buys nothing, and a diamond shortage opens the overlay's
// shop. The question button opens the explain panel. Showing the shop, and each
// purchase in it, refreshes the counters and the cells. A touch beside the
// board (left of it, or 30 points or more right of it) hides the shop and
// resumes the field; touches over the board go to the shield and the board's
// widgets. The shop holds one reference to each of its two panels and
// releases them when it is destroyed. m_pThis is the shop created last until
// it is destroyed; the cells reach the shop through it.
class CArrowMain : public CKXUpdateLayer {
public:
    // Shop keys in the list.
    static constexpr unsigned kItems = 5;
    // The scroll mark's lowest and highest places on its bar.
    static constexpr float kMarkLowest = 5.0f;
    static constexpr float kMarkHighest = 425.0f;

    // The shop created last, or null once it is destroyed.
    static CArrowMain* m_pThis;

    // A new hidden shop, autoreleased, and m_pThis set; null on failure.
    static CArrowMain* create();
    ~CArrowMain() override;

    // Builds the shield, the dark layer, the board with its list, frame, scroll
    // bar and counters, and the two panels; hides the shop.
    bool init() override;
    // Showing turns the shop's own touch handler on and refreshes the counters
    // and every cell; hiding leaves the handler registered.
    void setUpdate(bool update) override;
    // Takes a touch beside the board of the shown shop: hides it and resumes the scene.
    bool onTouchBegan(engine::Touch* touch) override;

    // The buy panel for a shop key: "升级" and the level text.
    void OnBuyPanelShow(unsigned key);
    // The buy panel turned into the diamond offer for a shop key.
    void OnShowPanelOther(unsigned key);
    // The explain panel for a shop key.
    void onExplainPlaneShow(unsigned key);
    // The OK judges of the buy panel and of the diamond offer.
    int OnBuyItemJudge(CCorpseOtherTool* panel);
    int OnBuyItemJudgeOther(CCorpseOtherTool* panel);
    // Hides the buy panel.
    void OnBuyEnd(CCorpseOtherTool* panel);
    // Opens the overlay's shop.
    void OnJumpMainShop();
    // The scroll mark dragged: the mark follows the finger and the list the mark.
    void OnScollBarMarkBtnMoved(CKXLayer* sender);
    // The list scrolled: the mark follows it.
    void _updateScollBar(engine::ScrollView* view);
    // The counters from the profile.
    void _updateMoneyInfo();

    // Parts of the shop, null before init.
    engine::Sprite* getBoard() const { return m_pBoard; }
    CKXTableView* getTable() const { return m_pTable; }
    CKXButton* getScrollMark() const { return m_pScrollMark; }
    CArrowCeil* getCell(unsigned key) const { return key < m_apCells.size() ? m_apCells.at(key) : nullptr; }
    CCorpseOtherTool* getBuyPanel() const { return m_pBuyPanel; }
    CCorpseOtherTool* getExplainPanel() const { return m_pExplainPanel; }
    const std::array<CKXLabelTTF*, 3>& getCounters() const { return m_apCounters; }

private:
    CArrowMain() = default;

    bool _addTable();
    void _createArrowViewContent(int tableKey);
    bool _addBoardParts();
    bool _addPanels();
    // Charges the price of the panel's level (cakes or diamonds), upgrades the
    // cell and refreshes the counters.
    void _buyLevel(unsigned key, int cakes, int diamonds);

    // Slot k holds the cell of shop key k.
    std::array<CArrowCeil*, 10> m_apCells{};
    engine::Sprite* m_pBoard = nullptr;
    CKXTableView* m_pTable = nullptr;
    CKXButton* m_pScrollMark = nullptr;
    // Gold, cakes, diamonds.
    std::array<CKXLabelTTF*, 3> m_apCounters{};
    stExplainPanel m_stBuyPanel;
    CCorpseOtherTool* m_pBuyPanel = nullptr;
    CCorpseOtherTool* m_pExplainPanel = nullptr;
    // The shop key the buy panel acts on.
    unsigned m_nBuyKey = 0;
};

}  // namespace CJQ
