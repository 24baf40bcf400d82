/*
 * Runs one skill's row in the loadout list, from drawing its level and price to putting the skill
 * into a slot. While setUpdate has it subscribed, profile messages redraw it, and the handlers
 * read the level and gold afresh from CPlayer. A drag starts in OnSkillIconBtnKXDown, which hands
 * the icon to the screen and leaves a picture behind; release or cancel brings it back through
 * _returnIcon, and only a release goes on to _dropOnSlot. A tap looks for a free slot itself. Both
 * ways of equipping also move the tutorial on when its step is met.
 */
#include "menus/CSkillInfoCeil.h"

#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "frame/KXAudio.h"
#include "menus/CSkillDescribe.h"
#include "menus/CSkillSelectMain.h"
#include "menus/LoadoutEffects.h"
#include "menus/LoadoutTip.h"
#include "profile/CPlayer.h"
#include "profile/E_PLAYER_MSG.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXIconButton.h"
#include "widgets/CKXJumpButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr unsigned kClickSound = 18;
constexpr unsigned kTopLevel = 6;
// Must not exceed the size of m_pMarks, which has six entries and is indexed by this count without
// a check.
constexpr unsigned kMarks = 6;
// Below the sparkle's z of 3, so the sparkle stays over the icon; _returnIcon uses the same value
// to restore that order after a drag.
constexpr int kIconZ = 2;
// kSkillGuide and kPumpkinGuide are compared with the screen's running guide, and kLevelUpGuide is
// reported to the profile. kGuideSlot is not a guide but the slot the skill guide asks for.
constexpr unsigned kSkillGuide = 2;
constexpr unsigned kPumpkinGuide = 6;
constexpr unsigned kLevelUpGuide = 5;
constexpr unsigned kGuideSlot = 2;
const engine::Point kIconPlace(CSkillInfoCeil::kIconX, CSkillInfoCeil::kIconY);

std::string numbered(const char* base, unsigned n) {
    return base + std::to_string(n) + ".png";
}

// Whether any of the five slots holds the skill.
bool isEquipped(unsigned skill) {
    const CPlayer* player = CPlayer::Instance();
    for (unsigned slot = 1; slot <= CSkillSelectMain::kSlots; ++slot) {
        if (player->getEquipSkill(slot) == skill) {
            return true;
        }
    }
    return false;
}

// The first open slot holding no skill, or 0.
unsigned firstEmptyOpenSlot() {
    const CPlayer* player = CPlayer::Instance();
    // Slots count from 1 and only the open ones are searched, which leaves 0 free to mean that
    // none was found. With three open slots holding 4, 0 and 0 the answer is 2.
    for (unsigned slot = 1; slot <= player->getSkillSlots(); ++slot) {
        if (player->getEquipSkill(slot) == 0) {
            return slot;
        }
    }
    return 0;
}

// Moves the node to the new parent, keeping its place on screen.
void moveKeepingPlace(engine::Node* node, engine::Node* parent, int z) {
    const engine::Point world = node->getParent()->convertToWorldSpace(node->getPosition());
    // Removal drops the old parent's reference, which could be the last one, so the node is held
    // until the new parent has it. Removing without cleanup keeps its running state, as this is a
    // move and not an end.
    node->retain();
    node->removeFromParentAndCleanup(false);
    node->setPosition(parent->convertToNodeSpace(world));
    parent->addChild(node, z);
    node->release();
}

}  // namespace

CSkillInfoCeil* CSkillInfoCeil::create(unsigned skill) {
    return engine::create(new CSkillInfoCeil(), skill);
}

