#pragma once

#include "engine/Geometry.h"
#include "engine/ScrollView.h"

#include <cstdint>
#include <vector>

class CKXLayer;

// How a table view lays its cells out.
enum CKXTableViewSortDirection : std::int32_t {
    kKXTableViewSortHorizontal = 0,  // left to right in key order
    kKXTableViewSortVertical = 1,    // stacked in key order, first key at the top (any non-zero value)
};

// The game's scrolling list: one empty cell per integer key, stacked in key order.
// The owning screen fills each cell, finds it again by its key and hands the list
// a new key list when its data change; the list then creates, moves and removes
// only what differs. After a fling it comes to rest on a whole cell, moving on in
// the direction of the last drag step.
class CKXTableView : public engine::ScrollView {
public:
    // A new table view, autoreleased; null on failure.
    static CKXTableView* create(const engine::Size& viewSize, const engine::Size& cellSize,
                                const std::vector<int>& keys, engine::ScrollViewDirection scrollDirection,
                                std::int32_t sortDirection);

    // Sets the view up and creates a cell for every key.
    virtual bool init(const engine::Size& viewSize, const engine::Size& cellSize, const std::vector<int>& keys,
                      engine::ScrollViewDirection scrollDirection, std::int32_t sortDirection);

    // The cell of the key, or null.
    CKXLayer* getCellContent(int key) const;
    // Makes the cells follow the new key list.
    void updateContent(const std::vector<int>& keys);
    // The same, filling `added` with the keys whose cells were created, in list order.
    void updateContentWithResponse(const std::vector<int>& keys, std::vector<int>& added);
    // Pulls an overshoot back into the bounds, or else settles on a cell boundary.
    void relocateContainer(bool animated) override;

    // The current keys, in display order.
    const std::vector<int>& getKeys() const { return m_vKeys; }
    // The size of every cell.
    const engine::Size& getCellSize() const { return m_tCellSize; }

private:
    using engine::ScrollView::init;

    // Where the cell at index i of n keys lies in the container.
    engine::Point _cellPosition(std::size_t index, std::size_t count) const;
    // Sizes the container for n keys and goes back to the start of the list.
    void _setContentSizeFor(std::size_t count);
    // Moves the container to the next cell boundary along the sort axis.
    void _snapToCell(const engine::Point& offset);
    // The keys with every repeat dropped (and logged): the list keeps one cell per key.
    static std::vector<int> _withoutRepeats(const std::vector<int>& keys);
    // Whether the list stacks its cells vertically.
    bool _isVertical() const { return m_iSortDirection != kKXTableViewSortHorizontal; }

    std::int32_t m_iSortDirection = kKXTableViewSortVertical;
    std::vector<int> m_vKeys;
    engine::Size m_tCellSize;
};
