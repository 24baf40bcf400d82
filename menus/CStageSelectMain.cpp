/*
 * Builds the stage selection screen and runs its menu: the scrolling stage map with its two sets,
 * the endless mode panel, counters, shop and small game buttons, and the tip that sells gates and
 * games for diamonds. init() creates the widgets in order and stops at the first step that fails;
 * setUpdate(true) then fills them from CPlayer, so it needs a successful init(). m_eStageType
 * decides which set the map, tab, star count and scroll position show. Animated actions raise the
 * shield first and lower it in a callback at their end. A purchase runs from openBuyTip() through
 * the OK handler, which checks the price before opening and paying.
 */
#include "menus/CStageSelectMain.h"

#include "data/CStaticDB.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/ScrollView.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/CBuyTip.h"
#include "menus/CContinueUI.h"
#include "menus/CMoneyShow.h"
#include "menus/CSmallGameLayer.h"
#include "menus/MapWiggle.h"
#include "menus/RunningScreen.h"
#include "menus/StageGate.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

constexpr bool kFlush = true;
constexpr unsigned kClickSound = 18;
constexpr unsigned kOpenedSound = 24;
const engine::Color3B kTipRed(255, 0, 0);

constexpr int kPanelZ = 1;
constexpr int kTopmost = 16383;
const engine::Point kScreenCentre(480.0f, 320.0f);
constexpr float kDesignWidth = 960.0f;
constexpr float kDesignHeight = 640.0f;

const char* const kFont = "ArialRoundedMTBold";
// SetKXLabelTTFColor() receives this for both the score and the star counter, so the two keep the
// same look.
constexpr unsigned kCounterColors = 4;
constexpr float kCounterSize = 40.0f;
constexpr float kBadgeSize = 35.0f;
constexpr float kBestWaveSize = 48.0f;
constexpr float kBestWaveTurn = -15.0f;

// The endless panel: the ring turns under the start button while the mode is open.
const engine::Point kEndlessPlace(180.0f, 240.0f);
const engine::Point kEndlessStartPlace(135.0f, 130.0f);
const engine::Point kBestWavePlace(155.0f, 280.0f);
constexpr float kRingScale = 1.1f;
constexpr float kRingStepTime = 0.2f;
constexpr float kRingStep = -30.0f;
constexpr float kEndlessWiggleEnd = 0.05f;
// Compared with getEndlessCount(): a count of exactly 1 starts a fresh run, and other values bring
// up the continue popup.
constexpr unsigned kNoSavedRun = 1;
constexpr unsigned kFullHealthPercent = 100;

// The set tab slides in and out while the map slides aside and back.
const engine::Point kTabPlace(980.0f, 305.0f);
const engine::Point kTabOutPlace(885.0f, 305.0f);
const engine::Point kMarkerPlace(-45.0f, 45.0f);
constexpr float kSlideTime = 0.2f;
// Added to the scroll view's own x, so the slide is relative; the way back uses the position saved
// before it.
constexpr float kMapSlide = 700.0f;
constexpr float kMarkerPulseTime = 0.3f;
constexpr float kMarkerPulse = 1.2f;
const char* const kSecondSetTab = "StageTabSelected.png";
const char* const kClassicTab = "NewStageTabSelected.png";
const char* const kClassicTabLocked = "NewStageTabSelected_Disable.png";

constexpr float kShopPause = 2.0f;
constexpr float kNewWorldTipDelay = 0.8f;

// The first stage without stars lifts the map by these steps: stages from the
// first of a step on are lifted by its height.
struct Lift {
    unsigned firstStage;
    float height;
};
// Keep the steps in ascending order, because the search keeps the last one that matches. The first
// begins at stage 1, so a match is certain: stage 25 passes 1, 8 and 20 but not 32, and gets 1000.
constexpr std::array<Lift, 5> kLifts = {{{1, 0.0f}, {8, 440.0f}, {20, 1000.0f}, {32, 1550.0f}, {44, 1900.0f}}};