bool CSkillInfoCeil::init(unsigned skill) {
    engine::log("CSkillInfoCeil::init type is %d", skill);
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_iSkill = skill;
    st_Skill_Info record;
    CStaticDB::m_pThis->readSkillInfo(record, skill);
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("SkillLvUpBG.png");
    CKXIconButton* icon = CKXIconButton::createWithSpriteFrameName("SkillIcon_EffectLv_1.png", "Lock.png");
    m_pSparkle = engine::Sprite::createWithSpriteFrameName("Effect_LvUp_1.png");
    m_pName = CKXLabelTTF::create("SkillName", kFont, 36.0f);
    m_pLockedText = CKXLabelTTF::create("Locked", kFont, 36.0f);
    m_pUnlockedPart = engine::Layer::create();
    if (background == nullptr || icon == nullptr || m_pSparkle == nullptr || m_pName == nullptr ||
        m_pLockedText == nullptr || m_pUnlockedPart == nullptr) {
        return false;
    }
    background->setAnchorPoint(engine::Point(0.0f, 0.0f));
    addChild(background);
    m_pIcon = icon;
    icon->setPosition(kIconPlace);
    icon->setDelegate(this);
    icon->registerKXDownEvent(kxdown_selector(CSkillInfoCeil::OnSkillIconBtnKXDown));
    icon->registerEvent(E_EVENT_KXLAYER_MOVED, kxlayer_selector(CSkillInfoCeil::OnSkillIconBtnMoved));
    icon->registerEvent(E_EVENT_KXLAYER_UP, kxlayer_selector(CSkillInfoCeil::OnSkillIconBtnUp));
    icon->registerEvent(E_EVENT_KXLAYER_CANCELLED, kxlayer_selector(CSkillInfoCeil::OnSkillIconBtnCancelled));
    icon->registerEvent(E_EVENT_KXLAYER_STILL_UP, kxlayer_selector(CSkillInfoCeil::OnSkillIconBtnPointClick));
    addChild(icon, kIconZ);
    m_pSparkle->setPosition(kIconPlace);
    // Fully transparent until a level-up effect message runs the sparkle.
    m_pSparkle->setOpacity(0);
    addChild(m_pSparkle, 3);
    m_pName->setString(record.name);
    m_pName->setPosition(450.0f, 105.0f);
    addChild(m_pName);
    m_pLockedText->setString(record.unlockText);
    m_pLockedText->setPosition(450.0f, 35.0f);
    addChild(m_pLockedText);
    // Starts hidden, so the row looks locked until the first OnSkillLvUpMsg reads the real level.
    m_pUnlockedPart->setVisible(false);
    addChild(m_pUnlockedPart);
    return _initUnlockedPart();
}

bool CSkillInfoCeil::_initUnlockedPart() {
    for (unsigned i = 0; i < kMarks; ++i) {
        engine::Sprite* place = engine::Sprite::createWithSpriteFrameName("SkillSelect_LvUp_None.png");
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("SkillSelect_LvUp_OK.png");
        if (place == nullptr || mark == nullptr) {
            return false;
        }
        // Marks stand 71 apart: the first at x 272, the sixth at 272 + 71 * 5 = 627. Each reached
        // mark lies at z 1 over its empty place, so hiding it uncovers the place.
        const engine::Point where(272.0f + 71.0f * static_cast<float>(i), 39.0f);
        place->setPosition(where);
        m_pUnlockedPart->addChild(place);
        mark->setPosition(where);
        m_pUnlockedPart->addChild(mark, 1);
        m_pMarks[i] = mark;
    }
    CKXButton* question = CKXButton::createWithSpriteFrameName("Question.png");
    m_pLvUpBtn = CKXJumpButton::createWithSpriteFrameName("JumpBtnBG.png", "LvUp_Normal.png", "LvUp_Selected.png");
    m_pMaxSign = engine::Sprite::createWithSpriteFrameName("Max.png");
    m_pPricePlate = engine::Sprite::createWithSpriteFrameName("FontBG_Small.png");
    m_pPrice = CKXLabelTTF::create("100", kFont, 30.0f);
    engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName("Gold.png");
    if (question == nullptr || m_pLvUpBtn == nullptr || m_pMaxSign == nullptr || m_pPricePlate == nullptr ||
        m_pPrice == nullptr || gold == nullptr) {
        return false;
    }
    question->setPosition(710.0f, 68.0f);
    question->setDelegate(this);
    question->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillInfoCeil::OnIntroductionClicked));
    m_pUnlockedPart->addChild(question);
    m_pLvUpBtn->setPosition(837.0f, 82.0f);
    m_pLvUpBtn->setDelegate(this);
    m_pLvUpBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSkillInfoCeil::OnLvUpBtnClicked));
    m_pUnlockedPart->addChild(m_pLvUpBtn);
    m_pMaxSign->setPosition(820.0f, 70.0f);
    m_pMaxSign->setVisible(false);
    m_pUnlockedPart->addChild(m_pMaxSign);
    m_pPricePlate->setPosition(830.0f, 28.0f);
    m_pUnlockedPart->addChild(m_pPricePlate);
    SetKXLabelTTFColor(m_pPrice, 1);
    m_pPrice->setPosition(54.0f, 17.0f);
    // The price and the gold picture are children of the plate, so their positions are relative to
    // it and hiding the plate hides all three.
    m_pPricePlate->addChild(m_pPrice);
    gold->setScale(0.8f);
    gold->setPosition(-5.0f, 18.0f);
    m_pPricePlate->addChild(gold);
    return true;
}

unsigned CSkillInfoCeil::_price(unsigned level) const {
    st_Skill_LvUp steps;
    // The range is tested first, so the index below stays within 0 to 4. Level 1 reads gold[0],
    // the price of reaching level 2, and level 5 reads gold[4]. A locked or top-level skill gives
    // 0, as does a failed read.
    if (level < 1 || level >= kTopLevel || !CStaticDB::m_pThis->readSkillLvUp(steps, m_iSkill)) {
        return 0;
    }
    return steps.gold[level - 1];
}

