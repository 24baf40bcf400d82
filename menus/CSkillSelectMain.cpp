/*
 * Runs the screen where the player levels skills, raises talents and fills the battle slots. The
 * parts are built first; setUpdate then draws them from the player profile and subscribes to its
 * messages, so handlers write to the profile and the slot pictures follow. Slots count from 1 in
 * the profile and in method arguments but from 0 in the arrays, and a button's tag links the two.
 * A tutorial is held as an id and a step, both 0 for none, and is advanced here and by the
 * level-up popup. Closed slots open through finished stages or for diamonds.
 */
#include "menus/CSkillSelectMain.h"

#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/JumpBy.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "frame/CGameManager.h"
#include "frame/CGuide.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/CBattleReadyBG.h"
#include "menus/CBuyTip.h"
#include "menus/CGetAchievementLayer.h"
#include "menus/CIntensifyTip.h"
#include "menus/CMoneyShow.h"
#include "menus/CSkillDescribe.h"
#include "menus/CSkillInfoCeil.h"
#include "menus/CSkillIntensifyCeil.h"
#include "menus/CSkillLvUpUI.h"
#include "menus/LoadoutEffects.h"
#include "menus/LoadoutSteps.h"
#include "menus/LoadoutTip.h"
#include "menus/RunningScreen.h"
#include "profile/CPlayer.h"
#include "profile/E_PLAYER_MSG.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXIconButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"
#include "widgets/CKXTableView.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr unsigned kClickSound = 18;
constexpr unsigned kUpgradeSound = 24;
constexpr unsigned kOpenSlotSound = 25;
// Drawing order of what lies over the screen: popups, then the slot dialog, then the achievement
// awards, and the tutorial on top so that it can point into an open popup.
constexpr int kPopupZ = 16383;
constexpr int kBuyTipZ = 16384;
constexpr int kAwardZ = 16433;
constexpr int kGuideZ = 16483;
constexpr int kSlotButtonZ = 2;
constexpr float kSlotScale = 0.8f;
constexpr float kSlotY = 72.0f;
constexpr int kSkillRowTag = 100;
// Key of the ninth list cell, which gets no row.
constexpr int kEmptyKey = -255;
constexpr unsigned kTopSkillLevel = 6;
constexpr unsigned kLastClassicStage = 50;
constexpr unsigned kTalents = 3;
// Tutorials: the battle's first two, and this screen's three.
constexpr unsigned kBattleGuideSkill2 = 1;
constexpr unsigned kBattleGuideSkill3 = 3;
constexpr unsigned kSkillGuide = 2;
constexpr unsigned kLevelUpGuide = 5;
constexpr unsigned kPumpkinGuide = 6;
// The first item: with it Next leads to the item loadout.
constexpr unsigned kFirstItem = 9;
const engine::Point kNextPlace(855.0f, 60.0f);
const engine::Point kTopRowLvUp(861.0f, 518.0f);
const engine::Point kPopupLvUp(624.0f, 248.0f);
const engine::Point kPopupLvUpWindow(624.0f, 252.0f);
// Centres of the second and third rows while the list stands at its top: the upper edge is 40 +
// 528 = 568 and a row is 132 high, so they lie at 568 - 198 = 370 and 568 - 330 = 238. Through the
// key swap below, these rows hold skills 3 and 2.
const engine::Point kSecondRowIcon(174.0f, 370.0f);
const engine::Point kThirdRowIcon(174.0f, 238.0f);

std::string numbered(const char* base, unsigned n) {
    return base + std::to_string(n) + ".png";
}

// A window of the size centred on the point.
engine::Rect windowAt(const engine::Point& centre, float width, float height) {
    return engine::Rect(centre.x, centre.y, width, height);
}

// The skill the list's key shows: keys 2 and 3 show skills 3 and 2.
unsigned _getSkillTypeByNewVersion(int key) {
    if (key == 2) {
        return 3;
    }
    if (key == 3) {
        return 2;
    }
    return static_cast<unsigned>(key);
}

bool classicEndStarred() {
    return CPlayer::Instance()->getFinishedStars(kLastClassicStage) > 0;
}

bool isOwned(unsigned skill) {
    return CPlayer::Instance()->getSkillLvUp(skill) >= 1;
}

}  // namespace

CSkillSelectMain* CSkillSelectMain::create() {
    return engine::create(new CSkillSelectMain());
}

CSkillSelectMain* CSkillSelectMain::running() {
    return runningScreen<CSkillSelectMain>(E_SCENE_SKILL_SELECT);
}

bool CSkillSelectMain::init() {
    engine::log("CSkillSelectMain::init");
    if (!CKXUpdateLayer::init() || !addLoadoutBackdrop(this, -2)) {
        return false;
    }
    if (!_initLists() || !_initTalentLayer() || !_initFrame() || !_initTabs() || !_initSlots() || !_initCorner() ||
        !_initPopups() || !_initScrollBar() || !_initBuyTip() || !_initOverlays()) {
        return false;
    }
    // Has to follow the steps above, since it moves the tabs and shows or hides the list, the
    // scroll bar and the talent layer that they create.
    _setTabSelected(E_TAB_CSKILLSELECTMAIN_LVUP);
    return true;
}

bool CSkillSelectMain::_initLists() {
    std::vector<int> keys{1, 2, 3, 4, 5, 6, 7, 8, kEmptyKey};
    // Four rows of 132 fill the visible height of 528, so nine cells make the list scroll.
    m_pSkillList = CKXTableView::create(engine::Size(866.0f, 528.0f), engine::Size(866.0f, 132.0f), keys,
                                        engine::ScrollViewDirection::Vertical, kKXTableViewSortVertical);
    if (m_pSkillList == nullptr) {
        return false;
    }
    m_pSkillList->setPosition(46.0f, 40.0f);
    m_pSkillList->setScrollDelegate(this);
    m_pSkillList->registerScrollEvent(scrollview_selector(CSkillSelectMain::_updateScollBar));
    addChild(m_pSkillList, -1);
    for (int key : keys) {
        if (key == kEmptyKey) {
            continue;
        }
        CSkillInfoCeil* row = CSkillInfoCeil::create(_getSkillTypeByNewVersion(key));
        if (row == nullptr) {
            return false;
        }
        row->setPosition(-22.0f, 0.0f);
        m_pSkillList->getCellContent(key)->addChild(row, 0, kSkillRowTag);
    }
    return true;
}