// The buy tip's places and texts.
const engine::Point kFirstLinePlace(480.0f, 375.0f);
const engine::Point kSecondLinePlace(482.0f, 335.0f);
const engine::Point kOKPlace(570.0f, 280.0f);
const engine::Point kCancelPlace(395.0f, 280.0f);
constexpr unsigned kClassicGate = 1;
const char* const kClassicGateLine = "蓝色关卡达到120星开启该关卡";
// The 51 is written into the text itself, so it has to be changed together with
// kFirstSecondSetStage.
const char* const kGateLine = "关卡51-%u达到%u星开启该关卡";
const char* const kGatePriceLine = "您可以支付%u个钻石开启该关卡";
const char* const kGameLine = "完成关卡%u后可免费开启";
const char* const kGamePriceLine = "提前开启该关卡需%u个钻石";
const char* const kTooFewDiamonds = "您的钻石不足,无法开启关卡";
const char* const kOpened = "开启新关卡成功";
const char* const kSecondSetLocked = "完成关卡50后开启";
const char* const kNewWorldTip = "恭喜你开启了新的关卡";
// Stages of the second set are counted from 1 in the profile but shown to the player from this
// number on.
constexpr unsigned kFirstSecondSetStage = 51;

template <class... Args>
std::string format(const char* pattern, Args... args) {
    // The text is cut at 127 bytes plus the terminator. The Chinese patterns take three bytes a
    // character in UTF-8, so a long line fills the buffer sooner than its length suggests. The
    // pattern is not a literal here, so argument types have to be matched to it by hand.
    char text[128];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// Stars on the last classic stage are the single key to the second set. The starting set, the tab,
// its tap handler and the endless panel all ask here, so they open together.
bool secondSetOpen() {
    return CPlayer::Instance()->getFinishedStars(CPlayer::kStages) > 0;
}

// What opens the gate for free, as the content tests it.
std::string gateConditionLine(unsigned gate) {
    if (gate == kClassicGate) {
        return kClassicGateLine;
    }
    // The last counted stage is turned into its displayed number by adding 50: a gate that counts
    // up to stage 10 of the second set reads 51-60.
    return format(kGateLine, kFirstSecondSetStage - 1 + stageGateLastCounted(gate), stageGateStars(gate));
}

// A game without a record costs 0, which _affords() refuses, so a missing record cannot turn into
// a free game.
unsigned diamondsOfGame(unsigned game) {
    st_Small_Game_Open record;
    return CStaticDB::m_pThis->readSmallGameOpenInfo(record, game) ? record.price : 0;
}

}  // namespace

CStageSelectMain* CStageSelectMain::create() {
    return engine::create(new CStageSelectMain());
}

CStageSelectMain* CStageSelectMain::running() {
    return runningScreen<CStageSelectMain>(E_SCENE_STAGE_SELECT);
}

