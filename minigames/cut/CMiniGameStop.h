#pragma once

#include "engine/Geometry.h"
#include "widgets/CKXLayer.h"
#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
}
class CKXButton;
class CKXLabelTTF;

// Where one mini-game's pause popup puts its parts and how it shows them; the
// two mini-games differ only in these.
struct stMiniGameStopLayout {
    float fTitleSize = 0.0f;
    // The title's colour scheme, or its front colour when the scheme is 0.
    unsigned nTitleScheme = 0;
    engine::Color3B tTitleColor;
    engine::Point ptRestart;
    engine::Point ptResume;
    engine::Point ptExit;
    engine::Point ptMusic;
    engine::Point ptSound;
    // Whether the music button is added before the sound button.
    bool bMusicFirst = true;
    // True: both switch buttons show the off frame as their pressed frame and
    // the popup sets their frames at every showing. False: one frame each, set
    // from the switches at building and by the switches' clicks.
    bool bPressedFrames = true;
    // Whether the repeller state is drawn already at building.
    bool bKillFliesAtBuild = true;
    // Whether the fly of the switched-off repeller flaps.
    bool bFlapping = false;
};

// The base of the mini-games' pause popups, built hidden by their scenes and
// shown by the scenes' pause buttons. Shown, it pauses the music and the
// director (the popup's widgets still take touches; the full-screen shield
// under them keeps touches from the game) and posts game-flow message 1. It
// undoes that, resuming the music when its switch is on, resuming the director
// and posting message 2, only when it stops being shown: hidden, or leaving the
// scene while shown. Its buttons switch the music, the sound effects and the
// mosquito repeller of the profile (stored at once) and resume; the subclass
// adds restart and exit, which leave the scene. The popup's own touch handling
// stays off.
class CMiniGameStop : public CKXUpdateLayer {
public:
    // True refreshes the looks and pauses the game; false undoes a pause.
    void setUpdate(bool update) override;

    // Resume: hides the popup.
    void OnResumeBtnClicked(CKXLayer* sender);
    // The music switch: off stops the music, on plays the game track at once.
    void OnBGMBtnClicked(CKXLayer* sender);
    // The effects switch: off first stops every effect that plays (the click too).
    void OnSEBtnClicked(CKXLayer* sender);
    // The repeller switch, with its tip lines and look; no click sound.
    void OnKillFliesBtnClicked(CKXLayer* sender);
    // Draws the repeller switch's state.
    void _updateKilledFlies();

    // Whether the popup holds the game paused.
    bool isPausing() const { return m_bPausing; }

    // Parts of the popup, null before init.
    engine::Sprite* getBackground() const { return m_pBackground; }
    CKXLabelTTF* getTitle() const { return m_pTitle; }
    CKXButton* getRestartButton() const { return m_pRestartBtn; }
    CKXButton* getResumeButton() const { return m_pResumeBtn; }
    CKXButton* getExitButton() const { return m_pExitBtn; }
    CKXButton* getMusicButton() const { return m_pMusicBtn; }
    CKXButton* getSoundButton() const { return m_pSoundBtn; }
    CKXButton* getKillFliesButton() const { return m_pKillFliesBtn; }
    engine::Sprite* getKillFliesPicture() const { return m_pKillFliesPicture; }
    engine::Sprite* getKillFliesWave() const { return m_pKillFliesWave; }

protected:
    explicit CMiniGameStop(const stMiniGameStopLayout& layout) : m_stLayout(layout) {}

    // Builds the popup, hidden: the shield, the dimmer and the panel with its
    // parts in drawing order. Restart and Exit call the subclass's handlers.
    bool _initStop(SEL_KXLayerEvent restart, SEL_KXLayerEvent exit);
    // Sets the switch buttons' frames from the switches.
    void _updateSoundFrame();
    // Hides the popup and resumes the director for a button that leaves the scene.
    void _hideLeaving();

private:
    bool _addBackdrop();
    bool _addTitle();
    CKXButton* _addButton(const char* normal, const char* pressed, const engine::Point& place,
                          SEL_KXLayerEvent handler);
    bool _addSwitchButtons();
    bool _addKillFlies();
    void _pauseGame();
    void _resumeGame();

    stMiniGameStopLayout m_stLayout;
    engine::Sprite* m_pBackground = nullptr;
    CKXLabelTTF* m_pTitle = nullptr;
    CKXButton* m_pRestartBtn = nullptr;
    CKXButton* m_pResumeBtn = nullptr;
    CKXButton* m_pExitBtn = nullptr;
    CKXButton* m_pMusicBtn = nullptr;
    CKXButton* m_pSoundBtn = nullptr;
    CKXButton* m_pKillFliesBtn = nullptr;
    engine::Sprite* m_pKillFliesPicture = nullptr;
    engine::Sprite* m_pKillFliesWave = nullptr;
    bool m_bPausing = false;
};
