#pragma once

#include "battle/skills/CTouchSkillMg.h"
#include "engine/Weak.h"

class CBurn;
class CGameCore;
class CGuide;

// The burn skill's manager (skill 1). A field touch that passes the gate begins a
// fire line under the finger; the touch's moves draw it and its end completes it.
// One line is drawn at a time: a new line completes the one still being drawn,
// and the fingers of older lines draw nothing more. At most the record's count of
// lines exist; a new line removes the oldest. The end of every burn touch runs the
// burn tutorial while it is the battle's guide.
class CBurnsMg : public CTouchSkillMg {
public:
    // A new manager, autoreleased; null on failure.
    static CBurnsMg* create();

    // The gate and the cast; a cast line belongs to the touch.
    bool onTouchBegan(engine::Touch* touch) override;
    // The moves of the line's own touch draw the line.
    void onTouchMoved(engine::Touch* touch) override;
    // The end of the line's own touch completes it; every burn touch's end runs the
    // burn tutorial.
    void onTouchEnded(engine::Touch* touch) override;
    // A cancelled touch completes its line.
    void onTouchCancelled(engine::Touch* touch) override;

    // The burn tutorial's last tap: the battle's guide ends and the tap is taken.
    bool OnBurnGuideEnd(CGuide* guide);

    // The line of the touch being drawn, or null.
    engine::Weak<CBurn> m_pCurrentBurn;

protected:
    CBurnsMg();

    // Makes the new line (nothing is cast when that fails), then casts it.
    bool _castAt(unsigned slot, const engine::Point& point) override;

private:
    // Removes the oldest line once the count is reached.
    void _makeRoomFor(unsigned count);
    // Completes the current line when the touch is the one drawing it.
    void _endLine(engine::Touch* touch);
    // The tutorial's step at the end of a burn touch of that length.
    void _guideStep(float dragLength);
    // Step 0 to 1: a long enough first drag brings the second drag; a short one
    // only a tip.
    void _guideSecondDrag(CGameCore& core, float dragLength);
    // Step 1 to 2: a tap anywhere ends the tutorial.
    void _guideLastTap(CGameCore& core);
    // The touch drawing the current line.
    int m_iCurrentTouch = 0;
};
