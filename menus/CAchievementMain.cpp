/*
 * Lays the achievement list over the screen that opened it. The panels in the table's cells come
 * in batches: the first rows one frame after init, the others one at a time once the list is
 * scrolled far enough, and newly met ones on request. The table and the batches follow one vector
 * of ids in display order, so it has to be rebuilt before they use it. The layer waits parked,
 * slides in when the first batch is complete or on a later showing, and slides back before it is
 * hidden. The scroll mark and the table move each other.
 */
#include "menus/CAchievementMain.h"

#include "data/CStaticDB.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/JumpTo.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "menus/AchievementOpener.h"
#include "menus/CAchievementCeil.h"
#include "menus/CAchievementMg.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"
#include "widgets/CKXShield.h"
#include "widgets/CKXTableView.h"

#include <algorithm>
#include <array>

namespace {

constexpr unsigned kWaiting = 1;
constexpr unsigned kCollected = 2;
constexpr std::uint8_t kDimAlpha = 192;
// Lower values are drawn first: the backdrop, then the table, then the title, the bar and the
// close button at the default 0.
constexpr int kBackZ = -2;
constexpr int kTableZ = -1;

const engine::Point kShown(0.0f, 0.0f);
const engine::Point kParked(0.0f, CAchievementMain::kParkedY);
const engine::Point kTablePlace(184.0f, 105.0f);
const engine::Size kViewSize(592.0f, 378.0f);
const engine::Size kCellSize(592.0f, 126.0f);
// A panel sits at the middle of its cell.
const engine::Point kPanelPlace(296.0f, 63.0f);
constexpr float kSlideTime = 0.2f;
constexpr float kLandTime = 0.3f;
constexpr float kLandHeight = 15.0f;
constexpr int kLandJumps = 2;

// The first rows get their panels one frame after building and at every showing.
constexpr unsigned kFirstRows = 45;
constexpr float kFirstBatchDelay = 1.0f / 60.0f;
// Past this share of the list the other panels come one a tick.
constexpr float kContinueAt = 40.0f / 102.0f;
constexpr float kContinueInterval = 0.1f;

// The mark runs from the top of the bar (the list's top) down to its foot.
constexpr float kMarkLowest = 10.0f;
constexpr float kMarkHighest = 425.0f;
constexpr float kMarkRange = kMarkHighest - kMarkLowest;
constexpr float kMarkX = 5.0f;

// The display groups in order; the share achievements come last whatever their state.
enum class Group { Waiting, Collected, Open, CollectedShared, Share };
constexpr std::array<Group, 5> kGroups = {Group::Waiting, Group::Collected, Group::Open, Group::CollectedShared,
                                          Group::Share};

Group groupOf(unsigned id) {
    const CPlayer* player = CPlayer::Instance();
    // The share test comes first so that the state cannot move such an id. Each id falls into
    // exactly one group, which is why _updateOrder lists it exactly once.
    if (CStaticDB::m_pThis->IsAchieveVeto(id)) {
        return Group::Share;
    }
    const unsigned state = player->getAchieveState(id);
    if (state == kWaiting) {
        return Group::Waiting;
    }
    if (state == kCollected) {
        return player->isShareAchievemet(id) ? Group::CollectedShared : Group::Collected;
    }
    return Group::Open;
}

}  // namespace

CAchievementMain* CAchievementMain::create() {
    return engine::create(new CAchievementMain());
}

bool CAchievementMain::init() {
    engine::log("CAchievementMain::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    // The judge runs before _updateOrder so that the order reflects its results, and the order
    // exists before the table that is built from it.
    CAchievementMg::Instance()->achieveJudgeShare();
    forAchievementOpener([](auto& screen) { screen.updateGameInfo(); });
    _updateOrder();
    if (!_initBackdrop() || !_initTable() || !_initControls()) {
        return false;
    }
    scheduleOnce(schedule_selector(CAchievementMain::_scheCreateContent), kFirstBatchDelay);
    setPosition(kParked);
    scheduleUpdate();
    return true;
}

bool CAchievementMain::_initBackdrop() {
    CKXLayer* eater = CKXLayer::create();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimAlpha));
    m_pBoard = engine::Sprite::createWithSpriteFrameName("Achievement_BG.png");
    CKXLabelTTF* title = CKXLabelTTF::create("成就", "ArialRoundedMTBold", 36.0f);
    if (eater == nullptr || dim == nullptr || m_pBoard == nullptr || title == nullptr) {
        return false;
    }
    eater->setShield(true);
    addChild(eater, kBackZ);
    addChild(dim, kBackZ);
    m_pBoard->setPosition(480.0f, 320.0f);
    addChild(m_pBoard, kBackZ);
    title->setPosition(262.0f, 528.0f);
    SetKXLabelTTFColor(title, 5);
    addChild(title);
    return true;
}

