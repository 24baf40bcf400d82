/*
 * Builds the pause popup of the battle and drives pausing, resuming and leaving. Showing it passes
 * through setUpdate(true), which refreshes texts and looks and then pauses; hiding it leads back
 * to _resumeBattle. Two flags carry the state between the two: m_bPausing says there is something
 * to give back, m_bLeaving says the battle itself must not be told to go on. The Restart and Exit
 * handlers therefore hide the popup first, settle the endless run next and change the scene last.
 */
#include "battle/ui/CPauseUI.h"

#include "battle/CCheeseLayer.h"
#include "battle/CGameCore.h"
#include "battle/ui/BattlePopupBackdrop.h"
#include "battle/ui/BattlePopupButton.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/CKillFliesSwitch.h"
#include "frame/CSoundSwitches.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "profile/EndlessRunReset.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"

#include <string>

namespace {

constexpr bool kFlush = true;
constexpr unsigned kClickSound = 18;

// The popup stands at the middle of the screen; what covers the screen stands
// back at its corner.
const engine::Point kPopupPlace(480.0f, 320.0f);
// The negative of kPopupPlace: a child at this place inside the popup lands at 480 - 480 = 0 and
// 320 - 320 = 0, the screen's corner. Both points must change together.
const engine::Point kScreenCorner(-480.0f, -320.0f);

constexpr const char* kTitleFont = "ArialRoundedMTBold";
constexpr float kTitleSize = 80.0f;
constexpr unsigned kTitleColors = 6;
const char* const kChinese = "_cn";
const char* const kChineseTitle = "暂 停";
const char* const kOtherTitle = "Pause";

// The effects button's frame until the first showing draws its switch.
const char* const kEffectsBuiltFrame = "Muise_Open.png";

// Where the repeller button and its look stand.
const engine::Point kRepellerPlace(250.0f, 280.0f);

// Frame names are built from name, language suffix and extension: "Resume" with "_cn" gives
// "Resume_cn.png".
std::string suffixed(const char* name, const std::string& suffix) {
    return name + suffix + ".png";
}

// The endless run keeps its wave and takes the cakes' health as it is now.
void keepEndlessRun() {
    const CGameCore* core = CGameCore::running();
    // Without a running battle or its cake layer the stored health ratio stays as it was; the
    // endless mode is left in either case.
    if (core != nullptr && core->m_pCheeseLayer != nullptr) {
        CPlayer::Instance()->setEndlessCheeseHpRatio(core->m_pCheeseLayer->getAllCheeseAverageHpRatio(), kFlush);
    }
    CGameManager::Instance()->setOpenEndless(false);
}

}  // namespace

CPauseUI* CPauseUI::create() {
    return engine::create(new CPauseUI());
}

bool CPauseUI::init() {
    engine::log("CPauseUI::init");
    if (!CKXUpdateLayer::init() || !addPopupBackdrop(this)) {
        return false;
    }
    // At this point the backdrop's nodes are the popup's own children to move. The loop has to run
    // before _initPanel, or the panel would be pushed to the corner with them.
    for (engine::Node* backdrop : getChildren()) {
        backdrop->setPosition(kScreenCorner);
    }
    if (!_initPanel()) {
        return false;
    }
    setPosition(kPopupPlace);
    return true;
}

bool CPauseUI::_initPanel() {
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("Pause_BG.png");
    m_pTitleLabel = CKXLabelTTF::create("pause", kTitleFont, kTitleSize);
    if (panel == nullptr || m_pTitleLabel == nullptr) {
        return false;
    }
    addChild(panel);
    SetKXLabelTTFColor(m_pTitleLabel, kTitleColors);
    m_pTitleLabel->setPosition(240.0f, 200.0f);
    panel->addChild(m_pTitleLabel);
    m_pRestartBtn =
        addPopupButton(panel, this, "OK.png", 40.0f, 50.0f, kxlayer_selector(CPauseUI::OnRestartBtnClicked));
    m_pResumeBtn = addPopupButton(panel, this, "OK.png", 240.0f, 50.0f, kxlayer_selector(CPauseUI::OnResumeBtnClicked));
    m_pExitBtn = addPopupButton(panel, this, "OK.png", 440.0f, 50.0f, kxlayer_selector(CPauseUI::OnExitBtnClicked));
    m_pMusicBtn = addPopupButton(panel, this, "OK.png", 80.0f, 260.0f, kxlayer_selector(CPauseUI::OnSoundBtnClicked));
    m_pEffectBtn = addPopupButton(panel, this, kEffectsBuiltFrame, 400.0f, 260.0f,
                                  kxlayer_selector(CPauseUI::OnAudioEffectBtnClicked));
    CKXButton* repeller = addPopupButton(panel, this, "KillFlies_BG.png", kRepellerPlace.x, kRepellerPlace.y,
                                         kxlayer_selector(CPauseUI::OnKillFliesBtnClicked));
    // This sprite is made without a picture. _updateKilledFlies passes it to
    // CKillFliesSwitch::showLook on each showing and after each toggle.
    m_pRepellerIcon = engine::Sprite::create();
    m_pRepellerEffect = engine::Sprite::createWithSpriteFrameName("KillFlies_Effect.png");
    // The buttons and sprites are checked together, so a single failed one makes init fail. The
    // handlers and refresh methods can then use the member pointers without testing them.
    if (m_pRestartBtn == nullptr || m_pResumeBtn == nullptr || m_pExitBtn == nullptr || m_pMusicBtn == nullptr ||
        m_pEffectBtn == nullptr || repeller == nullptr || m_pRepellerIcon == nullptr || m_pRepellerEffect == nullptr) {
        return false;
    }
    // The icon is added before the effect and both after the button, at the same place, so the
    // effect is drawn over the icon and the icon over the button.
    m_pRepellerIcon->setPosition(kRepellerPlace);
    panel->addChild(m_pRepellerIcon);
    m_pRepellerEffect->setPosition(kRepellerPlace);
    panel->addChild(m_pRepellerEffect);
    return true;
}

