#pragma once

#include <array>
#include <vector>

#include "engine/Geometry.h"
#include "engine/RefVector.h"
#include "minigames/shoot/stCorpseSaveDB.h"
#include "minigames/shoot/stCorpserFlyAppear.h"
#include "minigames/shoot/stExplainPanel.h"
#include "minigames/shoot/stOtherData.h"
#include "widgets/CKXLayer.h"

namespace engine {
class BitmapLabel;
class LabelTTF;
class Node;
class Slider;
class Sprite;
}  // namespace engine

class CGetAchievementLayer;

namespace CJQ {

class CArrowMain;
class CCorpseFly;
class CCorpseOtherTool;
class CCorpseSpider;
class CCorpseStop;
struct st_Silk;

// The layer of the shooting game's scene: the field with its spider, flies and
// three cheeses, the head-up display, six confirm panels, the arrow shop, the
// pause popup and the award layer. A 0.1-s tick runs the opening (aiming hint,
// save read with the resume offer, arrow shop; counted by its own firings), the
// stages of 300 ticks with their autosave, the timed spawns and, every second,
// the end checks; a per-frame judge handles theft, hits, splash, near misses
// and flies leaving the field. Every panel, the shop and the result halt the
// field (pauseAll); the pause popup halts the director. The game manager makes
// the layer for its screen; the scene owns it. The layer holds one reference to
// its spider, to each confirm panel and to every fly it listed (a fly that left
// the field stays listed, so the judges' list indexes stay stable), released
// when it is destroyed. Its save record carries the run that survives the
// scene. Scores in the record and in m_nScore are in the shooting score's
// stored (scaled) form; getSaveDB hands out plain ones. The run ends once:
// after the last cheese or a declined plain-silk refill the timers stop and the
// result popup shows. The popups of the game reach the running layer through
// m_pThis, which is cleared when that layer goes.
class CCorpseManager : public CKXLayer {
public:
    // Confirm panels by kind: refills of the four arrow kinds, the resume offer, the aiming hint.
    static constexpr int kPanelKinds = 6;
    // Arrow kinds, as the spider's buttons number them.
    static constexpr int kArrowKinds = 4;
    // Lanes, each with its cheese.
    static constexpr int kLanes = 3;

    // The newest layer; null once it is destroyed (or before the first).
    static CCorpseManager* m_pThis;
    // Layers created in this process; the shooting tables are built while it is 0.
    static int CreateCout;

    // A new layer with its field built, autoreleased, and m_pThis set; null on failure.
    static CCorpseManager* create();
    ~CCorpseManager() override;

    // Reseeds the generator, builds the tables once, reads the save record and
    // builds the field and display; starts the update and the 0.1-s tick.
    bool init() override;
    // Per frame: the judge, then the flies leaving the field.
    void update(float dt) override;
    // The 0.1-s tick.
    void PerSec(float dt);

    // --- spawning and judging
    // The stage step, then the timed spawn of the tick, or (emptyField) one fly
    // from the first applying row or one of the two after it.
    void addCorpseFly(int tick, bool emptyField);
    // Theft, hits and near misses of every live listed fly; a fly when none is live.
    void onJudge();
    // The splash around every visible silk, sparing the listed fly at the index.
    void onWebJudge(int skipIndex);
    // Cheeses lost off the right edge, flies off the field hidden and taken out.
    void delFly();

    // --- money
    // Adds the plain score (held scaled) and the gold (into the profile).
    void addScoreAndGold(int score, int gold);
    // The bonus of n kills of one plain silk, with its pop-up at the point.
    void onPerfect(const engine::Point& point, int n);
    // Takes each non-zero amount from the profile (a negative one adds), never below 0.
    void setGoldReduce(int gold, int diamonds, int cakes);
    // Whether the profile covers all three amounts.
    bool hasEnoughMoney(unsigned diamonds, unsigned gold, unsigned cakes) const;
    // Logs the spending.
    void costMoneyTotal(int gold, int diamonds, int cakes) const;

    // --- display and popups
    // The shop button: opens the arrow shop (halting the field) or closes it.
    void GotoShop(CKXLayer* sender);
    // The pause button: pauses the director and shows the pause popup.
    void onMenuBtnClicked(CKXLayer* sender);
    // Halts the layer's timers and actions, the live flies and their sprites and every
    // visible silk; remuseAll resumes the same set. Both act as flags: one resume undoes
    // any number of pauses.
    void pauseAll();
    void remuseAll();
    // Whether a confirm panel or the arrow shop is shown.
    bool isModalShown() const;

