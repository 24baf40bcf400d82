/*
 * Drives a battle item's button from one counter, m_iChargeTicksLeft, which the bar, the
 * percentage, the seconds and the saved progress follow; zero means charged. After init,
 * setUpdate(true) starts either the wobble or the recharge tick. A touch parks the core's tool
 * choice in m_iSavedChoice, then fires, chooses or opens the buy dialog, and the choice is put
 * back when that path ends. A shake reaches the same firing steps: didAccelerate gathers the
 * swings and update judges them. The pause and resume messages flip m_bPause, which _isActive
 * checks before a touch or shake counts.
 */
#include "battle/ui/CItemShow.h"

#include "battle/BattleData.h"
#include "battle/CGameCore.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CSkillUILayer.h"
#include "data/CStaticDB.h"
#include "data/st_Skill_Info.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "frame/CGameManager.h"
#include "frame/CGuide.h"
#include "frame/CStateCenter.h"
#include "frame/GameFlowEnums.h"
#include "menus/CBuyTip.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kStateFight = 3;
constexpr unsigned kMagnetItem = 10;
constexpr unsigned kLaserItem = 12;
constexpr unsigned kMagnetGuide = 10;
constexpr unsigned kLaserGuide = 9;

const engine::Point kHudPlace(900.0f, 70.0f);
const engine::Point kShownPlace(800.0f, 70.0f);

// The recharge counts whole ticks of this length.
constexpr float kTick = 0.1f;
// Must stay the inverse of kTick, since 10 ticks of 0.1 s make the second in which cooldowns and
// saved charges are given.
constexpr std::uint32_t kTicksPerSecond = 10;

constexpr float kPieceScale = 0.7f;
constexpr float kChosenScale = 1.2f;
constexpr float kBarY = -36.0f;
constexpr float kBarLeft = -27.0f;
// Scale X of a full bar, and of one per cent of it.
constexpr float kFullBar = 0.6f;
constexpr float kBarPerPercent = kFullBar * 0.01f;
constexpr std::uint32_t kFullPercent = 100;

constexpr const char* kStockFont = "ArialRoundedMTBold";
constexpr float kStockSize = 40.0f;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kRed(255, 0, 0);

// The ready wobble: two swings of 0.05-s turns, then a rest.
constexpr float kSwingStep = 0.05f;
constexpr float kSwingAngle = 5.0f;
constexpr float kWobbleRest = 2.0f;

// The shake detector: the sum is held within this bound, and four alternating
// swings past it fire once the window from the first has run out.
constexpr float kShakeBound = 0.2f;
constexpr float kShakeWindow = 0.8f;
// Must equal the length of m_bShakeSteps: _nextNumber returns that length once no step is unset,
// and _checkCompleted compares it with this.
constexpr unsigned kShakeSteps = 4;

constexpr const char* kReasonTime = "时间未到";
constexpr const char* kReasonStock = "次数不足";
constexpr const char* kTooFewDiamonds = "您的钻石不够";

// The tutorials' second step: the finger's reach and speeds, the touch windows
// and the guide lines shown.
constexpr float kMagnetReach = 150.0f;
constexpr float kFieldMiddle = 480.0f;
constexpr float kLaserLeft = 100.0f;
constexpr float kLaserRight = 860.0f;
constexpr std::uint32_t kMagnetFingerSpeed = 150;
constexpr std::uint32_t kLaserFingerSpeed = 250;
constexpr std::uint32_t kTapFingerSpeed = 80;
const engine::Rect kSwipeWindow(0.0f, 140.0f, 960.0f, 500.0f);
const engine::Rect kWholeField(0.0f, 0.0f, 960.0f, 640.0f);
constexpr std::size_t kSecondLine = 1;
constexpr std::size_t kThirdLine = 2;

std::string guideLine(unsigned guide, std::size_t line) {
    std::vector<std::string> lines;
    GetStaticDB()->readGuideDB(lines, guide);
    return line < lines.size() ? lines[line] : std::string();
}

void postGameMsg(E_GAME_MSG msg) {
    CGameManager::Instance()->callMsgFunction(msg, 0);
}

engine::Sprite* pieceSprite(const char* frame, const engine::Point& place) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite != nullptr) {
        sprite->setScale(kPieceScale);
        sprite->setPosition(place);
    }
    return sprite;
}

}  // namespace

