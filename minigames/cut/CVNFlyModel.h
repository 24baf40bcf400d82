#pragma once

#include <array>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "minigames/cut/st_Enemy_DB.h"

namespace engine {
class FiniteTimeAction;
class Sprite;
}  // namespace engine
class CKXLabelTTF;

namespace CCutFlyModel {

// One wave of the cutting games, or one card round of the finding game. The
// scheduler makes it, gives it its level (and the summed wave intervals) and
// runs GameStart, which builds the wave for the mode read at creation: mode 1
// groups of four that fly in from one side and back out, mode 2 enemies thrown
// up on arcs, mode 3 a card round (the cards are shown, turned and shuffled;
// then the scene takes the pick). InitModel2_2 builds a boss wave instead. Every
// enemy or card goes into CutGameCore::g_EmenyVect, tagged with its kind, and
// becomes a child of the wave. The wave counts its time in whole milliseconds
// (from its creation in modes 1 and 2; from the first shuffle step, reset by
// each step, in mode 3), counts the enemies that got away uncut (removeFly) and,
// once all have, releases the cutting data and stops updating. It reaches the
// data only through CutStaticDB::CVNStaticDB::Instance() and the scene only
// through the game manager's pointer for scene 9.
class CVNFlyModel : public engine::Layer {
public:
    // Pumpkin picks of a mode-1 wave, and the value every pick holds until it
    // is drawn. All seven are checked, so a 12- or 16-enemy wave that draws
    // fewer than seven has a pumpkin at position 10.
    static constexpr int kPumpkinPicks = 7;
    static constexpr int kNoPick = 10;
    // Shuffle steps wanted at creation.
    static constexpr int kFirstStepsWanted = 2;
    // Card rounds up to this level have three cards, later ones four.
    static constexpr int kLastThreeCardLevel = 20;
    // Rounds up to this level show the sought fly during the shuffle.
    static constexpr int kLastShownLevel = 2;
    // From this level each shuffle step moves three cards.
    static constexpr int kRotateLevel = 36;
    // Where the sought fly and its question stand.
    static constexpr float kSoughtX = 428.0f;
    static constexpr float kQuestionX = 532.0f;
    static constexpr float kSoughtY = 250.0f;

    // A new wave with the mode read and the data rebuilt, autoreleased; null on failure.
    static CVNFlyModel* create();
    // Releases the cutting data.
    ~CVNFlyModel() override;

    // Reads the mode, rebuilds the data and, in modes 1 and 2, starts the update.
    bool init() override;

    // The scheduler's speed-ups when the wave was made (mode 3: rounds before this one).
    void setLevel(int level) { m_nLevel = level; }
    int getLevel() const { return m_nLevel; }
    // The scheduler's summed wave intervals, in seconds, when the wave was made.
    void setSummedSeconds(float seconds) { m_fSummedSeconds = seconds; }

    // Builds the wave for the mode.
    void GameStart();
    // A mode-1 wave: pumpkin picks, formation and side, then the enemies' paths.
    void InitModel1();
    // A mode-2 wave: enemies thrown up from below the field.
    void InitModel2();
    // A boss wave: one boss fly crossing the field.
    void InitModel2_2();
    // A card round of three cards (four from level 21), turned 1.5 s later.
    void InitModel3();
    // Hides the wave, empties CutGameCore::g_EmenyVect (every wave's enemies)
    // and removes its children; the wave stops counting.
    void EndModel();
    // An enemy reached the end of its path uncut: hidden, counted as gone and
    // taken out of the vector; in mode 2 a fly costs the scene a life.
    void removeFly(engine::Node* node);

    // The milliseconds, the shuffle steps and the release once every enemy got away.
    void update(float dt) override;

    // Card round steps: the cards turn over; the first shuffle step and the
    // update start; one shuffle step; the end of the shuffle; the end time.
    void ChangeCard(float dt);
    void StartModel3(float dt);
    void Randon();
    void problem();
    void setCurrTime(float dt);

    // The record of a kind: the defaults, overwritten by the data's record for kinds 1 to 15.
    static CutStaticDB::st_Enemy_DB getEnemyDB(int kind);

    // --- counters
    int getAdded() const { return m_nAdded; }
    int getGone() const { return m_nGone; }
    int getMillis() const { return m_nMillis; }
    // The milliseconds when the shuffle ended (0 before).
    int getEndTime() const { return m_nEndTime; }
    // Flies (not pumpkins) of a mode-1 wave.
    int getFlies() const { return m_nFlies; }
    // Flies of this wave cut so far; the scene counts them.
    int getKills() const { return m_nKills; }
    void setKills(int kills) { m_nKills = kills; }
    const std::array<int, kPumpkinPicks>& getPumpkinPicks() const { return m_anPumpkin; }
    int getMode() const { return m_nMode; }

    // --- card round
    int getStepDelay() const { return m_nStepDelay; }
    int getStepsDone() const { return m_nStepsDone; }
    int getStepsWanted() const { return m_nStepsWanted; }
    // Which card (1-based) hides the sought fly.
    int getSoughtCard() const { return m_nSoughtCard; }
    const std::vector<engine::Sprite*>& getCards() const { return m_vtCards; }
    engine::Sprite* getSoughtFly() const { return m_pSoughtFly; }
    CKXLabelTTF* getQuestionLabel() const { return m_pQuestion; }
    // Where each card stands after the next shuffle step.
    const std::array<engine::Point, 4>& getSlots() const { return m_aSlot; }
    // The seconds each card takes to reach its slot in one step.
    float getStepTime() const;

private:
    CVNFlyModel() = default;

    // A new enemy sprite of the frame and kind with the record's scale (and fly loop); null on a miss.
    engine::Sprite* _makeEnemy(const char* frame, int kind, const CutStaticDB::st_Enemy_DB& record);
    // Appends the enemy to the vector, counts it and adds it as a child.
    void _addEnemy(engine::Sprite* enemy);
    // One mode-1 enemy at position i of the formation, flying from side.
    void _addFormationEnemy(int i, int formation, int side);
    // One mode-2 enemy of the kind.
    void _addThrownEnemy(int kind);
    // Whether a mode-1 position is one of the pumpkin picks.
    bool _isPicked(int position) const;
    // The card's move to its slot in this step.
    engine::FiniteTimeAction* _cardMove(std::size_t card, float d);
    // Whether the middle card slides this step (draws only when it could).
    bool _slides();
    // Slots of one shuffle step: two swapped, or (from level 36) three rotated.
    void _shuffleSlots();
    int _cardCount() const { return static_cast<int>(m_vtCards.size()); }

    int m_nAdded = 0;
    int m_nGone = 0;
    int m_nMillis = 0;
    int m_nEndTime = 0;
    int m_nLevel = 0;
    int m_nStepDelay = 0;
    int m_nSoughtCard = 1;
    int m_nStepsDone = 0;
    int m_nStepsWanted = kFirstStepsWanted;
    int m_nMode = 1;
    int m_nFlies = 0;
    int m_nKills = 0;
    float m_fSummedSeconds = 0.0f;
    std::array<int, kPumpkinPicks> m_anPumpkin{};
    std::vector<engine::Sprite*> m_vtCards;
    engine::Sprite* m_pSoughtFly = nullptr;
    CKXLabelTTF* m_pQuestion = nullptr;
    std::array<engine::Point, 4> m_aSlot{};
};

}  // namespace CCutFlyModel
