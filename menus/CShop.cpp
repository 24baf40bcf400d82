/*
 * Runs the shop popup from setUpdate: opening starts the slide, fills the counters, subscribes
 * them and starts the timer, and closing takes all but the badge's wiggle back. Two paths write
 * the same three labels, the currency messages in the short form and the timer in full digits, and
 * both read CPlayer afresh, so no balance is kept here. The timer also drives the achievements and
 * the screen beneath. The parts are built parked by init, and every later method relies on them
 * being there.
 */
#include "menus/CShop.h"

#include "battle/CGameCore.h"
#include "battle/ui/BattlePopupBackdrop.h"
#include "battle/ui/CDefeatedUI.h"
#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/JumpTo.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/CAchievementMg.h"
#include "menus/CGetAchievementLayer.h"
#include "menus/CShopResInfo.h"
#include "menus/IGameInfoScreen.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

constexpr const char* kFont = "Georgia";
constexpr float kCounterSize = 48.0f;
constexpr unsigned kCounterColors = 1;
constexpr unsigned kClickSound = 18;
constexpr float kRefreshInterval = 1.0f;

// Where the board and the frame wait above the screen and where they open.
constexpr engine::Point kParked(480.0f, 820.0f);
// Each parked place shares its x with its open place, so the parts drop straight down: the board
// and the frame by 500, the close button by 480, all in kSlideTime.
constexpr engine::Point kOpen(480.0f, 320.0f);
constexpr engine::Point kCloseParked(875.0f, 1030.0f);
constexpr engine::Point kCloseOpen(875.0f, 550.0f);
constexpr float kSlideTime = 0.15f;
constexpr float kLandTime = 0.3f;
constexpr float kLandHeight = 15.0f;
constexpr int kLandJumps = 2;

// The grid of the cells on the board: three columns, three rows from the top.
constexpr unsigned kColumns = 3;
constexpr float kFirstColumnX = 153.5f;
constexpr float kColumnStep = 274.0f;
constexpr float kTopRowY = 351.0f;
constexpr float kRowStep = 144.0f;

// The badge's wiggle: twice four turns of 0.05 s, then a rest.
constexpr float kWiggleStepTime = 0.05f;
constexpr float kWiggleAngles[] = {5.0f, 0.0f, -5.0f, 0.0f};
constexpr unsigned kWiggles = 2;
constexpr float kWiggleRest = 2.0f;

// The angles are absolute, so each wiggle ends upright at 0. One wiggle lasts 4 * 0.05 = 0.2 s,
// two last 0.4 s, and with the rest the whole cycle takes 2.4 s.
engine::FiniteTimeAction* badgeWiggle() {
    std::vector<engine::FiniteTimeAction*> turns;
    for (const float angle : kWiggleAngles) {
        turns.push_back(engine::RotateTo::create(kWiggleStepTime, angle));
    }
    return engine::Sequence::create(engine::Repeat::create(engine::Sequence::create(turns), kWiggles),
                                    engine::DelayTime::create(kWiggleRest));
}

}  // namespace

CShop* CShop::create() {
    return engine::create(new CShop());
}

bool CShop::init() {
    engine::log("CShop::init");
    if (!CKXUpdateLayer::init() || !addPopupBackdrop(this)) {
        return false;
    }
    // The order sets the drawing: at equal z order the frame, added later, lies over the board,
    // and the close button over both.
    return _initBoard() && _initFrame() && _initControls();
}