// Two working talent rows and a third plate that carries just a lock and a waiting text. All six
// objects are tested before the first is placed, so a failure leaves nothing half attached.
bool CSkillSelectMain::_initTalentLayer() {
    m_pTalentLayer = engine::Layer::create();
    CSkillIntensifyCeil* first = CSkillIntensifyCeil::create(1);
    CSkillIntensifyCeil* second = CSkillIntensifyCeil::create(2);
    engine::Sprite* third = engine::Sprite::createWithSpriteFrameName("SkillLvIntensifyBG.png");
    engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName("Lock.png");
    CKXLabelTTF* coming = CKXLabelTTF::create("敬请期待", kFont, 36.0f);
    if (m_pTalentLayer == nullptr || first == nullptr || second == nullptr || third == nullptr || lock == nullptr ||
        coming == nullptr) {
        return false;
    }
    m_pTalentLayer->setVisible(false);
    m_pTalentLayer->setPosition(46.0f, 160.0f);
    addChild(m_pTalentLayer, -1);
    first->setPosition(-22.0f, 264.0f);
    m_pTalentLayer->addChild(first);
    second->setPosition(-22.0f, 132.0f);
    m_pTalentLayer->addChild(second);
    third->setPosition(450.0f, 67.0f);
    m_pTalentLayer->addChild(third);
    lock->setPosition(150.0f, 66.0f);
    third->addChild(lock);
    coming->setPosition(450.0f, 100.0f);
    third->addChild(coming);
    return true;
}

bool CSkillSelectMain::_initFrame() {
    CBattleReadyBG* frame = CBattleReadyBG::create(E_SCENE_SKILL_SELECT);
    if (frame == nullptr) {
        return false;
    }
    addChild(frame);
    // The frame owns these buttons and marks them by tag, while this screen takes their clicks.
    // The frame for this scene must therefore hold children with all three tags.
    m_pBackBtn = static_cast<CKXButton*>(frame->getChildByTag(CBattleReadyBG::kTagBackButton));
    m_pNextBtn = static_cast<CKXButton*>(frame->getChildByTag(CBattleReadyBG::kTagNextButton));
    m_pShopBtn = static_cast<CKXButton*>(frame->getChildByTag(CBattleReadyBG::kTagShopButton));
    m_pBackBtn->setDelegate(this);
    m_pBackBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillSelectMain::OnBackBtnClicked));
    m_pNextBtn->setDelegate(this);
    m_pNextBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillSelectMain::OnNextBtnClicked));
    m_pShopBtn->setDelegate(this);
    m_pShopBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillSelectMain::OnShopBtnClicked));
    m_pShopBtn->runAction(shopButtonSwing());
    return true;
}

bool CSkillSelectMain::_initTabs() {
    m_pLvUpTab = CKXButton::createWithSpriteFrameName("SkillSelect_LvUp.png");
    m_pIntensifyTab = CKXButton::createWithSpriteFrameName("SkillSelect_Intensify.png");
    m_pNewMark = engine::Sprite::createWithSpriteFrameName("New.png");
    if (m_pLvUpTab == nullptr || m_pIntensifyTab == nullptr || m_pNewMark == nullptr) {
        return false;
    }
    m_pLvUpTab->setDelegate(this);
    m_pLvUpTab->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillSelectMain::OnLvUpTabBtnClicked));
    addChild(m_pLvUpTab, 1);
    m_pIntensifyTab->setDelegate(this);
    m_pIntensifyTab->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillSelectMain::OnIntensifyTabBtnClicked));
    addChild(m_pIntensifyTab, 1);
    // The talent tab needs a star on stage 50, which is read once, when the screen is built.
    if (!classicEndStarred()) {
        m_pIntensifyTab->setNormalStateFrameName("SkillSelect_Intensify_Disabled.png");
        m_pIntensifyTab->setStateEnabled(false);
    }
    m_pNewMark->setVisible(false);
    m_pNewMark->setPosition(40.0f, 285.0f);
    addChild(m_pNewMark, 1);
    return true;
}

bool CSkillSelectMain::_initSlots() {
    for (unsigned i = 0; i < kSlots; ++i) {
        if (!_initSlot(i)) {
            return false;
        }
    }
    return true;
}