bool CStageSelectMain::init() {
    engine::log("CStageSelectMain::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    // The chain stops at the first failure, leaving later members unset. The order matters:
    // _initMap() settles m_eStageType and the content that setUpdate() works on, and the popups
    // come last.
    return _initBackground() && _initEndless() && _initMap() && _initScores() && _initButtons() && _initPopups();
}

bool CStageSelectMain::_initBackground() {
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("BattleReady_BackBG.png");
    engine::Sprite* map = engine::Sprite::createWithSpriteFrameName("StageSelect_BG.png");
    CMoneyShow* money = CMoneyShow::create(E_SCENE_STAGE_SELECT);
    // Everything is created first and checked together, so nothing is added to the screen unless
    // all of it exists.
    if (back == nullptr || map == nullptr || money == nullptr) {
        return false;
    }
    back->setPosition(kScreenCentre);
    addChild(back);
    map->setPosition(kScreenCentre);
    addChild(map);
    addChild(money, kPanelZ);
    return true;
}

bool CStageSelectMain::_initEndless() {
    m_pEndlessLocked = engine::Sprite::createWithSpriteFrameName("StageSelect_EndlessDisabled.png");
    m_pEndlessPanel = engine::Layer::create();
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("StageSelect_Endless.png");
    m_pRotation = engine::Sprite::createWithSpriteFrameName("Selected_Rotation.png");
    // The zero is a placeholder; _updateEndlessPanel() writes the real record when it opens the
    // panel.
    m_pBestWaveLabel = CKXLabelTTF::create("最高波次:0", kFont, kBestWaveSize);
    if (m_pEndlessLocked == nullptr || m_pEndlessPanel == nullptr || picture == nullptr || m_pRotation == nullptr ||
        m_pBestWaveLabel == nullptr) {
        return false;
    }
    m_pEndlessLocked->setPosition(kEndlessPlace);
    addChild(m_pEndlessLocked);
    // The panel starts hidden with the locked picture in its place; _updateEndlessPanel() swaps
    // the two.
    m_pEndlessPanel->setVisible(false);
    addChild(m_pEndlessPanel);
    picture->setPosition(kEndlessPlace);
    m_pEndlessPanel->addChild(picture);
    m_pRotation->setAnchorPoint(engine::Point(0.5f, 0.5f));
    m_pRotation->setScale(kRingScale);
    m_pRotation->setPosition(kEndlessStartPlace);
    m_pRotation->setVisible(false);
    // The ring, start button and record label are children of the picture, so their places are
    // measured in the picture and move with it. Ring and button share one place, which centres the
    // ring on the button.
    picture->addChild(m_pRotation);
    m_pEndlessStartBtn = _addButton(picture, "StageSelect_Endless_StartBtn.png", kEndlessStartPlace.x,
                                    kEndlessStartPlace.y, kxlayer_selector(CStageSelectMain::OnEndlessModeStart));
    if (m_pEndlessStartBtn == nullptr) {
        return false;
    }
    m_pBestWaveLabel->setPosition(kBestWavePlace);
    m_pBestWaveLabel->setRotation(kBestWaveTurn);
    picture->addChild(m_pBestWaveLabel);
    return true;
}

// The shown set is chosen once here: the second set whenever it is open.
bool CStageSelectMain::_initMap() {
    m_pContent = CStageViewContent::create();
    if (m_pContent == nullptr) {
        return false;
    }
    m_eStageType = E_STAGE_TYPE_CLASSIC;
    if (secondSetOpen()) {
        m_eStageType = E_STAGE_TYPE_SECOND;
        CPlayer* player = CPlayer::Instance();
        // The flag is saved as soon as the tip is scheduled, not when it appears, so the
        // congratulation is given once per profile even if the player leaves before the delay is
        // over.
        if (!player->isOpenNewWould()) {
            scheduleOnce(schedule_selector(CStageSelectMain::_scheOpenNewWouldTip), kNewWorldTipDelay);
            player->setOpenNewWould(true, kFlush);
        }
    }
    // The content gets its set before its width is read and before the scroll view is built around
    // it.
    m_pContent->setStageType(m_eStageType);
    const float width = m_pContent->getContentSize().width;
    m_pScrollView = engine::ScrollView::create(engine::Size(width, kDesignHeight), m_pContent);
    if (m_pScrollView == nullptr) {
        return false;
    }
    m_pScrollView->setDirection(engine::ScrollViewDirection::Vertical);
    // Puts the map against the right edge of the 960 wide design area: a content 600 wide would
    // start at x 360.
    m_pScrollView->setPosition(kDesignWidth - width, 0.0f);
    addChild(m_pScrollView);
    return true;
}

bool CStageSelectMain::_initScores() {
    engine::Sprite* score = engine::Sprite::createWithSpriteFrameName("GameScore.png");
    engine::Sprite* stars = engine::Sprite::createWithSpriteFrameName("GameStars.png");
    m_pScoreLabel = CKXLabelTTF::create("0", kFont, kCounterSize);
    // Both counters start with placeholder texts that setUpdate() replaces through
    // updateGameInfo() and updateGameStars().
    m_pStarsLabel = CKXLabelTTF::create("0/150", kFont, kCounterSize);
    if (score == nullptr || stars == nullptr || m_pScoreLabel == nullptr || m_pStarsLabel == nullptr) {
        return false;
    }
    score->setPosition(650.0f, 40.0f);
    addChild(score, kPanelZ);
    SetKXLabelTTFColor(m_pScoreLabel, kCounterColors);
    m_pScoreLabel->setPosition(670.0f, 35.0f);
    addChild(m_pScoreLabel, kPanelZ);
    stars->setPosition(650.0f, 600.0f);
    addChild(stars, kPanelZ);
    SetKXLabelTTFColor(m_pStarsLabel, kCounterColors);
    m_pStarsLabel->setPosition(670.0f, 595.0f);
    addChild(m_pStarsLabel, kPanelZ);
    return true;
}

bool CStageSelectMain::_initButtons() {
    CKXButton* back =
        _addButton(this, "StageSelect_Back.png", 915.0f, 590.0f, kxlayer_selector(CStageSelectMain::OnBack));
    CKXButton* achievements = _addButton(this, "Achievement_Button.png", 900.0f, 60.0f,
                                         kxlayer_selector(CStageSelectMain::OnAchievementBtnClicked));
    // Starts with the open classic picture; _updateStageTab() picks the right one for the set and
    // its lock on the first setUpdate(true).
    m_pStageTab = _addButton(this, kClassicTab, kTabPlace.x, kTabPlace.y,
                             kxlayer_selector(CStageSelectMain::OnStagetypeBtnClicked));
    m_pNewRemind = engine::Sprite::createWithSpriteFrameName("NewRemind.png");
    m_pSmallGameBtn = _addButton(this, "BtnSmallGame.png", 285.0f, 95.0f,
                                 kxlayer_selector(CStageSelectMain::OnSmallGameBtnClicked), "BtnSmallGame_Disable.png");
    CKXButton* shop =
        _addButton(this, "ShopBtn.png", 52.0f, 583.0f, kxlayer_selector(CStageSelectMain::OnShopGameBtnClicked));
    m_pBadge = engine::Sprite::createWithSpriteFrameName("TipBG.png");
    m_pBadgeLabel = CKXLabelTTF::create("0", kFont, kBadgeSize);
    // The buttons are already children of the screen at this point, but a null among them still
    // fails init() as a whole.
    if (back == nullptr || achievements == nullptr || m_pStageTab == nullptr || m_pNewRemind == nullptr ||
        m_pSmallGameBtn == nullptr || shop == nullptr || m_pBadge == nullptr || m_pBadgeLabel == nullptr) {
        return false;
    }
    achievements->setScale(0.8f);
    achievements->setRotation(30.0f);
    m_pNewRemind->setPosition(kMarkerPlace);
    m_pNewRemind->setVisible(false);
    // The marker hangs on the tab, so it follows the tab's slide without an action of its own.
    m_pStageTab->addChild(m_pNewRemind);
    shop->runAction(engine::RepeatForever::create(createMapWiggle(kShopPause)));
    m_pBadge->setPosition(880.0f, 105.0f);
    addChild(m_pBadge, kPanelZ);
    m_pBadgeLabel->setPosition(30.0f, 30.0f);
    m_pBadge->addChild(m_pBadgeLabel);
    return true;
}

bool CStageSelectMain::_initPopups() {
    // The shield has to exist before a handler runs, since the endless handlers use getShield()
    // without a null check.
    if (!_initShield(kTopmost)) {
        return false;
    }
    m_pContinueUI = CContinueUI::create();
    m_pSmallGame = CSmallGameLayer::create();
    m_pBuyTip = CBuyTip::create();
    if (m_pContinueUI == nullptr || m_pSmallGame == nullptr || m_pBuyTip == nullptr) {
        return false;
    }
    // The popups are hidden before they are added, so none of them shows until a handler asks for
    // it.
    for (CKXUpdateLayer* popup :
         {static_cast<CKXUpdateLayer*>(m_pContinueUI), static_cast<CKXUpdateLayer*>(m_pSmallGame),
          static_cast<CKXUpdateLayer*>(m_pBuyTip)}) {
        popup->setShow(false);
        addChild(popup, kTopmost);
    }
    // The tip's parts are looked up by tag, and a cast of a missing child or one of another type
    // gives null. The check below therefore catches a change in the tip's layout at init() rather
    // than at the first offer.
    m_pBuyTipFirstLine = dynamic_cast<CKXLabelTTF*>(m_pBuyTip->getChildByTag(CBuyTip::kTagMainLabel));
    m_pBuyTipSecondLine = dynamic_cast<CKXLabelTTF*>(m_pBuyTip->getChildByTag(CBuyTip::kTagFirstPriceLabel));
    auto* ok = dynamic_cast<CKXLayer*>(m_pBuyTip->getChildByTag(CBuyTip::kTagOKButton));
    auto* cancel = dynamic_cast<CKXLayer*>(m_pBuyTip->getChildByTag(CBuyTip::kTagCancelButton));
    if (m_pBuyTipFirstLine == nullptr || m_pBuyTipSecondLine == nullptr || ok == nullptr || cancel == nullptr) {
        return false;
    }
    m_pBuyTipFirstLine->setPosition(kFirstLinePlace);
    m_pBuyTipSecondLine->setPosition(kSecondLinePlace);
    // Both kinds of offer put their price into the second line, so it is made visible once here
    // and openBuyTip() only changes its text.
    m_pBuyTipSecondLine->setVisible(true);
    ok->setPosition(kOKPlace);
    cancel->setPosition(kCancelPlace);
    // This screen takes the clicks of the tip's buttons, because it alone remembers what is being
    // offered.
    ok->setDelegate(this);
    ok->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CStageSelectMain::OnOKBtnClicked));
    cancel->setDelegate(this);
    cancel->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CStageSelectMain::OnCancelBtnClicked));
    return true;
}

