/*
 * Runs the arrow shop: a scrolling table of cells on a board, three money counters, and two panels
 * for buying and explaining. Cells call in through m_pThis with their shop key, which is kept in
 * m_nBuyKey because the panel's callbacks receive no key. A judge method then compares price and
 * balance, and _buyLevel charges the player before the cell raises its level. Where a cake price
 * cannot be met, the same buy panel is reworded into a diamond offer with a second judge. The
 * scroll mark and the table drive each other through two inverse formulas.
 */
#include "minigames/shoot/CArrowMain.h"

#include "engine/Create.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Selectors.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "minigames/shoot/CArrowCeil.h"
#include "minigames/shoot/CCorpseManager.h"
#include "minigames/shoot/CCorpseOtherTool.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"
#include "widgets/CKXTableView.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace CJQ {

namespace {

// The overlay's shop, opened over the arrow shop on a diamond shortage, takes
// the touches on its own buttons, its close button beside the board too.
bool overlayShopShown() {
    const CStateCenter* overlay = CGameManager::Instance()->getStateCenter();
    return overlay != nullptr && overlay->getShop() != nullptr && isReallyVisible(overlay->getShop());
}

constexpr bool kFlush = true;
const engine::Point kBoardPlace(480.0f, 280.0f);
// Touches this far right of the board still count as on it.
constexpr float kRightMargin = 30.0f;

// The view is 426 high, exactly three cells of 142, and the cell place is the middle of one cell:
// 418 / 2 and 142 / 2.
const engine::Size kViewSize(418.0f, 426.0f);
const engine::Size kCellSize(418.0f, 142.0f);
const engine::Point kCellPlace(209.0f, 71.0f);
constexpr float kMarkX = 5.0f;
// The mark's travel along the bar, which both scroll formulas map to a percent between 0 and 1.
constexpr float kMarkRange = CArrowMain::kMarkHighest - CArrowMain::kMarkLowest;

// Panel results: stay open, a level without a price, the overlay's shop, bought.
constexpr int kStayOpen = 0;
constexpr int kNoPrice = 3;
constexpr int kToMainShop = 5;
constexpr int kBought = -1;

constexpr float kQuestionSize = 30.0f;
constexpr float kOfferSize = 28.0f;

// Text that does not fit is cut and still terminated, so size must be that of the whole target
// array.
void copyText(char* target, std::size_t size, const char* text) {
    std::snprintf(target, size, "%s", text);
}

std::string costText(int diamonds) {
    // In UTF-8 the fixed characters take 9 bytes and an int at most 11, so with the terminator 21
    // of the 32 bytes are used at most.
    char text[32];
    std::snprintf(text, sizeof(text), "花费%d个", diamonds);
    return text;
}

}  // namespace

CArrowMain* CArrowMain::m_pThis = nullptr;

CArrowMain* CArrowMain::create() {
    CArrowMain* shop = engine::create(new CArrowMain());
    if (shop != nullptr) {
        // Set after the build has succeeded, so a failed one leaves the earlier pointer alone. A
        // newer shop takes the pointer over.
        m_pThis = shop;
    }
    return shop;
}

CArrowMain::~CArrowMain() {
    // An older shop destroyed after a newer one was made must not clear the newer one's pointer.
    if (m_pThis == this) {
        m_pThis = nullptr;
    }
    // The shop gives back its own reference to each panel, apart from the one the child list
    // holds. A build that stopped early leaves the panels null.
    for (CCorpseOtherTool* panel : {m_pBuyPanel, m_pExplainPanel}) {
        if (panel != nullptr) {
            panel->release();
        }
    }
}