bool CSkillSelectMain::_initSlot(unsigned index) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("SkillIconSlotBG.png");
    CKXIconButton* button = CKXIconButton::createWithSpriteFrameName("SkillIcon_EffectLv_1.png", "Lock.png");
    engine::Sprite* lock = engine::Sprite::createWithSpriteFrameName("Lock.png");
    engine::Sprite* sparkle = engine::Sprite::createWithSpriteFrameName("Effect_LvUp_1.png");
    if (picture == nullptr || button == nullptr || lock == nullptr || sparkle == nullptr) {
        return false;
    }
    picture->setScale(kSlotScale);
    const float width = picture->getBoundingBox().size.width;
    // The scale is set before the box is read, so the width is the scaled one. A width of 100
    // gives a step of 120, and indexes 0 to 3 land at x 250, 370, 490 and 610, evenly around 430.
    const engine::Point place(430.0f + (width + 20.0f) * (static_cast<float>(index) - 1.5f), kSlotY);
    const int z = static_cast<int>(index);
    picture->setPosition(place);
    addChild(picture);
    button->setScale(kSlotScale);
    button->setPosition(place);
    button->setDelegate(this);
    button->registerKXDownEvent(kxdown_selector(CSkillSelectMain::OnSkillSlotBtnKXDown));
    button->registerEvent(E_EVENT_KXLAYER_MOVED, kxlayer_selector(CSkillSelectMain::OnSkillSlotBtnMoved));
    button->registerEvent(E_EVENT_KXLAYER_UP, kxlayer_selector(CSkillSelectMain::OnSkillSlotBtnUp));
    button->registerEvent(E_EVENT_KXLAYER_CANCELLED, kxlayer_selector(CSkillSelectMain::OnSkillSlotBtnCancelled));
    // The tag is how the touch handlers find the slot again: index 2 gets kTagFirstSlot + 2, which
    // _slotOf turns back into slot 3.
    addChild(button, kSlotButtonZ, kTagFirstSlot + z);
    lock->setScale(0.72f);
    lock->setPosition(place);
    // A jump over no distance bounces the lock where it stands, twice to a height of 10 within
    // half a second, and then it rests for two seconds.
    lock->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::JumpBy::create(0.5f, engine::Point(0.0f, 0.0f), 10.0f, 2), engine::DelayTime::create(2.0f))));
    addChild(lock, kDragZ - z);
    sparkle->setPosition(place);
    // Stays transparent until _playSlotOpening runs the sparkle.
    sparkle->setOpacity(0);
    addChild(sparkle, kDragZ - 1 - z);
    m_pSlotButtons[index] = button;
    m_pLocks[index] = lock;
    m_pSparkles[index] = sparkle;
    return true;
}

bool CSkillSelectMain::_initCorner() {
    CKXButton* achievements = CKXButton::createWithSpriteFrameName("Achievement_Button.png");
    m_pBadge = engine::Sprite::createWithSpriteFrameName("TipBG.png");
    m_pBadgeCount = CKXLabelTTF::create("0", kFont, 35.0f);
    m_pMoneyShow = CMoneyShow::create(E_SCENE_SKILL_SELECT);
    if (achievements == nullptr || m_pBadge == nullptr || m_pBadgeCount == nullptr || m_pMoneyShow == nullptr) {
        return false;
    }
    achievements->setPosition(50.0f, 470.0f);
    achievements->setScale(0.8f);
    achievements->setRotation(30.0f);
    achievements->setDelegate(this);
    achievements->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillSelectMain::OnAchievementBtnClicked));
    addChild(achievements, 1);
    m_pBadge->setPosition(30.0f, 500.0f);
    addChild(m_pBadge, 1);
    m_pBadgeCount->setPosition(30.0f, 30.0f);
    m_pBadge->addChild(m_pBadgeCount);
    addChild(m_pMoneyShow, 1);
    return true;
}

// One popup of each kind serves the whole screen: they are created once, kept hidden, and given
// their skill or talent by the open methods just before they are shown.
bool CSkillSelectMain::_initPopups() {
    m_pSkillDescribe = CSkillDescribe::create(CSkillDescribe::kKindSkill, 0);
    m_pSkillLvUpUI = CSkillLvUpUI::create(0);
    m_pIntensifyTip = CIntensifyTip::create(CIntensifyTip::kKindTalent);
    if (m_pSkillDescribe == nullptr || m_pSkillLvUpUI == nullptr || m_pIntensifyTip == nullptr) {
        return false;
    }
    m_pSkillDescribe->setShow(false);
    addChild(m_pSkillDescribe, kPopupZ);
    m_pSkillLvUpUI->setShow(false);
    addChild(m_pSkillLvUpUI, kPopupZ);
    m_pIntensifyTip->setShow(false);
    addChild(m_pIntensifyTip, kPopupZ);
    return true;
}

bool CSkillSelectMain::_initScrollBar() {
    m_pScrollMark = addScrollBar(this, engine::Point(940.0f, 345.0f), 0.95f,
                                 kxlayer_selector(CSkillSelectMain::OnScollBarMarkBtnMoved));
    if (m_pScrollMark == nullptr) {
        return false;
    }
    // The mark is a child of the bar, so hiding the bar on the talent tab hides the mark as well.
    m_pScrollBar = static_cast<engine::Sprite*>(m_pScrollMark->getParent());
    return true;
}

bool CSkillSelectMain::_initBuyTip() {
    m_pBuyTip = CBuyTip::create();
    if (m_pBuyTip == nullptr) {
        return false;
    }
    m_pBuyTip->setShow(false);
    addChild(m_pBuyTip, kBuyTipZ);
    m_pDialogFirstLine = static_cast<CKXLabelTTF*>(m_pBuyTip->getChildByTag(CBuyTip::kTagMainLabel));
    // The dialog's price label serves as the second line of text, so it has to be made visible
    // here, and _offerNextSlot places it anew for each offer.
    m_pDialogSecondLine = static_cast<CKXLabelTTF*>(m_pBuyTip->getChildByTag(CBuyTip::kTagFirstPriceLabel));
    m_pDialogSecondLine->setVisible(true);
    auto* ok = static_cast<CKXButton*>(m_pBuyTip->getChildByTag(CBuyTip::kTagOKButton));
    auto* cancel = static_cast<CKXButton*>(m_pBuyTip->getChildByTag(CBuyTip::kTagCancelButton));
    ok->setPosition(570.0f, 280.0f);
    ok->setDelegate(this);
    ok->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillSelectMain::OnOKBtnClicked));
    cancel->setPosition(395.0f, 280.0f);
    cancel->setDelegate(this);
    cancel->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillSelectMain::OnCancelBtnClicked));
    return true;
}