// Shared by the screen's buttons: places the button, sends its click to this screen and adds it to
// the parent. Buttons directly on the screen go to the panel level, nested ones stay at 0 within
// their parent. Null comes back when the button cannot be created, so callers have to check it.
CKXButton* CStageSelectMain::_addButton(engine::Node* parent, const char* frame, float x, float y,
                                        SEL_KXLayerEvent handler, const char* disabled) {
    CKXButton* button = CKXButton::createWithSpriteFrameName(frame, nullptr, disabled);
    if (button == nullptr) {
        return nullptr;
    }
    button->setPosition(x, y);
    button->setDelegate(this);
    button->registerEvent(E_EVENT_KXLAYER_CLICK, handler);
    parent->addChild(button, parent == this ? kPanelZ : 0);
    return button;
}

// Redraws the whole screen from the profile. False does nothing, so there is no state to undo when
// updates stop. Repeated calls with true are expected, which is why the marker and the endless
// ring guard against starting their actions twice.
void CStageSelectMain::setUpdate(bool update) {
    if (!update) {
        return;
    }
    updateGameInfo();
    updateGameStars();
    _updateStageTab();
    m_pContent->updateStagelabel();
    _updateEndlessPanel();
    _initStageViewPosition();
}

void CStageSelectMain::_updateStageTab() {
    if (m_eStageType == E_STAGE_TYPE_SECOND) {
        // The shown set is also left in the game manager, where code outside this screen can read
        // it.
        CGameManager::Instance()->m_bSecondStages = true;
        m_pStageTab->setNormalStateFrameName(kSecondSetTab);
        return;
    }
    CGameManager::Instance()->m_bSecondStages = false;
    const bool open = secondSetOpen();
    m_pStageTab->setNormalStateFrameName(open ? kClassicTab : kClassicTabLocked);
    // The marker draws attention to the second set, so it appears while the classic set is shown
    // and the other one can be opened.
    _showSecondSetMarker(open);
}

