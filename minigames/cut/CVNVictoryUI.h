#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <array>

namespace engine {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine
class CKXButton;
class CKXLabelTTF;
class CKXLayer;

namespace CCutVictoryUI {

// The end-of-game popup of the cutting games, built hidden with the scene (z 2)
// for the game manager's mode and shown once when a game ends. It shows the
// mode's best score from before the game and the game's score. A score above
// that best is a record: the victory sound, the record line, the score stored
// as the mode's new best (before the achievement judge reads it), the sheet
// revealed, at 1.0 s the scene's stars worked out and all three stars sent, at
// 2.0 s the sparkle when the run earned three stars and the buttons popping.
// Without a record: the defeat sound, the game-over title and the buttons
// popping at once, nothing stored. Either way the mini-game achievements are
// judged and shown on the scene's award layer, and the glow turns. Menu goes
// to the stage map, Again plays the same mode once more. The sparkle's turn
// counter is one for the whole program and goes on from popup to popup.
class CVNVictoryUI : public CKXUpdateLayer {
public:
    // Seconds between the sparkle's turns.
    static constexpr float kSparkleTurnTime = 1.2f;

    // A new popup, hidden, autoreleased; null when a part cannot be made.
    static CVNVictoryUI* create();

    bool init() override;
    // True shows the result and starts its celebration; false stops it.
    void setUpdate(bool update) override;

    // Menu: the stage map.
    void OnMenuBtnClicked(CKXLayer* sender);
    // Again: the cutting scene in the same mode.
    void OnRepeatBtnClicked(CKXLayer* sender);

    // The sparkle's turn: 120 degrees times the counter, which then steps 1, 2, 3, 1.
    void _scheUpdateStarsEffect(float dt);

    // The mode taken at building.
    unsigned getMode() const { return m_nMode; }
    // Whether the shown game set a record.
    bool isRecord() const { return m_bRecord; }
    // Parts of the popup, null before init (the record label until a record).
    engine::Sprite* getTitle() const { return m_pTitle; }
    engine::Sprite* getGlow() const { return m_pGlow; }
    engine::Sprite* getSparkle() const { return m_pSparkle; }
    const std::array<engine::Sprite*, 3>& getStars() const { return m_apStars; }
    CKXButton* getMenuButton() const { return m_pMenuBtn; }
    CKXButton* getRepeatButton() const { return m_pRepeatBtn; }
    CKXLabelTTF* getBestLabel() const { return m_pBestLabel; }
    CKXLabelTTF* getCurrentLabel() const { return m_pCurrentLabel; }
    CKXLabelTTF* getRecordLabel() const { return m_pRecordLabel; }
    engine::ProgressTimer* getProgress() const { return m_pProgress; }

private:
    CVNVictoryUI() = default;

    bool _addBackdrop();
    bool _addSheet();
    bool _addButtons();
    bool _addScoreLabels();
    // The mode's best score before the game, plain.
    unsigned _storedBest() const;
    void _showRecord(int score);
    void _showNoRecord();
    void _judgeAchievements();

    void _actionPro();
    void _actionVictoryEffect();
    void _actionBtn(engine::Node* button);
    void _actionStarEffect();
    void _callFunc_1(engine::Node* node);
    void _callFunc_4(engine::Node* node);
    void _callFunc_3(engine::Node* node);

    engine::Sprite* m_pBackground = nullptr;
    engine::Sprite* m_pGlow = nullptr;
    engine::Sprite* m_pSparkle = nullptr;
    engine::Sprite* m_pTitle = nullptr;
    std::array<engine::Sprite*, 3> m_apStars{};
    CKXButton* m_pMenuBtn = nullptr;
    CKXButton* m_pRepeatBtn = nullptr;
    CKXLabelTTF* m_pBestLabel = nullptr;
    CKXLabelTTF* m_pCurrentLabel = nullptr;
    CKXLabelTTF* m_pRecordLabel = nullptr;
    engine::ProgressTimer* m_pProgress = nullptr;
    unsigned m_nMode = 1;
    bool m_bRecord = false;
};

}  // namespace CCutVictoryUI