bool CSkillSelectMain::_initOverlays() {
    m_pGetAchievementLayer = CGetAchievementLayer::create();
    // The guide starts without real places; each tutorial sets its kind and points through setInfo
    // before showing it.
    m_pGuide = CGuide::create(E_GUIDE_TYPE_TAP, engine::Point(0.0f, 0.0f), engine::Point(0.0f, 0.0f));
    if (m_pGetAchievementLayer == nullptr || m_pGuide == nullptr) {
        return false;
    }
    addChild(m_pGetAchievementLayer, kAwardZ);
    m_pGuide->setShow(false);
    addChild(m_pGuide, kGuideZ);
    return _initShield(kPopupZ);
}

void CSkillSelectMain::_setTabSelected(E_TAB_CSKILLSELECTMAIN tab) {
    if (tab == m_eTab) {
        return;
    }
    m_eTab = tab;
    const bool skills = tab == E_TAB_CSKILLSELECTMAIN_LVUP;
    // The selected tab stands at x 24 and the other at -8, so they differ by 32 units; their
    // heights stay fixed.
    m_pLvUpTab->setPosition(skills ? 24.0f : -8.0f, 362.0f);
    m_pIntensifyTab->setPosition(skills ? -8.0f : 24.0f, 238.0f);
    m_pSkillList->setVisible(skills);
    m_pScrollBar->setVisible(skills);
    m_pTalentLayer->setVisible(!skills);
}

void CSkillSelectMain::setShow(bool show) {
    if (isVisible() == show) {
        return;
    }
    // A change of visibility falls back to the skill tab. This comes before the base call, so the
    // screen appears with that tab's content already in place.
    _setTabSelected(E_TAB_CSKILLSELECTMAIN_LVUP);
    CKXUpdateLayer::setShow(show);
}

void CSkillSelectMain::setUpdate(bool update) {
    CPlayer* player = CPlayer::Instance();
    // Undoes the same four subscriptions that are made below. A message added there needs its
    // removal here, or the profile would go on calling a hidden screen.
    if (!update) {
        player->removeMsgFunction(E_PLAYER_MSG_LANGUAGE, this);
        player->removeMsgFunction(E_PLAYER_MSG_EQUIP_SKILL, this);
        player->removeMsgFunction(E_PLAYER_MSG_SKILL_LEVEL, this);
        player->removeMsgFunction(E_PLAYER_MSG_TALENT_LEVEL, this);
        return;
    }
    // Everything is drawn from the profile first, since messages report just later changes.
    // _updateLocked has to follow the slot drawing: that leaves the lock of a newly granted slot
    // visible, so it can be seen flying off. The tutorial starts last, when the slots it points at
    // are up to date.
    OnLanguageMsg(0);
    OnSkillIntensifyMsg(0);
    for (unsigned slot = 1; slot <= kSlots; ++slot) {
        OnEquipSkillMsg(slot);
    }
    updateGameInfo();
    _updateLocked();
    player->registerMsgFunction(E_PLAYER_MSG_LANGUAGE, this, &CSkillSelectMain::OnLanguageMsg);
    player->registerMsgFunction(E_PLAYER_MSG_EQUIP_SKILL, this, &CSkillSelectMain::OnEquipSkillMsg);
    player->registerMsgFunction(E_PLAYER_MSG_SKILL_LEVEL, this, &CSkillSelectMain::OnSkillLvUpMsg);
    player->registerMsgFunction(E_PLAYER_MSG_TALENT_LEVEL, this, &CSkillSelectMain::OnSkillIntensifyMsg);
    _startGuide();
}

void CSkillSelectMain::OnLanguageMsg(unsigned /*arg*/) {
    const std::string& language = CPlayer::Instance()->getLanguage();
    // The captions are pictures with the language in their names, so they are swapped only when
    // the language differs from the one last drawn.
    if (language == m_sLanguage) {
        return;
    }
    m_sLanguage = language;
    // The button reads Next when skill 9 is owned, as OnNextBtnClicked then leads to the item
    // loadout, and Start when it leads straight to the battle.
    const std::string next = (isOwned(kFirstItem) ? "Next" : "Start") + language + ".png";
    const std::string back = "Back" + language + ".png";
    m_pNextBtn->setNormalStateFrameName(next.c_str());
    m_pBackBtn->setNormalStateFrameName(back.c_str());
}

// The New mark pulses while stage 50 has a star and all three talents are still at level 0, so the
// first upgrade removes it. The argument is unused, which is why setUpdate may pass 0.
void CSkillSelectMain::OnSkillIntensifyMsg(unsigned /*talent*/) {
    const CPlayer* player = CPlayer::Instance();
    bool untouched = true;
    for (unsigned talent = 1; talent <= kTalents; ++talent) {
        untouched = untouched && player->getSkillIntensifyLv(talent) == 0;
    }
    // The old pulse goes first, or each message would add another endless one. The scale is reset
    // below because the stop can catch the mark halfway through a pulse.
    m_pNewMark->stopAllActions();
    if (!classicEndStarred() || !untouched) {
        m_pNewMark->setVisible(false);
        return;
    }
    m_pNewMark->setVisible(true);
    m_pNewMark->setScale(1.0f);
    m_pNewMark->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.35f, 1.1f), engine::ScaleTo::create(0.35f, 1.0f))));
}

void CSkillSelectMain::OnEquipSkillMsg(unsigned slot) {
    if (slot < 1 || slot > kSlots) {
        return;
    }
    const CPlayer* player = CPlayer::Instance();
    CKXIconButton* button = m_pSlotButtons[slot - 1];
    const bool open = slot <= player->getSkillSlots();
    m_pLocks[slot - 1]->setVisible(!open);
    // A closed slot is drawn like an empty one, whatever the profile holds for it; the lock alone
    // tells them apart.
    const unsigned skill = open ? player->getEquipSkill(slot) : 0;
    if (skill == 0) {
        button->setNormalStateFrameName("SkillIcon_EffectLv_1.png");
        button->setBGSpriteWithFrameName("SkillIcon_EffectLv_1.png");
        return;
    }
    // Keeps the frame number within 1 to 6, so a skill at level 0 still gets the frame of level 1.
    const unsigned level = std::clamp(player->getSkillLvUp(skill), 1u, kTopSkillLevel);
    button->setNormalStateFrameName(numbered("Icon_Skill_", skill).c_str());
    button->setBGSpriteWithFrameName(numbered("SkillIcon_EffectLv_", level).c_str());
}

