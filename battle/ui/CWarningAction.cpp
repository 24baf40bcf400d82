#include "battle/ui/CWarningAction.h"

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/FadeOut.h"
#include "engine/Sprite.h"

namespace {

constexpr float kFadeTime = 0.5f;
// The top and bottom pictures are widened to cover the whole edge.
constexpr float kWideScale = 1.2f;

}  // namespace

CWarningAction* CWarningAction::create() {
    return engine::create(new CWarningAction());
}

bool CWarningAction::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    m_pTopWarning = _addEdge("Warning_X.png", engine::Point(0.5f, 1.0f), engine::Point(480.0f, 660.0f));
    m_pBottomWarning = _addEdge("Warning_X.png", engine::Point(0.5f, 0.0f), engine::Point(480.0f, -20.0f));
    m_pRightWarning = _addEdge("Warning_Y.png", engine::Point(1.0f, 0.5f), engine::Point(985.0f, 320.0f));
    m_pLeftWarning = _addEdge("Warning_Y.png", engine::Point(0.0f, 0.5f), engine::Point(-25.0f, 320.0f));
    if (m_pTopWarning == nullptr || m_pBottomWarning == nullptr || m_pRightWarning == nullptr ||
        m_pLeftWarning == nullptr) {
        return false;
    }
    m_pTopWarning->setScaleX(kWideScale);
    m_pBottomWarning->setFlipY(true);
    m_pBottomWarning->setScaleX(kWideScale);
    m_pLeftWarning->setFlipX(true);
    return true;
}

engine::Sprite* CWarningAction::_addEdge(const char* frame, const engine::Point& anchor, const engine::Point& place) {
    engine::Sprite* edge = engine::Sprite::createWithSpriteFrameName(frame);
    if (edge == nullptr) {
        return nullptr;
    }
    edge->setAnchorPoint(anchor);
    edge->setPosition(place);
    edge->setOpacity(0);
    addChild(edge);
    return edge;
}

void CWarningAction::setShow(bool show) {
    if (show) {
        _runAction();
        return;
    }
    stopAllActions();
}

void CWarningAction::_runAction() {
    const std::uint64_t frame = engine::Director::getInstance()->getFrameCount();
    if (_isFreshFlash(frame)) {
        return;
    }
    m_flashFrame = frame;
    setShow(false);
    for (engine::Sprite* edge : {m_pTopWarning, m_pBottomWarning, m_pRightWarning, m_pLeftWarning}) {
        edge->stopAllActions();
        edge->setOpacity(255);
        edge->runAction(engine::FadeOut::create(kFadeTime));
    }
}

// An action run during a frame first steps in the next one, so a flash started
// in this frame has not faded yet: starting it again would leave every edge as
// it stands, fully opaque with one unstarted fade.
bool CWarningAction::_isFreshFlash(std::uint64_t frame) const {
    if (m_flashFrame != frame) {
        return false;
    }
    for (const engine::Sprite* edge : {m_pTopWarning, m_pBottomWarning, m_pRightWarning, m_pLeftWarning}) {
        if (edge->getOpacity() != 255 || edge->getNumberOfRunningActions() != 1) {
            return false;
        }
    }
    return true;
}