CItemShow* CItemShow::create(unsigned item) {
    return engine::create(new CItemShow(), item);
}

CItemShow::CItemShow() {
    _initShaking();
}

bool CItemShow::init(unsigned item) {
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_iItemId = item != 0 ? item : CPlayer::Instance()->getEquipItem();
    const st_Skill_Info record = CPlayer::Instance()->getSkillInfo(m_iItemId);
    if (record.id == 0) {
        return false;
    }
    m_pItemNode = engine::Node::create();
    m_pItemNode->setPosition(item != 0 ? kShownPlace : kHudPlace);
    addChild(m_pItemNode);
    m_fChargeTime = static_cast<float>(record.coolDown);
    m_iChargeTicks = record.coolDown * kTicksPerSecond;
    // _isTargeted reads this field, so it must be set before the kept charge and the stock label
    // are decided on further down.
    m_iItemKind = static_cast<int>(record.useKind);
    const std::string icon = "Icon_Skill_" + std::to_string(m_iItemId) + ".png";
    m_pItemIcon = engine::Sprite::createWithSpriteFrameName(icon.c_str());
    m_pChoiceRing = pieceSprite("IconChoice.png", engine::Point(0.0f, 0.0f));
    engine::Sprite* back = pieceSprite("ItemShow_CDBack.png", engine::Point(0.0f, kBarY));
    m_pChargeBar = engine::Sprite::createWithSpriteFrameName("ItemShow_CDMid.png");
    engine::Sprite* front = pieceSprite("ItemShow_CDFront.png", engine::Point(0.0f, kBarY));
    if (m_pItemIcon == nullptr || m_pChoiceRing == nullptr || back == nullptr || m_pChargeBar == nullptr ||
        front == nullptr) {
        return false;
    }
    m_pItemIcon->setScale(m_fIconScale);
    m_pItemNode->addChild(m_pItemIcon);
    m_pChoiceRing->setVisible(false);
    m_pItemNode->addChild(m_pChoiceRing);
    m_pItemNode->addChild(back);
    if (_isTargeted()) {
        // The profile keeps seconds charged, the button counts ticks to go: with a cooldown of 20
        // s and 15 s kept, 50 of 200 ticks are left. The min stops a kept value longer than the
        // cooldown from wrapping the unsigned subtraction.
        const std::uint32_t kept = CPlayer::Instance()->getItemSaveProgress(m_iItemId) * kTicksPerSecond;
        m_iChargeTicksLeft = m_iChargeTicks - std::min(kept, m_iChargeTicks);
        m_fChargeLeft = static_cast<float>(m_iChargeTicksLeft) * kTick;
    }
    m_pChargeBar->setAnchorPoint(engine::Point(0.0f, 0.5f));
    m_pChargeBar->setScaleY(kPieceScale);
    m_pChargeBar->setPosition(kBarLeft, kBarY);
    _showCharge();
    m_pItemNode->addChild(m_pChargeBar);
    m_pItemNode->addChild(front);
    if (!_isTargeted()) {
        m_pStockLabel = CKXLabelTTF::create("", kStockFont, kStockSize);
        if (m_pStockLabel == nullptr) {
            return false;
        }
        _showStock();
        m_pItemNode->addChild(m_pStockLabel);
    }
    setAccelerometerEnabled(true);
    return true;
}

// Both handlers are registered with this very object, so each registration needs its removal in
// onExit before the button goes away.
void CItemShow::onEnter() {
    CGameManager* manager = CGameManager::Instance();
    manager->registerMsgFunction<CItemShow>(E_GAME_MSG_PAUSE, this, &CItemShow::OnGameMsgPause);
    manager->registerMsgFunction<CItemShow>(E_GAME_MSG_RESUME, this, &CItemShow::OnGameMsgResume);
    CKXUpdateLayer::onEnter();
}

void CItemShow::onExit() {
    CKXUpdateLayer::onExit();
    if (CGameManager* manager = CGameManager::existingInstance()) {
        manager->removeMsgFunction(E_GAME_MSG_PAUSE, this);
        manager->removeMsgFunction(E_GAME_MSG_RESUME, this);
    }
}