// Stopping at the first match is enough as long as a skill sits in one slot at most, which
// equipSkill and the swap in OnSkillSlotBtnUp preserve.
void CSkillSelectMain::OnSkillLvUpMsg(unsigned skill) {
    const CPlayer* player = CPlayer::Instance();
    for (unsigned slot = 1; slot <= kSlots; ++slot) {
        if (player->getEquipSkill(slot) == skill) {
            OnEquipSkillMsg(slot);
            return;
        }
    }
}

void CSkillSelectMain::updateGameInfo() {
    const CPlayer* player = CPlayer::Instance();
    unsigned waiting = 0;
    for (unsigned id = 1; id <= CPlayer::kAchievements; ++id) {
        // The badge counts the achievements in state 1. With none left it disappears together with
        // its number, which is its child.
        waiting += player->getAchieveState(id) == 1 ? 1 : 0;
    }
    m_pBadge->setVisible(waiting != 0);
    m_pBadgeCount->setString(std::to_string(waiting));
}

void CSkillSelectMain::showNewAchievements() {
    m_pGetAchievementLayer->showAchievement();
    updateGameInfo();
    addCreateAchievements();
}

void CSkillSelectMain::openSkillDescribe(unsigned kind, unsigned id) {
    m_pSkillDescribe->setSkillType(kind, id);
    m_pSkillDescribe->setShow(true);
}

void CSkillSelectMain::openSkillLvUpUI(unsigned skill) {
    // The skill is set before showing, so the popup opens with the right level and price.
    m_pSkillLvUpUI->setSkillType(skill);
    m_pSkillLvUpUI->setShow(true);
}

void CSkillSelectMain::openSkillIntensify(unsigned talent) {
    m_pIntensifyTip->setType(talent);
    m_pIntensifyTip->setShow(true);
}

CKXIconButton* CSkillSelectMain::getSlotButton(unsigned slot) const {
    return slot >= 1 && slot <= kSlots ? m_pSlotButtons[slot - 1] : nullptr;
}

engine::Sprite* CSkillSelectMain::getLock(unsigned slot) const {
    return slot >= 1 && slot <= kSlots ? m_pLocks[slot - 1] : nullptr;
}

bool CSkillSelectMain::isInSlotScope(const engine::Point& worldPoint, unsigned slot) const {
    const CKXIconButton* button = getSlotButton(slot);
    return button != nullptr && button->isInBoundingbox(worldPoint);
}

// The new place is written first, then the skill is taken out of the open slot that held it
// before. With skills 1 and 3 in slots 1 and 2, equipSkill(2, 1) leaves slot 1 empty and skill 1
// in slot 2; skill 3 is then in no slot.
void CSkillSelectMain::equipSkill(unsigned slot, unsigned skill) {
    CPlayer* player = CPlayer::Instance();
    player->setEquipSkill(slot, skill, true);
    for (unsigned other = 1; other <= player->getSkillSlots(); ++other) {
        if (other != slot && player->getEquipSkill(other) == skill) {
            player->setEquipSkill(other, 0, true);
            return;
        }
    }
}

void CSkillSelectMain::_updateLocked() {
    CPlayer* player = CPlayer::Instance();
    const unsigned open = player->getSkillSlots();
    const unsigned finished = player->getCurrFinishedStage();
    st_Stage_DB stage;
    if (!CStaticDB::m_pThis->readStageDB(stage, static_cast<unsigned char>(finished))) {
        return;
    }
    const unsigned granted = stage.task.slots;
    // A grant of 0, or one not above the present count, changes nothing, so slots bought early are
    // kept. With 2 open and 4 granted, the loop below plays the opening for slots 3 and 4.
    if (granted == 0 || open >= granted) {
        return;
    }
    player->setSkillSlots(granted, true);
    for (unsigned slot = open + 1; slot <= granted; ++slot) {
        _playSlotOpening(slot);
        PlayAudioEffect(kOpenSlotSound, false);
    }
}

void CSkillSelectMain::_playSlotOpening(unsigned slot) {
    runLockFlyAway(m_pLocks[slot - 1]);
    runLevelUpSparkle(m_pSparkles[slot - 1], 0.2f, 0.15f);
}

// Sets the number of open slots to this one but plays the effect for it alone, so callers pass the
// slot right after the last open one. It takes no payment; OnOKBtnClicked does that.
void CSkillSelectMain::actionBuySlot(unsigned slot) {
    CPlayer::Instance()->setSkillSlots(slot, true);
    _playSlotOpening(slot);
}

// Only slot 4 gets cheaper: one diamond less for each stage finished past 15, down to 2. A record
// price of 20 stays 20 at stage 15, is 20 + 15 - 18 = 17 at stage 18 and ends at 2 by stage 40.
unsigned CSkillSelectMain::slotPrice(unsigned slot, unsigned finishedStages) {
    st_Skill_Slot_DB record;
    CStaticDB::m_pThis->readSkillSlotDB(record, slot);
    const int lastFullPriceStage = 15;
    if (slot != 4 || static_cast<int>(finishedStages) <= lastFullPriceStage) {
        return record.diamonds;
    }
    // Worked out with signed numbers, because the sum can fall below zero: in the same example
    // stage 40 gives -5, which an unsigned value would turn into a huge price.
    const int lowered = static_cast<int>(record.diamonds) + lastFullPriceStage - static_cast<int>(finishedStages);
    return static_cast<unsigned>(std::max(2, lowered));
}

