#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <cstdint>

namespace engine {
class Sprite;
class Touch;
}  // namespace engine
class CDoctor;
class CKXLabelTTF;

// The stage dialogue: the narrator beside a box with one line of text and a
// "tap to continue" hint. Type 1 holds the lines before the fight, type 2 those
// after a first clear (the current stage's task). Showing it turns the first
// page and runs the entrance; once the entrance is over (about 0.9 s) each tap
// turns a page, with one of the narrator's three voices drawn at random, and
// the tap after the last line starts the fight (type 1) or opens the battle's
// reward popup (type 2) at once while box and narrator leave (0.7 s) and the
// dialogue hides itself. While it is really visible it swallows every touch.
class CIntroduce : public CKXUpdateLayer {
public:
    // A new dialogue, autoreleased; null when a part cannot be made.
    static CIntroduce* create();

    // Builds the narrator, the box and its two labels; touches follow the showing.
    bool init() override;
    // Swallows every touch while really visible; turns a page or closes once ready.
    bool onTouchBegan(engine::Touch* touch) override;
    // Shown: the first page, then the entrance.
    void setUpdate(bool update) override;

    // Prepares a dialogue of the type, to be shown next from its first line.
    void setIntroduceType(unsigned type);

    CKXLabelTTF* getTextLabel() const { return m_pTextLabel; }
    // Whether taps turn pages (the entrance is over and the last page not yet closed).
    bool isTouchReady() const { return m_bTouchReady; }

private:
    CIntroduce() = default;

    // One page: the voice, the wiggle, the box's hop and the next line.
    void _updateResume();
    // The narrator slides in and the box grows out of him; taps count afterwards.
    void _introduceStartAction();
    // The box shrinks back into the narrator, who slides out; then the dialogue hides.
    void _introduceEndAction();
    // The box hops where it rests.
    void _actionBox();
    // The entrance is over: taps count from now on.
    void _callStartTouch();
    // The exit is over: the dialogue hides.
    void _callOffShow();
    // The last page has been closed: the fight starts or the reward popup opens.
    void _leaveDialogue();
    // Number of lines of this dialogue's type in the current stage.
    std::size_t _lineCount() const;

    CDoctor* m_pDoctor = nullptr;
    engine::Sprite* m_pDialogBox = nullptr;
    CKXLabelTTF* m_pClickLabel = nullptr;
    CKXLabelTTF* m_pTextLabel = nullptr;
    // The 1-based number of the next line to show.
    std::uint32_t m_iLineIndex = 0;
    // 1 the lines before the fight, 2 the lines after a first clear.
    std::uint32_t m_iIntroduceType = 1;
    // The narrator voice last played (sound effect 26 to 28), 0 for none.
    std::uint32_t m_iVoiceEffect = 0;
    bool m_bTouchReady = false;
};