// The marker pulses while it shows.
void CStageSelectMain::_showSecondSetMarker(bool show) {
    // Clears the earlier pulse first. Without this a repeated call would run two pulses at once,
    // and a marker stopped in mid-pulse would keep an odd size.
    m_pNewRemind->stopAllActions();
    m_pNewRemind->setScale(1.0f);
    m_pNewRemind->setVisible(show);
    if (!show) {
        return;
    }
    // One beat takes 0.6 seconds: 0.3 up to 1.2 times the size and 0.3 back to normal.
    m_pNewRemind->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kMarkerPulseTime, kMarkerPulse), engine::ScaleTo::create(kMarkerPulseTime, 1.0f))));
}

// The panel opens once classic stage 50 has stars and stays open for the life of the screen.
void CStageSelectMain::_updateEndlessPanel() {
    const bool open = secondSetOpen();
    // The flag limits this branch to the change from locked to open. Running it on each refresh
    // would add another endless rotation to the ring and make it turn faster every time. The best
    // wave text is written at that same moment.
    if (open && m_bEndlessLockedShown) {
        m_pEndlessLocked->setVisible(false);
        m_pEndlessPanel->setVisible(true);
        m_pBestWaveLabel->setString(format("最高波次:%u", CPlayer::Instance()->getEndlessCountMax()));
        m_pRotation->setVisible(true);
        m_pRotation->runAction(engine::RepeatForever::create(engine::RotateBy::create(kRingStepTime, kRingStep)));
        m_bEndlessLockedShown = false;
        return;
    }
    if (!open && !m_bEndlessLockedShown) {
        m_pEndlessPanel->setVisible(false);
        m_pEndlessLocked->setVisible(true);
        m_bEndlessLockedShown = true;
    }
}

