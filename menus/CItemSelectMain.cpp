/*
 * Runs the screen on which one item and up to two pets are put into slots before the game scene
 * starts, and on which item uses, pets and followers are bought. init builds the lists, slots,
 * locks and popups; setUpdate then brings them in line with CPlayer and listens for its messages.
 * The drag handlers change only the equipment held in CPlayer, and the equip message handlers
 * redraw the slot icons from it. Purchases run in two steps: openBuyTip stores a mode and a
 * target, and the OK handlers act on that pair.
 */
#include "menus/CItemSelectMain.h"

#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/CAchievementMg.h"
#include "menus/CBattleReadyBG.h"
#include "menus/CBuyTip.h"
#include "menus/CGetAchievementLayer.h"
#include "menus/CIntensifyTip.h"
#include "menus/CItemDescribe.h"
#include "menus/CItemInfoCeil.h"
#include "menus/CMoneyShow.h"
#include "menus/CSpiderInfoCeil.h"
#include "menus/LoadoutEffects.h"
#include "menus/LoadoutSteps.h"
#include "menus/LoadoutTip.h"
#include "menus/RunningScreen.h"
#include "profile/CPlayer.h"
#include "profile/E_PLAYER_MSG.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTableView.h"
#include "widgets/KXCommon.h"

#include <cmath>
#include <string>

namespace {

constexpr unsigned kClickSound = 18;
constexpr unsigned kPurchaseSound = 24;
constexpr unsigned kOpenedSound = 25;
constexpr int kPopupZ = 16383;
constexpr int kGuideZ = 16483;
// Key of the cell that closes both lists and gets no row. Four cells of 142 already fill the
// 568-high view, so this one adds blank space to scroll into.
constexpr int kEmptyKey = -255;
// The stage that opens this item also gates presses on the item slot, and owning it makes the item
// tutorial due.
constexpr unsigned kFirstItem = 9;
constexpr unsigned kFirstPet = 1;
// Slots are counted from 1 across the whole strip: 1 is the item slot, 2 and 3 are the pet slots.
// Pet slot n is therefore slot n + 1 wherever locks or slot records are meant.
constexpr unsigned kItemSlot = 1;
constexpr unsigned kMaxFollowers = 4;
// The last follower that has a cake price.
constexpr unsigned kLastCakeFollower = 3;
const engine::Point kItemSlotPlace(320.0f, 71.0f);
// Index 0 repeats the item slot's place, so a pet slot number indexes this array directly, while a
// strip-wide slot number needs 1 taken off.
const std::array<engine::Point, CItemSelectMain::kSlots> kSlotPlaces{
    engine::Point(320.0f, 71.0f), engine::Point(530.0f, 71.0f), engine::Point(680.0f, 71.0f)};
const engine::Point kGuideWavePlace(480.0f, 320.0f);
const engine::Rect kWholeScreen(0.0f, 0.0f, 960.0f, 640.0f);
const char* const kFollowerNote = "小蜘蛛一样拥有攻击苍蝇的天性哦";

// numbered("Icon_Spider_", 2) gives "Icon_Spider_2.png".
std::string numbered(const char* base, unsigned n) {
    return base + std::to_string(n) + ".png";
}

// The text with the number put in at its "%d".
std::string withNumber(const std::string& text, unsigned n) {
    // The text must contain "%d". Without it find returns npos, and the + 2 below would wrap round
    // to 1 and append nearly the whole text a second time.
    const std::size_t at = text.find("%d");
    return text.substr(0, at) + std::to_string(n) + text.substr(at + 2);
}

// Takes the strip-wide slot number, so a caller holding a pet slot has to add 1.
st_Item_Slot_DB slotRecord(unsigned slot) {
    st_Item_Slot_DB record;
    CStaticDB::m_pThis->readItemSlotDB(record, slot);
    return record;
}

// The price is in diamonds. _buyPet takes 0 to mean that the pet is not for sale.
unsigned petPrice(unsigned pet) {
    st_Spider_DB record;
    CStaticDB::m_pThis->readSpiderInfo(record, pet);
    return record.price;
}

// Rotations to the angle and back, the other way and back, repeated.
engine::FiniteTimeAction* wobble(float angle, float step, unsigned times) {
    // The angles are absolute, so each pass ends upright and repeats do not drift. One pass lasts
    // four steps: wobble(10.0f, 0.04f, 4) takes 4 * 4 * 0.04 = 0.64 seconds.
    return engine::Repeat::create(
        engine::Sequence::create(engine::RotateTo::create(step, angle), engine::RotateTo::create(step, 0.0f),
                                 engine::RotateTo::create(step, -angle), engine::RotateTo::create(step, 0.0f)),
        times);
}

}  // namespace

CItemSelectMain* CItemSelectMain::create() {
    return engine::create(new CItemSelectMain());
}

CItemSelectMain* CItemSelectMain::running() {
    return runningScreen<CItemSelectMain>(E_SCENE_ITEM_SELECT);
}

bool CItemSelectMain::init() {
    engine::log("CItemSelectMain::init");
    if (!CKXUpdateLayer::init() || !addLoadoutBackdrop(this, -3)) {
        return false;
    }
    // The chain stops at the first step that fails. _initFrame has to come before _initLocks,
    // which wires the shop button that _initFrame looks up.
    return _initLists() && _initFrame() && _initSlots() && _initLocks() && _initPopups() && _initBuyTip() &&
           _initOverlays();
}

