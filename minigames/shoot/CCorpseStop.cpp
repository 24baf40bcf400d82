#include "minigames/shoot/CCorpseStop.h"

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"

namespace CJQ {

namespace {

constexpr unsigned kClickSound = 18;
const engine::Point kBackgroundPlace(480.0f, 320.0f);
const engine::Point kTitlePlace(240.0f, 200.0f);
const engine::Point kResumePlace(245.0f, 43.0f);
constexpr float kTitleSize = 75.0f;
constexpr engine::Color3B kTitleColor(255, 215, 0);

}  // namespace

CCorpseStop* CCorpseStop::create() {
    return engine::create(new CCorpseStop());
}

bool CCorpseStop::init() {
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    CKXLayer* shield = CKXLayer::create();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 192));
    m_pBackground = engine::Sprite::createWithSpriteFrameName("Pause_BG.png");
    CKXLabelTTF* title = CKXLabelTTF::create("暂 停", "ArialRoundedMTBold", kTitleSize);
    CKXButton* resume = CKXButton::createWithSpriteFrameName("Resume_cn.png");
    if (shield == nullptr || dim == nullptr || m_pBackground == nullptr || title == nullptr || resume == nullptr) {
        return false;
    }
    shield->setShield(true);
    addChild(shield);
    addChild(dim);
    m_pBackground->setPosition(kBackgroundPlace);
    addChild(m_pBackground);
    title->setFrontColor(kTitleColor);
    title->setPosition(kTitlePlace);
    m_pBackground->addChild(title);
    resume->setPosition(kResumePlace);
    resume->setDelegate(this);
    resume->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CCorpseStop::OnResumeBtnClicked));
    m_pBackground->addChild(resume);
    setVisible(false);
    return true;
}

void CCorpseStop::setUpdate(bool update) {
    if (update) {
        m_bPausing = true;
        PauseBGMusic();
        engine::Director::getInstance()->pause();
        CGameManager::Instance()->callMsgFunction(E_GAME_MSG_PAUSE, 0);
        return;
    }
    if (!m_bPausing) {
        return;
    }
    m_bPausing = false;
    ResumeBGMusic();
    engine::Director::getInstance()->resume();
    CGameManager::Instance()->callMsgFunction(E_GAME_MSG_RESUME, 0);
}

void CCorpseStop::OnResumeBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    setShow(false);
}

}  // namespace CJQ