bool CAchievementMain::_initTable() {
    m_pTableView = CKXTableView::create(kViewSize, kCellSize, m_vAchieveOrder, engine::ScrollViewDirection::Vertical,
                                        kKXTableViewSortVertical);
    if (m_pTableView == nullptr) {
        return false;
    }
    m_pTableView->setPosition(kTablePlace);
    m_pTableView->setScrollDelegate(this);
    m_pTableView->registerScrollEvent(scrollview_selector(CAchievementMain::_updateScollBar));
    addChild(m_pTableView, kTableZ);
    return true;
}

bool CAchievementMain::_initControls() {
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("ScollBar.png");
    m_pScollMark = CKXButton::createWithSpriteFrameName("ScollBar_Mark.png");
    m_pCloseBtn = CKXButton::createWithSpriteFrameName("Close.png");
    m_pShield = CKXShield::create(E_LAYER_TYPE_ACHIEVE);
    if (bar == nullptr || m_pScollMark == nullptr || m_pCloseBtn == nullptr || m_pShield == nullptr) {
        return false;
    }
    bar->setPosition(785.0f, 292.0f);
    bar->setScaleY(0.9f);
    addChild(bar);
    m_pScollMark->setPosition(6.0f, kMarkHighest);
    m_pScollMark->setDelegate(this);
    m_pScollMark->registerEvent(E_EVENT_KXLAYER_MOVED, kxlayer_selector(CAchievementMain::OnScollBarMarkBtnMoved));
    bar->addChild(m_pScollMark);
    m_pCloseBtn->setRotation(-9.0f);
    m_pCloseBtn->setPosition(360.0f, 525.0f);
    m_pCloseBtn->setDelegate(this);
    m_pCloseBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CAchievementMain::OnCloseBtnClicked));
    addChild(m_pCloseBtn);
    m_pShield->openShield(true);
    // The layer starts at kParkedY, so the opposite offset cancels its own and keeps the shield
    // over the view while the first panels are still to come.
    m_pShield->setPosition(0.0f, -kParkedY);
    addChild(m_pShield);
    return true;
}

void CAchievementMain::_updateOrder() {
    m_vAchieveOrder.clear();
    const unsigned count = CStaticDB::m_pThis->getAchieveNums();
    // Groups form the outer loop, so ids rise within a group: with 1 open, 2 waiting and 3
    // collected the order is 2, 3, 1.
    for (const Group group : kGroups) {
        for (unsigned id = 1; id <= count; ++id) {
            if (groupOf(id) == group) {
                m_vAchieveOrder.push_back(static_cast<int>(id));
            }
        }
    }
}

bool CAchievementMain::_createAchievementViewContent(unsigned id) {
    // The cell is asked for by achievement id, not by its place in the order; without a cell no
    // panel is made.
    CKXLayer* cell = m_pTableView->getCellContent(static_cast<int>(id));
    CAchievementCeil* panel = cell != nullptr ? CAchievementCeil::create(id) : nullptr;
    if (panel == nullptr) {
        return false;
    }
    panel->setPosition(kPanelPlace);
    cell->addChild(panel);
    return true;
}

void CAchievementMain::_createPanel(unsigned id) {
    // A repeated id or a failed panel leaves the count as it was, so m_uCreateCount stays the
    // number of panels made, which the batch tests below rely on.
    if (hasPanel(id) || !_createAchievementViewContent(id)) {
        return;
    }
    m_mapCreated[id] = id;
    ++m_uCreateCount;
}

void CAchievementMain::_scheCreateContent(float /*dt*/) {
    _fillFirstRows();
    // The slide needs the full first batch; with fewer panels the shield stays up and the layer
    // stays parked.
    if (m_uCreateCount < kFirstRows) {
        return;
    }
    m_pShield->openShield(false);
    m_pShield->setVisible(false);
    _actionAchievement();
}

void CAchievementMain::_fillFirstRows() {
    const std::size_t rows = std::min<std::size_t>(kFirstRows, m_vAchieveOrder.size());
    for (std::size_t position = 0; position < rows; ++position) {
        _createPanel(static_cast<unsigned>(m_vAchieveOrder[position]));
    }
}