bool CItemSelectMain::_initLists() {
    const engine::Size view(418.0f, 568.0f);
    const engine::Size cell(418.0f, 142.0f);
    // The keys double as pet ids: each one is passed on to the row created for its cell.
    m_pSpiderList = CKXTableView::create(view, cell, {1, 2, 3, 4, kEmptyKey}, engine::ScrollViewDirection::Vertical,
                                         kKXTableViewSortVertical);
    if (m_pSpiderList == nullptr) {
        return false;
    }
    m_pSpiderList->setPosition(497.0f, 0.0f);
    addChild(m_pSpiderList, -2);
    m_pSpiderScrollMark = addScrollBar(this, engine::Point(940.0f, 350.0f), 0.9f,
                                       kxlayer_selector(CItemSelectMain::OnSpiderScollBarMarkBtnMoved));
    // Item ids, used as keys in the same way as the pet ids above.
    m_pItemList = CKXTableView::create(view, cell, {9, 11, 12, 10, kEmptyKey}, engine::ScrollViewDirection::Vertical,
                                       kKXTableViewSortVertical);
    if (m_pSpiderScrollMark == nullptr || m_pItemList == nullptr) {
        return false;
    }
    m_pItemList->setPosition(45.0f, 0.0f);
    addChild(m_pItemList, -2);
    m_pItemScrollMark = addScrollBar(this, engine::Point(480.0f, 350.0f), 0.9f,
                                     kxlayer_selector(CItemSelectMain::OnItemScollBarMarkBtnMoved));
    engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName("Between.png");
    if (m_pItemScrollMark == nullptr || divider == nullptr) {
        return false;
    }
    divider->setPosition(480.0f, 320.0f);
    addChild(divider, -1);
    // The scroll callbacks move the two marks, so they are registered only after both marks are
    // known to exist.
    m_pSpiderList->setScrollDelegate(this);
    m_pSpiderList->registerScrollEvent(scrollview_selector(CItemSelectMain::_updateSpiderScollBar));
    m_pItemList->setScrollDelegate(this);
    m_pItemList->registerScrollEvent(scrollview_selector(CItemSelectMain::_updateItemScollBar));
    // Fills the cells the table made for its keys. The blank closing cell is skipped, since its
    // key is no pet id.
    for (int key : m_pSpiderList->getKeys()) {
        if (key != kEmptyKey && !_createSpiderViewContent(key)) {
            return false;
        }
    }
    for (int key : m_pItemList->getKeys()) {
        if (key != kEmptyKey && !_createItemViewContent(key)) {
            return false;
        }
    }
    return true;
}

// Expects one of the list's own keys, because the row is hung into the cell found under it.
// kTagRow lets the row be fetched from that cell later.
bool CItemSelectMain::_createItemViewContent(int key) {
    CItemInfoCeil* row = CItemInfoCeil::create(static_cast<unsigned>(key));
    if (row == nullptr) {
        return false;
    }
    m_pItemList->getCellContent(key)->addChild(row, 0, kTagRow);
    return true;
}

bool CItemSelectMain::_createSpiderViewContent(int key) {
    CSpiderInfoCeil* row = CSpiderInfoCeil::create(static_cast<unsigned>(key));
    if (row == nullptr) {
        return false;
    }
    m_pSpiderList->getCellContent(key)->addChild(row, 0, kTagRow);
    return true;
}

// The three buttons are children of the frame and are found by tag; this screen keeps pointers to
// them and adds its own handlers. The shop button gets its handler later, in _initLocks.
bool CItemSelectMain::_initFrame() {
    CBattleReadyBG* frame = CBattleReadyBG::create(E_SCENE_ITEM_SELECT);
    if (frame == nullptr) {
        return false;
    }
    addChild(frame, -1);
    m_pBackBtn = static_cast<CKXButton*>(frame->getChildByTag(CBattleReadyBG::kTagBackButton));
    m_pNextBtn = static_cast<CKXButton*>(frame->getChildByTag(CBattleReadyBG::kTagNextButton));
    m_pShopBtn = static_cast<CKXButton*>(frame->getChildByTag(CBattleReadyBG::kTagShopButton));
    m_pBackBtn->setDelegate(this);
    m_pBackBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CItemSelectMain::OnBackBtnClicked));
    m_pNextBtn->setDelegate(this);
    m_pNextBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CItemSelectMain::OnNextBtnClicked));
    return true;
}

bool CItemSelectMain::_initSlots() {
    // Each pet slot is a fixed picture with an icon button over it. The button is what gets
    // dragged, while the picture stays in place.
    for (unsigned slot = 1; slot <= kPetSlots; ++slot) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("SpiderSlot.png");
        CKXButton* icon = CKXButton::createWithSpriteFrameName("Icon_Spider_1.png");
        if (picture == nullptr || icon == nullptr) {
            return false;
        }
        picture->setPosition(kSlotPlaces[slot]);
        addChild(picture);
        icon->setPosition(kSlotPlaces[slot]);
        // Nothing is shown until OnEquipSpiderMsg finds a pet for the slot. The frame the button
        // was created with is only a placeholder until then.
        icon->setOpacity(0);
        icon->setDelegate(this);
        icon->registerKXDownEvent(kxdown_selector(CItemSelectMain::OnSpiderSlotBtnKXDown));
        icon->registerEvent(E_EVENT_KXLAYER_MOVED, kxlayer_selector(CItemSelectMain::OnSpiderSlotBtnMoved));
        icon->registerEvent(E_EVENT_KXLAYER_UP, kxlayer_selector(CItemSelectMain::OnSpiderSlotBtnUp));
        icon->registerEvent(E_EVENT_KXLAYER_CANCELLED, kxlayer_selector(CItemSelectMain::OnSpiderSlotBtnCancelled));
        // The tag carries the pet slot number, which _petSlotOf reads back, so both buttons can
        // share one set of handlers.
        addChild(icon, 0, static_cast<int>(slot));
        m_pSpiderSlotBtns[slot - 1] = icon;
    }
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("ItemSlot.png");
    m_pItemSlotBtn = CKXButton::createWithSpriteFrameName("Icon_Skill_9.png");
    if (picture == nullptr || m_pItemSlotBtn == nullptr) {
        return false;
    }
    picture->setPosition(kItemSlotPlace);
    addChild(picture);
    m_pItemSlotBtn->setPosition(kItemSlotPlace);
    // Transparent until OnEquipItemMsg finds an equipped item, as with the pet icons.
    m_pItemSlotBtn->setOpacity(0);
    m_pItemSlotBtn->setDelegate(this);
    m_pItemSlotBtn->registerKXDownEvent(kxdown_selector(CItemSelectMain::OnItemSlotBtnKXDown));
    m_pItemSlotBtn->registerEvent(E_EVENT_KXLAYER_MOVED, kxlayer_selector(CItemSelectMain::OnItemSlotBtnMoved));
    m_pItemSlotBtn->registerEvent(E_EVENT_KXLAYER_UP, kxlayer_selector(CItemSelectMain::OnItemSlotBtnUp));
    m_pItemSlotBtn->registerEvent(E_EVENT_KXLAYER_CANCELLED, kxlayer_selector(CItemSelectMain::OnItemSlotBtnCancelled));
    addChild(m_pItemSlotBtn);
    return true;
}