void CItemShow::setUpdate(bool update) {
    if (!update) {
        setTouchEnabled(false);
        stopAllActions();
        _removeUnscUpdate();
        return;
    }
    setTouchEnabled(true);
    scheduleUpdate();
    const bool ready =
        m_iChargeTicksLeft == 0 && (!_isTargeted() || CPlayer::Instance()->getItemUseNums(m_iItemId) > 0);
    if (ready) {
        _playItemAction();
        return;
    }
    _startCharge();
    _setGrey(true);
}

bool CItemShow::_isTargeted() const {
    return m_iItemKind == kKindTargeted || m_iItemKind == kKindTargetedToo;
}

bool CItemShow::_isActive() const {
    const CGameCore* core = CGameCore::running();
    return !m_bPause && core != nullptr && core->m_iState == kStateFight;
}

bool CItemShow::onTouchBegan(engine::Touch* touch) {
    if (!_isActive()) {
        return false;
    }
    // The icon's box is measured in its parent's space, so the touch is brought into m_pItemNode
    // first; the hit area then follows the node's 1.2 scale while the item is chosen.
    const engine::Point local = m_pItemNode->convertToNodeSpace(touch->getLocation());
    if (!m_pItemIcon->getBoundingBox().containsPoint(local)) {
        return false;
    }
    CGameCore* core = CGameCore::running();
    // Saves the tool in hand once. If the choice was 3 and the item is 10, the first touch keeps 3
    // and sets 10; a second touch finds the flag down, so 10 does not overwrite the 3 that must
    // come back.
    if (m_bCanSaveChoice) {
        m_iSavedChoice = core->m_iToolChoice;
        core->m_iToolChoice = m_iItemId;
        m_bCanSaveChoice = false;
    }
    CPlayer* player = CPlayer::Instance();
    if (!_isTargeted()) {
        if (player->getItemUseNums(m_iItemId) == 0 || m_iChargeTicksLeft != 0) {
            ItemTimeBuy();
        } else {
            _fireInstant();
            core->m_iToolChoice = m_iSavedChoice;
            m_bCanSaveChoice = true;
        }
    } else {
        if (m_iItemId == kMagnetItem) {
            player->setGuideView(kMagnetGuide, true, true);
        } else if (m_iItemId == kLaserItem) {
            player->setGuideView(kLaserGuide, true, true);
        }
        if (m_iChargeTicksLeft == 0) {
            ChooseSkill(1);
        } else {
            ItemTimeBuy();
        }
    }
    if ((core->m_iGuideId == kMagnetGuide || core->m_iGuideId == kLaserGuide) && core->m_iGuideStep == 0) {
        _runGuideSecond();
    }
    return true;
}

// Needs at least one use and no running recharge; onTouchBegan and _trigger check both before
// calling, because the stock is lowered here without a look at its value.
void CItemShow::_fireInstant() {
    CPlayer* player = CPlayer::Instance();
    m_iChargePercent = 0;
    player->setItemUseNums(m_iItemId, player->getItemUseNums(m_iItemId) - 1, true);
    postGameMsg(E_GAME_MSG_ITEM_USED);
    _showStock();
    m_iChargeTicksLeft = m_iChargeTicks;
    m_fChargeLeft = m_fChargeTime;
    _showCharge();
    _setGrey(true);
    _startCharge();
    _stopItemAction();
}

// Sums the z readings and holds the sum within 0.2 either way, so a steady pull cannot pile up and
// a reversal needs little more than 0.4 to pass the other bound. Steps 0 and 2 are taken at the
// upper bound, 1 and 3 at the lower. From -0.2, readings of 0.3 and 0.2 give 0.1 and 0.3: step 0
// is set and the sum held at 0.2.
void CItemShow::didAccelerate(const engine::Acceleration& acceleration) {
    if (_isTargeted() || !_isActive()) {
        return;
    }
    m_fShakeSum = static_cast<float>(static_cast<double>(m_fShakeSum) + acceleration.z);
    // Once all four are set this is 4, which matches no case below, so the array is not written
    // past its end.
    const unsigned next = _nextNumber();
    if (m_fShakeSum > kShakeBound) {
        m_fShakeSum = kShakeBound;
        if (next == 0 || next == 2) {
            m_bShakeSteps[next] = true;
        }
    } else if (m_fShakeSum < -kShakeBound) {
        m_fShakeSum = -kShakeBound;
        if (next == 1 || next == 3) {
            m_bShakeSteps[next] = true;
        }
    }
    engine::log("ShakingZ=%f", static_cast<double>(m_fShakeSum));
}

