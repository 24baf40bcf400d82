#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <array>
#include <vector>

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class CKXButton;
class CKXLayer;

// The sets of stages the map shows.
enum E_STAGE_TYPE : unsigned {
    E_STAGE_TYPE_NONE = 0,
    E_STAGE_TYPE_CLASSIC = 1,
    E_STAGE_TYPE_SECOND = 2,
};

// The tall picture that scrolls inside the stage map: four stacked map pictures,
// 50 stage buttons along the road, a star row under every finished stage, dots
// between finished stages and the next ones, a glow on the next classic stage and
// a pulse on the next second-set stage. One content serves both sets; each
// setStageType rebuilds it from the profile and tells the game manager which set
// the stage numbers belong to. Stage i of the shown set is enabled once it can be
// reached: classic stage 1 always, second-set stage 1 once classic stage 50 has
// stars, any other stage once the stage before it has stars. A press on a stage
// (its button or its star row, which light up together) passes the second set's
// gates, writes the campaign stage (i, or 50 + i in the second set) into the game
// manager and, after a short wiggle under the map's shield, runs the skill
// loadout. A closed gate short of its stars opens the map's buy tip instead.
// The content reaches the map through the game manager's layer of the map.
class CStageViewContent : public CKXUpdateLayer {
public:
    // Tag of stage i's button and its star row: kStageTag + i; of its number label: kLabelTag + i.
    static constexpr int kStageTag = 99;
    static constexpr int kLabelTag = 9999;
    static constexpr unsigned kStages = 50;

    // A new content showing no set yet, autoreleased; null on failure.
    static CStageViewContent* create();

    // Builds the pictures, dots, buttons, star rows, labels and the glow.
    bool init() override;
    // Shows set 1 (classic) or 2 (second set); any other value only renumbers the labels.
    void setStageType(E_STAGE_TYPE type);
    // Numbers the stages 1 to 50, or 51 to 100 while the game manager is on the second set.
    void updateStagelabel();

    // The stage buttons' and star rows' handlers: click, down or back inside, outside or up.
    void OnStageStart(CKXLayer* sender);
    void _stageBtnHightedEvent(CKXLayer* sender);
    void _stageBtnNoHightedEvent(CKXLayer* sender);
    // The end of a stage start's wiggle: releases the map and runs the skill loadout.
    void _callFunc();

    // Stage 1..50's button, star row, second-set mark and number label; null outside.
    CKXButton* stageButton(unsigned stage) const;
    CKXButton* starRow(unsigned stage) const;
    engine::Sprite* secondSetMark(unsigned stage) const;
    engine::LabelTTF* numberLabel(unsigned stage) const;
    // The dots on the way from stage 1..50 to the next one; empty outside.
    const std::vector<engine::Sprite*>& pathDots(unsigned stage) const;
    // The stars stage 1..50 shows (0 none); 0 outside.
    unsigned shownStars(unsigned stage) const;
    // The glow on the next classic stage.
    engine::Sprite* gloryEffect() const { return m_pGlory; }

protected:
    CStageViewContent() = default;

private:
    bool _initPictures();
    bool _initStage(unsigned stage);
    // Places a button by its 0-based index in one set's column; null or index 50 and more ignored.
    void _setStageStartBtn(CKXButton* button, unsigned index);
    void _setNewStageStartBtn(CKXButton* button, unsigned index);
    // Empties stage i (1..50) for a new set: no stars, row and dots hidden, frames of the set.
    void _resetStage(unsigned stage, const char* normal, const char* disabled);
    void _showClassicSet();
    void _showSecondSet();
    // The star rules: stage i (1..50) shows its stars and opens the way to the next stage.
    void _updateFinishedStars(unsigned stage, unsigned stars);
    void _updateNewStageFinishedStars(unsigned stage, unsigned stars);
    // Shows the stars on the row and the dots, and enables the next stage.
    void _showStars(unsigned stage, unsigned stars, const char* starFrames);
    void _playGloryEffect();
    void _stopGloryEffect();
    void _playBtnStageAction();
    // Stops every pulse and puts the pulsed nodes back at scale 1.
    void _stopBtnStageAction();
    // The stage of a pressed widget's tag, 0 when it names none.
    static unsigned _stageOf(const CKXLayer* sender);
    void _highlight(CKXLayer* sender, bool highlighted);

    // Children, owned by the scene graph; stage i at index i - 1.
    std::array<engine::Sprite*, 4> m_pMapPictures{};
    std::array<std::vector<engine::Sprite*>, kStages> m_vPathDots;
    std::array<CKXButton*, kStages> m_pStageButtons{};
    std::array<CKXButton*, kStages> m_pStarRows{};
    std::array<engine::Sprite*, kStages> m_pSecondSetMarks{};
    std::array<engine::LabelTTF*, kStages> m_pNumberLabels{};
    std::array<unsigned, kStages> m_uShownStars{};
    engine::Sprite* m_pGlory = nullptr;
};
