#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/RefVector.h"
#include "engine/Touch.h"
#include "engine/Weak.h"

namespace engine {
class BitmapLabel;
class FiniteTimeAction;
class Node;
class Sprite;
class Touch;
}  // namespace engine
class CGetAchievementLayer;
class CKXLabelTTF;
class CKXLayer;
class CKXTip;
class CVNBurns;
namespace CCutFlyLayer {
class CVNFlyLayer;
}
namespace CCutVictoryUI {
class CVNVictoryUI;
}
namespace CutGameStop {
class CVNGameStop;
}
namespace CutIntroduce {
class CVNIntroduce;
}

namespace CutGameCore {

// The enemies on the field of the cutting scene in the order the waves added
// them; each sprite's tag is its enemy kind, 0 once it has been cut. The waves
// fill it; the scene empties it when it is built and when it is destroyed, so no
// entry outlives its scene.
extern std::vector<engine::Weak<engine::Sprite>> g_EmenyVect;

// The layer of the cutting and finding games' scene (scene 9). It reads the mode
// (1 to 3) from the game manager once, when it is built, and owns the run's
// score, elapsed seconds and lives. Those three are held masked (times the
// cutting scene's factor); SetVNValue is their only writer and the getters hand
// out plain values. The layer builds the field with its fly layer, the score
// plate, the pause button, mode 1's clock or mode 2's life icons, the 1-s tick,
// the result and pause popups (hidden), two rolling tips, the rules popup
// (shown: its Go starts the waves), the boss and combo labels and the award
// layer. In modes 1 and 2 one finger at a time draws strokes: each move cuts
// the first uncut enemy of CutGameCore::g_EmenyVect whose box holds the finger
// (a point test in the enemy's parent space), rated by the newest wave's age and
// scored by mode; mode 1 ends when its 2:00 clock runs out (cut waves win time
// back, pumpkins cost time), mode 2 when the last life is lost. In mode 3 a
// touch picks a card once a shuffle has ended: a right card scores by the
// reaction time and starts the next round 2 s later, a wrong one ends the game
// 2 s later. Popups and waves reach the layer through the game manager's pointer
// for scene 9; the layer points only to its own children.
class CVNGameCore : public engine::Layer {
public:
    // Masked value indexes of SetVNValue.
    static constexpr int kScoreValue = 1;
    static constexpr int kSecondsValue = 2;
    static constexpr int kLivesValue = 3;
    // Lives at the start of a run.
    static constexpr int kStartLives = 3;
    // Touch priority of the field: the popups' widgets, at 0, are asked first.
    static constexpr int kTouchPriority = 1;
    // z of the result popup, the pause popup and the award layer.
    static constexpr int kResultZ = 2;
    static constexpr int kPauseZ = 3;
    static constexpr int kAwardZ = 16383;
    // Seconds on mode 1's clock at the start.
    static constexpr int kClockSeconds = 120;
    // Ratings attached to a cut enemy.
    static constexpr const char* kPerfect = "101";
    static constexpr const char* kGreat = "102";
    static constexpr const char* kPlain = "103";

    // A new layer with the scene built, autoreleased; null when a part of it
    // cannot be made (the score plate's frame, a label).
    static CVNGameCore* create();
    ~CVNGameCore() override;

    // Builds the scene (see the class comment) for the game manager's mode.
    bool init() override;

    // Stores a plain value masked: index 1 the score, 2 the seconds, 3 the lives;
    // other indexes are ignored.
    void SetVNValue(int index, std::int64_t value);
    // The plain score, elapsed seconds (negative when time was won back) and lives.
    int getScore() const;
    int getSeconds() const;
    int getLives() const;
    // The mode read when the layer was built.
    int getMode() const { return m_nMode; }
    // The stars of the last CalScore, 1 to 3; 1 before the first.
    int getStars() const { return m_nStars; }

    // Works out the stars from the score and the mode's star record, keeps them
    // and returns them: 3 above the three-star score, 2 above the two-star one, else 1.
    int CalScore();

    // The once-a-second tick: the seconds rise by 1.
    void _scheUpdateGame(float dt);
    // The pause button: the click sound, then the pause popup shown.
    void OnStopBtnClicked(CKXLayer* sender);
    // A life lost: its icon marked and the lives down by one; nothing without a life left.
    void subtractLife();
    // The end of a run (a timer and an action callback): the stars worked out,
    // the result shown and the waves ended.
    void EndGame(float dt);
    void OnEndGame(engine::Node* node);
    // Mode 3, after a right card: the round ended and the next one started.
    void StartGame(float dt);
    // The first step of the end after the last life: nothing.
    void OnJitter(engine::Node* node);
    // The boss can be hit again.
    void setDanageEnd(float dt);
    // The rating label over a cut enemy ("perfect", "Great", or none).
    void createTTF(engine::Node* node);
    // The last step of a cut enemy's fall: hidden.
    void hideCutEnemy(engine::Node* node);
    // The steps of a fade: opacity 192, 128, 64, then hidden.
    void OnBMFunc1(engine::Node* node);
    void OnBMFunc2(engine::Node* node);
    void OnBMFunc3(engine::Node* node);
    void OnBMFunc4(engine::Node* node);

    // The per-wave counters, reset by the fly layer: boss hits, boss tally,
    // pumpkin cut in the wave and the stroke's kills; mode 1's bombs of the
    // wave; the boss hits and the boss tally alone.
    void clearWaveCounters();
    void clearBombs() { m_nBombs = 0; }
    void clearBossHits() { m_nBossHits = 0; }
    void clearBossTally() { m_nBossTally = 0; }