bool CArrowMain::init() {
    engine::log("CArrowMain::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    CKXLayer* shield = CKXLayer::create();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 192));
    m_pBoard = engine::Sprite::createWithSpriteFrameName("Corpse_Shop_Under.png");
    if (shield == nullptr || dim == nullptr || m_pBoard == nullptr) {
        return false;
    }
    // Shield and dimming go in before the board, and the panels come last, so the panels lie above
    // everything else in the shop.
    shield->setShield(true);
    addChild(shield);
    addChild(dim);
    m_pBoard->setPosition(kBoardPlace);
    addChild(m_pBoard);
    // The order matters for drawing: the table joins the board before the frame sprite, which
    // therefore lies over the table's edges. Both steps need m_pBoard to exist.
    if (!_addTable() || !_addBoardParts() || !_addPanels()) {
        return false;
    }
    // Built hidden; while it is, onTouchBegan turns touches down.
    setVisible(false);
    return true;
}

bool CArrowMain::_addTable() {
    // Table keys run from 1 to kItems, one above the shop keys that the cells use.
    std::vector<int> keys;
    for (unsigned key = 1; key <= kItems; ++key) {
        keys.push_back(static_cast<int>(key));
    }
    m_pTable = CKXTableView::create(kViewSize, kCellSize, keys, engine::ScrollViewDirection::Vertical,
                                    kKXTableViewSortVertical);
    if (m_pTable == nullptr) {
        return false;
    }
    m_pTable->setPosition(15.0f, 8.0f);
    m_pBoard->addChild(m_pTable);
    m_pTable->setScrollDelegate(this);
    // The callback moves m_pScrollMark, which _addBoardParts creates later, so the table must not
    // report a scroll before that step is done.
    m_pTable->registerScrollEvent(scrollview_selector(CArrowMain::_updateScollBar));
    for (const int key : keys) {
        _createArrowViewContent(key);
    }
    // _createArrowViewContent returns silently when a cell or its content layer is missing and
    // leaves the slot null; this check turns that into a failed init.
    return std::all_of(m_apCells.begin(), m_apCells.begin() + kItems,
                       [](const CArrowCeil* cell) { return cell != nullptr; });
}

// Shifts the table key down by one to get the shop key, which is also the index in m_apCells:
// table key 2 holds the cell of shop key 1.
void CArrowMain::_createArrowViewContent(int tableKey) {
    CArrowCeil* cell = CArrowCeil::create(static_cast<unsigned>(tableKey - 1));
    CKXLayer* content = m_pTable->getCellContent(tableKey);
    if (cell == nullptr || content == nullptr) {
        return;
    }
    cell->setPosition(kCellPlace);
    content->addChild(cell);
    m_apCells.at(static_cast<std::size_t>(tableKey - 1)) = cell;
}

bool CArrowMain::_addBoardParts() {
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("Corpse_Shop_BG.png");
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("ScollBar.png");
    m_pScrollMark = CKXButton::createWithSpriteFrameName("ScollBar_Mark.png");
    if (frame == nullptr || bar == nullptr || m_pScrollMark == nullptr) {
        return false;
    }
    frame->setPosition(224.0f, 240.0f);
    m_pBoard->addChild(frame);
    bar->setPosition(440.0f, 220.0f);
    m_pBoard->addChild(bar);
    // Starts at the top, where percent 0 belongs. The mark is a child of the bar, so its place and
    // limits are in the bar's coordinates.
    m_pScrollMark->setPosition(kMarkX, kMarkHighest);
    m_pScrollMark->setDelegate(this);
    m_pScrollMark->registerEvent(E_EVENT_KXLAYER_MOVED, kxlayer_selector(CArrowMain::OnScollBarMarkBtnMoved));
    bar->addChild(m_pScrollMark);
    // One x for each counter from left to right, so m_apCounters must not hold more than three.
    // _updateMoneyInfo fills them with gold, cake and diamond in that order.
    const float xs[] = {100.0f, 240.0f, 380.0f};
    for (std::size_t i = 0; i < m_apCounters.size(); ++i) {
        CKXLabelTTF* counter = CKXLabelTTF::create("", "Georgia", 26.0f);
        if (counter == nullptr) {
            return false;
        }
        SetKXLabelTTFColor(counter, 1);
        counter->setPosition(xs[i], 463.0f);
        m_pBoard->addChild(counter);
        m_apCounters.at(i) = counter;
    }
    return true;
}

bool CArrowMain::_addPanels() {
    // This panel only informs, so it is made without judge and buttons but with an icon holder,
    // which onExplainPlaneShow fills.
    stExplainPanel explain;
    explain.bJudge = false;
    explain.bButtons = false;
    explain.bCloseOutside = true;
    explain.bIconHolder = true;
    explain.nCost = 0;
    m_pExplainPanel = CCorpseOtherTool::createPanel(explain);
    m_stBuyPanel.bJudge = true;
    m_stBuyPanel.bButtons = true;
    m_stBuyPanel.bCloseOutside = false;
    m_stBuyPanel.bIconHolder = false;
    m_stBuyPanel.nCost = 0;
    copyText(m_stBuyPanel.szSuccess, sizeof(m_stBuyPanel.szSuccess), "恭喜你升级成功！");
    copyText(m_stBuyPanel.szFail, sizeof(m_stBuyPanel.szFail), "SORRY!你的余额不足！");
    m_pBuyPanel = CCorpseOtherTool::createPanel(m_stBuyPanel);
    if (m_pExplainPanel == nullptr || m_pBuyPanel == nullptr) {
        return false;
    }
    addChild(m_pExplainPanel);
    addChild(m_pBuyPanel);
    return true;
}

// Rereads the counters and the cells from the profile, so balances and limits changed elsewhere
// show up. False leaves touches and shown values as they are.
void CArrowMain::setUpdate(bool update) {
    if (!update) {
        return;
    }
    setTouchEnabled(true);
    _updateMoneyInfo();
    for (CArrowCeil* cell : m_apCells) {
        if (cell != nullptr) {
            cell->setUpdate(true);
        }
    }
}

// Closes the shop on a touch beside the board. Returning false leaves the touch unclaimed, as when
// the shop is hidden or the overlay's shop is on top.
bool CArrowMain::onTouchBegan(engine::Touch* touch) {
    if (!isReallyVisible(this) || overlayShopShown()) {
        return false;
    }
    const float x = convertTouchToNodeSpace(touch).x;
    const engine::Rect board = m_pBoard->getBoundingBox();
    // Only x is tested, so a touch above or below the board within its width does not close the
    // shop. For a board from 200 to 760, x = 780 counts as on it and 800 closes, since the limit
    // is 790.
    if (x > board.getMinX() && x < board.getMaxX() + kRightMargin) {
        return false;
    }
    setShow(false);
    if (CCorpseManager::m_pThis != nullptr) {
        CCorpseManager::m_pThis->remuseAll();
    }
    return true;
}

void CArrowMain::OnBuyPanelShow(unsigned key) {
    const CArrowCeil* cell = getCell(key);
    if (cell == nullptr) {
        return;
    }
    // Remembered for the judges, which look the cell up by this key when the player answers.
    m_nBuyKey = key;
    m_pBuyPanel->m_pQuestion->setString("升级");
    m_pBuyPanel->m_pQuestion->setFontSize(kQuestionSize);
    m_pBuyPanel->m_pQuestion->setPosition(170.0f, 125.0f);
    m_pBuyPanel->m_pInfo->setString(cell->getItem().szLevelInfo.data());
    m_pBuyPanel->m_pInfo->setPosition(50.0f, 90.0f);
    m_pBuyPanel->setShow(true);
    m_pBuyPanel->setBDecorate(false);
    m_pBuyPanel->UnRegisterEndEvent(1);
    // Both offers share this panel, and an earlier diamond offer may have left OnBuyItemJudgeOther
    // here, so the first judge is registered at every opening.
    m_pBuyPanel->registerJudgeEvent(1, this, &CArrowMain::OnBuyItemJudge);
    m_pBuyPanel->registerEndEvent(2, this, &CArrowMain::OnBuyEnd);
}

void CArrowMain::OnShowPanelOther(unsigned key) {
    const CArrowCeil* cell = getCell(key);
    if (cell == nullptr) {
        return;
    }
    m_nBuyKey = key;
    m_pBuyPanel->setShow(true);
    m_pBuyPanel->m_pQuestion->setString("奶酪不足,是否使用宝石?");
    m_pBuyPanel->m_pQuestion->setPosition(55.0f, 118.0f);
    m_pBuyPanel->m_pQuestion->setFontSize(kOfferSize);
    m_pBuyPanel->m_pInfo->setString("");
    m_pBuyPanel->m_pCost->setString(costText(cell->diamondPrice(cell->level())));
    m_pBuyPanel->setBDecorate(true);
    // From here a confirmation is judged by diamonds alone; without the switch it would meet the
    // cake shortage again.
    m_pBuyPanel->registerJudgeEvent(1, this, &CArrowMain::OnBuyItemJudgeOther);
    m_pBuyPanel->registerEndEvent(2, this, &CArrowMain::OnBuyEnd);
}

// The level is checked before anything is charged: past the last level there
// is nothing to buy.
int CArrowMain::OnBuyItemJudge(CCorpseOtherTool* /*panel*/) {
    const CArrowCeil* cell = getCell(m_nBuyKey);
    if (cell == nullptr || cell->level() > cell->getItem().nMaxLevel) {
        return kNoPrice;
    }
    const unsigned level = cell->level();
    const int cakes = cell->cakePrice(level);
    const int diamonds = cell->diamondPrice(level);
    const CPlayer* player = CPlayer::Instance();
    if (cakes != 0) {
        // With a price of 50 and 40 cakes nothing is charged: the panel turns into the diamond
        // offer and must stay open for the second answer.
        if (player->getCake() < static_cast<unsigned>(cakes)) {
            OnShowPanelOther(m_nBuyKey);
            return kStayOpen;
        }
        _buyLevel(m_nBuyKey, cakes, 0);
        return kBought;
    }
    // Neither price is set, as for a level beyond the price tables, so there is nothing to charge.
    if (diamonds == 0) {
        return kNoPrice;
    }
    if (player->getDiamond() < static_cast<unsigned>(diamonds)) {
        OnJumpMainShop();
        return kToMainShop;
    }
    _buyLevel(m_nBuyKey, 0, diamonds);
    return kBought;
}

// Answers the diamond offer made after a cake shortage. Level and price are read from the cell
// again, and the cake balance no longer matters.
int CArrowMain::OnBuyItemJudgeOther(CCorpseOtherTool* /*panel*/) {
    const CArrowCeil* cell = getCell(m_nBuyKey);
    if (cell == nullptr || cell->level() > cell->getItem().nMaxLevel) {
        return kNoPrice;
    }
    const int diamonds = cell->diamondPrice(cell->level());
    if (CPlayer::Instance()->getDiamond() < static_cast<unsigned>(diamonds)) {
        OnJumpMainShop();
        return kToMainShop;
    }
    _buyLevel(m_nBuyKey, 0, diamonds);
    return kBought;
}

// Callers must have compared the balance with the price, because the unsigned subtractions below
// would wrap around. One of the two amounts is 0, and that currency is left untouched.
void CArrowMain::_buyLevel(unsigned key, int cakes, int diamonds) {
    CPlayer* player = CPlayer::Instance();
    if (cakes != 0) {
        player->setCake(player->getCake() - static_cast<unsigned>(cakes), kFlush);
    }
    if (diamonds != 0) {
        player->setDiamond(player->getDiamond() - static_cast<unsigned>(diamonds), kFlush);
    }
    if (CCorpseManager::m_pThis != nullptr) {
        // Diamonds are passed before cakes here, the reverse of this method's own parameters.
        CCorpseManager::m_pThis->costMoneyTotal(0, diamonds, cakes);
    }
    if (CArrowCeil* cell = getCell(key)) {
        // Raises the limit once the payment is stored; the counters follow last, so they show the
        // balance after the purchase.
        cell->yesBuy();
    }
    _updateMoneyInfo();
}

void CArrowMain::OnBuyEnd(CCorpseOtherTool* panel) {
    if (panel != nullptr) {
        panel->setShow(false);
    }
}

// The arrow shop stays visible underneath; onTouchBegan ignores touches until the overlay's shop
// is gone.
void CArrowMain::OnJumpMainShop() {
    if (CStateCenter* overlay = CGameManager::Instance()->getStateCenter()) {
        overlay->openShop();
    }
}

void CArrowMain::onExplainPlaneShow(unsigned key) {
    const CArrowCeil* cell = getCell(key);
    if (cell == nullptr) {
        return;
    }
    engine::LabelTTF* text = m_pExplainPanel->m_pQuestion;
    text->setString(cell->getItem().szDescribe.data());
    // With the anchor at the left middle, x = 160 is the text's left edge. The box is 200 wide and
    // ends at 360, leaving the icon room at x = 100.
    text->setAnchorPoint(engine::Point(0.0f, 0.5f));
    text->setDimensions(engine::Size(200.0f, 120.0f));
    text->setFontSize(30.0f);
    text->setPosition(160.0f, 90.0f);
    if (m_pExplainPanel->m_pIcon != nullptr) {
        SetSpriteDisplayFrame(m_pExplainPanel->m_pIcon, cell->getIconFrame());
        m_pExplainPanel->m_pIcon->setPosition(100.0f, 100.0f);
    }
    m_pExplainPanel->setShow(true);
}

void CArrowMain::OnScollBarMarkBtnMoved(CKXLayer* sender) {
    const engine::Touch* touch = sender->getCurrentTouch();
    const engine::Node* bar = m_pScrollMark->getParent();
    if (touch == nullptr || bar == nullptr) {
        return;
    }
    // Both touch points are converted into the bar's space before subtracting, so the step is in
    // the same units as the mark's position even if the bar is scaled.
    const float step =
        bar->convertToNodeSpace(touch->getLocation()).y - bar->convertToNodeSpace(touch->getPreviousLocation()).y;
    // Held within its travel so that the percent below stays between 0 and 1. A mark a quarter of
    // the range below the top gives 1 - 0.75 = 0.25.
    const float y = std::clamp(m_pScrollMark->getPositionY() + step, kMarkLowest, kMarkHighest);
    m_pScrollMark->setPosition(kMarkX, y);
    m_pTable->setScrollPercent(1.0f - (y - kMarkLowest) / kMarkRange);
}

// The inverse of the drag formula: percent 0.25 puts the mark at 0.75 of the range above
// kMarkLowest, so a scroll caused by dragging leads back to the same place.
void CArrowMain::_updateScollBar(engine::ScrollView* view) {
    m_pScrollMark->setPosition(kMarkX, (1.0f - view->getScrollPercent()) * kMarkRange + kMarkLowest);
}

void CArrowMain::_updateMoneyInfo() {
    const CPlayer* player = CPlayer::Instance();
    // The order must match the counters' places set in _addBoardParts.
    const unsigned values[] = {player->getGold(), player->getCake(), player->getDiamond()};
    for (std::size_t i = 0; i < m_apCounters.size(); ++i) {
        m_apCounters.at(i)->setString(std::to_string(static_cast<int>(values[i])));
    }
}

}  // namespace CJQ
