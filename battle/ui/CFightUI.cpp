/*
 * Builds the battle HUD in four steps and turns its clicks into tool choices, popup calls and the
 * pause. The chosen tool is kept in the running CGameCore as m_iToolChoice, while the skill bar,
 * the item button and the spider buttons show their own part of it, so a choice made in one has to
 * be dropped in the others. A spider click writes the tool here; setGiveUpChoose only undoes the
 * display. The gold label is read from the profile when the HUD is shown and on later updateGold
 * calls. Apart from m_pItemShow the child pointers are used unchecked, so init must have succeeded
 * first.
 */
#include "battle/ui/CFightUI.h"

#include "battle/CGameCore.h"
#include "battle/spiders/CSpiderLayer.h"
#include "battle/ui/CItemShow.h"
#include "battle/ui/CMoneyActionMg.h"
#include "battle/ui/CPauseUI.h"
#include "battle/ui/CSkillShow.h"
#include "battle/ui/CSkillUILayer.h"
#include "battle/ui/CStageProgressInfo.h"
#include "battle/ui/CTreasureChest.h"
#include "battle/ui/CWarningAction.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/CGuide.h"
#include "frame/GameFlowEnums.h"
#include "menus/CBuyTip.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

constexpr engine::Point kPausePlace(925.0f, 603.0f);
constexpr float kPauseScale = 1.1f;

// The buy dialog stands over everything.
constexpr int kZBuyTip = 16383;
constexpr int kTagBuyTip = 1000;

// The gold icon, where the money flights end, and the counter beside it.
constexpr engine::Point kGoldIconPlace(650.0f, 600.0f);
constexpr engine::Point kGoldLabelPlace(740.0f, 600.0f);
constexpr const char* kGoldLabelFont = "ArialRoundedMTBold";
constexpr float kGoldLabelSize = 42.0f;
constexpr unsigned kGoldLabelColors = 1;

// The counter's pulse: up to 1.3 and back, 0.1 s each way.
constexpr float kPulseScale = 1.3f;
constexpr float kPulseStep = 0.1f;

// The spider buttons of slots 1 and 2, their tool choices and looks.
constexpr engine::Point kSpiderPlaces[] = {{615.0f, 60.0f}, {710.0f, 60.0f}};
constexpr std::uint32_t kSpiderChoices[] = {17, 18};
// The two arrays above are indexed with slot - 1, so each must hold this many entries.
constexpr unsigned kSpiderSlots = 2;
constexpr float kChosenScale = 0.9f;
constexpr float kRestScale = 0.6f;
constexpr float kRingScale = 0.7f;
// The ring turns 100 degrees anticlockwise a second.
constexpr float kRingTurn = -100.0f;
constexpr float kRingRound = 1.0f;

// Tool choices that give the skill bar a choice back: its own slots, and the
// targeted items, which hand back to skill slot 1.
constexpr unsigned kLastSkillChoice = 8;
constexpr unsigned kFirstItemChoice = 9;
// Lies inside the item range but is not handed back to the skill bar: setChooseIconTag logs it
// like an unknown choice.
constexpr unsigned kMagnetChoice = 10;
constexpr unsigned kLastItemChoice = 12;

// Converts the world point into the coordinates of space and tests it against the sprite's box.
// The box is expressed in the coordinates of the sprite's parent, so space has to be that parent.
bool isOnSprite(const engine::Node* space, const engine::Sprite* sprite, const engine::Point& world) {
    return sprite->getBoundingBox().containsPoint(space->convertToNodeSpace(world));
}

// An empty spider slot still has a button, only hidden, and a touch at its place belongs to the
// field. That is why visibility counts as well as the box.
bool isOnShownButton(const CKXButton* button, const engine::Point& world) {
    return button->isVisible() && button->isInBoundingbox(world);
}

}  // namespace

CFightUI* CFightUI::create() {
    return engine::create(new CFightUI());
}