void CPauseUI::setUpdate(bool update) {
    if (!update) {
        _resumeBattle();
        return;
    }
    // The argument is ignored. The texts and looks are brought up to date before the pause,
    // because the profile may have changed since the last showing.
    OnLanguageMsg(0);
    _updateSoundFrame();
    _updateKilledFlies();
    _pauseBattle();
}

void CPauseUI::_pauseBattle() {
    m_bPausing = true;
    // Cleared for each new pause; a flag left over from an earlier leave would keep message
    // E_GAME_MSG_RESUME from being sent when this pause ends.
    m_bLeaving = false;
    PauseBGMusic();
    engine::Director::getInstance()->pause();
    CGameManager::Instance()->callMsgFunction(E_GAME_MSG_PAUSE, 0);
}

// Hidden without having paused (as when the battle leaves the scene), the popup
// has nothing to give back: the battle is not resumed behind another popup.
void CPauseUI::_resumeBattle() {
    if (!m_bPausing) {
        return;
    }
    // Cleared before anything is resumed, so a second hide finds nothing to give back and returns
    // at the test above.
    m_bPausing = false;
    ResumeBGMusic();
    engine::Director::getInstance()->resume();
    if (!m_bLeaving) {
        CGameManager::Instance()->callMsgFunction(E_GAME_MSG_RESUME, 0);
    }
}

// The leaving battle stays paused: its fight clock, flies and cakes must not
// move while the next screen fades in.
void CPauseUI::_hideLeaving() {
    // The flag must be set before hiding, because _resumeBattle reads it while the popup is being
    // hidden. Set afterwards, the battle would already have been told to resume.
    m_bLeaving = true;
    setShow(false);
}

void CPauseUI::OnLanguageMsg(unsigned /*value*/) {
    const std::string& language = CPlayer::Instance()->getLanguage();
    if (language == m_strLanguage) {
        return;
    }
    // Remembered so that the next showing in the same language returns early and leaves the title
    // and the three buttons alone.
    m_strLanguage = language;
    // The Chinese title is chosen by the suffix "_cn"; any other language gets the English one,
    // while the button frames below follow the suffix itself.
    m_pTitleLabel->setString(language == kChinese ? kChineseTitle : kOtherTitle);
    m_pRestartBtn->setNormalStateFrameName(suffixed("Restart", language).c_str());
    m_pResumeBtn->setNormalStateFrameName(suffixed("Resume", language).c_str());
    m_pExitBtn->setNormalStateFrameName(suffixed("Exit", language).c_str());
}

void CPauseUI::_updateSoundFrame() {
    CSoundSwitches::showLooks(m_pMusicBtn, m_pEffectBtn);
}

void CPauseUI::_updateKilledFlies() {
    CKillFliesSwitch::showLook(m_pRepellerIcon, m_pRepellerEffect, true);
}

void CPauseUI::OnResumeBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    setShow(false);
}

// The running screen is built again, so the popup is gone once runScene returns.
void CPauseUI::OnRestartBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    _hideLeaving();
    CGameManager* manager = CGameManager::Instance();
    // The saved run is reset before runScene, so the new battle starts from the reset profile. The
    // manager is held in a local, and no member of the popup is touched after the scene change.
    if (manager->m_bOpenEndless) {
        resetEndlessRun(*CPlayer::Instance());
    }
    manager->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
}

void CPauseUI::OnExitBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    _hideLeaving();
    CGameManager* manager = CGameManager::Instance();
    // This has to happen before runScene: the cakes' health is read from the battle that is still
    // running. It also switches the endless mode off before the next screen is built.
    if (manager->m_bOpenEndless) {
        keepEndlessRun();
    }
    const bool starredFirstStage = CPlayer::Instance()->getFinishedStars(1) > 0;
    manager->runScene(starredFirstStage ? E_SCENE_STAGE_SELECT : E_SCENE_LOGIN, E_TRANSITION_CROSS_FADE);
}

void CPauseUI::OnSoundBtnClicked(CKXLayer* /*sender*/) {
    CSoundSwitches::toggleMusic(m_pMusicBtn, E_BGMUSIC_GAME);
}

void CPauseUI::OnAudioEffectBtnClicked(CKXLayer* /*sender*/) {
    CSoundSwitches::toggleEffects(m_pEffectBtn);
}

void CPauseUI::OnKillFliesBtnClicked(CKXLayer* /*sender*/) {
    // The option is switched first and the look drawn from it afterwards; the other way round the
    // look would lag one click behind.
    CKillFliesSwitch::toggle();
    _updateKilledFlies();
}