// The clock starts with the first swing, and the verdict waits for more than 0.8 s even if the
// fourth swing came earlier. Complete or not, the detector is then reset. While the fight is held,
// the clock stands still and the steps seen are kept.
void CItemShow::update(float dt) {
    if (!_isActive() || !m_bShakeSteps[0]) {
        return;
    }
    m_fShakeTime += dt;
    if (m_fShakeTime <= kShakeWindow) {
        return;
    }
    if (_checkCompleted()) {
        _trigger();
    }
    _initShaking();
}

// Unlike a touch, a shake of an empty or recharging item does nothing: no buy dialog opens, and
// the tool choice is left alone.
void CItemShow::_trigger() {
    if (CPlayer::Instance()->getItemUseNums(m_iItemId) == 0 || m_iChargeTicksLeft != 0) {
        return;
    }
    _fireInstant();
}

void CItemShow::_initShaking() {
    m_bShakeSteps.fill(false);
    m_fShakeTime = 0.0f;
    m_fShakeSum = -kShakeBound;
}

unsigned CItemShow::_nextNumber() const {
    const auto unset = std::find(m_bShakeSteps.begin(), m_bShakeSteps.end(), false);
    return static_cast<unsigned>(unset - m_bShakeSteps.begin());
}

bool CItemShow::_checkCompleted() const {
    return _nextNumber() == kShakeSteps;
}

void CItemShow::_updateMaskPrg(float /*dt*/) {
    // usedEndDeal can start the tick with nothing left after a tutorial; the test keeps the
    // unsigned count from wrapping, and this tick then ends the recharge at once.
    if (m_iChargeTicksLeft > 0) {
        --m_iChargeTicksLeft;
    }
    m_fChargeLeft = static_cast<float>(m_iChargeTicksLeft) * kTick;
    _showCharge();
    if (m_iChargeTicksLeft == 0) {
        _stopCharge();
        const bool stillEmpty = !_isTargeted() && CPlayer::Instance()->getItemUseNums(m_iItemId) == 0;
        if (!stillEmpty) {
            _setGrey(false);
            _playItemAction();
        }
    }
    if (_isTargeted()) {
        // Rounds down to whole seconds: with 200 ticks in all and 57 left, 143 / 10 saves 14, so
        // up to 0.9 s of progress is missing when init reads it back.
        _saveCharge((m_iChargeTicks - m_iChargeTicksLeft) / kTicksPerSecond);
    }
}

void CItemShow::_startCharge() {
    m_bCharging = true;
    schedule(schedule_selector(CItemShow::_updateMaskPrg), kTick);
}

void CItemShow::_stopCharge() {
    m_bCharging = false;
    unschedule(schedule_selector(CItemShow::_updateMaskPrg));
}

void CItemShow::_showCharge() {
    // Works in whole per cent, rounded down: 200 ticks with 57 left give 143 * 100 / 200 = 71, a
    // scale of 0.426. An item without a cooldown counts as full, which also avoids dividing by
    // zero.
    m_iChargePercent =
        m_iChargeTicks == 0 ? kFullPercent : (m_iChargeTicks - m_iChargeTicksLeft) * kFullPercent / m_iChargeTicks;
    m_pChargeBar->setScaleX(static_cast<float>(m_iChargePercent) * kBarPerPercent);
}

void CItemShow::_saveCharge(unsigned seconds) const {
    CPlayer::Instance()->setItemSaveProgress(m_iItemId, seconds, true);
}

// Stops a running wobble first, so that two endless loops do not turn the node at once. One round
// lasts 2.4 s: eight turns of 0.05 s, then the 2 s rest.
void CItemShow::_playItemAction() {
    _stopItemAction();
    auto* swing = engine::Sequence::create(
        engine::RotateTo::create(kSwingStep, kSwingAngle), engine::RotateTo::create(kSwingStep, 0.0f),
        engine::RotateTo::create(kSwingStep, -kSwingAngle), engine::RotateTo::create(kSwingStep, 0.0f),
        engine::RotateTo::create(kSwingStep, kSwingAngle), engine::RotateTo::create(kSwingStep, 0.0f),
        engine::RotateTo::create(kSwingStep, -kSwingAngle), engine::RotateTo::create(kSwingStep, 0.0f),
        engine::DelayTime::create(kWobbleRest));
    m_pItemNode->runAction(engine::RepeatForever::create(swing));
    m_bWobbling = true;
}

