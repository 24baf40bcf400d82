#pragma once

#include "engine/Geometry.h"
#include "widgets/CKXUpdateLayer.h"

#include <cstdint>
#include <string>

namespace engine {
class LayerColor;
class Sprite;
class Touch;
}  // namespace engine
class CActionStopTarget;
class CKXLabelTTF;
class CGuide;

// The owner's handler of touches inside the window; true takes the touch.
using SEL_GuideTouch = bool (engine::Ref::*)(CGuide*);
#define guide_selector(_SELECTOR) static_cast<SEL_GuideTouch>(&_SELECTOR)

// Pointer kinds of a tutorial step.
enum E_GUIDE_TYPE : std::uint32_t {
    E_GUIDE_TYPE_INDICATOR = 0,  // a bouncing indicator
    E_GUIDE_TYPE_TAP = 1,        // a tapping finger
    E_GUIDE_TYPE_DRAG = 2,       // a finger dragging from one point to another
    E_GUIDE_TYPE_CONTINUE = 3,   // "tap to continue" (and any larger value)
};

// The tutorial overlay: a line of explanation on a dark band, an animated pointer
// or a blinking "tap to continue" prompt, an optional pulsing highlight, and a
// touch window. Touches outside the window are swallowed; touches inside go on to
// the screen below, or to the owner's handler when one is set. While shown in the
// battle it holds the battle's action.
class CGuide : public CKXUpdateLayer {
public:
    // A new overlay, autoreleased; null on failure.
    static CGuide* create(std::uint32_t type, const engine::Point& from, const engine::Point& to);

    // Builds the layout and turns touches on for whenever the overlay is shown.
    virtual bool init(std::uint32_t type, const engine::Point& from, const engine::Point& to);

    // Swallows touches outside the window; inside, lets the handler decide.
    bool onTouchBegan(engine::Touch* touch) override;
    // Restarts the pointer, arrow and highlight (true) or stops the pointer (false).
    void setUpdate(bool update) override;

    // Sets the pointer of the next show and the drag speed back to 80.
    void setInfo(std::uint32_t type, const engine::Point& from, const engine::Point& to);
    // The explanation line.
    void setText(const std::string& text);
    // Sets the touch window (centred: its origin is its centre) and the highlight.
    void setTouchRect(bool centred, const engine::Rect& rect, bool showScope);
    // The touch window, in the overlay's coordinates.
    const engine::Rect& getTouchRect() const { return m_tTouchRect; }
    // The pointer's path in the overlay's coordinates: where it shows, and where
    // a dragging finger goes.
    const engine::Point& getFromPoint() const { return m_tFromPoint; }
    const engine::Point& getToPoint() const { return m_tToPoint; }

    // The pointer sprite.
    engine::Sprite* getFinger() const { return m_pFinger; }
    // The explanation label.
    CKXLabelTTF* getTextLabel() const { return m_pTextLabel; }
    // The "tap to continue" label.
    CKXLabelTTF* getContinueLabel() const { return m_pContinueLabel; }
    // The arrow beside the prompt.
    engine::Sprite* getArrow() const { return m_pArrow; }
    // The pulsing highlight.
    engine::Sprite* getScope() const { return m_pScope; }
    // The band behind the explanation.
    engine::LayerColor* getTextBand() const { return m_pTextBand; }
    // The band behind the prompt.
    engine::LayerColor* getPromptBand() const { return m_pPromptBand; }

    // Written by the owning screen before it shows the overlay.
    engine::Ref* m_pCallTarget = nullptr;
    SEL_GuideTouch m_pfnCallback = nullptr;
    std::uint32_t m_iGuideType = E_GUIDE_TYPE_TAP;
    std::uint32_t m_iMoveSpeed = 80;
    // The point a multi-step guide points at again in its later steps (the fly
    // a battle tutorial is about); kept by the owning screen.
    engine::Point m_tTargetPoint;

private:
    using CKXUpdateLayer::init;

    // Places the pointer and runs its animation for the current kind.
    void _runPointer();
    // The tapping finger, the dragging finger or the prompt.
    void _runFinger();
    void _runDrag();
    void _runPrompt();
    // The arrow hops beside a visible prompt.
    void _runArrow();
    // The highlight pulses over the touch window.
    void _runScope();
    // Whether the point lies in the touch window; an empty window holds nothing.
    bool _isInTouchRect(const engine::Point& point) const;
    // The running battle while it is the current scene, or null.
    static CActionStopTarget* _currentBattle();
    // Holds the running battle's action.
    void _holdBattle();
    // Releases the hold this overlay placed, if the battle still runs.
    void _releaseBattle();
    // Whether the current scene is the battle.
    static bool _isInBattle();
    // Frame changes of the dragging finger.
    void _showFingerDown();
    void _showFingerUp();

    engine::Sprite* m_pFinger = nullptr;
    CKXLabelTTF* m_pTextLabel = nullptr;
    CKXLabelTTF* m_pContinueLabel = nullptr;
    engine::Sprite* m_pArrow = nullptr;
    engine::Sprite* m_pScope = nullptr;
    engine::LayerColor* m_pTextBand = nullptr;
    engine::LayerColor* m_pPromptBand = nullptr;

    engine::Rect m_tTouchRect;
    bool m_bShowScope = false;
    engine::Point m_tFromPoint;
    engine::Point m_tToPoint;
    // Whether this overlay holds the battle's action.
    bool m_bHoldingBattle = false;
};