void CStageSelectMain::updateGameInfo() {
    const CPlayer* player = CPlayer::Instance();
    unsigned waiting = 0;
    for (unsigned id = 1; id <= CPlayer::kAchievements; ++id) {
        // Achievements in state 1 are the ones the badge counts. Ids start at 1, so the last one,
        // kAchievements, is included.
        if (player->getAchieveState(id) == 1) {
            ++waiting;
        }
    }
    m_pBadge->setVisible(waiting > 0);
    // The text is set even for 0; the badge is hidden then, and its label with it as a child.
    m_pBadgeLabel->setString(std::to_string(waiting));
    m_pScoreLabel->setString(std::to_string(player->getGameScore()));
}

// Adds up the stars of the shown set, from stage 1 to the last finished one inclusive. Stages with
// 3, 2 and 3 stars give 8/150, and a profile with nothing finished skips the loop and gives 0/150.
// The 150 is fixed text for both sets.
void CStageSelectMain::updateGameStars() {
    const CPlayer* player = CPlayer::Instance();
    const bool second = m_eStageType == E_STAGE_TYPE_SECOND;
    const unsigned finished = second ? player->getCurrFinishedNewStage() : player->getCurrFinishedStage();
    unsigned total = 0;
    for (unsigned stage = 1; stage <= finished; ++stage) {
        total += second ? player->getNewStageFinishedStars(stage) : player->getFinishedStars(stage);
    }
    m_pStarsLabel->setString(format("%u/150", total));
}

// The lift stays inside the scroll view's offset bounds, whatever the map's height.
void CStageSelectMain::_initStageViewPosition() {
    const CPlayer* player = CPlayer::Instance();
    const bool second = m_eStageType == E_STAGE_TYPE_SECOND;
    // The loop stops short of the last stage, so this starting value covers both a set complete up
    // to there and one whose last stage is still open.
    unsigned firstWithout = CPlayer::kStages;
    for (unsigned stage = 1; stage < CPlayer::kStages; ++stage) {
        const unsigned stars = second ? player->getNewStageFinishedStars(stage) : player->getFinishedStars(stage);
        if (stars == 0) {
            firstWithout = stage;
            break;
        }
    }
    float lift = 0.0f;
    for (const Lift& step : kLifts) {
        if (firstWithout >= step.firstStage) {
            lift = step.height;
        }
    }
    const float lowest = m_pScrollView->minContainerOffset().y;
    const float highest = m_pScrollView->maxContainerOffset().y;
    // The lift is counted from the lowest offset and then limited. With bounds of -2400 and 0,
    // stage 25 gives -2400 + 1000 = -1400; with bounds of -1500 and 0, stage 44 would give 400 and
    // is held at 0. The clamp needs the lowest bound not to exceed the highest.
    m_pScrollView->setContentOffset(engine::Point(0.0f, std::clamp(lowest + lift, lowest, highest)), false);
}

// Shows a red message on the overlay of the state center. Without an overlay the message is
// dropped, so callers need no check.
void CStageSelectMain::_showTip(const char* text) {
    CStateCenter* overlay = CGameManager::Instance()->getStateCenter();
    if (overlay != nullptr) {
        overlay->setScreenTip(text, kTipRed);
    }
}