void CItemShow::_stopItemAction() {
    m_pItemNode->stopAllActions();
    m_pItemNode->setRotation(0.0f);
    m_bWobbling = false;
}

void CItemShow::_removeUnscUpdate() {
    unscheduleUpdate();
}

void CItemShow::_setGrey(bool grey) {
    m_pItemIcon->setColor(grey ? kGrey : kWhite);
}

void CItemShow::_showStock() {
    if (m_pStockLabel != nullptr) {
        m_pStockLabel->setString(std::to_string(CPlayer::Instance()->getItemUseNums(m_iItemId)));
    }
}

void CItemShow::setGiveUpChoose() {
    m_pChoiceRing->setVisible(false);
    m_pItemNode->setScale(1.0f);
    if (m_iChargeTicksLeft == 0) {
        _playItemAction();
    }
}

// OnOKBtnCall comes here while a recharge may still run, so what is left of it is dropped and a
// full charge saved. The other tools are deselected first; ring and scale are set after that, so a
// reset that also reaches this button does not undo them.
void CItemShow::ChooseSkill(unsigned /*unused*/) {
    CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pFightUI != nullptr) {
        core->m_pFightUI->setGiveUpChoose();
        core->m_pFightUI->m_pSkillUILayer->setGiveUpChoose();
    }
    _stopItemAction();
    m_pItemNode->setScale(kChosenScale);
    m_pChoiceRing->setVisible(true);
    _setGrey(false);
    m_iChargeTicksLeft = 0;
    m_fChargeLeft = 0.0f;
    _stopCharge();
    m_iChargePercent = kFullPercent;
    m_pChargeBar->setScaleX(kFullBar);
    if (core != nullptr) {
        core->m_iToolChoice = m_iItemId;
    }
    _saveCharge(m_iChargeTicks / kTicksPerSecond);
}

void CItemShow::usedEndDeal() {
    if (!_isTargeted()) {
        return;
    }
    _stopItemAction();
    m_pItemNode->setScale(1.0f);
    m_pChoiceRing->setVisible(false);
    _setGrey(true);
    CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pFightUI != nullptr) {
        core->m_pFightUI->setChooseIconTag(m_iSavedChoice);
    }
    if (core != nullptr) {
        core->m_iToolChoice = m_iSavedChoice;
    }
    m_bCanSaveChoice = true;
    // A tutorial's use leaves 0 ticks, so the first tick turns the icon white and starts the
    // wobble again; a normal use leaves the whole cooldown. The flag is dropped afterwards, so the
    // next use recharges in full.
    m_iChargeTicksLeft = m_bGuidedUse ? 0 : m_iChargeTicks;
    m_fChargeLeft = static_cast<float>(m_iChargeTicksLeft) * kTick;
    m_bGuidedUse = false;
    _startCharge();
}

void CItemShow::ItemTimeBuy() {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFightUI == nullptr) {
        return;
    }
    CBuyTip* tip = core->m_pFightUI->m_pBuyTip;
    tip->setShow(true);
    // When an instant item is both out of stock and recharging, the missing stock is the reason
    // given.
    const bool outOfStock = !_isTargeted() && CPlayer::Instance()->getItemUseNums(m_iItemId) == 0;
    m_iBuyPrice = CPlayer::Instance()->getSkillInfo(m_iItemId).useDiamonds;
    if (auto* label = dynamic_cast<CKXLabelTTF*>(tip->getChildByTag(CBuyTip::kTagMainLabel))) {
        label->setString(std::string(outOfStock ? kReasonStock : kReasonTime) + " 需消耗￥ " +
                         std::to_string(m_iBuyPrice) + " 个钻石");
    }
    core->m_iToolChoice = m_iItemId;
    postGameMsg(E_GAME_MSG_PAUSE);
}

