#pragma once

#include <array>
#include <vector>

#include "engine/Geometry.h"
#include "engine/RefVector.h"
#include "minigames/shoot/stCorpseSaveDB.h"
#include "minigames/shoot/stCorpserFlyAppear.h"
#include "minigames/shoot/stOtherData.h"
#include "widgets/CKXLayer.h"

namespace engine {
class Sprite;
}

namespace CJQ {

class CCorpseFly;
class CCorpseOtherTool;
class CCorpseSpider;

// The layer of the shooting game's scene: the field with its spider, flies and
// three cheeses, and the 0.1-s tick that runs the opening and drives the spider's
// bars and buffs. The game manager makes it for its screen; the scene owns it.
// The layer holds one reference to its spider and one to every fly it listed,
// released when it is destroyed. Its save record carries the run that survives
// the scene: it is read from the profile, and a save writes the spider's carry
// limits (and, when full, the run) back. Scores in the record and in m_nScore are
// in the shooting score's stored (scaled) form; getSaveDB hands out plain ones.
// The popups of the game reach the running layer through m_pThis.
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
    // builds the field; starts the update and the 0.1-s tick.
    bool init() override;
    // The 0.1-s tick.
    void PerSec(float dt);

    // Halts the layer's timers and actions, the live flies and their sprites and every
    // visible silk; remuseAll resumes the same set. Both act as flags: one resume undoes
    // any number of pauses.
    void pauseAll();
    void remuseAll();

    // Opens the confirm panel of a kind and halts the field; nothing while that panel does not exist.
    void updataPanelDB(int kind);

    // Writes the run-ended flag, the best score and the spider's carry limits to the
    // profile, and with full also the stage, score, cheeses, refills and arrow counts.
    // The best is the larger of the stored best and the score (the current one when
    // full, else the record's).
    void collectSaveData(bool full);
    // Loads the whole save record from the profile.
    void readSaveData();
    // Loads only the run-ended flag, the best score and the carry limits.
    void readSaveFixedData();
    // A copy of the save record with plain (unscaled) scores.
    stCorpseSaveDB getSaveDB() const;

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
    // Second firing: reload the save and the spider's limits, fill every kind.
    void onSaveReadStep();
    // Applies pause or resume to the layer, the live flies and the visible silks.
    void setFieldPaused(bool paused);

    CCorpseSpider* m_pSpider = nullptr;
    // Firings of the tick so far, apart from m_nTick (which a resumed run moves).
    int m_nOpeningStep = 0;
    bool m_bSaveRead = false;
    int m_nStageCount = 0;
    int m_nStageTime = 0;
    int m_nSeconds = 0;
    std::array<CCorpseOtherTool*, kPanelKinds> m_aPanels{};
    std::array<int, kArrowKinds> m_anRefills{1, 1, 1, 1};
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
