#pragma once

#include "engine/Geometry.h"
#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
}  // namespace engine

// The narrator beside the stage dialogue: a cartoon doctor built of six sprites
// (body, head, eye, beard, hand, finger). He waits off the screen to the left,
// slides in with the dialogue and out again when it ends, and wiggles his beard
// and finger on every line. The parts keep their resting positions, each in its
// parent's space.
class CDoctor : public CKXUpdateLayer {
public:
    // A new narrator off the screen, autoreleased; null when a part's frame is missing.
    static CDoctor* create();

    // Builds the figure with the body off the screen to the left.
    bool init() override;

    // Slides the body in from the left, overshooting a little.
    void doctorStartAction();
    // Slides the body out to the left.
    void doctorEndAction();
    // The wiggle of one line: beard and finger, over the parts' running actions.
    void doctorAction();

private:
    CDoctor() = default;

    // Makes a part from its frame and adds it to its parent; null when the frame is missing.
    static engine::Sprite* _addPart(engine::Node* parent, const char* frame, const engine::Point& position,
                                    const engine::Point* anchor);
    // The beard stretches three times.
    void _beardAction();
    // The finger wags twice.
    void _fingerAction();

    engine::Sprite* m_pBody = nullptr;
    engine::Sprite* m_pHead = nullptr;
    engine::Sprite* m_pEye = nullptr;
    engine::Sprite* m_pBeard = nullptr;
    engine::Sprite* m_pHand = nullptr;
    engine::Sprite* m_pFinger = nullptr;
    engine::Point m_ptBody;
    engine::Point m_ptHead;
    engine::Point m_ptEye;
    engine::Point m_ptBeard;
    engine::Point m_ptHand;
    engine::Point m_ptFinger;
    // Base duration of the wiggles, in seconds.
    float m_fActionTime = 1.5f;
};