void CStageSelectMain::OnBack(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    CGameManager::Instance()->runScene(E_SCENE_LOGIN, E_TRANSITION_CROSS_FADE);
}

void CStageSelectMain::OnStagetypeBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (!secondSetOpen()) {
        _showTip(kSecondSetLocked);
        return;
    }
    // Holds off touches until _callFunc_3(). A second tap during the slide would flip the set
    // again and take a half-way position as the map's resting place.
    setShieldVisible(true);
    // The set changes before the animations start, so the callbacks already read the new one.
    m_eStageType = m_eStageType == E_STAGE_TYPE_SECOND ? E_STAGE_TYPE_CLASSIC : E_STAGE_TYPE_SECOND;
    m_pStageTab->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideTime, kTabOutPlace), engine::MoveTo::create(kSlideTime, kTabPlace),
        engine::CallFunc::create(this, callfunc_selector(CStageSelectMain::_callFunc_1))));
    const engine::Point place = m_pScrollView->getPosition();
    // Runs beside the tab's sequence, and both take 0.4 seconds. The contents are exchanged at 0.2
    // seconds, while the map is pushed aside, and the shield falls once it is back in place.
    m_pScrollView->runAction(
        engine::Sequence::create(engine::MoveTo::create(kSlideTime, engine::Point(place.x + kMapSlide, place.y)),
                                 engine::CallFunc::create(this, callfunc_selector(CStageSelectMain::_callFunc_2)),
                                 engine::MoveTo::create(kSlideTime, place),
                                 engine::CallFunc::create(this, callfunc_selector(CStageSelectMain::_callFunc_3))));
}

// Runs when the tab is back in its place. Only an open second set leads here, so the classic side
// uses the unlocked picture and shows the marker without asking again.
void CStageSelectMain::_callFunc_1() {
    if (m_eStageType == E_STAGE_TYPE_SECOND) {
        m_pStageTab->setNormalStateFrameName(kSecondSetTab);
        _showSecondSetMarker(false);
        return;
    }
    m_pStageTab->setNormalStateFrameName(kClassicTab);
    _showSecondSetMarker(true);
}

// The content switches first, because the scroll position depends on offset bounds that have to
// belong to the new set. The stars are counted again for the same reason.
void CStageSelectMain::_callFunc_2() {
    m_pContent->setStageType(m_eStageType);
    updateGameStars();
    _initStageViewPosition();
}

void CStageSelectMain::_callFunc_3() {
    setShieldVisible(false);
}

void CStageSelectMain::OnSmallGameBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    setShieldVisible(true);
    m_pSmallGame->setShow(true);
}

void CStageSelectMain::OnShopGameBtnClicked(CKXLayer* /*sender*/) {
    // Without an overlay there is nothing to open the shop on, and the tap has no effect.
    if (CStateCenter* overlay = CGameManager::Instance()->getStateCenter()) {
        overlay->openShop();
    }
}

// The shield alone, undimmed, holds the screen while the button wiggles.
void CStageSelectMain::OnEndlessModeStart(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    getShield()->setVisible(true);
    // The decision between a new run and the continue popup waits in _callFunc() until the wiggle
    // has ended.
    m_pEndlessStartBtn->runAction(
        engine::Sequence::create(createMapWiggle(kEndlessWiggleEnd),
                                 engine::CallFunc::create(this, callfunc_selector(CStageSelectMain::_callFunc))));
}

// The shield comes down in both cases, or a touch outside the continue popup,
// which closes it, would leave the map locked.
void CStageSelectMain::_callFunc() {
    // With no run to continue, the cheese health is saved as 100 percent before the scene changes,
    // so the new run does not begin with the remains of an earlier one.
    if (CPlayer::Instance()->getEndlessCount() == kNoSavedRun) {
        CGameManager* manager = CGameManager::Instance();
        manager->setOpenEndless(true);
        CPlayer::Instance()->setEndlessCheeseHpRatio(kFullHealthPercent, kFlush);
        manager->runScene(E_SCENE_SKILL_SELECT, E_TRANSITION_CROSS_FADE);
    } else {
        m_pContinueUI->setShow(true);
    }
    getShield()->setVisible(false);
}

