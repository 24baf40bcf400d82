#pragma once

#include "engine/Geometry.h"
#include "widgets/CKXUpdateLayer.h"

#include <cstdint>

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

class CKXButton;
class CKXLabelTTF;
class CKXLayer;

// The victory popup of a won campaign stage: made hidden during the loading, a
// modal layer over the field. Shown, it stops every sound effect, plays the
// victory sound and runs its timeline from the battle's statistics: the result
// sheet unrolls in 1.0 s; at 1.0 s the stars appear and fly into place from 1.5
// to 2.5 s; at 1.5 s the reward lines show; at 2.0 s the flicker over three stars
// and the buttons. Menu leads to the stage map; Next to the mini-game the stage
// has opened, else through the gate of the next block of the second set (a gate
// short of its stars sends the player back to the stage map after a tip) to the
// skill loadout of the next stage. Stages 50 and 100 offer only Menu. Hidden, it
// stops the victory sound and its own actions and timers.
class CVictoryUI : public CKXUpdateLayer {
public:
    // A new popup, autoreleased; null on failure.
    static CVictoryUI* create();

    // Builds the backdrop, the result sheet with its buttons and reward lines,
    // the light, the title, the stars and the flicker.
    bool init() override;
    // True starts the timeline and the victory sound; false stops them.
    void setUpdate(bool update) override;

    // Makes Next open the mini-game (1 to 4) instead of the next stage.
    void setNextStage(bool flag, unsigned game);

    // To the stage map.
    void OnMenuBtnClicked(CKXLayer* sender);
    // To the mini-game, or through the gate to the next stage.
    void OnNextBtnClicked(CKXLayer* sender);

    // Children of the popup and of its result sheet, owned by the scene graph.
    engine::Sprite* m_pResultBG = nullptr;
    engine::Sprite* m_pVictoryEffect = nullptr;
    engine::Sprite* m_pStarFlicker = nullptr;
    engine::Sprite* m_pGoldIcon = nullptr;
    engine::Sprite* m_pCakeIcon = nullptr;
    engine::Sprite* m_pDiamondIcon = nullptr;
    engine::Sprite* m_pStar1 = nullptr;
    engine::Sprite* m_pStar2 = nullptr;
    engine::Sprite* m_pStar3 = nullptr;
    CKXButton* m_pMenuBtn = nullptr;
    CKXButton* m_pNextBtn = nullptr;
    CKXLabelTTF* m_pGoldLabel = nullptr;
    CKXLabelTTF* m_pCakeLabel = nullptr;
    CKXLabelTTF* m_pDiamondLabel = nullptr;
    engine::ProgressTimer* m_pResultSheet = nullptr;
    // Whether Next opens a mini-game, and which.
    bool m_bSmallGame = false;
    std::uint32_t m_iSmallGame = 0;

protected:
    CVictoryUI() = default;

private:
    // The parts of the initialisation.
    bool _initResultSheet();
    bool _initButtons();
    bool _initRewardLines();
    bool _initTitleAndStars();
    // A hidden reward icon on the sheet holding its amount label at the offset.
    engine::Sprite* _addRewardLine(const char* frame, const engine::Point& labelAt, CKXLabelTTF*& label);

    // The timeline's steps.
    void _callFunc_1();
    void _callFunc_2();
    void _callFunc_3();
    void _callFunc_4();
    // The refused gate's return to the stage map.
    void _scheBack(float dt);
    // Turns the flicker to the next third of a turn.
    void _scheUpdateStarsEffect(float dt);

    // The sheet unrolls, and the popup's timeline starts.
    void _actionPro();
    // The light behind the title turns for ever.
    void _actionVictoryEffect();
    // A button shows and bounces in.
    void _actionBtn(CKXButton* button);
    // The flicker shows, plays its frames for ever and turns every 1.2 s.
    void _actionStarEffect();
    // Opens the gate in front of the stage after the one won; false when it is
    // refused, after the tip and the timed return have been set off.
    bool _passNextGate(unsigned stage);
};