bool CItemSelectMain::_initLocks() {
    // Every slot starts out with a visible lock. _updateLocked later hides or animates the ones
    // whose stage has been finished.
    for (unsigned i = 0; i < kSlots; ++i) {
        m_pLocks[i] = engine::Sprite::createWithSpriteFrameName("Lock.png");
        if (m_pLocks[i] == nullptr) {
            return false;
        }
        m_pLocks[i]->setPosition(kSlotPlaces[i]);
        addChild(m_pLocks[i], kDragZ);
    }
    for (unsigned i = 0; i < kSlots; ++i) {
        m_pUnlockFlashes[i] = engine::Sprite::createWithSpriteFrameName("Effect_LvUp_1.png");
        if (m_pUnlockFlashes[i] == nullptr) {
            return false;
        }
        m_pUnlockFlashes[i]->setPosition(kSlotPlaces[i]);
        // Kept transparent until _playUnlock runs the sparkle on it.
        m_pUnlockFlashes[i]->setOpacity(0);
        addChild(m_pUnlockFlashes[i]);
    }
    m_pShopBtn->setDelegate(this);
    m_pShopBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CItemSelectMain::OnShopBtnClicked));
    m_pShopBtn->runAction(shopButtonSwing());
    return true;
}

bool CItemSelectMain::_initPopups() {
    CMoneyShow* money = CMoneyShow::create(E_SCENE_ITEM_SELECT);
    // Both popups are created once with a starting type and hidden. openItemDescribe and
    // openSpiderIntensify set the real type before each showing.
    m_pItemDescribe = CItemDescribe::create(0);
    m_pIntensifyTip = CIntensifyTip::create(CIntensifyTip::kKindPet);
    if (money == nullptr || m_pItemDescribe == nullptr || m_pIntensifyTip == nullptr) {
        return false;
    }
    addChild(money);
    m_pItemDescribe->setShow(false);
    addChild(m_pItemDescribe, kPopupZ);
    m_pIntensifyTip->setShow(false);
    addChild(m_pIntensifyTip, kPopupZ);
    return true;
}

bool CItemSelectMain::_initBuyTip() {
    m_pBuyTip = CBuyTip::create();
    if (m_pBuyTip == nullptr) {
        return false;
    }
    m_pBuyTip->setShow(false);
    addChild(m_pBuyTip, kPopupZ);
    // The labels and OK buttons belong to the dialog. The labels are kept because openBuyTip
    // rewrites them for each offer.
    m_pBuyText = static_cast<CKXLabelTTF*>(m_pBuyTip->getChildByTag(CBuyTip::kTagMainLabel));
    m_pBuyNote = static_cast<CKXLabelTTF*>(m_pBuyTip->getChildByTag(CBuyTip::kTagExtraLabel));
    m_pBuyOK = static_cast<CKXButton*>(m_pBuyTip->getChildByTag(CBuyTip::kTagOKButton));
    m_pBuyOK2 = static_cast<CKXButton*>(m_pBuyTip->getChildByTag(CBuyTip::kTagSecondOKButton));
    auto* cancel = static_cast<CKXButton*>(m_pBuyTip->getChildByTag(CBuyTip::kTagCancelButton));
    m_pBuyOK->setDelegate(this);
    m_pBuyOK->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CItemSelectMain::OnOKBtnClicked));
    m_pBuyOK2->setDelegate(this);
    m_pBuyOK2->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CItemSelectMain::OnOKBtn2Clicked));
    cancel->setDelegate(this);
    cancel->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CItemSelectMain::OnCancelBtnClicked));
    return true;
}

bool CItemSelectMain::_initOverlays() {
    m_pGetAchievementLayer = CGetAchievementLayer::create();
    // The guide is created without content; _setGuideStep fills in its text, touch area and
    // callback for each step.
    m_pGuide = CGuide::create(E_GUIDE_TYPE_TAP, engine::Point(0.0f, 0.0f), engine::Point(0.0f, 0.0f));
    m_pWave = engine::Sprite::createWithSpriteFrameName("Wave.png");
    if (m_pGetAchievementLayer == nullptr || m_pGuide == nullptr || m_pWave == nullptr) {
        return false;
    }
    addChild(m_pGetAchievementLayer, kPopupZ);
    m_pGuide->setShow(false);
    // kGuideZ is 100 above kPopupZ, so the guide and the wave are drawn over the popups.
    addChild(m_pGuide, kGuideZ);
    m_pWave->setPosition(kGuideWavePlace);
    m_pWave->setVisible(false);
    addChild(m_pWave, kGuideZ);
    return true;
}