unsigned CSkillSelectMain::_slotOf(const CKXLayer* button) {
    return static_cast<unsigned>(button->getTag() - kTagFirstSlot + 1);
}

// Begins a drag and returns true for an open slot that holds a skill. Otherwise it returns false:
// an empty slot does nothing, and a closed one gives a tip or offers the purchase.
bool CSkillSelectMain::OnSkillSlotBtnKXDown(CKXLayer* sender) {
    const CPlayer* player = CPlayer::Instance();
    const unsigned slot = _slotOf(sender);
    if (slot <= player->getSkillSlots()) {
        const unsigned skill = player->getEquipSkill(slot);
        const unsigned level = player->getSkillLvUp(skill);
        if (skill == 0 || level < 1) {
            return false;
        }
        // Copies of the icon and its level frame stay behind in the slot while the button itself
        // follows the finger, raised to kDragZ so that it passes over the other slot buttons.
        engine::Sprite* ghostIcon = engine::Sprite::createWithSpriteFrameName(numbered("Icon_Skill_", skill));
        engine::Sprite* ghostLevel =
            engine::Sprite::createWithSpriteFrameName(numbered("SkillIcon_EffectLv_", std::min(level, kTopSkillLevel)));
        for (engine::Sprite* ghost : {ghostIcon, ghostLevel}) {
            if (ghost != nullptr) {
                ghost->setScale(kSlotScale);
                ghost->setPosition(sender->getPosition());
                addChild(ghost, 0, ghost == ghostIcon ? kTagGhostIcon : kTagGhostLevel);
            }
        }
        reorderChild(sender, kDragZ);
        return true;
    }
    // Up to stage 3 a closed slot is not for sale, and the tip sends the player to stage 4.
    if (player->getCurrFinishedStage() <= 3) {
        showLoadoutTip("请先完成关卡4");
        return false;
    }
    if (_offerNextSlot(slot)) {
        m_pBuyTip->setShow(true);
    }
    return false;
}

// Writes the dialog for the slot after the last open one, whichever closed slot was touched. True
// means the texts are ready and the caller should show the dialog; false means there is nothing to
// offer or a tip was shown instead.
bool CSkillSelectMain::_offerNextSlot(unsigned touchedSlot) {
    const CPlayer* player = CPlayer::Instance();
    const unsigned open = player->getSkillSlots();
    if (open >= kSlots) {
        return false;
    }
    // Slots open in order, so with two open a touch beyond slot 3 gets a tip that names the third
    // slot.
    if (open == 2 && touchedSlot > 3) {
        showLoadoutTip("请先开启第三个槽位");
        return false;
    }
    if (open == 3 && touchedSlot > 4) {
        showLoadoutTip("请先开启第四个槽位");
        return false;
    }
    const unsigned next = open + 1;
    const unsigned price = slotPrice(next, player->getCurrFinishedStage());
    // The last slot is offered with its price alone, on one line. Earlier ones also name the stage
    // after which they open for free, so they need both lines.
    if (open == kSlots - 1) {
        m_pDialogFirstLine->setString("");
        m_pDialogSecondLine->setString("需要消耗" + std::to_string(price) + "个钻石开启该槽位");
        m_pDialogSecondLine->setPosition(482.0f, 350.0f);
        return true;
    }
    st_Skill_Slot_DB record;
    CStaticDB::m_pThis->readSkillSlotDB(record, next);
    m_pDialogFirstLine->setString("该槽位将于第" + std::to_string(record.openStage) + "关后免费开启");
    m_pDialogFirstLine->setPosition(480.0f, 375.0f);
    m_pDialogSecondLine->setString("现在开启需要消耗" + std::to_string(price) + "个钻石！");
    m_pDialogSecondLine->setPosition(482.0f, 335.0f);
    return true;
}

void CSkillSelectMain::OnSkillSlotBtnMoved(CKXLayer* sender) {
    if (_slotOf(sender) > CPlayer::Instance()->getSkillSlots()) {
        return;
    }
    // Adding the movement since the last event keeps the button under the finger at the point
    // where it was grabbed.
    sender->setPosition(sender->getPosition() + sender->getCurrentTouch()->getDelta());
}

void CSkillSelectMain::_dropSlotGhosts(CKXLayer* button) {
    removeChildByTag(kTagGhostIcon);
    removeChildByTag(kTagGhostLevel);
    reorderChild(button, kSlotButtonZ);
}

// Ends a drag. On another open slot the two skills change places; on a closed slot nothing
// changes; away from all slots the skill is taken off if it was carried far enough and stays
// otherwise. The button returns to its own place in each case, and OnEquipSkillMsg redraws the
// icons.
void CSkillSelectMain::OnSkillSlotBtnUp(CKXLayer* sender) {
    CPlayer* player = CPlayer::Instance();
    const unsigned slot = _slotOf(sender);
    const unsigned open = player->getSkillSlots();
    if (slot > open) {
        return;
    }
    _dropSlotGhosts(sender);
    auto* button = static_cast<CKXIconButton*>(sender);
    const engine::Point start = button->getTouchBeganPosition();
    const engine::Point now = button->getPosition();
    const engine::Size icon = button->getButtonSize(E_TAG_KXICONBUTTON_ICON);
    // An icon 100 wide at scale 0.8 counts as 80. A hit needs the centres within 40 of each other
    // in that direction, and a skill dropped off the slots comes off when it is more than 80 from
    // its start.
    const float width = icon.width * button->getScaleX();
    const float height = icon.height * button->getScaleY();
    const unsigned skill = player->getEquipSkill(slot);
    bool hit = false;
    for (unsigned other = 1; other <= kSlots && !hit; ++other) {
        const engine::Point place = m_pSlotButtons[other - 1]->getPosition();
        // The loop ends at the first hit. A closed slot counts as a hit too: it is skipped without
        // a swap, yet it keeps the removal below from running.
        hit =
            other != slot && std::fabs(now.x - place.x) <= width / 2.0f && std::fabs(now.y - place.y) <= height / 2.0f;
        if (!hit || other > open) {
            continue;
        }
        // Read before it is overwritten. Dragging skill 1 from slot 1 onto skill 3 in slot 2 puts
        // 1 in slot 2 and 3 in slot 1; with an empty target it is a plain move, since slot 1 then
        // gets 0.
        const unsigned standing = player->getEquipSkill(other);
        player->setEquipSkill(other, skill, true);
        player->setEquipSkill(slot, standing != 0 && standing != skill ? standing : 0, true);
    }
    if (!hit && (std::fabs(now.x - start.x) > width || std::fabs(now.y - start.y) > height)) {
        player->setEquipSkill(slot, 0, true);
    }
    button->setPosition(start);
}