    // --- panels, refills and the saved run
    // Opens the confirm panel of a kind and halts the field; nothing while that panel does not exist.
    void updataPanelDB(int kind);
    // The OK judge of the refill panels: 2 without a diamond, else the refill and -1.
    int onFillUpBoxJudge(CCorpseOtherTool* panel);
    // A panel closed: hidden, the field resumed.
    void onFillUpBoxEnd(CCorpseOtherTool* panel);
    // A refill without a diamond: the panel again, the overlay's shop over it.
    void onJumpMainShop(CCorpseOtherTool* panel);
    // The resume offer accepted: the stored run is applied.
    void onPanelYes(CCorpseOtherTool* panel);
    // The resume offer declined: stage 1 stored, every kind filled.
    void onPanelNo(CCorpseOtherTool* panel);

    // Writes the run-ended flag, the best score and the spider's carry limits to the
    // profile, and with full also the stage, score, cheeses, refills and arrow counts.
    // The best is the larger of the stored best and the score (the current one when
    // full, else the record's).
    void collectSaveData(bool full);
    // A new run from stage 1: stores stage 1 and the flag of a run under way.
    void collectSaveDataNoReplay();
    // Loads the whole save record from the profile; with apply the field continues
    // the stored run from the start of its stage, its stored values clamped.
    void readSaveData(bool apply);
    // Loads only the run-ended flag, the best score and the carry limits.
    void readSaveFixedData();
    // A copy of the save record with plain (unscaled) scores.
    stCorpseSaveDB getSaveDB() const;

    // --- end of the run
    // Every second: panel 0 when out of silk, the end when no cheese is left.
    void endThisGame();
    // Ends the run once: saves, stops the timers, halts the field, shows the result.
    void endGameVictory(CCorpseOtherTool* sender);

    // The spider, or null before init.
    CCorpseSpider* getSpider() const { return m_pSpider; }
    // Every fly of the run in spawn order, also those that left the field.
    const engine::RefVector<CCorpseFly>& getFlies() const { return m_vtFlies; }
    // The cheese sprite of lane 0 to 2.
    engine::Sprite* getCheese(int lane) const { return m_aCheeseSprites.at(static_cast<std::size_t>(lane)); }
    // The home point of the cheese of lane 0 to 2.
    engine::Point getCheeseHome(int lane) const { return m_aCheeseHome.at(static_cast<std::size_t>(lane)); }
    // Whether the cheese of lane 0 to 2 is home or on its way back.
    bool isCheeseHere(int lane) const { return m_abCheeseHere.at(static_cast<std::size_t>(lane)); }
    // The field's points and scaling words.
    const stOtherData& getOtherData() const { return m_stOther; }
    // The appearance rows of this run, in scan order.
    const std::vector<stCorpserFlyAppear>& getAppearRows() const { return m_vtAppear; }
    // The confirm panel of a kind 0 to 5, or null.
    CCorpseOtherTool* getPanel(int kind) const;
    CArrowMain* getArrowMain() const { return m_pArrowMain; }
    CCorpseStop* getStop() const { return m_pStop; }
    CGetAchievementLayer* getAchieveLayer() const { return m_pAchieveLayer; }
    // Cheeses not yet lost.
    int getCheeses() const { return m_nCheeses; }
    int getSeconds() const { return m_nSeconds; }
    // Refills bought per arrow kind.
    const std::array<int, kArrowKinds>& getRefills() const { return m_anRefills; }
    // Whether the run has ended.
    bool isEnded() const { return m_bEnded; }

    // A fly of the row scaled to a stage, as the spawns make it.
    static stCorpserFlyAppear scaleRow(const stCorpserFlyAppear& row, int stage, const stOtherData& other);

    // Display nodes, read by tests and the host.
    engine::LabelTTF* m_pScoreLabel = nullptr;
    engine::LabelTTF* m_pGoldLabel = nullptr;
    engine::LabelTTF* m_pDiamondLabel = nullptr;
    engine::BitmapLabel* m_pPerfectLabel = nullptr;
    engine::BitmapLabel* m_pStageBanner = nullptr;
    engine::Sprite* m_pArrowRewardIcon = nullptr;
    engine::BitmapLabel* m_pArrowRewardLabel = nullptr;
    engine::Sprite* m_pCakeRewardIcon = nullptr;
    engine::BitmapLabel* m_pCakeRewardLabel = nullptr;
    engine::Slider* m_pStageSlider = nullptr;
    engine::LabelTTF* m_pStageLabel = nullptr;
    engine::Sprite* m_pCloud = nullptr;

    // --- read by the spider and the popups
    // Current stage, from 1.
    int m_nStage = 1;
    // Score of the run, scaled.
    int m_nScore = 0;
    // Cakes paid to the profile in this run.
    int m_nCakesWon = 0;
    // Ticks of 0.1 s since the run began.
    int m_nTick = 0;

private:
    CCorpseManager();