// Switches listening to CPlayer on or off. Turning it off removes the same three handlers that
// turning it on registers, so CPlayer keeps no callback into a screen that has stopped listening.
void CItemSelectMain::setUpdate(bool update) {
    CPlayer* player = CPlayer::Instance();
    if (!update) {
        player->removeMsgFunction(E_PLAYER_MSG_LANGUAGE, this);
        player->removeMsgFunction(E_PLAYER_MSG_EQUIP_SPIDER, this);
        player->removeMsgFunction(E_PLAYER_MSG_EQUIP_ITEM, this);
        return;
    }
    // Everything is refreshed by hand before registering, because changes made while the screen
    // was not listening reached none of its handlers. The handlers compare with what they last
    // showed, so a refresh without changes costs little.
    _updateLocked();
    OnLanguageMsg(0);
    // The argument is the pet slot number, so the handler is called once for each of the two
    // slots.
    OnEquipSpiderMsg(1);
    OnEquipSpiderMsg(2);
    OnEquipItemMsg(0);
    player->registerMsgFunction(E_PLAYER_MSG_LANGUAGE, this, &CItemSelectMain::OnLanguageMsg);
    player->registerMsgFunction(E_PLAYER_MSG_EQUIP_SPIDER, this, &CItemSelectMain::OnEquipSpiderMsg);
    player->registerMsgFunction(E_PLAYER_MSG_EQUIP_ITEM, this, &CItemSelectMain::OnEquipItemMsg);
    _startGuide();
}

// Sorts each slot into one of three cases: stage not finished, so the lock stays; already recorded
// as open, so the lock is hidden; finished but not yet recorded, so the unlock is played and
// recorded.
void CItemSelectMain::_updateLocked() {
    CPlayer* player = CPlayer::Instance();
    const unsigned finished = player->getCurrFinishedStage();
    for (unsigned slot = 1; slot <= kSlots; ++slot) {
        st_Item_Slot_DB record;
        // A slot without a record stays locked. The opening stage itself counts: with openStage 5,
        // a player who has finished stage 5 passes.
        if (!CStaticDB::m_pThis->readItemSlotDB(record, slot) || record.openStage > finished) {
            continue;
        }
        if (player->isItemSlotsOpen(slot)) {
            m_pLocks[slot - 1]->setVisible(false);
            continue;
        }
        _playUnlock(slot);
        // Recording the slot as open makes the unlock a one-time event; the next refresh takes the
        // branch above and just hides the lock.
        player->setItemSlotsOpen(slot, true, true);
    }
}

void CItemSelectMain::_playUnlock(unsigned slot) {
    engine::Sprite* lock = m_pLocks[slot - 1];
    lock->stopAllActions();
    lock->setVisible(true);
    lock->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), wobble(10.0f, 0.04f, 4),
                                             engine::MoveBy::create(0.4f, engine::Point(20.0f, 30.0f)),
                                             engine::MoveBy::create(0.4f, engine::Point(30.0f, 20.0f)),
                                             engine::MoveBy::create(0.4f, engine::Point(30.0f, -40.0f)),
                                             engine::MoveBy::create(0.3f, engine::Point(40.0f, -60.0f)),
                                             engine::MoveBy::create(0.2f, engine::Point(40.0f, -60.0f)),
                                             engine::FadeOut::create(1.0f)));
    runLevelUpSparkle(m_pUnlockFlashes[slot - 1], 0.2f, 0.15f);
    PlayAudioEffect(kOpenedSound, false);
}

void CItemSelectMain::_shakeLock(unsigned slot) {
    engine::Sprite* lock = m_pLocks[slot - 1];
    // Repeated presses can interrupt a shake halfway. Stopping it and setting the angle to 0 lets
    // the new one start upright instead of running on top of the old one.
    lock->stopAllActions();
    lock->setRotation(0.0f);
    lock->runAction(wobble(10.0f, 0.05f, 2));
}

// Ignores its argument, which is why setUpdate can pass 0. The language string becomes part of the
// frame names, so each language needs its own Start and Back picture.
void CItemSelectMain::OnLanguageMsg(unsigned /*arg*/) {
    const std::string& language = CPlayer::Instance()->getLanguage();
    if (language == m_sLanguage) {
        return;
    }
    m_sLanguage = language;
    m_pNextBtn->setNormalStateFrameName(("Start" + language + ".png").c_str());
    m_pBackBtn->setNormalStateFrameName(("Back" + language + ".png").c_str());
}

// The argument is a pet slot, 1 or 2; other values are ignored.
void CItemSelectMain::OnEquipSpiderMsg(unsigned slot) {
    if (slot < 1 || slot > kPetSlots) {
        return;
    }
    const unsigned pet = CPlayer::Instance()->getEquipSpider(slot);
    // m_iSpidersShown holds the pet each icon currently displays, so the button is changed only
    // when the equipment differs from it.
    if (pet == m_iSpidersShown[slot - 1]) {
        return;
    }
    m_iSpidersShown[slot - 1] = pet;
    CKXButton* icon = m_pSpiderSlotBtns[slot - 1];
    // Pet 0 stands for an empty slot. There is no picture for it, so the icon is made transparent
    // instead.
    if (pet == 0) {
        icon->setOpacity(0);
        return;
    }
    icon->setNormalStateFrameName(numbered("Icon_Spider_", pet).c_str());
    icon->setOpacity(255);
}

