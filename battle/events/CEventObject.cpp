/*
 * Gives the field events their common layer and their warning. initEventObject must succeed before
 * playWarning is called, since the warning runs on the mark and arrow made there. The derived
 * class places both pictures and chooses the swing's step.
 */
#include "battle/events/CEventObject.h"

#include "engine/Blink.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/MoveBy.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kMarkFrame = "DetectMark.png";
constexpr const char* kArrowFrame = "DetectDirection.png";

// The warning: fades of 0.2 s around 2.5 s of blinks or three arrow swings of
// 0.4 s each way.
constexpr float kWarningFade = 0.2f;
// The mark's warning lasts 0.2 + 2.5 + 0.2 = 2.9 s, the arrow's 0.2 + 3 * 0.8 + 0.2 = 2.8 s.
constexpr float kWarningBlinkTime = 2.5f;
constexpr int kWarningBlinks = 3;
constexpr float kWarningSwing = 0.4f;
constexpr unsigned kWarningSwings = 3;

}  // namespace

bool CEventObject::initEventObject() {
    if (!engine::Layer::init()) {
        return false;
    }
    m_pDetectMark = engine::Sprite::createWithSpriteFrameName(kMarkFrame);
    m_pDetectDirection = engine::Sprite::createWithSpriteFrameName(kArrowFrame);
    if (m_pDetectMark == nullptr || m_pDetectDirection == nullptr) {
        return false;
    }
    // Both start transparent because playWarning opens with a fade in; otherwise they would show
    // from the moment the object is added.
    m_pDetectMark->setOpacity(0);
    m_pDetectDirection->setOpacity(0);
    addChild(m_pDetectMark);
    addChild(m_pDetectDirection);
    // With no extent, the anchor adds no offset, so scaling the layer keeps its origin at its
    // position.
    setContentSize(engine::Size(0.0f, 0.0f));
    return true;
}

void CEventObject::playWarning(const engine::Point& step) {
    m_pDetectMark->runAction(engine::Sequence::create(engine::FadeIn::create(kWarningFade),
                                                      engine::Blink::create(kWarningBlinkTime, kWarningBlinks),
                                                      engine::FadeOut::create(kWarningFade)));
    // The second move is the exact opposite of the first, so the arrow ends each swing where it
    // began.
    engine::Sequence* swing = engine::Sequence::create(engine::MoveBy::create(kWarningSwing, step),
                                                       engine::MoveBy::create(kWarningSwing, -step));
    m_pDetectDirection->runAction(engine::Sequence::create(engine::FadeIn::create(kWarningFade),
                                                           engine::Repeat::create(swing, kWarningSwings),
                                                           engine::FadeOut::create(kWarningFade)));
}