void CAchievementMain::update(float /*dt*/) {
    // Watches the scroll position until it reaches about 0.39, then hands over to the timer and
    // stops itself, so the timer is started once.
    if (m_pTableView->getScrollPercent() < kContinueAt) {
        return;
    }
    schedule(schedule_selector(CAchievementMain::_scheContinu), kContinueInterval);
    unscheduleUpdate();
}

void CAchievementMain::_scheContinu(float /*dt*/) {
    if (m_uCreateCount >= CStaticDB::m_pThis->getAchieveNums()) {
        unschedule(schedule_selector(CAchievementMain::_scheContinu));
        return;
    }
    // One panel a tick, taken in display order. With 102 achievements the 57 after the first 45
    // take about 5.7 seconds, and the tick after the last panel ends the timer.
    const auto missing = std::find_if(m_vAchieveOrder.begin(), m_vAchieveOrder.end(),
                                      [this](int id) { return !hasPanel(static_cast<unsigned>(id)); });
    if (missing != m_vAchieveOrder.end()) {
        _createPanel(static_cast<unsigned>(*missing));
    }
}

// An id that already has its panel is passed over, so every later id still gets its own.
void CAchievementMain::AddCreate() {
    if (m_uCreateCount == 0) {
        return;
    }
    for (const unsigned id : CAchievementMg::Instance()->getNewAchieves()) {
        _createPanel(id);
    }
}

void CAchievementMain::setUpdate(bool update) {
    // Hiding needs no work here, and the very first showing belongs to _scheCreateContent.
    if (!update || m_uCreateCount < kFirstRows) {
        return;
    }
    _actionAchievement();
    // States may have changed since the last showing, so the order is rebuilt, then given to the
    // table, and at last the ids that are now among the first rows get the panels they lack.
    _updateOrder();
    m_pTableView->updateContent(m_vAchieveOrder);
    _fillFirstRows();
}

void CAchievementMain::_actionAchievement() {
    runAction(
        engine::Sequence::create(engine::MoveTo::create(kSlideTime, kShown),
                                 engine::CallFuncN::create(this, callfuncN_selector(CAchievementMain::_callFunc_1))));
}

void CAchievementMain::_callFunc_1(engine::Node* /*node*/) {
    // The jump ends at the table's usual place, so it is a mere bounce, twice and 15 units high,
    // once the slide is over.
    m_pTableView->runAction(engine::JumpTo::create(kLandTime, kTablePlace, kLandHeight, kLandJumps));
}

void CAchievementMain::OnCloseBtnClicked(CKXLayer* /*sender*/) {
    runAction(
        engine::Sequence::create(engine::MoveTo::create(kSlideTime, kParked),
                                 engine::CallFuncN::create(this, callfuncN_selector(CAchievementMain::_callFunc_2))));
}

void CAchievementMain::_callFunc_2(engine::Node* /*node*/) {
    // Runs when the slide out has ended; hiding earlier would cut the movement short. The opener's
    // shield is lifted last.
    setShow(false);
    forAchievementOpener([](auto& screen) { screen.setShieldVisible(false); });
}

void CAchievementMain::_updateScollBar(engine::ScrollView* view) {
    const float percent = view->getScrollPercent();
    // The list's top is the bar's top, so the percentage is turned round: 0.25 puts the mark at 10
    // + 415 * 0.75 = 321.25.
    m_pScollMark->setPosition(kMarkX, kMarkLowest + kMarkRange * (1.0f - percent));
}

// The mark moves by the finger's vertical step, pinned to its ends, as the
// loadouts' marks do, and the list follows the mark without raising a scroll
// event of its own.
void CAchievementMain::OnScollBarMarkBtnMoved(CKXLayer* sender) {
    const engine::Touch* touch = sender->getCurrentTouch();
    if (touch == nullptr) {
        return;
    }
    const engine::Point place = m_pScollMark->getPosition();
    // The clamp keeps the share passed to the table between 0 and 1. It is the inverse of
    // _updateScollBar: y 217.5 gives 1 - 207.5 / 415 = 0.5.
    const float y = std::clamp(place.y + touch->getDelta().y, kMarkLowest, kMarkHighest);
    m_pScollMark->setPosition(place.x, y);
    m_pTableView->setScrollPercent(1.0f - (y - kMarkLowest) / kMarkRange);
}
