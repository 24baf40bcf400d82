/*
 * Lays out one CKXLayer cell per key inside a scroll view and keeps the cells in step with a
 * changing key list. Each cell is a child of the container tagged with its key, so an update can
 * reuse the cells whose keys remain, create those that are new and remove the rest. Relocating the
 * container either brings it back within its limits or, if it is already inside them, lets it
 * glide to a cell boundary.
 */
#include "widgets/CKXTableView.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "widgets/CKXLayer.h"

#include <algorithm>
#include <cmath>

namespace {

// A snap travels this many units in every kAnimationDuration.
constexpr float kSnapUnits = 20.0f;

// The value clamped into [low, high]; the low bound wins when they cross, which
// keeps content shorter than the view at its start.
float clampLowWins(float value, float low, float high) {
    // With low 50 and high 0, a value of 20 first becomes 0 and then 50.
    return std::max(low, std::min(value, high));
}

}  // namespace

CKXTableView* CKXTableView::create(const engine::Size& viewSize, const engine::Size& cellSize,
                                   const std::vector<int>& keys, engine::ScrollViewDirection scrollDirection,
                                   std::int32_t sortDirection) {
    return engine::create(new CKXTableView(), viewSize, cellSize, keys, scrollDirection, sortDirection);
}

bool CKXTableView::init(const engine::Size& viewSize, const engine::Size& cellSize, const std::vector<int>& keys,
                        engine::ScrollViewDirection scrollDirection, std::int32_t sortDirection) {
    if (!initWithViewSize(viewSize)) {
        return false;
    }
    m_tCellSize = cellSize;
    setDirection(scrollDirection);
    m_iSortDirection = sortDirection;
    // Needed for an empty key list: the update resizes the content only when the number of cells
    // changes, and going from 0 to 0 would leave the size unset.
    _setContentSizeFor(0);
    updateContent(keys);
    return true;
}

CKXLayer* CKXTableView::getCellContent(int key) const {
    // The key list is checked first so that a container child whose tag is not a current key is
    // never cast to a cell.
    if (std::find(m_vKeys.begin(), m_vKeys.end(), key) == m_vKeys.end()) {
        return nullptr;
    }
    return static_cast<CKXLayer*>(getContainer()->getChildByTag(key));
}

void CKXTableView::updateContent(const std::vector<int>& keys) {
    std::vector<int> added;
    updateContentWithResponse(keys, added);
}

void CKXTableView::updateContentWithResponse(const std::vector<int>& keys, std::vector<int>& added) {
    // Emptied before keys is read, so the two arguments must not be the same vector.
    added.clear();
    // Keys serve as child tags, so a repeated one would make the lookup by tag ambiguous; n must
    // also count only distinct cells.
    const std::vector<int> newKeys = _withoutRepeats(keys);
    const std::vector<int> oldKeys = m_vKeys;
    const std::size_t m = oldKeys.size();
    const std::size_t n = newKeys.size();
    std::vector<bool> kept(m, false);
    engine::Node* container = getContainer();

    for (std::size_t i = 0; i < n; ++i) {
        const int key = newKeys[i];
        const auto found = std::find(oldKeys.begin(), oldKeys.end(), key);
        if (found == oldKeys.end()) {
            CKXLayer* cell = CKXLayer::create();
            cell->setContentSize(m_tCellSize);
            cell->setPosition(_cellPosition(i, n));
            container->addChild(cell, 0, key);
            // New cells are empty; the caller can use this list with getCellContent to fill just
            // those.
            added.push_back(key);
            continue;
        }
        const auto j = static_cast<std::size_t>(found - oldKeys.begin());
        kept[j] = true;
        // Vertical cells are placed from the bottom, so the distance to the end of the list
        // decides. Going from {1, 2, 3} to {2, 3}, key 2 has 3 - 1 = 2 before and 2 - 0 = 2 after
        // and stays put, although its index changed. Horizontal cells are placed from the start,
        // so there the index decides.
        const bool moved = _isVertical() ? (m - j != n - i) : (j != i);
        if (moved) {
            container->getChildByTag(key)->setPosition(_cellPosition(i, n));
        }
    }
    m_vKeys = newKeys;

    for (std::size_t j = 0; j < m; ++j) {
        if (!kept[j]) {
            container->removeChildByTag(oldKeys[j], true);
        }
    }
    // An unchanged count also skips the initScrollViewPosition call made along with the resize.
    if (n != m) {
        _setContentSizeFor(n);
    }
}

