/*
 * Builds the quit dialog and connects its two buttons: OK sends the host a message and changes
 * nothing here, while Cancel takes the dialog out of the scene. The global g_IsOpenExitTip
 * outlives each dialog, so it is cleared on the way out.
 */
#include "menus/CExitTip.h"

#include "battle/ui/BattlePopupBackdrop.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "frame/GameEventBridge.h"
#include "menus/DialogPop.h"
#include "widgets/CKXButton.h"

namespace {

constexpr float kCancelScaleX = 0.8f;
constexpr float kCancelScaleY = 0.7f;

}  // namespace

CExitTip* CExitTip::create() {
    return engine::create(new CExitTip());
}

bool CExitTip::init() {
    engine::log("CExitTip::init");
    if (!CKXUpdateLayer::init() || !addPopupBackdrop(this)) {
        return false;
    }
    m_pPanel = engine::Sprite::createWithSpriteFrameName("CommonBG.png");
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("ExitTitle.png");
    if (m_pPanel == nullptr || title == nullptr) {
        return false;
    }
    m_pPanel->setPosition(480.0f, 320.0f);
    addChild(m_pPanel);
    title->setPosition(203.0f, 140.0f);
    m_pPanel->addChild(title);
    m_pOKBtn = _addButton("OK.png", 285.0f, 70.0f, &CExitTip::OnOKBtnClicked);
    m_pCancelBtn = _addButton("Cancel.png", 110.0f, 70.0f, &CExitTip::OnCancelBtnClicked);
    if (m_pOKBtn == nullptr || m_pCancelBtn == nullptr) {
        return false;
    }
    m_pCancelBtn->setScaleX(kCancelScaleX);
    m_pCancelBtn->setScaleY(kCancelScaleY);
    return true;
}

// Needs m_pPanel, which becomes the button's parent. The cast turns a CExitTip handler into the
// general event type; that holds because the delegate set here is this same CExitTip.
CKXButton* CExitTip::_addButton(const char* frame, float x, float y, void (CExitTip::*handler)(CKXLayer*)) {
    CKXButton* button = CKXButton::createWithSpriteFrameName(frame);
    if (button == nullptr) {
        return nullptr;
    }
    button->setPosition(x, y);
    button->setDelegate(this);
    button->registerEvent(E_EVENT_KXLAYER_CLICK, static_cast<SEL_KXLayerEvent>(handler));
    m_pPanel->addChild(button);
    return button;
}

void CExitTip::onExit() {
    CKXUpdateLayer::onExit();
    // Covers departures without a Cancel press, such as a scene change, which would otherwise
    // leave the flag set.
    g_IsOpenExitTip = false;
}

void CExitTip::setUpdate(bool update) {
    if (update) {
        runDialogPop(m_pPanel);
    }
}

void CExitTip::OnOKBtnClicked(CKXLayer*) {
    gameEventMsg("PeGameEnd", "GameOver");
}

void CExitTip::OnCancelBtnClicked(CKXLayer*) {
    removeFromParentAndCleanup(true);
    // Touches only the global, not a member, since the removal above may have released the dialog.
    g_IsOpenExitTip = false;
}