void CSkillInfoCeil::setUpdate(bool update) {
    CPlayer* player = CPlayer::Instance();
    if (!update) {
        // The three removals mirror the three registrations below; a message added to one list has
        // to be added to the other.
        player->removeMsgFunction(E_PLAYER_MSG_GOLD, this);
        player->removeMsgFunction(E_PLAYER_MSG_SKILL_LEVEL_EFFECT, this);
        player->removeMsgFunction(E_PLAYER_MSG_SKILL_LEVEL, this);
        return;
    }
    // Both handlers are called by hand first, to catch up with whatever changed while the row was
    // not subscribed.
    OnGoldMsg(0);
    OnSkillLvUpMsg(m_iSkill);
    player->registerMsgFunction(E_PLAYER_MSG_GOLD, this, &CSkillInfoCeil::OnGoldMsg);
    player->registerMsgFunction(E_PLAYER_MSG_SKILL_LEVEL_EFFECT, this, &CSkillInfoCeil::OnSkliiEffectMsg);
    player->registerMsgFunction(E_PLAYER_MSG_SKILL_LEVEL, this, &CSkillInfoCeil::OnSkillLvUpMsg);
}

// The skill in the message is ignored: the row reads its own level, so a message about another
// skill finds nothing new and stops at the level check.
void CSkillInfoCeil::OnSkillLvUpMsg(unsigned /*skill*/) {
    const unsigned level = CPlayer::Instance()->getSkillLvUp(m_iSkill);
    // The icon is held weakly because it belongs to the screen during a drag and can be gone
    // without the row knowing.
    if (CKXIconButton* icon = m_pIcon.get()) {
        const bool unlocked = level >= 1;
        icon->setNormalStateFrameName(numbered(unlocked ? "Icon_Skill_" : "Icon_Skill_Disabled_", m_iSkill).c_str());
        icon->setBGSpriteWithFrameName(numbered("SkillIcon_EffectLv_", unlocked ? level : 1).c_str());
        m_pLockedText->setVisible(!unlocked);
        m_pUnlockedPart->setVisible(unlocked);
    }
    // Marks, price and button are redrawn only when the level has grown. m_iLevelShown starts at
    // 0, so the first refresh of an unlocked skill gets through.
    if (level <= m_iLevelShown) {
        return;
    }
    for (unsigned i = 0; i < kMarks; ++i) {
        // Level 3 shows marks 0, 1 and 2.
        m_pMarks[i]->setVisible(i < level);
    }
    const bool top = level >= kTopLevel;
    m_pMaxSign->setVisible(top);
    m_pPricePlate->setVisible(!top);
    m_pLvUpBtn->setShow(!top);
    if (!top) {
        m_pPrice->setString(std::to_string(_price(level)));
    }
    m_iLevelShown = level;
}

void CSkillInfoCeil::OnGoldMsg(unsigned /*arg*/) {
    const unsigned level = CPlayer::Instance()->getSkillLvUp(m_iSkill);
    // _price answers 0 for these levels, which any amount of gold would cover, so the button and
    // colour are left alone.
    if (level < 1 || level >= kTopLevel) {
        return;
    }
    // Gold equal to the price is enough.
    const bool affordable = CPlayer::Instance()->getGold() >= _price(level);
    m_pLvUpBtn->setJump(affordable);
    SetKXLabelTTFColor(m_pPrice, affordable ? 1 : 2);
}

void CSkillInfoCeil::OnSkliiEffectMsg(unsigned skill) {
    if (skill == m_iSkill) {
        runLevelUpSparkle(m_pSparkle, 0.0f, 0.1f);
    }
}

void CSkillInfoCeil::OnIntroductionClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (CSkillSelectMain* screen = CSkillSelectMain::running()) {
        screen->openSkillDescribe(CSkillDescribe::kKindSkill, m_iSkill);
    }
}

void CSkillInfoCeil::OnLvUpBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    // Tells the profile about the level-up guide before the panel opens. No gold is checked or
    // taken here; the row changes when the level message arrives.
    CPlayer::Instance()->setGuideView(kLevelUpGuide, true, true);
    if (CSkillSelectMain* screen = CSkillSelectMain::running()) {
        screen->openSkillLvUpUI(m_iSkill);
    }
}