bool CFightUI::init() {
    engine::log("CFightUI::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    // The steps stop at the first failure, so a later one never runs with an earlier child
    // missing.
    return _initTop() && _initBuyTip() && _initMoney() && _initSpiders();
}

bool CFightUI::_initTop() {
    m_pPauseBtn = CKXButton::createWithSpriteFrameName("Pause.png");
    m_pStageProgressInfo = CStageProgressInfo::create();
    m_pSkillUILayer = CSkillUILayer::create();
    // All three are checked before any is wired or added, so a failure here leaves nothing half
    // set up.
    if (m_pPauseBtn == nullptr || m_pStageProgressInfo == nullptr || m_pSkillUILayer == nullptr) {
        return false;
    }
    m_pPauseBtn->setPosition(kPausePlace);
    m_pPauseBtn->setScale(kPauseScale);
    m_pPauseBtn->setDelegate(this);
    m_pPauseBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CFightUI::OnPauseBtnClicked));
    addChild(m_pPauseBtn, 0);
    m_pStageProgressInfo->setVisible(false);
    addChild(m_pStageProgressInfo, 0);
    addChild(m_pSkillUILayer, 0);
    // 0 means that no item is equipped: m_pItemShow stays null and init still succeeds, which is
    // why later uses test the pointer. The profile is asked only here, so equipping an item
    // afterwards does not give an existing HUD its button.
    if (CPlayer::Instance()->getEquipItem() == 0) {
        return true;
    }
    m_pItemShow = CItemShow::create(0);
    if (m_pItemShow == nullptr) {
        return false;
    }
    addChild(m_pItemShow, 0);
    return true;
}

bool CFightUI::_initBuyTip() {
    m_pBuyTip = CBuyTip::create();
    if (m_pBuyTip == nullptr) {
        return false;
    }
    m_pBuyTip->setShow(false);
    addChild(m_pBuyTip, kZBuyTip, kTagBuyTip);
    // The dialog owns its buttons and the HUD finds them by tag. A missing tag, or a node that is
    // no CKXLayer, gives null and fails init, since the dialog's answers could not reach the HUD.
    auto* ok = dynamic_cast<CKXLayer*>(m_pBuyTip->getChildByTag(CBuyTip::kTagOKButton));
    auto* cancel = dynamic_cast<CKXLayer*>(m_pBuyTip->getChildByTag(CBuyTip::kTagCancelButton));
    if (ok == nullptr || cancel == nullptr) {
        return false;
    }
    ok->setDelegate(this);
    ok->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CFightUI::OnOKBtnClicked));
    cancel->setDelegate(this);
    cancel->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CFightUI::OnCancelBtnClicked));
    return true;
}

bool CFightUI::_initMoney() {
    engine::Sprite* goldIcon = engine::Sprite::createWithSpriteFrameName("Gold.png");
    // The text is a placeholder until setUpdate(true) calls updateGold.
    m_pGoldLabel = CKXLabelTTF::create("100", kGoldLabelFont, kGoldLabelSize);
    m_pWarningAction = CWarningAction::create();
    m_pMoneyActionMg = CMoneyActionMg::create();
    if (goldIcon == nullptr || m_pGoldLabel == nullptr || m_pWarningAction == nullptr || m_pMoneyActionMg == nullptr) {
        return false;
    }
    goldIcon->setPosition(kGoldIconPlace);
    addChild(goldIcon, 0);
    SetKXLabelTTFColor(m_pGoldLabel, kGoldLabelColors);
    // Anchored at its lower left corner, the number starts at the same place whatever its length,
    // and more digits extend it to the right, away from the icon.
    m_pGoldLabel->setAnchorPoint(engine::Point(0.0f, 0.0f));
    m_pGoldLabel->setPosition(kGoldLabelPlace);
    addChild(m_pGoldLabel, 0);
    addChild(m_pWarningAction, 0);
    addChild(m_pMoneyActionMg, 0);
    // The flag is read while the HUD is built, so the endless mode must be set before init;
    // otherwise m_pTreasureChest stays null.
    if (!CGameManager::Instance()->m_bOpenEndless) {
        return true;
    }
    m_pTreasureChest = CTreasureChest::create();
    if (m_pTreasureChest == nullptr) {
        return false;
    }
    addChild(m_pTreasureChest, 0);
    return true;
}

bool CFightUI::_initSpiders() {
    m_pSelectedRotation = engine::Sprite::createWithSpriteFrameName("Selected_Rotation.png");
    if (m_pSelectedRotation == nullptr) {
        return false;
    }
    m_pSelectedRotation->setPosition(0.0f, 0.0f);
    m_pSelectedRotation->setScale(kRingScale);
    m_pSelectedRotation->setVisible(false);
    // Added before the buttons at the same z, so that the ring is drawn beneath them.
    addChild(m_pSelectedRotation, 0, 0);
    m_pSpiderBtn1 = _addSpiderButton(1, kSpiderPlaces[0]);
    m_pSpiderBtn2 = _addSpiderButton(2, kSpiderPlaces[1]);
    if (m_pSpiderBtn1 == nullptr || m_pSpiderBtn2 == nullptr) {
        return false;
    }
    m_pSpiderBtn1->setScale(kRestScale);
    m_pSpiderBtn2->setScale(kRestScale);
    return true;
}

