/*
 * Shows the rules of the chosen mode and holds the run back until the player presses the button.
 * init builds the backdrop and panel and starts a repeating timer that writes 0 into the scene's
 * seconds, setUpdate fills in the texts and pops the panel in, and the button's handler stops the
 * timer and starts the waves through the fly layer. The mode has to be set before setUpdate(true),
 * which is where the texts are picked.
 */
#include "minigames/cut/CVNIntroduce.h"

#include "battle/ui/BattlePopupBackdrop.h"
#include "engine/Create.h"
#include "engine/Selectors.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "minigames/cut/CVNFlyLayer.h"
#include "minigames/cut/CVNGameCore.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"
#include "widgets/KXCommon.h"

#include <array>

namespace CutIntroduce {

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr float kFontSize = 25.0f;
constexpr unsigned kHintColors = 4;
constexpr unsigned kPopInWithWait = 2;

struct ModeTexts {
    const char* task;
    const char* hint;
};

const std::array<ModeTexts, 3> kModeTexts = {{
    {"在短时间内消灭四面埋伏苍蝇。避开南瓜！它现在可是六亲不认。",
     "游戏提示：点击无效!不放手情况下连续击杀5只，分数会加倍！苍蝇若全中，有奖励时间！"},
    {"切开每只路过的苍蝇。小心南瓜！",
     "游戏提示：据屏幕下方越近，分数越高！漏苍蝇、碰南瓜会扣血！不定时会出现BOSS，可以刷分！"},
    {"找出指定的客人，虽然它藏的有点深！",
     "游戏提示：反映越快，分数越高！前20波只出三张牌里猜，20波后将出现四张牌，请不要分心！越往后所得分数越高！"},
}};

// The running cutting scene, or null once it is gone.
CutGameCore::CVNGameCore* runningCore() {
    return dynamic_cast<CutGameCore::CVNGameCore*>(CGameManager::Instance()->getSceneLayer(E_SCENE_CUT_GAME));
}

}  // namespace

CVNIntroduce* CVNIntroduce::create() {
    return engine::create(new CVNIntroduce());
}

bool CVNIntroduce::init() {
    if (!CKXUpdateLayer::init() || !addPopupBackdrop(this) || !_addPanel()) {
        return false;
    }
    setVisible(false);
    schedule(schedule_selector(CVNIntroduce::WaitFight), kHoldInterval);
    setStateEnabled(true);
    return true;
}

bool CVNIntroduce::_addPanel() {
    m_pPanel = engine::Sprite::createWithSpriteFrameName("CommonBG.png");
    m_pTaskLabel =
        CKXLabelTTF::create("", kFont, kFontSize, engine::Size(300.0f, 150.0f), engine::TextHAlignment::Left);
    m_pStartBtn = CKXButton::createWithSpriteFrameName("GoNext.png");
    m_pHintLabel = CKXLabelTTF::create("", kFont, kFontSize, engine::Size(350.0f, 160.0f), engine::TextHAlignment::Left,
                                       engine::TextVAlignment::Top);
    // All four parts are checked before the panel is attached, so a failed build never adds a
    // panel that lacks some of them.
    if (m_pPanel == nullptr || m_pTaskLabel == nullptr || m_pStartBtn == nullptr || m_pHintLabel == nullptr) {
        return false;
    }
    m_pPanel->setPosition(480.0f, 370.0f);
    addChild(m_pPanel);
    m_pTaskLabel->setPosition(195.0f, 60.0f);
    m_pPanel->addChild(m_pTaskLabel);
    m_pStartBtn->setPosition(826.0f, 109.0f);
    m_pStartBtn->setDelegate(this);
    m_pStartBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CVNIntroduce::OnStartBtnClicked));
    addChild(m_pStartBtn);
    SetKXLabelTTFColor(m_pHintLabel, kHintColors);
    // The point is in the panel's own space; the negative y puts the hint below the panel's
    // origin.
    m_pHintLabel->setPosition(199.0f, -168.0f);
    m_pPanel->addChild(m_pHintLabel);
    return true;
}

void CVNIntroduce::setUpdate(bool update) {
    if (!update) {
        m_pPanel->stopAllActions();
        return;
    }
    // Modes 1 to 3 pick entries 0 to 2. With another mode the labels keep what they had, at first
    // the empty strings from _addPanel.
    if (m_nMode >= 1 && m_nMode <= static_cast<int>(kModeTexts.size())) {
        const ModeTexts& texts = kModeTexts.at(static_cast<std::size_t>(m_nMode - 1));
        m_pTaskLabel->setString(texts.task);
        m_pHintLabel->setString(texts.hint);
    }
    SetLayerAction(m_pPanel, kPopInWithWait);
}

void CVNIntroduce::WaitFight(float /*dt*/) {
    // Dropping the seconds counted since the last hold means that reading the rules costs nothing
    // of mode 1's 120 seconds.
    if (CutGameCore::CVNGameCore* core = runningCore()) {
        core->SetVNValue(CutGameCore::CVNGameCore::kSecondsValue, 0);
    }
}

void CVNIntroduce::OnStartBtnClicked(CKXLayer* /*sender*/) {
    // The hold must end before the waves start: left running, it would put the seconds back to 0
    // once a second and mode 1's clock could not run down.
    unschedule(schedule_selector(CVNIntroduce::WaitFight));
    setShow(false);
    CutGameCore::CVNGameCore* core = runningCore();
    if (core != nullptr && core->getFlyLayer() != nullptr) {
        core->getFlyLayer()->GameStart();
    }
}

}  // namespace CutIntroduce
