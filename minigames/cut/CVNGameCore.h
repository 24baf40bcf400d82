#pragma once

#include <cstdint>
#include <vector>

#include "engine/Layer.h"
#include "engine/RefVector.h"
#include "engine/Weak.h"

namespace engine {
class Sprite;
}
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
// plate, the pause button, the 1-s tick, the result and pause popups (hidden),
// two rolling tips, the rules popup (shown: its Go starts the waves) and the
// award layer. Popups and waves reach the layer through the game manager's
// pointer for scene 9; the layer points only to its own children.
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

private:
    CVNGameCore();

    void _addBackground();
    bool _addScorePlate();
    void _addStopButton();
    void _addPopups();
    void _addTips();
    void _addIntroduce();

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
    // Every finger trail still attached.
    engine::RefVector<CVNBurns> m_vtBurns;
};

}  // namespace CutGameCore
