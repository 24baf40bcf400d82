#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <string>

namespace engine {
class Sprite;
}  // namespace engine

class CKXButton;
class CKXLabelTTF;
class CKXLayer;

// The pause popup of the battle, made hidden during the loading and shown by the
// HUD's pause button. While it shows, the director is paused (touches still
// arrive, so its buttons work), the music is paused and the battle's objects
// have heard game-flow message 1. Resume hides it and resumes all three. Restart
// and Exit hide it and leave the battle: the director and the music run again
// for the cross-fade, but the battle is left paused (no message 2), so nothing
// of it moves on the way out. Restart first resets a saved endless run and
// builds the battle anew; Exit keeps the endless run's wave, stores its cakes'
// average health, leaves the endless mode and goes to the stage map, or to the
// title menu for a player without a star on stage 1. It also switches the music,
// the sound effects and the repeller option of the profile. The title and the
// three leaving buttons follow the profile's language, rewritten only when it
// changed since the last showing. The popup's own touches stay off; the shield
// under its buttons makes it modal.
class CPauseUI : public CKXUpdateLayer {
public:
    // A new popup, autoreleased; null on failure.
    static CPauseUI* create();

    // Builds the backdrop and the panel with its title, buttons and repeller look.
    bool init() override;
    // True refreshes the texts and looks and pauses the battle; false resumes the
    // director and the music, and the battle too unless a button is leaving it.
    // False does nothing while the popup has not paused anything.
    void setUpdate(bool update) override;

    // Click handlers of the popup's buttons.
    void OnRestartBtnClicked(CKXLayer* sender);
    void OnResumeBtnClicked(CKXLayer* sender);
    void OnExitBtnClicked(CKXLayer* sender);
    void OnSoundBtnClicked(CKXLayer* sender);
    void OnAudioEffectBtnClicked(CKXLayer* sender);
    void OnKillFliesBtnClicked(CKXLayer* sender);

    // Sets the title and the leaving buttons' frames for the profile's language,
    // unless they were last set for it; the argument is not used.
    void OnLanguageMsg(unsigned value);
    // The music and effects buttons show their switches.
    void _updateSoundFrame();
    // The repeller look: the still icon under the turning wave while the option
    // is on, the flapping fly otherwise.
    void _updateKilledFlies();

    // Children of the panel, owned by the scene graph.
    CKXLabelTTF* m_pTitleLabel = nullptr;
    CKXButton* m_pRestartBtn = nullptr;
    CKXButton* m_pResumeBtn = nullptr;
    CKXButton* m_pExitBtn = nullptr;
    CKXButton* m_pMusicBtn = nullptr;
    CKXButton* m_pEffectBtn = nullptr;
    // The language suffix the texts were last set for; empty before the first showing.
    std::string m_strLanguage;
    engine::Sprite* m_pRepellerIcon = nullptr;
    engine::Sprite* m_pRepellerEffect = nullptr;

protected:
    CPauseUI() = default;

private:
    // The panel and its children, in drawing order.
    bool _initPanel();
    // Pauses the director, the music and the battle.
    void _pauseBattle();
    // Resumes the director and the music, and the battle unless it is being left.
    void _resumeBattle();
    // Hides the popup for a button that leaves the battle.
    void _hideLeaving();

    // Whether the popup has paused the director, the music and the battle.
    bool m_bPausing = false;
    // Whether the popup is being hidden to leave the battle.
    bool m_bLeaving = false;
};