void CKXTableView::relocateContainer(bool animated) {
    const engine::Point offset = getContentOffset();
    const engine::Point low = minContainerOffset();
    const engine::Point high = maxContainerOffset();
    const engine::ScrollViewDirection direction = getDirection();
    engine::Point clamped = offset;
    // Only an axis the view scrolls along is clamped; a direction that is neither purely vertical
    // nor purely horizontal clamps both.
    if (direction != engine::ScrollViewDirection::Vertical) {
        clamped.x = clampLowWins(offset.x, low.x, high.x);
    }
    if (direction != engine::ScrollViewDirection::Horizontal) {
        clamped.y = clampLowWins(offset.y, low.y, high.y);
    }
    // Returning to the limits takes precedence, and no snap is started in the same call.
    if (clamped != offset) {
        setContentOffset(clamped, animated);
        return;
    }
    _snapToCell(offset);
}

// The list settles on the boundary beyond the resting point in the direction of
// the last drag step; one already on a boundary stays, and a boundary beyond the
// ends of the content is replaced by the end, so the list never rests outside.
void CKXTableView::_snapToCell(const engine::Point& offset) {
    const bool vertical = _isVertical();
    const float cell = vertical ? m_tCellSize.height : m_tCellSize.width;
    const float at = vertical ? offset.y : offset.x;
    // Written as a negated comparison so that a NaN size is rejected along with zero and negative
    // ones before the division below.
    if (!(cell > 0.0f) || std::fmod(at, cell) == 0.0f) {
        return;
    }
    const float lastStep = vertical ? getLastDragStep().y : getLastDragStep().x;
    // With cells of 100 and a resting point of -230, ceil(-2.3) is -2: a last step below zero
    // gives -3 and the boundary -300, any other step, zero included, gives -200.
    const float onward = lastStep < 0.0f ? -1.0f : 0.0f;
    const float low = vertical ? minContainerOffset().y : minContainerOffset().x;
    const float high = vertical ? maxContainerOffset().y : maxContainerOffset().x;
    const float target = clampLowWins(cell * (onward + std::ceil(at / cell)), low, high);
    // Reached when the list rests at an end that is not a boundary: with a low limit of -250, the
    // boundary -300 is clamped to -250, where the list already is.
    if (target == at) {
        return;
    }
    // The time grows with the distance, which keeps the speed constant: 30 units take one and a
    // half times kAnimationDuration.
    const float duration = std::fabs(target - at) * kAnimationDuration / kSnapUnits;
    setContentOffsetInDuration(vertical ? engine::Point(offset.x, target) : engine::Point(target, offset.y), duration);
}

engine::Point CKXTableView::_cellPosition(std::size_t index, std::size_t count) const {
    if (_isVertical()) {
        // The first key is on top: three cells of height 50 get y = 100, 50 and 0. The index must
        // be below count, or the unsigned subtraction wraps round to a huge value.
        return {0.0f, static_cast<float>(count - 1 - index) * m_tCellSize.height};
    }
    return {static_cast<float>(index) * m_tCellSize.width, 0.0f};
}

void CKXTableView::_setContentSizeFor(std::size_t count) {
    const auto n = static_cast<float>(count);
    // Only the length along the list depends on the count; an empty list still has the cell's size
    // across it.
    getContainer()->setContentSize(_isVertical() ? engine::Size(m_tCellSize.width, n * m_tCellSize.height)
                                                 : engine::Size(n * m_tCellSize.width, m_tCellSize.height));
    initScrollViewPosition();
}

std::vector<int> CKXTableView::_withoutRepeats(const std::vector<int>& keys) {
    std::vector<int> unique;
    unique.reserve(keys.size());
    for (int key : keys) {
        // The first occurrence keeps its place, so {4, 7, 4} becomes {4, 7}.
        if (std::find(unique.begin(), unique.end(), key) != unique.end()) {
            engine::log("CKXTableView: repeated key %d dropped", key);
            continue;
        }
        unique.push_back(key);
    }
    return unique;
}