    // The clock, the stroke and the card pick.
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // Halts the run on its way out of the scene: the layer's and the fly
    // layer's timers, updates and actions, and those of the waves, stop.
    void haltRun();

    // Parts of the scene, null before init.
    CCutFlyLayer::CVNFlyLayer* getFlyLayer() const { return m_pFlyLayer; }
    CCutVictoryUI::CVNVictoryUI* getVictoryUI() const { return m_pVictoryUI; }
    CutGameStop::CVNGameStop* getStopUI() const { return m_pStopUI; }
    CutIntroduce::CVNIntroduce* getIntroduce() const { return m_pIntroduce; }
    CGetAchievementLayer* getAchievementLayer() const { return m_pAchievementLayer; }
    CKXLabelTTF* getScoreLabel() const { return m_pScoreLabel; }
    CKXTip* getUpperTip() const { return m_pUpperTip; }
    CKXTip* getLowerTip() const { return m_pLowerTip; }
    CKXLabelTTF* getClockLabel() const { return m_pClockLabel; }
    engine::BitmapLabel* getBossLabel() const { return m_pBossLabel; }
    engine::BitmapLabel* getComboLabel() const { return m_pComboLabel; }
    // Every finger trail still attached.
    std::size_t getBurnCount() const { return m_vtBurns.size(); }
    int getStrokeKills() const { return m_nStrokeKills; }
    int getBombs() const { return m_nBombs; }
    bool isPumpkinCut() const { return m_bPumpkinCut; }
    int getBossTally() const { return m_nBossTally; }
    int getBossHits() const { return m_nBossHits; }

private:
    CVNGameCore();

    void _addBackground();
    bool _addScorePlate();
    void _addStopButton();
    void _addPopups();
    void _addTips();
    void _addIntroduce();
    bool _addClock();
    void _addLifeIcons();
    bool _addBossLabels();

    // The end of a run: stars, result, waves ended.
    void _endRun();
    // Mode 1's clock label, and the end when the time is up.
    void _updateClock();
    // The stroke's finger.
    bool _isStrokeTouch(const engine::Touch* touch) const { return m_bTouching && touch->getID() == m_nTouchId; }
    bool _beginStroke(engine::Touch* touch);
    void _endStroke(engine::Touch* touch);
    // The first uncut enemy under the touch, cut.
    void _cutUnder(engine::Touch* touch);
    void _cutEnemy(engine::Sprite* enemy, engine::Touch* touch);
    // The rating by the newest wave's age: its multiplier.
    double _rate(engine::Sprite* enemy, int window);
    void _cutFly();
    void _winTimeBack(int kills);
    void _addCombo(int kills);
    // A reused label shows the text again and runs the fade.
    static void _restartLabel(engine::BitmapLabel* label, const std::string& text, engine::FiniteTimeAction* fade);
    void _cutPumpkin(engine::Sprite* enemy, engine::Touch* touch);
    void _cutPumpkinModel1(engine::Sprite* enemy);
    void _cutPumpkinModel2(engine::Sprite* enemy, engine::Touch* touch);
    // Mode 1's clock loses a pumpkin's cost; the label shows the seconds given.
    void _loseTime(int shown);
    void _hitBoss(engine::Sprite* boss);
    void _addPoints(engine::Sprite* enemy, double multiplier);
    void _leave(engine::Sprite* enemy);
    // Mode 3: the card under the touch, judged.
    void _pickCard(engine::Touch* touch);
    void _wrongCard(const std::vector<engine::Weak<engine::Sprite>>& entries);
    void _rightCard(std::size_t cards);
    // A new label of the text in the font, shown at the point, added to the layer; null on failure.
    engine::BitmapLabel* _addMessage(const std::string& text, const char* font, const engine::Point& at);
    // A fade: 0.8 s, then the opacity steps down and the node hides (and, when asked, is removed).
    engine::FiniteTimeAction* _createFade(bool removeAfter);
    // The score label shows the score.
    void _showScore();

    std::int32_t m_nScore = 0;
    std::int32_t m_nSeconds = 0;
    std::int32_t m_nLives = 0;
    int m_nStars = 1;
    int m_nMode = 1;

    CCutFlyLayer::CVNFlyLayer* m_pFlyLayer = nullptr;
    CCutVictoryUI::CVNVictoryUI* m_pVictoryUI = nullptr;
    CutGameStop::CVNGameStop* m_pStopUI = nullptr;
    CutIntroduce::CVNIntroduce* m_pIntroduce = nullptr;
    CGetAchievementLayer* m_pAchievementLayer = nullptr;
    CKXLabelTTF* m_pScoreLabel = nullptr;
    CKXTip* m_pUpperTip = nullptr;
    CKXTip* m_pLowerTip = nullptr;
    CKXLabelTTF* m_pClockLabel = nullptr;
    engine::BitmapLabel* m_pBossLabel = nullptr;
    engine::BitmapLabel* m_pComboLabel = nullptr;
    // Mode 1's latest "Time - " label, while it shows.
    engine::Weak<engine::BitmapLabel> m_pTimeLabel;
    // The trail of the stroke in progress, or null.
    CVNBurns* m_pBurn = nullptr;
    bool m_bTouching = false;
    int m_nTouchId = 0;
    int m_nBombs = 0;
    bool m_bPumpkinCut = false;
    bool m_bBossReady = true;
    int m_nStrokeKills = 0;
    int m_nBossTally = 0;
    int m_nBossHits = 0;
    // Every finger trail still attached.
    engine::RefVector<CVNBurns> m_vtBurns;
};

}  // namespace CutGameCore
