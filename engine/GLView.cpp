/*
 * Fits a design area into a frame with one uniform scale, recomputed whenever either size changes.
 */
#include "engine/GLView.h"

#include <algorithm>

namespace engine {

GLView* GLView::create(float width, float height) {
    auto* view = new GLView();
    view->setFrameSize(width, height);
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // The negated tests reject NaN as well as zero and negatives, so updateScale never divides by
    // them; the earlier design stays.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    m_hasDesign = true;
    updateScale();
}

Size GLView::getDesignResolutionSize() const {
    return m_hasDesign ? m_designSize : m_frameSize;
}

void GLView::updateScale() {
    if (!m_hasDesign) {
        m_scale = 1.0f;
        return;
    }
    // A 480×480 design in a 960×640 frame gives min(2, 1.33) = 1.33.
    m_scale = std::min(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
}

Rect GLView::getViewPortRect() const {
    const Size design = getDesignResolutionSize();
    const float w = design.width * m_scale;
    const float h = design.height * m_scale;
    // That example covers 640×640 pixels at (160, 0), leaving equal side bars.
    return {(m_frameSize.width - w) / 2.0f, (m_frameSize.height - h) / 2.0f, w, h};
}

}  // namespace engine
