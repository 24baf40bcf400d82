#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <array>

class CKXButton;
class CKXLabelTTF;
class CKXLayer;

// The stage map's mini-game chooser: the four mini-games as big buttons, each
// with its best score and, while locked, the stage that opens it. A game opens
// for good once the leading finished stages of its set reach its free-after
// stage, which is checked each time the chooser shows, or once bought through
// the map's buy tip. An open game starts at once (games 1 to 3 as the cutting
// game's mode in their scene, game 4 in the shooting game's scene); a locked one
// opens the map's buy tip, above the chooser, which stays open. Back closes the
// chooser and releases the map.
class CSmallGameLayer : public CKXUpdateLayer {
public:
    static constexpr unsigned kGames = 4;

    // A new chooser, autoreleased; null on failure.
    static CSmallGameLayer* create();

    // Builds the four game buttons with their labels and the back button.
    bool init() override;
    // Shown: refreshes the games and pops in. Hidden: stops the pop.
    void setUpdate(bool update) override;
    // Opens the games that their progress reaches and shows each game's picture and lock label.
    void updateOpenGame();

    void OnSmallGameBtnClicked(CKXLayer* sender);
    void OnBackBtnClicked(CKXLayer* sender);

    // Game 1..4's button, best-score label and lock label; null outside.
    CKXButton* gameButton(unsigned game) const;
    CKXLabelTTF* bestScoreLabel(unsigned game) const;
    CKXLabelTTF* lockLabel(unsigned game) const;

protected:
    CSmallGameLayer() = default;

private:
    bool _initGame(unsigned game);
    // Whether game 1..4 is open after the check, which may open it for good.
    static bool _openByProgress(unsigned game);

    // Children, owned by the scene graph; game g at index g - 1.
    std::array<CKXButton*, kGames> m_pGameButtons{};
    std::array<CKXLabelTTF*, kGames> m_pBestScoreLabels{};
    std::array<CKXLabelTTF*, kGames> m_pLockLabels{};
};
