/*
 * Builds a mini-game's pause popup from a layout and ties the game's pause to the popup being
 * shown. _initStop puts the parts together in drawing order and leaves them hidden. setUpdate then
 * does the work: true refreshes the looks and pauses, false resumes. m_bPausing remembers whether
 * this popup holds the pause, so that it gives back only what it took. The switch buttons hand
 * their work to shared helpers, which also set the looks.
 */
#include "minigames/cut/CMiniGameStop.h"

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/CKillFliesSwitch.h"
#include "frame/CSoundSwitches.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"

namespace {

constexpr unsigned kClickSound = 18;

constexpr const char* kTitleFont = "ArialRoundedMTBold";
const char* const kTitleText = "暂 停";
const engine::Point kPanelPlace(480.0f, 320.0f);
const engine::Point kTitlePlace(240.0f, 200.0f);
const engine::Point kKillFliesPlace(250.0f, 280.0f);

const char* const kMusicOnFrame = "Muise_Open.png";
const char* const kMusicOffFrame = "Muise_Close.png";
const char* const kSoundOnFrame = "Sound_Open.png";
const char* const kSoundOffFrame = "Sound_Close.png";

}  // namespace

bool CMiniGameStop::_initStop(SEL_KXLayerEvent restart, SEL_KXLayerEvent exit) {
    // The order matters: the title is attached to the panel sprite that _addBackdrop makes, and so
    // are all buttons after it.
    if (!CKXUpdateLayer::init() || !_addBackdrop() || !_addTitle()) {
        return false;
    }
    m_pRestartBtn = _addButton("Restart_cn.png", nullptr, m_stLayout.ptRestart, restart);
    m_pResumeBtn =
        _addButton("Resume_cn.png", nullptr, m_stLayout.ptResume, kxlayer_selector(CMiniGameStop::OnResumeBtnClicked));
    m_pExitBtn = _addButton("Exit_cn.png", nullptr, m_stLayout.ptExit, exit);
    // The switches and the repeller are added only once the three buttons exist. On false the
    // popup may be partly built and must not be shown.
    if (m_pRestartBtn == nullptr || m_pResumeBtn == nullptr || m_pExitBtn == nullptr || !_addSwitchButtons() ||
        !_addKillFlies()) {
        return false;
    }
    // A layout without this flag gets its repeller picture at the first showing instead.
    if (m_stLayout.bKillFliesAtBuild) {
        _updateKilledFlies();
    }
    setVisible(false);
    return true;
}

bool CMiniGameStop::_addBackdrop() {
    CKXLayer* shield = CKXLayer::create();
    // Black at 192 of 255, about three quarters opaque, so the game stays faintly visible behind
    // the panel.
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 192));
    m_pBackground = engine::Sprite::createWithSpriteFrameName("Pause_BG.png");
    if (shield == nullptr || dim == nullptr || m_pBackground == nullptr) {
        return false;
    }
    // The shield is added first and so lies beneath the panel and its buttons, which can still be
    // touched.
    shield->setShield(true);
    addChild(shield);
    addChild(dim);
    m_pBackground->setPosition(kPanelPlace);
    addChild(m_pBackground);
    return true;
}

bool CMiniGameStop::_addTitle() {
    m_pTitle = CKXLabelTTF::create(kTitleText, kTitleFont, m_stLayout.fTitleSize);
    if (m_pTitle == nullptr) {
        return false;
    }
    m_pTitle->setHorizontalAlignment(engine::TextHAlignment::Left);
    // Scheme 0 is not passed on as a scheme; it selects the layout's own colour.
    if (m_stLayout.nTitleScheme != 0) {
        SetKXLabelTTFColor(m_pTitle, m_stLayout.nTitleScheme);
    } else {
        m_pTitle->setFrontColor(m_stLayout.tTitleColor);
    }
    m_pTitle->setPosition(kTitlePlace);
    m_pBackground->addChild(m_pTitle);
    return true;
}

// The place is in the panel's coordinates. The button is attached at once, so the order of calls
// is the drawing order. A null handler gives a button that reports no click to the popup.
CKXButton* CMiniGameStop::_addButton(const char* normal, const char* pressed, const engine::Point& place,
                                     SEL_KXLayerEvent handler) {
    CKXButton* button = CKXButton::createWithSpriteFrameName(normal, pressed);
    if (button == nullptr) {
        return nullptr;
    }
    button->setPosition(place);
    if (handler != nullptr) {
        button->setDelegate(this);
        button->registerEvent(E_EVENT_KXLAYER_CLICK, handler);
    }
    m_pBackground->addChild(button);
    return button;
}

