#include "battle/skills/CTimeStop.h"

#include "engine/Create.h"
#include "engine/Sprite.h"

namespace {

// The middle of the field, where the clock stands.
const engine::Point kClockPosition(480.0f, 320.0f);
// How far above the face's centre the hand turns.
constexpr float kHandRaise = 10.0f;

}  // namespace

CTimeStop* CTimeStop::create() {
    return engine::create(new CTimeStop());
}

bool CTimeStop::init() {
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("Skill_11_2.png");
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName("Skill_11_1.png");
    if (face == nullptr || hand == nullptr) {
        return false;
    }
    m_pClockFace = face;
    m_pClockFace->setPosition(kClockPosition);
    m_pClockFace->setVisible(false);
    addChild(m_pClockFace);
    m_pClockHand = hand;
    m_pClockHand->setAnchorPoint(engine::Point(0.5f, 0.5f));
    const engine::Size faceSize = m_pClockFace->getBoundingBox().size;
    m_pClockHand->setPosition(faceSize.width / 2.0f, faceSize.height / 2.0f + kHandRaise);
    m_pClockFace->addChild(m_pClockHand);
    return true;
}