// Works like OnEquipSpiderMsg, but there is a single item slot, so the argument carries nothing
// that is needed.
void CItemSelectMain::OnEquipItemMsg(unsigned /*arg*/) {
    const unsigned item = CPlayer::Instance()->getEquipItem();
    if (item == m_iItemShown) {
        return;
    }
    m_iItemShown = item;
    if (item == 0) {
        m_pItemSlotBtn->setOpacity(0);
        return;
    }
    m_pItemSlotBtn->setNormalStateFrameName(numbered("Icon_Skill_", item).c_str());
    m_pItemSlotBtn->setOpacity(255);
}

// Counts pet slots, while getLock and getUnlockFlash count the whole strip: the button for pet
// slot 1 belongs with getLock(2). All three return nullptr for a number outside their range.
CKXButton* CItemSelectMain::getSpiderSlotButton(unsigned slot) const {
    return slot >= 1 && slot <= kPetSlots ? m_pSpiderSlotBtns[slot - 1] : nullptr;
}

engine::Sprite* CItemSelectMain::getLock(unsigned slot) const {
    return slot >= 1 && slot <= kSlots ? m_pLocks[slot - 1] : nullptr;
}

engine::Sprite* CItemSelectMain::getUnlockFlash(unsigned slot) const {
    return slot >= 1 && slot <= kSlots ? m_pUnlockFlashes[slot - 1] : nullptr;
}

bool CItemSelectMain::isInItemSlotScope(const engine::Point& worldPoint) const {
    return m_pItemSlotBtn->isInBoundingbox(worldPoint);
}

// An invalid pet slot yields false, because getSpiderSlotButton returns nullptr for it.
bool CItemSelectMain::isInSpiderSlotScope(const engine::Point& worldPoint, unsigned slot) const {
    const CKXButton* icon = getSpiderSlotButton(slot);
    return icon != nullptr && icon->isInBoundingbox(worldPoint);
}

// Size as drawn, with the button's own scale applied: a 100 by 80 picture at scale 0.5 counts as
// 50 by 40. The drop handlers use it as their distance limit.
engine::Size CItemSelectMain::_iconSize(const CKXButton* button) {
    const engine::Size picture = button->getButtonSize();
    return engine::Size(picture.width * button->getScaleX(), picture.height * button->getScaleY());
}

void CItemSelectMain::openItemDescribe(unsigned id) {
    m_pItemDescribe->setItemType(id);
    m_pItemDescribe->setShow(true);
}

void CItemSelectMain::openSpiderIntensify(unsigned pet) {
    m_pIntensifyTip->setType(pet);
    m_pIntensifyTip->setShow(true);
}

void CItemSelectMain::startWave(const engine::Point& place) {
    // Without this, a second call would run another endless swing on top of the first.
    m_pWave->stopAllActions();
    m_pWave->setPosition(place);
    m_pWave->setVisible(true);
    m_pWave->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(0.18f, 0.0f, 10.0f), engine::RotateTo::create(0.18f, 0.0f, -10.0f))));
}

void CItemSelectMain::stopWave() {
    m_pWave->stopAllActions();
    m_pWave->setVisible(false);
}

// Scroll bars.

void CItemSelectMain::_updateSpiderScollBar(engine::ScrollView* /*view*/) {
    // List and mark are linked both ways: scrolling the list ends up here, and dragging the mark
    // goes through OnSpiderScollBarMarkBtnMoved. The item list has a matching pair.
    placeScrollMark(m_pSpiderScrollMark, m_pSpiderList);
}

void CItemSelectMain::_updateItemScollBar(engine::ScrollView* /*view*/) {
    placeScrollMark(m_pItemScrollMark, m_pItemList);
}

void CItemSelectMain::OnSpiderScollBarMarkBtnMoved(CKXLayer* sender) {
    followScrollMark(sender, m_pSpiderList);
}

void CItemSelectMain::OnItemScollBarMarkBtnMoved(CKXLayer* sender) {
    followScrollMark(sender, m_pItemList);
}

// The item slot.

bool CItemSelectMain::OnItemSlotBtnKXDown(CKXLayer* sender) {
    PlayAudioEffect(kClickSound, false);
    st_Skill_Info first;
    // Presses here are gated by the first item's own stage, while the lock picture follows slot
    // record 1. The two stages have to agree in the data for the lock and the tip to match.
    CStaticDB::m_pThis->readSkillInfo(first, kFirstItem);
    const CPlayer* player = CPlayer::Instance();
    if (player->getCurrFinishedStage() < first.openStage) {
        _shakeLock(kItemSlot);
        showLoadoutTip(first.unlockText);
        // Leaves before the ghost and the reorder, as the empty slot below does, so no drag state
        // has been set up that would need undoing.
        return false;
    }
    const unsigned item = player->getEquipItem();
    if (item == 0) {
        return false;
    }
    // The button itself moves with the finger, so a copy of the icon is left standing in the slot.
    // The up and cancel handlers remove it by tag. If the copy cannot be made, the drag goes on
    // without it.
    if (engine::Sprite* ghost = engine::Sprite::createWithSpriteFrameName(numbered("Icon_Skill_", item))) {
        ghost->setPosition(sender->getPosition());
        addChild(ghost, 0, kTagGhost);
    }
    // Lifts the dragged button over its siblings at z 0; both end handlers put it back to 0.
    reorderChild(sender, kDragZ);
    return true;
}

void CItemSelectMain::OnItemSlotBtnMoved(CKXLayer* sender) {
    sender->setPosition(sender->getPosition() + sender->getCurrentTouch()->getDelta());
}

