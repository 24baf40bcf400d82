#include "minigames/cut/CVNGameCore.h"

#include "data/MiniGameFactors.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Selectors.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/KXAudio.h"
#include "menus/CGetAchievementLayer.h"
#include "minigames/cut/CVNBurns.h"
#include "minigames/cut/CVNFlyLayer.h"
#include "minigames/cut/CVNGameStop.h"
#include "minigames/cut/CVNIntroduce.h"
#include "minigames/cut/CVNStaticDB.h"
#include "minigames/cut/CVNVictoryUI.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTip.h"

namespace CutGameCore {

std::vector<engine::Weak<engine::Sprite>> g_EmenyVect;

namespace {

constexpr unsigned kClickSound = 18;
constexpr float kTickInterval = 1.0f;
constexpr const char* kFont = "ArialRoundedMTBold";
const engine::Color3B kTipGreen(0, 255, 0);

// Halts the node and everything under it.
void haltTree(engine::Node* node) {
    node->pauseSchedulerAndActions();
    for (engine::Node* child : node->getChildren()) {
        haltTree(child);
    }
}

}  // namespace

CVNGameCore::CVNGameCore() {
    g_EmenyVect.clear();
}

CVNGameCore::~CVNGameCore() {
    g_EmenyVect.clear();
}

CVNGameCore* CVNGameCore::create() {
    return engine::create(new CVNGameCore());
}

bool CVNGameCore::init() {
    engine::log("CGameCore::init");
    if (!engine::Layer::init()) {
        return false;
    }
    g_EmenyVect.clear();
    m_nMode = CGameManager::Instance()->m_iCutGameMode;
    SetVNValue(kLivesValue, kStartLives);
    _addBackground();
    m_pFlyLayer = CCutFlyLayer::CVNFlyLayer::create();
    if (m_pFlyLayer == nullptr || !_addScorePlate()) {
        return false;
    }
    addChild(m_pFlyLayer);
    _addStopButton();
    schedule(schedule_selector(CVNGameCore::_scheUpdateGame), kTickInterval);
    _addPopups();
    _addTips();
    _addIntroduce();
    m_pAchievementLayer = CGetAchievementLayer::create();
    if (m_pVictoryUI == nullptr || m_pStopUI == nullptr || m_pUpperTip == nullptr || m_pLowerTip == nullptr ||
        m_pIntroduce == nullptr || m_pAchievementLayer == nullptr) {
        return false;
    }
    addChild(m_pAchievementLayer, kAwardZ);
    setTouchPriority(kTouchPriority);
    return true;
}

void CVNGameCore::_addBackground() {
    engine::Sprite* background = engine::Sprite::create("Image/LoadingBG.png");
    if (background == nullptr) {
        return;
    }
    background->setPosition(480.0f, 320.0f);
    addChild(background);
}

bool CVNGameCore::_addScorePlate() {
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("GameScore.png");
    m_pScoreLabel = CKXLabelTTF::create("0", kFont, 34.0f);
    if (plate == nullptr || m_pScoreLabel == nullptr) {
        return false;
    }
    plate->setScale(0.6f);
    plate->setPosition(470.0f, 595.0f);
    addChild(plate);
    m_pScoreLabel->setBackColor(engine::Color3B(255, 215, 0));
    m_pScoreLabel->setPosition(480.0f, 593.0f);
    addChild(m_pScoreLabel);
    return true;
}

void CVNGameCore::_addStopButton() {
    CKXButton* button = CKXButton::createWithSpriteFrameName("Pause.png");
    if (button == nullptr) {
        return;
    }
    button->setScale(1.1f);
    button->setPosition(926.0f, 604.0f);
    button->setDelegate(this);
    button->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CVNGameCore::OnStopBtnClicked));
    addChild(button);
}

void CVNGameCore::_addPopups() {
    m_pVictoryUI = CCutVictoryUI::CVNVictoryUI::create();
    if (m_pVictoryUI != nullptr) {
        addChild(m_pVictoryUI, kResultZ);
    }
    m_pStopUI = CutGameStop::CVNGameStop::create();
    if (m_pStopUI != nullptr) {
        addChild(m_pStopUI, kPauseZ);
    }
}

void CVNGameCore::_addTips() {
    m_pUpperTip = CKXTip::create();
    m_pLowerTip = CKXTip::create();
    if (m_pUpperTip == nullptr || m_pLowerTip == nullptr) {
        return;
    }
    m_pUpperTip->setPosition(480.0f, 500.0f);
    m_pUpperTip->setTextColor(kTipGreen);
    addChild(m_pUpperTip);
    m_pLowerTip->setPosition(130.0f, 430.0f);
    m_pLowerTip->setTextColor(kTipGreen);
    addChild(m_pLowerTip);
}

void CVNGameCore::_addIntroduce() {
    m_pIntroduce = CutIntroduce::CVNIntroduce::create();
    if (m_pIntroduce == nullptr) {
        return;
    }
    m_pIntroduce->setMode(m_nMode);
    addChild(m_pIntroduce);
    m_pIntroduce->setShow(true);
}

void CVNGameCore::SetVNValue(int index, std::int64_t value) {
    const std::int32_t masked = minigame_factors::mask(value, minigame_factors::kCutMasked);
    switch (index) {
    case kScoreValue: m_nScore = masked; return;
    case kSecondsValue: m_nSeconds = masked; return;
    case kLivesValue: m_nLives = masked; return;
    default: return;
    }
}

int CVNGameCore::getScore() const {
    return minigame_factors::unmask(m_nScore, minigame_factors::kCutMasked);
}

int CVNGameCore::getSeconds() const {
    return minigame_factors::unmask(m_nSeconds, minigame_factors::kCutMasked);
}

int CVNGameCore::getLives() const {
    return minigame_factors::unmask(m_nLives, minigame_factors::kCutMasked);
}

int CVNGameCore::CalScore() {
    CutStaticDB::CVNStaticDB* data = CutStaticDB::CVNStaticDB::Instance();
    data->init();
    CutStaticDB::st_CutStage_DB stars;
    data->readCutStageDB(stars, static_cast<unsigned>(m_nMode));
    const int score = getScore();
    m_nStars = score > stars.nThreeStars ? 3 : score > stars.nTwoStars ? 2 : 1;
    return m_nStars;
}

void CVNGameCore::_scheUpdateGame(float /*dt*/) {
    SetVNValue(kSecondsValue, static_cast<std::int64_t>(getSeconds()) + 1);
}

void CVNGameCore::OnStopBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (m_pStopUI != nullptr) {
        m_pStopUI->setShow(true);
    }
}

void CVNGameCore::haltRun() {
    pauseSchedulerAndActions();
    if (m_pFlyLayer != nullptr) {
        haltTree(m_pFlyLayer);
    }
}

}  // namespace CutGameCore