// A cancelled touch puts the button back and leaves the profile as it was.
void CSkillSelectMain::OnSkillSlotBtnCancelled(CKXLayer* sender) {
    if (_slotOf(sender) > CPlayer::Instance()->getSkillSlots()) {
        return;
    }
    _dropSlotGhosts(sender);
    sender->setPosition(sender->getTouchBeganPosition());
}

void CSkillSelectMain::OnOKBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    m_pBuyTip->setShow(false);
    CPlayer* player = CPlayer::Instance();
    // Slot and price are worked out again from the profile by the same rules as the offer, so
    // nothing has to be remembered while the dialog is open.
    const unsigned next = player->getSkillSlots() + 1;
    if (next > kSlots) {
        return;
    }
    const unsigned price = slotPrice(next, player->getCurrFinishedStage());
    // Past this test the diamonds cover the price, so the subtraction at the end cannot go below
    // zero.
    if (player->getDiamond() < price) {
        openLoadoutShop();
        showLoadoutTip("您的钻石不足");
        return;
    }
    PlayAudioEffect(kUpgradeSound, false);
    actionBuySlot(next);
    showLoadoutTip("开启槽位成功");
    player->setDiamond(player->getDiamond() - price, true);
}

void CSkillSelectMain::OnCancelBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    m_pBuyTip->setShow(false);
}

void CSkillSelectMain::OnLvUpTabBtnClicked(CKXLayer* /*sender*/) {
    _setTabSelected(E_TAB_CSKILLSELECTMAIN_LVUP);
}

void CSkillSelectMain::OnIntensifyTabBtnClicked(CKXLayer* /*sender*/) {
    _setTabSelected(E_TAB_CSKILLSELECTMAIN_INTENSIFY);
}

void CSkillSelectMain::_updateScollBar(engine::ScrollView* /*view*/) {
    placeScrollMark(m_pScrollMark, m_pSkillList);
}

void CSkillSelectMain::OnScollBarMarkBtnMoved(CKXLayer* sender) {
    followScrollMark(sender, m_pSkillList);
}

void CSkillSelectMain::OnBackBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    CGameManager* manager = CGameManager::Instance();
    // The endless flag is taken back before the stage screen is entered.
    if (manager->m_bOpenEndless) {
        manager->setOpenEndless(false);
    }
    manager->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
}

// The checks run from general to special: some skill must be equipped, then the slots must suit a
// pending battle tutorial, and then the next scene is chosen.
void CSkillSelectMain::OnNextBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    const CPlayer* player = CPlayer::Instance();
    bool armed = false;
    for (unsigned slot = 1; slot <= kSlots && !armed; ++slot) {
        armed = player->getEquipSkill(slot) != 0;
    }
    if (!armed) {
        showLoadoutTip("没带技能怎么战斗");
        return;
    }
    const bool firstSlotFireWall = player->getEquipSkill(1) == 1;
    // Both battle tutorials want skill 1 in slot 1 but different skills in slot 2, so just one of
    // them may be asked for at a time; asking for both could never be satisfied. Skill 3 goes
    // first, and skill 2 waits while that one is pending.
    const bool thirdPending = !player->isGuideView(kBattleGuideSkill3) && isOwned(3);
    if (thirdPending && !(firstSlotFireWall && player->getEquipSkill(2) == 3)) {
        showLoadoutTip("把槽位1带上火墙，槽位2带上绝对零度进行战斗吧，亲");
        return;
    }
    const bool secondPending = !thirdPending && !player->isGuideView(kBattleGuideSkill2) && isOwned(2);
    if (secondPending && !(firstSlotFireWall && player->getEquipSkill(2) == 2)) {
        showLoadoutTip("把槽位1带上火墙，槽位2带上南瓜进行战斗吧，亲");
        return;
    }
    CGameManager* manager = CGameManager::Instance();
    if (isOwned(kFirstItem)) {
        manager->runScene(E_SCENE_ITEM_SELECT, E_TRANSITION_CROSS_FADE);
        return;
    }
    // In step 2 the tutorial points at this very button, so the press completes it.
    if (m_iGuideId == kSkillGuide && m_iGuideStep == 2) {
        clearGuideData();
    }
    manager->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
}

void CSkillSelectMain::OnShopBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    openLoadoutShop();
    // Stopping alone would leave the button at the angle it had reached and the new swing would
    // start from there, so the rotation is set back first.
    m_pShopBtn->stopAllActions();
    m_pShopBtn->setRotation(0.0f);
    m_pShopBtn->runAction(shopButtonSwing());
}

// Both numbers have to be 0 again before _startGuide begins another tutorial.
void CSkillSelectMain::clearGuideData() {
    m_pGuide->setShow(false);
    m_iGuideId = 0;
    m_iGuideStep = 0;
}