    // Seeds the game's generator from the game's clock, in milliseconds.
    static void reseedFromClock();
    // Builds the shooting tables the first time a layer is made in this process.
    static void buildTablesOnce();
    // The three cheeses on their homes.
    void addCheese();
    // One fly of a random kind 1 to 3, unscaled, at z 1, listed.
    void addRandFly();
    // Lists a fly the layer made (taking over its creation reference) and adds it at z 1.
    void addFlyToField(CCorpseFly* fly);
    // The opening steps of the tick's first three firings.
    void runOpeningStep();
    // Second firing: reload the save and the spider's limits; the offer or every kind filled.
    void onSaveReadStep();
    // Whether the save record holds a run to offer.
    bool isRunToResume() const;
    // Applies pause or resume to the layer, the live flies and the visible silks.
    void setFieldPaused(bool paused);

    // Ticks of one stage (300 with the shooting tables).
    int ticksPerStage() const;
    // The stage of the run's tick (whatever tick a spawn is asked for); announces and saves a new one.
    void updateStage();
    // The first applying row of the stage, or the table's size when none applies.
    std::size_t firstRowOfStage() const;
    // Whether the row applies to the current stage.
    bool rowApplies(const stCorpserFlyAppear& row) const;
    // Makes, adds and lists a fly of the row scaled to the current stage.
    void spawnScaled(const stCorpserFlyAppear& row);
    void stageWarn();
    void chgSlider(int tick, int stage);

    // The judge of one live fly at its list index.
    void judgeFly(int index, CCorpseFly* fly);
    // Theft at the cheese homes inside the fly's box.
    void judgeTheft(CCorpseFly* fly);
    // One silk against one fly: a hit, a near miss or nothing.
    void judgeSilk(int index, CCorpseFly* fly, st_Silk& silk);
    // Whether a silk within reach hits the fly.
    static bool silkHits(const CCorpseFly* fly, const st_Silk& silk);
    // The silk's damage on the fly, with the hurt look and the cloud of kind 8.
    void hurtFly(CCorpseFly* fly, const st_Silk& silk);
    // A killed fly pierced by a silk is carried along its flight, or falls.
    void skewerFly(CCorpseFly* fly, const st_Silk& silk);
    // Pays a kill: score, gold, kind 5's arrow, a carried cheese back, kind 7's cakes.
    void payKill(CCorpseFly* fly);
    // Whether the fly and its sprite are shown.
    static bool isLive(const CCorpseFly* fly);

    // --- cheeses and effects
    void backCheese(const engine::Point& point);
    void setCheHas(engine::Node* cheese);
    void appearCloud(const engine::Point& point);
    void delCloud(float dt);
    void rewardArrowEffects(const engine::Point& point);
    void rewardCheeseEffects(const engine::Point& point, int n);
    void SmearEffect(const engine::Point& point, int n, const engine::Point& anchor);
    void createNewEffect(engine::Node* marker);
    // Runs the fade-in, hold and fade-out of a reward pop-up from its start.
    static void popReward(engine::Node* icon, engine::Node* label);

    // --- display
    void guiScoreAndGold();
    void showShopBtn();
    void buildRewardIcons();
    void buildStageBoard();
    void buildCounters();
    void buildPanels();
    void fillUpPanle(stExplainPanel& description);
    void refreshScore();
    void refreshMoney();

    CArrowMain* m_pArrowMain = nullptr;
    CCorpseSpider* m_pSpider = nullptr;
    CCorpseStop* m_pStop = nullptr;
    CGetAchievementLayer* m_pAchieveLayer = nullptr;
    // Firings of the tick so far, apart from m_nTick (which a resumed run moves).
    int m_nOpeningStep = 0;
    bool m_bSaveRead = false;
    int m_nStageCount = 0;
    int m_nStageTime = 0;
    int m_nSeconds = 0;
    int m_nWarnedStage = 0;
    bool m_bEnded = false;
    std::array<CCorpseOtherTool*, kPanelKinds> m_aPanels{};
    std::array<int, kArrowKinds> m_anRefills{1, 1, 1, 1};
    int m_nSplashBase = 50;
    int m_nHitBase = 40;
    stOtherData m_stOther;
    int m_nCheeses = kLanes;
    std::array<engine::Sprite*, kLanes> m_aCheeseSprites{};
    std::array<bool, kLanes> m_abCheeseHere{};
    std::array<engine::Point, kLanes> m_aCheeseHome{};
    engine::RefVector<CCorpseFly> m_vtFlies;
    stCorpseSaveDB m_stSave;
    std::vector<stCorpserFlyAppear> m_vtAppear;
};

}  // namespace CJQ
