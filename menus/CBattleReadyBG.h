#pragma once

#include "frame/GameFlowEnums.h"
#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Touch;
}

// The frame both loadout screens stand in: the front background, the slot bar's
// background and three buttons (back, next, shop) that the owning screen finds by
// tag, hooks to its own handlers and gives their frames. The frame itself takes
// every touch that lands on the slot bar's picture, so nothing under the bar (the
// bottom of a list) answers there; touches elsewhere pass on. The skill loadout
// shows the skill bar's picture, any other screen the item bar's.
class CBattleReadyBG : public CKXUpdateLayer {
public:
    static constexpr int kTagFrontBG = -100;
    static constexpr int kTagSlotBG = -99;
    static constexpr int kTagBackButton = -98;
    static constexpr int kTagNextButton = -97;
    static constexpr int kTagShopButton = -96;

    // A new frame for the screen, autoreleased; null on failure.
    static CBattleReadyBG* create(E_SCENE_STATE scene);
    // Builds the children and turns the frame's own touches on.
    virtual bool init(E_SCENE_STATE scene);
    // Claims (and so swallows) a touch on the slot bar's picture while shown.
    bool onTouchBegan(engine::Touch* touch) override;

    // The screen the frame was made for.
    E_SCENE_STATE getScene() const { return m_eScene; }

protected:
    CBattleReadyBG() = default;

private:
    using CKXUpdateLayer::init;
    // Gives the slot bar the picture of the screen.
    void _initState();

    E_SCENE_STATE m_eScene = E_SCENE_SKILL_SELECT;
};