void CSkillSelectMain::_showGuide(unsigned guide, unsigned line, const engine::Rect& window) {
    m_pGuide->setText(guideLine(guide, line));
    m_pGuide->setTouchRect(true, window, true);
    // A change of step finds the guide already on the screen, so it is refreshed directly; setShow
    // is for a hidden one.
    if (m_pGuide->isVisible()) {
        m_pGuide->setUpdate(true);
        return;
    }
    m_pGuide->setShow(true);
}

// Starts at most one tutorial and leaves a running one alone. Guide 2 blocks the others until it
// has been viewed, even while skill 3 is not yet owned. Then comes guide 5, which needs a star on
// stage 2, and guide 6 waits until guide 5 has been viewed and skill 2 is owned.
void CSkillSelectMain::_startGuide() {
    if (m_iGuideId != 0 || m_iGuideStep != 0) {
        return;
    }
    const CPlayer* player = CPlayer::Instance();
    if (!player->isGuideView(kSkillGuide)) {
        if (isOwned(3)) {
            _startBarGuide();
        }
        return;
    }
    // Guides 5 and 6 have no callback, so none may be left over from guide 2.
    m_pGuide->m_pCallTarget = nullptr;
    m_pGuide->m_pfnCallback = nullptr;
    const unsigned fireWall = player->getSkillLvUp(1);
    // Skill 1 must be at level 1 to 5, because this tutorial leads to buying its next level and
    // level 6 has none.
    if (!player->isGuideView(kLevelUpGuide) && player->getFinishedStars(2) > 0 && fireWall >= 1 &&
        fireWall < kTopSkillLevel) {
        _startLevelUpGuide();
        return;
    }
    if (player->isGuideView(kLevelUpGuide) && !player->isGuideView(kPumpkinGuide) && isOwned(2)) {
        _startPumpkinGuide();
    }
}

// The first step of guide 2 has a window over the whole 960 by 640 area and a callback that leads
// on to the dragging step. It is marked as viewed as soon as it shows, like guides 5 and 6, so
// leaving midway does not bring it back.
void CSkillSelectMain::_startBarGuide() {
    m_iGuideId = kSkillGuide;
    m_pGuide->setInfo(E_GUIDE_TYPE_CONTINUE, engine::Point(0.0f, 0.0f), engine::Point(0.0f, 0.0f));
    m_pGuide->setText(guideLine(kSkillGuide, 0));
    m_pGuide->setTouchRect(false, engine::Rect(0.0f, 0.0f, 960.0f, 640.0f), false);
    m_pGuide->m_pCallTarget = this;
    m_pGuide->m_pfnCallback = guide_selector(CSkillSelectMain::OnSetSkillGuideStart);
    m_pGuide->setShow(true);
    CPlayer::Instance()->setGuideView(kSkillGuide, true, true);
}

// The top row holds skill 1, the one whose level _startGuide has checked.
void CSkillSelectMain::_startLevelUpGuide() {
    m_iGuideId = kLevelUpGuide;
    m_pGuide->setInfo(E_GUIDE_TYPE_TAP, kTopRowLvUp, kTopRowLvUp);
    _showGuide(kLevelUpGuide, 0, windowAt(kTopRowLvUp, 80.0f, 80.0f));
    CPlayer::Instance()->setGuideView(kLevelUpGuide, true, true);
}

void CSkillSelectMain::_startPumpkinGuide() {
    m_iGuideId = kPumpkinGuide;
    // Leads from skill 2 in the third row to slot 2, which is index 1. With skill 1 in slot 1 this
    // gives the pair that OnNextBtnClicked asks for when skill 2's battle tutorial is pending.
    m_pGuide->setInfo(E_GUIDE_TYPE_DRAG, kThirdRowIcon, m_pSlotButtons[1]->getPosition());
    m_pGuide->m_iMoveSpeed = 150;
    _showGuide(kPumpkinGuide, 0, windowAt(kThirdRowIcon, 120.0f, 120.0f));
    CPlayer::Instance()->setGuideView(kPumpkinGuide, true, true);
}

bool CSkillSelectMain::OnSetSkillGuideStart(CGuide* guide) {
    // A call that arrives in another tutorial or at a later step changes nothing; true is returned
    // either way.
    if (m_iGuideId != kSkillGuide || m_iGuideStep != 0) {
        return true;
    }
    m_iGuideStep = 1;
    // The second row holds skill 3, which OnNextBtnClicked wants in slot 2 while its battle
    // tutorial is pending.
    guide->setInfo(E_GUIDE_TYPE_DRAG, kSecondRowIcon, m_pSlotButtons[1]->getPosition());
    guide->m_iMoveSpeed = 155;
    guide->m_pCallTarget = nullptr;
    guide->m_pfnCallback = nullptr;
    _showGuide(kSkillGuide, 1, windowAt(kSecondRowIcon, 120.0f, 120.0f));
    return true;
}

// Does not check which tutorial runs, so callers must know that guide 2 is on. Step 2 is what lets
// OnNextBtnClicked end it.
void CSkillSelectMain::moveGuide2ToNext() {
    m_iGuideStep = 2;
    m_pGuide->setInfo(E_GUIDE_TYPE_INDICATOR, kNextPlace, kNextPlace);
    _showGuide(kSkillGuide, 2, windowAt(kNextPlace, 216.0f, 114.0f));
}

// The level-up popup calls this when it opens during step 0. Step 1 keeps the move from repeating
// and lets a purchase in the popup end the tutorial.
void CSkillSelectMain::moveGuide5ToPopupButton() {
    m_iGuideStep = 1;
    m_pGuide->setInfo(E_GUIDE_TYPE_TAP, kPopupLvUp, kPopupLvUp);
    _showGuide(kLevelUpGuide, 1, windowAt(kPopupLvUpWindow, 80.0f, 80.0f));
}