void CItemSelectMain::OnItemSlotBtnUp(CKXLayer* sender) {
    removeChildByTag(kTagGhost);
    reorderChild(sender, 0);
    const engine::Point start = sender->getTouchBeganPosition();
    const engine::Point end = sender->getPosition();
    const engine::Size size = _iconSize(m_pItemSlotBtn);
    // Dropping the icon more than one full icon size away on either axis takes the item off. With
    // an 80 by 80 icon, a shift of 81 to the right unequips and a shift of 80 does not.
    if (std::fabs(end.x - start.x) > size.width || std::fabs(end.y - start.y) > size.height) {
        CPlayer::Instance()->setEquipItem(0, true);
    }
    // The button returns to its slot in either case, so the next drag starts from there. The end
    // position had to be read before this.
    sender->setPosition(kItemSlotPlace);
}

void CItemSelectMain::OnItemSlotBtnCancelled(CKXLayer* sender) {
    // Same clean-up as letting go, but without the distance test, so a cancelled touch leaves the
    // item equipped.
    removeChildByTag(kTagGhost);
    reorderChild(sender, 0);
    sender->setPosition(kItemSlotPlace);
}

// The pet slots.

unsigned CItemSelectMain::_petSlotOf(const CKXLayer* button) {
    return static_cast<unsigned>(button->getTag());
}

bool CItemSelectMain::OnSpiderSlotBtnKXDown(CKXLayer* sender) {
    PlayAudioEffect(kClickSound, false);
    const unsigned slot = _petSlotOf(sender);
    // The slot records count the item slot as 1, so pet slot 1 reads record 2.
    const st_Item_Slot_DB record = slotRecord(slot + 1);
    const CPlayer* player = CPlayer::Instance();
    if (player->getCurrFinishedStage() < record.openStage) {
        _shakeLock(slot + 1);
        showLoadoutTip(record.lockedText);
        return false;
    }
    const unsigned pet = player->getEquipSpider(slot);
    if (pet == 0) {
        return false;
    }
    if (engine::Sprite* ghost = engine::Sprite::createWithSpriteFrameName(numbered("Icon_Spider_", pet))) {
        ghost->setPosition(sender->getPosition());
        addChild(ghost, 0, kTagGhost);
    }
    reorderChild(sender, kDragZ);
    return true;
}

void CItemSelectMain::OnSpiderSlotBtnMoved(CKXLayer* sender) {
    sender->setPosition(sender->getPosition() + sender->getCurrentTouch()->getDelta());
}

void CItemSelectMain::OnSpiderSlotBtnUp(CKXLayer* sender) {
    removeChildByTag(kTagGhost);
    reorderChild(sender, 0);
    CPlayer* player = CPlayer::Instance();
    const unsigned slot = _petSlotOf(sender);
    // Gives 2 for slot 1 and 1 for slot 2. This works only as long as there are exactly two pet
    // slots.
    const unsigned other = kPetSlots + 1 - slot;
    const unsigned pet = player->getEquipSpider(slot);
    const CKXButton* target = m_pSpiderSlotBtns[other - 1];
    const engine::Size size = _iconSize(target);
    const engine::Point start = sender->getTouchBeganPosition();
    const engine::Point end = sender->getPosition();
    const engine::Point aim = target->getPosition();
    // The button goes back home whatever happens next; pets change slots in CPlayer, and the
    // buttons stay where they are. The drop position was saved above.
    sender->setPosition(start);
    // A drop counts as on the other slot when the icon's centre is within half an icon of it. For
    // an 80 wide icon, the slot at x 680 accepts 640 to 720.
    if (std::fabs(end.x - aim.x) <= size.width / 2.0f && std::fabs(end.y - aim.y) <= size.height / 2.0f) {
        // Dropping on a slot that is still locked changes nothing, and the pet keeps its old slot.
        if (!player->isItemSlotsOpen(other + 1)) {
            return;
        }
        // Read before it is overwritten, so the pets can trade places: with 1 here and 2 there,
        // the other slot gets 1 and this one gets 2. An empty other slot gives 0, which makes it a
        // plain move. If both slots held the same pet, this one is emptied.
        const unsigned standing = player->getEquipSpider(other);
        player->setEquipSpider(other, pet, true);
        player->setEquipSpider(slot, standing != pet ? standing : 0, true);
        return;
    }
    // Away from the other slot, the rule is the item slot's: more than one icon size from the
    // start takes the pet off.
    if (std::fabs(end.x - start.x) > size.width || std::fabs(end.y - start.y) > size.height) {
        player->setEquipSpider(slot, 0, true);
    }
}

void CItemSelectMain::OnSpiderSlotBtnCancelled(CKXLayer* sender) {
    removeChildByTag(kTagGhost);
    reorderChild(sender, 0);
    sender->setPosition(sender->getTouchBeganPosition());
}

// The buy dialog.

void CItemSelectMain::openBuyTip(unsigned mode, unsigned id) {
    // Stored before anything is shown, because the OK handlers know what to buy only from these
    // two fields.
    m_iBuyMode = mode;
    m_iBuyTarget = id;
    if (mode == kBuyFollower) {
        // _offerFollower fills in the dialog itself. When it returns false it has already hidden
        // the dialog and shown its tips, so the dialog must not be opened.
        if (!_offerFollower(id)) {
            return;
        }
        m_pBuyTip->setShow(true);
        return;
    }
    // The dialog is reused, and an earlier follower offer may have left the two-price template and
    // the note showing.
    m_pBuyTip->setTemplate(1);
    m_pBuyNote->setVisible(false);
    if (mode == kBuyPet) {
        m_pBuyText->setString(withNumber("消耗%d钻石购买该宠物?", petPrice(id)));
    } else {
        m_pBuyText->setString(withNumber("消耗%d金币购买该道具?", CStaticDB::m_pThis->getItemBuyNeedMoney(id)));
    }
    m_pBuyTip->setShow(true);
}