// Makes a button for an empty slot too and hides it, so both pointers are valid after init and can
// be scaled without a check. For a filled slot the starting frame is replaced by the spider's own:
// spider 3 gives Icon_Spider_3.png. The caller sets the scale.
CKXButton* CFightUI::_addSpiderButton(unsigned slot, const engine::Point& point) {
    CKXButton* button = CKXButton::createWithSpriteFrameName("Icon_Spider_1.png");
    if (button == nullptr) {
        return nullptr;
    }
    button->effectFlags = 0;
    button->setPosition(point);
    button->setDelegate(this);
    button->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CFightUI::OnSpriteBtnClicked));
    const unsigned spider = CPlayer::Instance()->getEquipSpider(slot);
    if (spider > 0) {
        button->setNormalStateFrameName(("Icon_Spider_" + std::to_string(spider) + ".png").c_str());
    } else {
        button->setVisible(false);
    }
    addChild(button, 0);
    return button;
}

// Hiding needs no work here. Showing refreshes the gold because the label does not follow the
// profile by itself.
void CFightUI::setUpdate(bool update) {
    if (update) {
        updateGold();
        m_pStageProgressInfo->setShow(true);
    }
}

void CFightUI::OnPauseBtnClicked(CKXLayer* /*sender*/) {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pPauseUI == nullptr) {
        return;
    }
    if (core->m_pGuide != nullptr && core->m_pGuide->isVisible()) {
        return;
    }
    core->m_pPauseUI->setShow(true);
}

void CFightUI::OnOKBtnClicked(CKXLayer* /*sender*/) {
    // The dialog is not hidden and the battle not resumed here; both are left to the item's own OK
    // call. Without an equipped item the click has no effect.
    if (m_pItemShow != nullptr) {
        m_pItemShow->OnOKBtnCall();
    }
}

void CFightUI::OnCancelBtnClicked(CKXLayer* /*sender*/) {
    // Unlike OK, Cancel sends the resume message itself, so the battle goes on even when
    // m_pItemShow is null.
    CGameManager::Instance()->callMsgFunction(E_GAME_MSG_RESUME, 0);
    m_pBuyTip->setShow(false);
    if (m_pItemShow != nullptr) {
        m_pItemShow->restoreEquipIdx();
    }
}

void CFightUI::OnSpriteBtnClicked(CKXLayer* sender) {
    // The skill bar and the item give up their choice before the new tool is written, so whatever
    // they do on the way cannot overwrite the spider's number.
    m_pSkillUILayer->setGiveUpChoose();
    if (m_pItemShow != nullptr) {
        m_pItemShow->setGiveUpChoose();
    }
    // This class wires only the two spider buttons to the handler, so a sender other than the
    // first is taken for the second. Slot 1 then writes 17, slot 2 writes 18.
    const unsigned slot = sender == m_pSpiderBtn1 ? 1 : 2;
    if (CGameCore* core = CGameCore::running()) {
        core->m_iToolChoice = kSpiderChoices[slot - 1];
    }
    _showSpiderArrows(slot);
    CKXButton* chosen = slot == 1 ? m_pSpiderBtn1 : m_pSpiderBtn2;
    CKXButton* other = slot == 1 ? m_pSpiderBtn2 : m_pSpiderBtn1;
    chosen->setScale(kChosenScale);
    other->setScale(kRestScale);
    _showRing(slot);
}

