#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <array>

namespace engine {
class BitmapLabel;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

class CKXButton;
class CKXLayer;

namespace CJQ {

// The end-of-run popup of the shooting game, added by the running scene layer
// (CCorpseManager::m_pThis) at z 101 once the run has been saved and the field
// halted. It reads the score S and best B of the scene's save record, the
// stage s reached and the cakes c won in the run; at creation it plays the
// victory sound (S >= B) or the defeat sound with "挑战失败", shows the cake
// reward N = s (s - 1) / 2 + c and credits the stage bonus s (s - 1) / 2 to the
// profile (the run credited c itself), and prints the stage, B and the current
// score with at least two digits. Entering the scene reveals the sheet, turns
// the glow and, a second later, sends no star (s <= 1), one (s up to 10) or
// three, and runs the mini-game achievement judge with the scene's award layer.
// Menu leads to the stage map, Replay to a new shooting scene.
class CCorpseVictoryUI : public CKXUpdateLayer {
public:
    // A new popup of the running scene's run, autoreleased; null without a scene or on failure.
    static CCorpseVictoryUI* create();

    // Builds the popup, plays its sound and credits the stage bonus.
    bool init() override;
    // True: the reveal, the glow, the stars after 1.0 s and the judge; false: stops them.
    void setUpdate(bool update) override;

    // Menu: the stage map. Replay: a new shooting scene.
    void OnMenuBtnClicked(CKXLayer* sender);
    void OnNextBtnClicked(CKXLayer* sender);

    // The cakes shown as won (0: no reward icon).
    int getRewardCakes() const { return m_nRewardCakes; }
    // Whether the run met or beat the best.
    bool isBest() const { return m_bBest; }
    // Stars the stage earns: 0, 1 or 3.
    int getStarCount() const { return m_nStarCount; }
    // The value labels of the stage, best and current score rows.
    const std::array<engine::BitmapLabel*, 3>& getRowValues() const { return m_apRowValues; }
    engine::Sprite* getRewardIcon() const { return m_pRewardIcon; }
    engine::BitmapLabel* getRewardLabel() const { return m_pRewardLabel; }
    const std::array<engine::Sprite*, 3>& getStars() const { return m_apStars; }

private:
    CCorpseVictoryUI() = default;

    bool _initSheet();
    void _initTitle();
    void _initReward();
    void _creditStageBonus();
    bool _initRows();
    bool _initStarsAndButtons();
    void _actionPro();
    void _actionVictoryEffect();
    void _callFunc_1(engine::Node* node);

    engine::BitmapLabel* m_pRewardLabel = nullptr;
    engine::Sprite* m_pRewardIcon = nullptr;
    engine::Sprite* m_pBackground = nullptr;
    engine::Sprite* m_pGlow = nullptr;
    std::array<engine::Sprite*, 3> m_apStars{};
    CKXButton* m_pMenuBtn = nullptr;
    CKXButton* m_pNextBtn = nullptr;
    engine::ProgressTimer* m_pProgress = nullptr;
    std::array<engine::BitmapLabel*, 3> m_apRowValues{};

    int m_nScore = 0;
    int m_nBest = 0;
    int m_nStage = 1;
    int m_nCakesWon = 0;
    int m_nCurrentScore = 0;
    int m_nRewardCakes = 0;
    int m_nStarCount = 0;
    bool m_bBest = false;
};

}  // namespace CJQ