void CStageSelectMain::_scheOpenNewWouldTip(float /*dt*/) {
    _showTip(kNewWorldTip);
}

// Offers a gate or a small game. Subject and kind are stored because the OK click carries neither,
// so they stay valid until the next offer replaces them. A kind other than kBuyGate is treated as
// a game, here and in OnOKBtnClicked() alike.
void CStageSelectMain::openBuyTip(unsigned subject, unsigned kind) {
    m_uBuyTipSubject = subject;
    m_uBuyTipKind = kind;
    if (kind != kBuyGate) {
        st_Small_Game_Open record;
        CStaticDB::m_pThis->readSmallGameOpenInfo(record, subject);
        m_pBuyTipFirstLine->setString(format(kGameLine, record.stage));
        m_pBuyTipSecondLine->setString(format(kGamePriceLine, record.price));
    } else {
        m_pBuyTipFirstLine->setString(gateConditionLine(subject));
        m_pBuyTipSecondLine->setString(format(kGatePriceLine, stageGatePrice(subject)));
    }
    m_pBuyTip->setShow(true);
}

void CStageSelectMain::OnOKBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    // The balance is read once and handed on, so the amount that is checked is the amount the
    // price is taken from.
    const unsigned diamonds = CPlayer::Instance()->getDiamond();
    if (m_uBuyTipKind != kBuyGate) {
        _buyGame(diamonds);
    } else {
        _buyGate(diamonds);
    }
    // The tip closes whether or not the purchase went through; after a refusal the player has to
    // ask for the offer again.
    m_pBuyTip->setShow(false);
}

void CStageSelectMain::_buyGame(unsigned diamonds) {
    const unsigned price = diamondsOfGame(m_uBuyTipSubject);
    if (!_affords(price, diamonds)) {
        return;
    }
    // The game is opened before the diamonds are taken, and each step is flushed on its own. The
    // popup is refreshed last, when the profile already holds the new state.
    CPlayer::Instance()->setOpenGame(m_uBuyTipSubject, true, kFlush);
    _pay(price, diamonds);
    m_pSmallGame->updateOpenGame();
}

void CStageSelectMain::_buyGate(unsigned diamonds) {
    // The price comes from stageGatePrice() again, the source openBuyTip() used for the text, so
    // the player is charged what was shown.
    const unsigned price = stageGatePrice(m_uBuyTipSubject);
    if (!_affords(price, diamonds)) {
        return;
    }
    CPlayer::Instance()->setOpenStage(m_uBuyTipSubject, true, kFlush);
    _pay(price, diamonds);
}

// A subject without a price sells nothing.
bool CStageSelectMain::_affords(unsigned price, unsigned diamonds) {
    // This test has to come first: no balance is below 0, so a price of 0 would otherwise pass as
    // affordable. It ends silently, without a tip or the shop.
    if (price == 0) {
        return false;
    }
    if (diamonds < price) {
        _tooFewDiamonds();
        return false;
    }
    return true;
}

void CStageSelectMain::_pay(unsigned price, unsigned diamonds) {
    // Needs a price that passed _affords(). The numbers are unsigned, so 30 - 20 leaves 10, but 20
    // - 30 would wrap round to a huge balance.
    CPlayer::Instance()->setDiamond(diamonds - price, kFlush);
    PlayAudioEffect(kOpenedSound, false);
    _showTip(kOpened);
}

// Leads the player to the shop and explains why. _showTip() makes its own check for the overlay,
// so it can stand outside the condition.
void CStageSelectMain::_tooFewDiamonds() {
    if (CStateCenter* overlay = CGameManager::Instance()->getStateCenter()) {
        overlay->openShop();
    }
    _showTip(kTooFewDiamonds);
}

// Only hides the tip. The stored subject and kind remain, which does no harm because openBuyTip()
// sets both before the tip is shown again.
void CStageSelectMain::OnCancelBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    m_pBuyTip->setShow(false);
}