void CItemShow::OnOKBtnCall() {
    CPlayer* player = CPlayer::Instance();
    // Subtracts in signed 64 bits: 30 diamonds less a price of 50 gives -20, where unsigned
    // arithmetic would wrap to a huge balance. On that path no resume message goes out, so the
    // battle stays held under the open dialog.
    const long long left = static_cast<long long>(player->getDiamond()) - static_cast<long long>(m_iBuyPrice);
    if (left < 0) {
        CStateCenter* center = CGameManager::Instance()->getStateCenter();
        center->setScreenTip(kTooFewDiamonds, kRed);
        center->openShop();
        return;
    }
    CGameCore* core = CGameCore::running();
    // A targeted item is made ready and stays chosen until usedEndDeal. For an instant one the
    // bought use is spent on the spot: the message goes out directly, and neither the stock nor a
    // running recharge changes.
    if (_isTargeted()) {
        ChooseSkill(0);
    } else {
        if (core != nullptr) {
            core->m_iToolChoice = m_iSavedChoice;
        }
        m_bCanSaveChoice = true;
        postGameMsg(E_GAME_MSG_ITEM_USED);
    }
    player->setDiamond(static_cast<unsigned>(left), true);
    postGameMsg(E_GAME_MSG_RESUME);
    if (core != nullptr && core->m_pFightUI != nullptr) {
        core->m_pFightUI->m_pBuyTip->setShow(false);
    }
}

void CItemShow::restoreEquipIdx() {
    if (CGameCore* core = CGameCore::running()) {
        core->m_iToolChoice = m_iSavedChoice;
    }
    m_bCanSaveChoice = true;
}

void CItemShow::OnGameMsgPause(unsigned /*value*/) {
    m_bPause = true;
}

void CItemShow::OnGameMsgResume(unsigned /*value*/) {
    m_bPause = false;
}

void CItemShow::_runGuideSecond() {
    CGameCore* core = CGameCore::running();
    CGuide* guide = core->m_pGuide;
    if (guide == nullptr) {
        return;
    }
    const engine::Point target = guide->m_tTargetPoint;
    const bool leftHalf = target.x <= kFieldMiddle;
    const bool magnet = core->m_iGuideId == kMagnetGuide;
    // The finger starts on the target's side of the field and sweeps across it. A target at x 300
    // gives 150 to 450 for the magnet and 100 to 860 for the laser; one at x 600 gives 750 to 450
    // and 860 to 100.
    const float fromX =
        magnet ? (leftHalf ? target.x - kMagnetReach : target.x + kMagnetReach) : (leftHalf ? kLaserLeft : kLaserRight);
    const float toX =
        magnet ? (leftHalf ? target.x + kMagnetReach : target.x - kMagnetReach) : (leftHalf ? kLaserRight : kLaserLeft);
    guide->setInfo(E_GUIDE_TYPE_DRAG, engine::Point(fromX, target.y), engine::Point(toX, target.y));
    guide->m_iMoveSpeed = magnet ? kMagnetFingerSpeed : kLaserFingerSpeed;
    core->m_iGuideStep = 1;
    guide->setText(guideLine(core->m_iGuideId, kSecondLine));
    guide->setTouchRect(false, kSwipeWindow, false);
    guide->m_pCallTarget = magnet ? nullptr : this;
    guide->m_pfnCallback = magnet ? nullptr : guide_selector(CItemShow::OnLaserGunGuideSecond);
    guide->setUpdate(true);
    core->m_iToolChoice = magnet ? kMagnetItem : kLaserItem;
    m_bGuidedUse = true;
}

// Replaces its own callback with OnLaserGunGuideEnd, so the same guide object serves the third
// line and its next touch finishes the tutorial.
bool CItemShow::OnLaserGunGuideSecond(CGuide* guide) {
    guide->m_iGuideType = E_GUIDE_TYPE_CONTINUE;
    guide->m_iMoveSpeed = kTapFingerSpeed;
    if (CGameCore* core = CGameCore::running()) {
        core->m_iGuideStep = 2;
    }
    guide->setText(guideLine(kLaserGuide, kThirdLine));
    guide->setTouchRect(false, kWholeField, false);
    guide->m_pCallTarget = this;
    guide->m_pfnCallback = guide_selector(CItemShow::OnLaserGunGuideEnd);
    guide->setUpdate(true);
    return false;
}

bool CItemShow::OnLaserGunGuideEnd(CGuide* /*guide*/) {
    if (CGameCore* core = CGameCore::running()) {
        core->clearGuideData();
    }
    return true;
}