bool CSkillInfoCeil::OnSkillIconBtnKXDown(CKXLayer* sender) {
    const unsigned level = CPlayer::Instance()->getSkillLvUp(m_iSkill);
    CSkillSelectMain* screen = CSkillSelectMain::running();
    // A locked skill cannot be dragged, and without the screen there is no parent to carry the
    // icon.
    if (level == 0 || screen == nullptr) {
        return false;
    }
    PlayAudioEffect(kClickSound, false);
    engine::Sprite* ghostIcon = engine::Sprite::createWithSpriteFrameName(numbered("Icon_Skill_", m_iSkill));
    engine::Sprite* ghostLevel = engine::Sprite::createWithSpriteFrameName(numbered("SkillIcon_EffectLv_", level));
    // The two pictures go in together or not at all; the drag goes on either way. They copy the
    // icon's position while it is still in row coordinates, so this has to precede the move to the
    // screen.
    if (ghostIcon != nullptr && ghostLevel != nullptr) {
        ghostIcon->setPosition(sender->getPosition());
        addChild(ghostIcon, 0, CSkillSelectMain::kTagGhostIcon);
        ghostLevel->setPosition(sender->getPosition());
        addChild(ghostLevel, 0, CSkillSelectMain::kTagGhostLevel);
    }
    // The list would scroll under the finger and take the touch away: the icon keeps it.
    engine::TouchDispatcher::getInstance()->cancelOtherClaimers(sender->getCurrentTouch(), sender);
    moveKeepingPlace(sender, screen, CSkillSelectMain::kDragZ);
    return true;
}

void CSkillInfoCeil::OnSkillIconBtnMoved(CKXLayer* sender) {
    const engine::Touch* touch = sender->getCurrentTouch();
    // Adding the movement keeps the icon at the same offset from the finger, instead of jumping
    // its centre under it.
    sender->setPosition(sender->getPosition() + touch->getDelta());
}

void CSkillInfoCeil::OnSkillIconBtnUp(CKXLayer* sender) {
    // The icon's own position, not the finger's, decides which slot is hit. It is converted to
    // world space because the icon is about to change parents.
    const engine::Point world = sender->getParent()->convertToWorldSpace(sender->getPosition());
    _returnIcon();
    _dropOnSlot(world);
    // _returnIcon keeps the icon where it was on screen, so it still has to be put back in its
    // place in the row.
    sender->setPosition(kIconPlace);
}

void CSkillInfoCeil::OnSkillIconBtnCancelled(CKXLayer* sender) {
    _returnIcon();
    sender->setPosition(kIconPlace);
}

void CSkillInfoCeil::_returnIcon() {
    removeChildByTag(CSkillSelectMain::kTagGhostIcon);
    removeChildByTag(CSkillSelectMain::kTagGhostLevel);
    CKXIconButton* icon = m_pIcon.get();
    // Nothing to move when the icon is gone or already home, so a second call does no harm.
    if (icon == nullptr || icon->getParent() == this) {
        return;
    }
    moveKeepingPlace(icon, this, kIconZ);
}

void CSkillInfoCeil::_dropOnSlot(const engine::Point& worldPoint) {
    CSkillSelectMain* screen = CSkillSelectMain::running();
    if (screen == nullptr) {
        return;
    }
    const unsigned open = CPlayer::Instance()->getSkillSlots();
    // Only open slots are tried, and the first one hit ends the search. A drop outside them equips
    // nothing.
    for (unsigned slot = 1; slot <= open; ++slot) {
        if (!screen->isInSlotScope(worldPoint, slot)) {
            continue;
        }
        // At this guide step only slot 2 is accepted: another slot shows the tip and leaves the
        // loadout unchanged. The right slot moves the guide on and then equips as usual.
        if (screen->getGuideId() == kSkillGuide && screen->getGuideStep() == 1) {
            if (slot != kGuideSlot) {
                showLoadoutTip("请把绝对零度拖拽到第二个技能槽位");
                return;
            }
            screen->moveGuide2ToNext();
        } else if (screen->getGuideId() == kPumpkinGuide && screen->getGuideStep() == 0) {
            screen->clearGuideData();
        }
        screen->equipSkill(slot, m_iSkill);
        return;
    }
}

void CSkillInfoCeil::OnSkillIconBtnPointClick(CKXLayer* /*sender*/) {
    if (isEquipped(m_iSkill)) {
        showLoadoutTip("您已经装备了此技能");
        return;
    }
    // firstEmptyOpenSlot returns 0 both when no slot is open and when all are full. This check
    // takes the first case out silently, so the tip below is about full slots only.
    if (CPlayer::Instance()->getSkillSlots() == 0) {
        return;
    }
    const unsigned slot = firstEmptyOpenSlot();
    if (slot == 0) {
        showLoadoutTip("无空余的技能槽位");
        return;
    }
    CSkillSelectMain* screen = CSkillSelectMain::running();
    // A tap can complete the guide step too, but only if the free slot happens to be slot 2; any
    // other slot is still filled and the guide stays put.
    if (screen != nullptr && slot == kGuideSlot && screen->getGuideId() == kSkillGuide && screen->getGuideStep() == 1) {
        screen->moveGuide2ToNext();
    }
    CPlayer::Instance()->setEquipSkill(slot, m_iSkill, true);
}