bool CMiniGameStop::_addSwitchButtons() {
    // With pressed frames the buttons start on the "on" pictures whatever the switches say, and
    // setUpdate corrects them before each showing. Otherwise the current state picks the single
    // frame here.
    const bool pressedFrames = m_stLayout.bPressedFrames;
    const char* musicFrame = pressedFrames ? kMusicOnFrame : CSoundSwitches::musicFrame();
    const char* soundFrame = pressedFrames ? kSoundOnFrame : CSoundSwitches::effectsFrame();
    const SEL_KXLayerEvent music = kxlayer_selector(CMiniGameStop::OnBGMBtnClicked);
    const SEL_KXLayerEvent sound = kxlayer_selector(CMiniGameStop::OnSEBtnClicked);
    // The music button is made either before or after the sound button, never twice: the two tests
    // exclude each other.
    if (m_stLayout.bMusicFirst) {
        m_pMusicBtn = _addButton(musicFrame, pressedFrames ? kMusicOffFrame : nullptr, m_stLayout.ptMusic, music);
    }
    m_pSoundBtn = _addButton(soundFrame, pressedFrames ? kSoundOffFrame : nullptr, m_stLayout.ptSound, sound);
    if (!m_stLayout.bMusicFirst) {
        m_pMusicBtn = _addButton(musicFrame, pressedFrames ? kMusicOffFrame : nullptr, m_stLayout.ptMusic, music);
    }
    return m_pMusicBtn != nullptr && m_pSoundBtn != nullptr;
}

bool CMiniGameStop::_addKillFlies() {
    m_pKillFliesBtn = _addButton("KillFlies_BG.png", nullptr, kKillFliesPlace,
                                 kxlayer_selector(CMiniGameStop::OnKillFliesBtnClicked));
    // Starts without a picture; _updateKilledFlies draws the state.
    m_pKillFliesPicture = engine::Sprite::create();
    m_pKillFliesWave = engine::Sprite::createWithSpriteFrameName("KillFlies_Effect.png");
    if (m_pKillFliesBtn == nullptr || m_pKillFliesPicture == nullptr || m_pKillFliesWave == nullptr) {
        return false;
    }
    // Picture and wave are siblings of the button, not its children, so they use the same place
    // and, being added later, are drawn over it.
    m_pKillFliesPicture->setPosition(kKillFliesPlace);
    m_pBackground->addChild(m_pKillFliesPicture);
    m_pKillFliesWave->setPosition(kKillFliesPlace);
    m_pBackground->addChild(m_pKillFliesWave);
    return true;
}

void CMiniGameStop::setUpdate(bool update) {
    if (!update) {
        _resumeGame();
        return;
    }
    // Needed only where the switch frames were not taken from the switches at building. The
    // repeller is redrawn for both layouts, since its state may have changed since the last
    // showing.
    if (m_stLayout.bPressedFrames) {
        _updateSoundFrame();
    }
    _updateKilledFlies();
    _pauseGame();
}

void CMiniGameStop::_pauseGame() {
    // Set before anything is paused, so that a later setUpdate(false) knows there is something to
    // undo.
    m_bPausing = true;
    PauseBGMusic();
    engine::Director::getInstance()->pause();
    CGameManager::Instance()->callMsgFunction(E_GAME_MSG_PAUSE, 0);
}

// A popup that did not pause the game gives nothing back: leaving the scene
// hidden, or a second hiding, resumes no director someone else paused.
void CMiniGameStop::_resumeGame() {
    if (!m_bPausing) {
        return;
    }
    // Cleared before the calls below, so a listener that hides the popup again during the resume
    // message finds nothing left to undo.
    m_bPausing = false;
    ResumeBGMusic();
    engine::Director::getInstance()->resume();
    CGameManager::Instance()->callMsgFunction(E_GAME_MSG_RESUME, 0);
}

void CMiniGameStop::_hideLeaving() {
    setShow(false);
    // Done without asking m_bPausing, so the director runs for the scene change even if this popup
    // did not hold the pause.
    engine::Director::getInstance()->resume();
}

void CMiniGameStop::_updateSoundFrame() {
    CSoundSwitches::showLooks(m_pMusicBtn, m_pSoundBtn);
}

void CMiniGameStop::_updateKilledFlies() {
    CKillFliesSwitch::showLook(m_pKillFliesPicture, m_pKillFliesWave, m_stLayout.bFlapping);
}

void CMiniGameStop::OnResumeBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    // Does not resume by itself; the game goes on because hiding the popup undoes the pause.
    setShow(false);
}

// The track plays at once, although the director is paused.
void CMiniGameStop::OnBGMBtnClicked(CKXLayer* /*sender*/) {
    CSoundSwitches::toggleMusic(m_pMusicBtn, E_BGMUSIC_GAME);
}

void CMiniGameStop::OnSEBtnClicked(CKXLayer* /*sender*/) {
    CSoundSwitches::toggleEffects(m_pSoundBtn);
}

void CMiniGameStop::OnKillFliesBtnClicked(CKXLayer* /*sender*/) {
    CKillFliesSwitch::toggle();
    // Redrawn after the toggle, so that the look shows the new state.
    _updateKilledFlies();
}