// The offer depends on how many followers the pet has: 0 to 2 give a choice of diamonds or cakes,
// 3 gives diamonds only, and 4 or more gives no offer.
bool CItemSelectMain::_offerFollower(unsigned pet) {
    const unsigned owned = CPlayer::Instance()->getSpiderFollowersNums(pet);
    if (owned >= kMaxFollowers) {
        m_pBuyTip->setShow(false);
        showLoadoutTip("该母蜘蛛的老公跟人跑了，");
        showLoadoutTip("它一气之下，结扎啦！");
        return false;
    }
    const CStaticDB* db = CStaticDB::m_pThis;
    m_pBuyNote->setString(kFollowerNote);
    m_pBuyNote->setVisible(true);
    // With three owned, the one on offer is the fourth, which has no cake price, so the
    // single-price layout is used.
    if (owned == kLastCakeFollower) {
        m_pBuyTip->setTemplate(1);
        m_pBuyNote->setPosition(480.0f, 380.0f);
        // The number already owned selects the price of the next follower, and the last argument
        // chooses diamonds (true) or cakes (false).
        m_pBuyText->setString(withNumber("消耗%d钻石买该只小蜘蛛", db->getSmallSpider(pet, owned, true)));
        m_pBuyText->setPosition(480.0f, 340.0f);
        return true;
    }
    m_pBuyTip->setTemplate(CBuyTip::kTemplateTwoPrices);
    m_pBuyNote->setPosition(500.0f, 440.0f);
    m_pBuyText->setString("买该只小蜘蛛需要");
    m_pBuyText->setPosition(480.0f, 405.0f);
    auto* picture = static_cast<engine::Sprite*>(m_pBuyTip->getChildByTag(CBuyTip::kTagPicture));
    // Builds the picture name from the pet id, for example "Spider_2_7.png" for pet 2.
    SetSpriteDisplayFrame(picture, "Spider_" + std::to_string(pet) + "_7.png");
    picture->setScale(0.6f);
    auto* diamonds = static_cast<CKXLabelTTF*>(m_pBuyTip->getChildByTag(CBuyTip::kTagFirstPriceLabel));
    auto* cakes = static_cast<CKXLabelTTF*>(m_pBuyTip->getChildByTag(CBuyTip::kTagSecondPriceLabel));
    diamonds->setString(std::to_string(db->getSmallSpider(pet, owned, true)));
    cakes->setString(std::to_string(db->getSmallSpider(pet, owned, false)));
    return true;
}

// The first OK button pays with gold for item uses and with diamonds for pets and followers. The
// dialog closes even if the purchase is turned down.
void CItemSelectMain::OnOKBtnClicked(CKXLayer* /*sender*/) {
    if (m_iBuyMode == kBuyItemUses) {
        _buyItemUse();
    } else if (m_iBuyMode == kBuyPet) {
        _buyPet();
    } else {
        _buyFollower(true);
    }
    m_pBuyTip->setShow(false);
}

// The second OK button pays for a follower with cakes. In the other modes it just closes the
// dialog.
void CItemSelectMain::OnOKBtn2Clicked(CKXLayer* /*sender*/) {
    if (m_iBuyMode == kBuyFollower) {
        _buyFollower(false);
    }
    m_pBuyTip->setShow(false);
}

void CItemSelectMain::OnCancelBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    m_pBuyTip->setShow(false);
}

void CItemSelectMain::_buyItemUse() {
    CPlayer* player = CPlayer::Instance();
    const unsigned item = m_iBuyTarget;
    const unsigned uses = player->getItemUseNums(item);
    // Only an owned item kept as a stock of uses, below its full stock, is sold.
    if (player->getSkillLvUp(item) == 0 || player->getSkillInfo(item).count == 0 || uses >= CItemInfoCeil::kMaxUses) {
        return;
    }
    const unsigned price = CStaticDB::m_pThis->getItemBuyNeedMoney(item);
    // Too little gold changes nothing and leads to the shop. The check also keeps the unsigned
    // subtraction below from wrapping: 500 gold and a price of 200 leave 300.
    if (player->getGold() < price) {
        openLoadoutShop();
        showLoadoutTip("您的金币不足");
        return;
    }
    PlayAudioEffect(kPurchaseSound, false);
    // Stays within kMaxUses, since a full stock was turned away above.
    player->setItemUseNums(item, uses + 1, true);
    player->setGold(player->getGold() - price, true);
    showLoadoutTip("购买成功");
}

void CItemSelectMain::_buyPet() {
    CPlayer* player = CPlayer::Instance();
    const unsigned pet = m_iBuyTarget;
    const unsigned price = petPrice(pet);
    // A pet already bought, or one the database does not sell, is not sold again.
    if (price == 0 || !player->isSpiderUnlocked(pet) || player->isSpiderCanUse(pet)) {
        return;
    }
    // Same pattern as for item uses: no state is touched until the funds are known to cover the
    // price.
    if (player->getDiamond() < price) {
        openLoadoutShop();
        showLoadoutTip("您的钻石不足");
        return;
    }
    PlayAudioEffect(kPurchaseSound, false);
    player->setSpiderCanUse(pet, true, true);
    player->setGameScore(player->getGameScore() + CStaticDB::m_pThis->getScoreByGetSpider(pet), true);
    player->setDiamond(player->getDiamond() - price, true);
    showLoadoutTip("购买成功");
    // Called once the pet, the score and the diamonds are stored in CPlayer. Any earlier, the new
    // pet would not yet be part of the player's state.
    CAchievementMg::Instance()->achieveJudgeSpiderBuy();
    m_pGetAchievementLayer->showAchievement();
}