bool CShop::_initBoard() {
    m_pBoard = engine::Sprite::createWithSpriteFrameName("Shop_BG.png");
    // The packs come from the static database, so without it the shop fails to build instead of
    // opening empty.
    if (m_pBoard == nullptr || CStaticDB::m_pThis == nullptr) {
        return false;
    }
    m_pBoard->setPosition(kParked);
    addChild(m_pBoard);
    m_vPacks = CStaticDB::m_pThis->getShopDB();
    for (unsigned i = 0; i < m_vPacks.size(); ++i) {
        const st_Shop_DB& pack = m_vPacks[i];
        CShopResInfo* cell = CShopResInfo::create(pack.currency, pack.payment, pack.amount, pack.price);
        if (cell == nullptr) {
            return false;
        }
        // Packs fill the rows from left to right. Index 5 is column 2, row 1, so it stands at x
        // 153.5 + 2 * 274 = 701.5 and y 351 - 144 = 207. Three rows fit: index 9 would fall to y
        // 351 - 3 * 144 = -81.
        cell->setPosition(kFirstColumnX + kColumnStep * static_cast<float>(i % kColumns),
                          kTopRowY - kRowStep * static_cast<float>(i / kColumns));
        m_pBoard->addChild(cell);
    }
    return true;
}

bool CShop::_initFrame() {
    m_pFrame = engine::Sprite::createWithSpriteFrameName("Shop_Frame.png");
    if (m_pFrame == nullptr) {
        return false;
    }
    m_pFrame->setPosition(kParked);
    addChild(m_pFrame);
    // The counters are children of the frame, so they slide with it and their points are in its
    // space. They stay empty until the first showing writes them.
    m_pGoldLabel = _addCounter(220.0f, 515.0f);
    m_pCakeLabel = _addCounter(470.0f, 515.0f);
    m_pDiamondLabel = _addCounter(710.0f, 515.0f);
    return m_pGoldLabel != nullptr && m_pCakeLabel != nullptr && m_pDiamondLabel != nullptr;
}

CKXLabelTTF* CShop::_addCounter(float x, float y) {
    CKXLabelTTF* label = CKXLabelTTF::create("", kFont, kCounterSize);
    if (label == nullptr) {
        return nullptr;
    }
    SetKXLabelTTFColor(label, kCounterColors);
    label->setPosition(x, y);
    m_pFrame->addChild(label);
    return label;
}

bool CShop::_initControls() {
    m_pCloseBtn = CKXButton::createWithSpriteFrameName("Close.png");
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("ShopBtn.png");
    m_pAwardLayer = CGetAchievementLayer::create();
    if (m_pCloseBtn == nullptr || badge == nullptr || m_pAwardLayer == nullptr) {
        return false;
    }
    m_pCloseBtn->setPosition(kCloseParked);
    m_pCloseBtn->setDelegate(this);
    m_pCloseBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CShop::OnCloseBtnClicked));
    addChild(m_pCloseBtn);
    badge->setPosition(52.0f, 583.0f);
    // No field keeps the badge; _actionShop finds it again by this tag, so it must be added here
    // with the tag before the shop is first shown.
    addChild(badge, 0, kTagBadge);
    addChild(m_pAwardLayer, kAwardZOrder);
    return true;
}

void CShop::setUpdate(bool update) {
    if (!update) {
        // Parking on close also prepares the next opening: the slide starts from wherever the
        // parts stand, so they must be back above the screen by then.
        _park();
        _follow(false);
        unschedule(schedule_selector(CShop::_updateMoneyInfo));
        return;
    }
    _actionShop();
    OnGoldMsg(0);
    OnCheeseMsg(0);
    OnDiamondMsg(0);
    _follow(true);
    schedule(schedule_selector(CShop::_updateMoneyInfo), kRefreshInterval);
}

void CShop::_park() {
    // The casts give the braced list one element type, since a sprite pointer and a button pointer
    // differ. Actions are stopped before the places are set; a slide still running would pull its
    // part away from the parked place.
    for (engine::Node* node : {static_cast<engine::Node*>(m_pBoard), static_cast<engine::Node*>(m_pFrame),
                               static_cast<engine::Node*>(m_pCloseBtn)}) {
        node->stopAllActions();
    }
    m_pBoard->setPosition(kParked);
    m_pFrame->setPosition(kParked);
    m_pCloseBtn->setPosition(kCloseParked);
}