// Sorts the tag by range: 3 goes to the skill bar unchanged, 11 becomes skill slot 1, and 18
// passes both tests and is found by the loop as slot 2. Tags such as 0, 10 or 13 match nothing and
// end at the log line with the tool choice untouched. Only the spider branch writes m_iToolChoice
// here.
void CFightUI::setChooseIconTag(unsigned tag) {
    if (tag >= 1 && tag <= kLastSkillChoice) {
        m_pSkillUILayer->setChooseIconTag(tag);
        return;
    }
    if (tag >= kFirstItemChoice && tag <= kLastItemChoice && tag != kMagnetChoice) {
        m_pSkillUILayer->setChooseIconTag(1);
        return;
    }
    for (unsigned slot = 1; slot <= kSpiderSlots; ++slot) {
        if (tag != kSpiderChoices[slot - 1]) {
            continue;
        }
        if (CGameCore* core = CGameCore::running()) {
            core->m_iToolChoice = tag;
        }
        (slot == 1 ? m_pSpiderBtn1 : m_pSpiderBtn2)->setScale(kChosenScale);
        _showRing(slot);
        return;
    }
    engine::log("error!!!!!!!!!!!!!!!!!!!!!\n!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
}

void CFightUI::setGiveUpChoose() {
    ++m_iGiveUpChooses;
    m_pSpiderBtn1->setScale(kRestScale);
    m_pSpiderBtn2->setScale(kRestScale);
    // Slots count from 1, so 0 matches none and the circle of each filled slot is switched off.
    _showSpiderArrows(0);
    // The ring is only hidden and its turning action stays; _showRing clears that action at the
    // next choice.
    m_pSelectedRotation->setVisible(false);
    if (m_pItemShow != nullptr) {
        m_pItemShow->setGiveUpChoose();
    }
}

// Goes over both slots in one pass, so the old circle goes off as the new one comes on. A slot
// with kind 0 is empty and has no spider to look up. Without a running battle or a spider layer it
// does nothing.
void CFightUI::_showSpiderArrows(unsigned chosen) {
    const CGameCore* core = CGameCore::running();
    CSpiderLayer* spiders = core != nullptr ? core->m_pSpiderLayer : nullptr;
    if (spiders == nullptr) {
        return;
    }
    for (unsigned slot = 1; slot <= kSpiderSlots; ++slot) {
        const unsigned kind = CPlayer::Instance()->getEquipSpider(slot);
        if (kind > 0) {
            spiders->setSpiderArrow(spiders->getSpider(kind), slot == chosen);
        }
    }
}

void CFightUI::_showRing(unsigned slot) {
    m_pSelectedRotation->setPosition(kSpiderPlaces[slot - 1]);
    // Without this each choice would add one more endless turn to the ring: after two choices it
    // would turn 200 degrees a second instead of 100.
    m_pSelectedRotation->stopAllActions();
    m_pSelectedRotation->runAction(engine::RepeatForever::create(engine::RotateBy::create(kRingRound, kRingTurn)));
    m_pSelectedRotation->setVisible(true);
}

bool CFightUI::isOnButton(const engine::Point& world) const {
    if (m_pPauseBtn->isInBoundingbox(world) || _isOnSkillIcon(world) || _isOnItemButton(world)) {
        return true;
    }
    return isOnShownButton(m_pSpiderBtn1, world) || isOnShownButton(m_pSpiderBtn2, world);
}

bool CFightUI::_isOnSkillIcon(const engine::Point& world) const {
    for (unsigned slot = 1; slot <= CSkillUILayer::kSlots; ++slot) {
        // A slot without an icon is passed over, not taken as the end of the bar.
        const CSkillShow* icon = m_pSkillUILayer->getIcon(slot);
        if (icon != nullptr && isOnSprite(icon, icon->m_pIcon, world)) {
            return true;
        }
    }
    return false;
}

bool CFightUI::_isOnItemButton(const engine::Point& world) const {
    // The null test has to come first, as there is no node or icon to read without an equipped
    // item.
    return m_pItemShow != nullptr && isOnSprite(m_pItemShow->m_pItemNode, m_pItemShow->m_pItemIcon, world);
}

void CFightUI::flashWarning() {
    // Counts calls, so one that arrives during a running flash counts too.
    ++m_iWarningFlashes;
    m_pWarningAction->setShow(true);
}

void CFightUI::addMoney(unsigned kind, const engine::Point& from) {
    // Only the flight is requested here; the label keeps its old number until updateGold is
    // called.
    m_pMoneyActionMg->addMoney(kind, from);
}

void CFightUI::updateGold() {
    m_pGoldLabel->setString(ShowOverflowData(CPlayer::Instance()->getGold()));
}

void CFightUI::actionGoldNums() {
    // Stopping the running pulse keeps two of them from pulling at the scale together. Both steps
    // aim at fixed scales, so a pulse cut short at 1.2 still goes to 1.3 and ends at 1.0, 0.2 s
    // after the restart.
    m_pGoldLabel->stopAllActions();
    m_pGoldLabel->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseStep, kPulseScale),
                                                     engine::ScaleTo::create(kPulseStep, 1.0f)));
}