void CItemSelectMain::_buyFollower(bool withDiamonds) {
    CPlayer* player = CPlayer::Instance();
    const unsigned pet = m_iBuyTarget;
    // Read afresh at the time of purchase; it picks the price and is also the base for the new
    // count.
    const unsigned owned = player->getSpiderFollowersNums(pet);
    const unsigned price = CStaticDB::m_pThis->getSmallSpider(pet, owned, withDiamonds);
    // A price of 0 is no offer: the fourth follower has no cake price.
    if (owned >= kMaxFollowers || price == 0) {
        return;
    }
    // The same flag picks the balance checked here and the one charged below, so the two have to
    // stay matched.
    const unsigned funds = withDiamonds ? player->getDiamond() : player->getCake();
    if (funds < price) {
        openLoadoutShop();
        showLoadoutTip(withDiamonds ? "您的钻石不足" : "您的奶酪不足");
        return;
    }
    PlayAudioEffect(kPurchaseSound, false);
    // At most 4 is stored, because counts of kMaxFollowers or more have already returned.
    player->setSpiderFollowersNums(pet, owned + 1, true);
    if (withDiamonds) {
        player->setDiamond(funds - price, true);
    } else {
        player->setCake(funds - price, true);
    }
    showLoadoutTip("购买成功");
    CAchievementMg::Instance()->achieveJudgeBuySmallSpider();
    m_pGetAchievementLayer->showAchievement();
}

// Leaving and the shop.

void CItemSelectMain::OnBackBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    CGameManager::Instance()->runScene(E_SCENE_SKILL_SELECT, E_TRANSITION_CROSS_FADE);
}

void CItemSelectMain::OnNextBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    CGameManager::Instance()->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
}

void CItemSelectMain::OnShopBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    openLoadoutShop();
    // Restarts the swing from an upright button. Without the stop, each click would add another
    // swing to the one already running.
    m_pShopBtn->stopAllActions();
    m_pShopBtn->setRotation(0.0f);
    m_pShopBtn->runAction(shopButtonSwing());
}

// Tutorials.

void CItemSelectMain::_startGuide() {
    CPlayer* player = CPlayer::Instance();
    unsigned guide = 0;
    SEL_GuideTouch firstStep = nullptr;
    // A tutorial is due when it has not been seen and the thing it explains is owned. The item
    // tutorial goes first; if both are due, the pet one has to wait for a later setUpdate(true).
    if (!player->isGuideView(kItemGuide) && player->getSkillLvUp(kFirstItem) != 0) {
        guide = kItemGuide;
        firstStep = guide_selector(CItemSelectMain::OnItemUsedGuideStart);
    } else if (!player->isGuideView(kPetGuide) && player->isSpiderCanUse(kFirstPet)) {
        guide = kPetGuide;
        firstStep = guide_selector(CItemSelectMain::OnSpiderUsedGuideStart);
    }
    // Nothing is due, or a tutorial is still open from an earlier call and must not be replaced
    // halfway.
    if (guide == 0 || m_iGuideId != 0 || m_iGuideStep != 0) {
        return;
    }
    _setGuideStep(guide, 0, firstStep);
    m_pGuide->setShow(true);
    m_iGuideId = guide;
    // Marked as seen when it starts, not when it ends, so a tutorial left halfway is not offered
    // again.
    player->setGuideView(guide, true, true);
}

// Prepares one step: the text line, a touch area covering the whole screen, and the handler that
// moves on to the next step. Target and handler belong together, since the handler is a method of
// this class.
void CItemSelectMain::_setGuideStep(unsigned guide, unsigned line, SEL_GuideTouch handler) {
    m_pGuide->setInfo(E_GUIDE_TYPE_CONTINUE, engine::Point(0.0f, 0.0f), engine::Point(0.0f, 0.0f));
    m_pGuide->setText(guideLine(guide, line));
    m_pGuide->setTouchRect(false, kWholeScreen, false);
    m_pGuide->m_pCallTarget = this;
    m_pGuide->m_pfnCallback = handler;
}

bool CItemSelectMain::OnItemUsedGuideStart(CGuide* guide) {
    m_iGuideStep = 1;
    _setGuideStep(kItemGuide, 1, guide_selector(CItemSelectMain::OnItemUsedGuideEnd));
    guide->setUpdate(true);
    startWave(kGuideWavePlace);
    return true;
}

bool CItemSelectMain::OnItemUsedGuideEnd(CGuide* /*guide*/) {
    // The wave swings without end, so it has to be stopped here; clearGuideData does not touch it.
    stopWave();
    clearGuideData();
    return true;
}

// Same two-step course as the item tutorial, but without the wave, so its end handler has none to
// stop.
bool CItemSelectMain::OnSpiderUsedGuideStart(CGuide* guide) {
    m_iGuideStep = 1;
    _setGuideStep(kPetGuide, 1, guide_selector(CItemSelectMain::OnSpiderUsedGuideEnd));
    guide->setUpdate(true);
    return true;
}

bool CItemSelectMain::OnSpiderUsedGuideEnd(CGuide* /*guide*/) {
    clearGuideData();
    return true;
}

void CItemSelectMain::clearGuideData() {
    m_pGuide->setShow(false);
    // _startGuide refuses to begin while either of these is non-zero, so both must be reset before
    // another tutorial can open.
    m_iGuideId = 0;
    m_iGuideStep = 0;
}
