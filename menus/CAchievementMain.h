#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <map>
#include <vector>

namespace engine {
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

class CKXButton;
class CKXLayer;
class CKXShield;
class CKXTableView;

// The achievement list: a board with one row per achievement in a scrolling table,
// a scroll bar whose mark follows the list and drags it, and a close button, over a
// touch shield and a dark layer. The stage map and the skill loadout build it once,
// at the first press of their achievement button, and show it again later. Rows
// come in five groups: rewards waiting, collected, open, collected and shared, and
// the share achievements, which stay blank; ids rise within a group. The order is
// fixed while the list is hidden and taken again each time it is shown.
//
// Building is cheap: the list waits above the screen under a loading shield, the
// first 45 row panels come one frame later, then the shield goes and the board
// slides in; the other panels come one every 0.1 s once the player has scrolled 40
// rows' worth, and the rows of newly met achievements get theirs at once through
// AddCreate. Every showing gives each of the first 45 rows its panel. Closing
// slides the board up, hides the list and takes the opening screen's shield down.
class CAchievementMain : public CKXUpdateLayer {
public:
    // The loading shield's place inside the list, which itself waits at (0, 600).
    static constexpr float kParkedY = 600.0f;

    // A new list, autoreleased; null on failure.
    static CAchievementMain* create();

    // Runs the share judge, refreshes the opening screen's badge, builds the list
    // above the screen and schedules the first panels.
    bool init() override;
    // Starts the 0.1-s panel timer once the list is scrolled far enough.
    void update(float dt) override;
    // True, once the first panels exist: slides in, re-sorts and fills the first
    // rows. Otherwise nothing.
    void setUpdate(bool update) override;
    // Gives the rows of the ids the latest judge met their panels.
    void AddCreate();

    // Widget handlers.
    void OnCloseBtnClicked(CKXLayer* sender);
    void OnScollBarMarkBtnMoved(CKXLayer* sender);
    // The table's scroll event: the mark follows the list.
    void _updateScollBar(engine::ScrollView* view);

    // The rows in display order, the keys of the table.
    const std::vector<int>& getDisplayOrder() const { return m_vAchieveOrder; }
    // How many row panels exist, and whether the id's exists.
    unsigned getCreatedCount() const { return m_uCreateCount; }
    bool hasPanel(unsigned id) const { return m_mapCreated.count(id) != 0; }
    CKXTableView* getTableView() const { return m_pTableView; }
    CKXButton* getScrollMark() const { return m_pScollMark; }
    CKXButton* getCloseButton() const { return m_pCloseBtn; }
    CKXShield* getLoadingShield() const { return m_pShield; }
    engine::Sprite* getBoard() const { return m_pBoard; }

protected:
    CAchievementMain() = default;

private:
    bool _initBackdrop();
    bool _initTable();
    bool _initControls();
    // Builds the display order from the profile's states.
    void _updateOrder();
    // Puts a new row panel in the id's cell; the callers count it.
    bool _createAchievementViewContent(unsigned id);
    // Creates and counts the id's panel unless it has one.
    void _createPanel(unsigned id);
    // The first panels, once.
    void _scheCreateContent(float dt);
    // One more panel, every 0.1 s.
    void _scheContinu(float dt);
    // Every one of the first rows without a panel gets one.
    void _fillFirstRows();
    // The slide in, and the table's landing at its end.
    void _actionAchievement();
    void _callFunc_1(engine::Node* node);
    // The end of the slide out.
    void _callFunc_2(engine::Node* node);

    // Children, owned by the scene graph.
    CKXTableView* m_pTableView = nullptr;
    CKXButton* m_pScollMark = nullptr;
    CKXShield* m_pShield = nullptr;
    std::vector<int> m_vAchieveOrder;
    unsigned m_uCreateCount = 0;
    engine::Sprite* m_pBoard = nullptr;
    CKXButton* m_pCloseBtn = nullptr;
    std::map<unsigned, unsigned> m_mapCreated;
};
