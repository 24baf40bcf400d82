/*
 * Hangs the figure's parts in a tree from the body: head and hand on the body, eye and beard on
 * the head, finger on the hand. Moving the body therefore carries the whole figure, and the slides
 * animate nothing else, while the line's wiggle acts on the beard and the finger alone. A
 * successful init must come before any of these calls, because they use the part pointers
 * directly.
 */
#include "battle/CDoctor.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Repeat.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

// The body waits this far left of its resting place.
const engine::Point kOffScreen(-960.0f, 0.0f);
// The overshoot of the slides.
const engine::Point kOvershoot(15.0f, 0.0f);
const engine::Point kRebound(-10.0f, 0.0f);

const engine::Point kBodyAnchor(0.5f, 0.45f);
const engine::Point kHeadAnchor(0.5f, 0.05f);
// The hand and the finger turn about their lower right corner.
const engine::Point kJointAnchor(0.95f, 0.05f);

}  // namespace

CDoctor* CDoctor::create() {
    return engine::create(new CDoctor());
}

bool CDoctor::init() {
    engine::log("CNarratorAction::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_ptBody = engine::Point(200.0f, 90.0f);
    m_ptHead = engine::Point(92.0f, 208.0f);
    m_ptEye = engine::Point(140.0f, 180.0f);
    m_ptBeard = engine::Point(170.0f, 108.0f);
    m_ptHand = engine::Point(55.0f, 115.0f);
    m_ptFinger = engine::Point(48.0f, 95.0f);

    // Only the body gets the offset: 200 - 960 puts it at x = -760, and the rest follows through
    // the tree.
    m_pBody = _addPart(this, "Introduce_NarratorBody.png", m_ptBody + kOffScreen, &kBodyAnchor);
    if (m_pBody == nullptr) {
        return false;
    }
    m_pHead = _addPart(m_pBody, "Introduce_NarratorHead.png", m_ptHead, &kHeadAnchor);
    if (m_pHead == nullptr) {
        return false;
    }
    m_pEye = _addPart(m_pHead, "Introduce_NarratorEye.png", m_ptEye, nullptr);
    m_pBeard = _addPart(m_pHead, "Introduce_NarratorBeard.png", m_ptBeard, nullptr);
    m_pHand = _addPart(m_pBody, "Introduce_NarratorHand.png", m_ptHand, &kJointAnchor);
    // The hand must exist before it can become the finger's parent below.
    if (m_pEye == nullptr || m_pBeard == nullptr || m_pHand == nullptr) {
        return false;
    }
    m_pFinger = _addPart(m_pHand, "Introduce_NarratorFinger.png", m_ptFinger, &kJointAnchor);
    return m_pFinger != nullptr;
}

engine::Sprite* CDoctor::_addPart(engine::Node* parent, const char* frame, const engine::Point& position,
                                  const engine::Point* anchor) {
    engine::Sprite* part = engine::Sprite::createWithSpriteFrameName(frame);
    if (part == nullptr) {
        return nullptr;
    }
    // A null anchor keeps the sprite's default one, as for the eye and the beard.
    if (anchor != nullptr) {
        part->setAnchorPoint(*anchor);
    }
    part->setPosition(position);
    parent->addChild(part);
    return part;
}

void CDoctor::doctorStartAction() {
    m_pBody->stopAllActions();
    m_pBody->setPosition(m_ptBody + kOffScreen);
    // Passes the resting place by 15, swings back 10 beyond it, then settles: x goes 215, 190, 200
    // in 0.55 s.
    m_pBody->runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, m_ptBody + kOvershoot),
                                                engine::MoveTo::create(0.15f, m_ptBody + kRebound),
                                                engine::MoveTo::create(0.1f, m_ptBody)));
}

void CDoctor::doctorEndAction() {
    // The position is not reset here, so the exit starts wherever the body stands, even halfway
    // through an entrance.
    m_pBody->stopAllActions();
    m_pBody->runAction(engine::Sequence::create(engine::MoveTo::create(0.4f, m_ptBody + kOvershoot),
                                                engine::MoveTo::create(0.15f, m_ptBody + kOffScreen)));
}

void CDoctor::doctorAction() {
    stopAllActions();
    _beardAction();
    _fingerAction();
}

void CDoctor::_beardAction() {
    // With the base of 1.5 s a half is 0.3 s, so three stretches take 1.8 s.
    const float half = m_fActionTime * 0.2f;
    auto* stretch = engine::Sequence::create(engine::ScaleTo::create(half, 0.98f, 1.1f),
                                             engine::ScaleTo::create(half, 1.1f, 0.98f));
    m_pBeard->runAction(engine::Repeat::create(stretch, 3));
}

void CDoctor::_fingerAction() {
    // A half is 0.45 s here, and two wags also take 1.8 s, so both wiggles end together.
    const float half = m_fActionTime * 0.3f;
    auto* wag = engine::Sequence::create(engine::RotateTo::create(half, 16.0f), engine::RotateTo::create(half, -18.0f));
    m_pFinger->runAction(engine::Repeat::create(wag, 2));
}