void CShop::_follow(bool follow) {
    CPlayer* player = CPlayer::Instance();
    if (!follow) {
        player->removeMsgFunction(E_PLAYER_MSG_GOLD, this);
        player->removeMsgFunction(E_PLAYER_MSG_CAKE, this);
        player->removeMsgFunction(E_PLAYER_MSG_DIAMOND, this);
        return;
    }
    player->registerMsgFunction(E_PLAYER_MSG_GOLD, this, &CShop::OnGoldMsg);
    player->registerMsgFunction(E_PLAYER_MSG_CAKE, this, &CShop::OnCheeseMsg);
    player->registerMsgFunction(E_PLAYER_MSG_DIAMOND, this, &CShop::OnDiamondMsg);
}

void CShop::_actionShop() {
    // The jump aims at the point the board has just reached, so it is a bounce on the spot: two
    // hops of height 15. The board settles after 0.15 + 0.3 = 0.45 s, while the frame and the
    // close button are still from 0.15 s on.
    m_pBoard->runAction(engine::Sequence::create(engine::MoveTo::create(kSlideTime, kOpen),
                                                 engine::JumpTo::create(kLandTime, kOpen, kLandHeight, kLandJumps)));
    m_pFrame->runAction(engine::MoveTo::create(kSlideTime, kOpen));
    m_pCloseBtn->runAction(engine::MoveTo::create(kSlideTime, kCloseOpen));
    engine::Node* badge = getChildByTag(kTagBadge);
    // _park leaves the badge wiggling, so the old loop has to go first or each reopening would add
    // another one.
    badge->stopAllActions();
    badge->runAction(engine::RepeatForever::create(badgeWiggle()));
}

void CShop::OnGoldMsg(unsigned) {
    m_pGoldLabel->setString(ShowOverflowData(CPlayer::Instance()->getGold()));
}

void CShop::OnCheeseMsg(unsigned) {
    m_pCakeLabel->setString(ShowOverflowData(CPlayer::Instance()->getCake()));
}

void CShop::OnDiamondMsg(unsigned) {
    m_pDiamondLabel->setString(ShowOverflowData(CPlayer::Instance()->getDiamond()));
}

void CShop::_updateMoneyInfo(float) {
    const CPlayer* player = CPlayer::Instance();
    // Full digits replace the short form on each tick: a balance of 1230000 reads "1.23m" after a
    // message and "1230000" from the next tick on.
    m_pGoldLabel->setString(std::to_string(player->getGold()));
    m_pCakeLabel->setString(std::to_string(player->getCake()));
    m_pDiamondLabel->setString(std::to_string(player->getDiamond()));
    // The judge comes before the popups, so what it finds on this tick need not wait a second to
    // be shown.
    CAchievementMg::Instance()->achieveJudgeShop();
    m_pAwardLayer->showAchievement();
    _refreshScreenBeneath();
}

void CShop::_refreshScreenBeneath() {
    const CGameManager* game = CGameManager::Instance();
    const std::int32_t scene = game->m_iCurrState;
    if (scene != E_SCENE_STAGE_SELECT && scene != E_SCENE_SKILL_SELECT) {
        return;
    }
    // Both screens are reached through one interface, so the shop needs neither class. The cast
    // gives null when the scene has no layer or its layer lacks the interface, and the refresh is
    // then skipped.
    auto* screen = dynamic_cast<IGameInfoScreen*>(game->getSceneLayer(scene));
    if (screen == nullptr) {
        return;
    }
    screen->updateGameInfo();
    screen->addCreateAchievements();
}

void CShop::OnCloseBtnClicked(CKXLayer*) {
    PlayAudioEffect(kClickSound, false);
    const CGameManager* game = CGameManager::Instance();
    if (game->m_iCurrState == E_SCENE_GAME) {
        auto* battle = dynamic_cast<CGameCore*>(game->getSceneLayer(E_SCENE_GAME));
        // A battle may have no defeat popup, as when the shop was opened some other way, so both
        // pointers are checked. The checks decide only whether the price is redrawn; the shop
        // closes in either case.
        if (battle != nullptr && battle->m_pDefeatedUI != nullptr) {
            battle->m_pDefeatedUI->updateDiamondNums();
        }
    }
    setShow(false);
}
