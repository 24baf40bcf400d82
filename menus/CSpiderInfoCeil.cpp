/*
 * Runs one pet's row on the item loadout screen, which takes one of three looks: locked (name and
 * unlock text), unlocked but not bought (diamond price and buy button), or bought (followers,
 * level icons and the cake price of the next level). init builds the widgets for all three looks
 * once; the message handlers then only show, hide and refill them from the profile.
 * setUpdate(true) calls those handlers by hand for a first drawing and then subscribes them. The
 * buttons only open popups of CItemSelectMain, while dragging or tapping the icon writes the pet
 * slots in the profile directly.
 */
#include "menus/CSpiderInfoCeil.h"

#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/KXAudio.h"
#include "menus/CItemSelectMain.h"
#include "menus/LoadoutTip.h"
#include "profile/CPlayer.h"
#include "profile/E_PLAYER_MSG.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXJumpButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>
#include <utility>

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr unsigned kClickSound = 18;
constexpr unsigned kPetSlots = 2;

std::string numbered(const char* base, unsigned n) {
    return base + std::to_string(n) + ".png";
}

// The slot table's entry of pet slot 1 or 2 is the entry after it.
bool isPetSlotOpen(unsigned slot) {
    return CPlayer::Instance()->isItemSlotsOpen(slot + 1);
}

}  // namespace

CSpiderInfoCeil* CSpiderInfoCeil::create(unsigned pet) {
    return engine::create(new CSpiderInfoCeil(), pet);
}

bool CSpiderInfoCeil::init(unsigned pet) {
    engine::log("CSpiderInfoCeil::init type is %d", pet);
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    // Set first, because the frame names and table lookups further down are all made from it.
    m_iPet = pet;
    // Neighbouring rows alternate between two backgrounds: pet 1 gets InfoBG_2, pet 2 gets
    // InfoBG_1, pet 3 gets InfoBG_2 again.
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(numbered("InfoBG_", pet % 2 + 1));
    if (background == nullptr) {
        return false;
    }
    addChild(background);
    // The first four handlers follow a drag from press to release or cancel; the last one takes a
    // plain tap.
    const IconHandlers handlers{
        kxdown_selector(CSpiderInfoCeil::OnSpiderBtnKXDown), kxlayer_selector(CSpiderInfoCeil::OnSpiderBtnMoved),
        kxlayer_selector(CSpiderInfoCeil::OnSpiderBtnUp), kxlayer_selector(CSpiderInfoCeil::OnSpiderBtnCancelled),
        kxlayer_selector(CSpiderInfoCeil::OnSpiderBtnPointClick)};
    // The texts of both labels are placeholders that _initStaticData replaces before init ends.
    m_pName = CKXLabelTTF::create("SpiderName", kFont, 28.0f);
    m_pLockedText = CKXLabelTTF::create("Explain", kFont, 30.0f);
    if (!_initIconAndFlash(handlers) || m_pName == nullptr || m_pLockedText == nullptr) {
        return false;
    }
    // The name hangs on the row itself, outside the pet group, so it stays visible while the pet
    // is locked.
    addChild(m_pName);
    m_pLockedText->setPosition(270.0f, 50.0f);
    // Kept outside the pet group too, because OnSpiderUnlockedMsg shows exactly one of the two.
    background->addChild(m_pLockedText);
    if (!_initPetGroup(background)) {
        return false;
    }
    _initStaticData();
    setPosition(kRowX, kRowY);
    return true;
}

// Gathers everything a locked pet must not show under one layer, so that a single setVisible
// switches it. The three steps run in order and the first failure stops the rest.
bool CSpiderInfoCeil::_initPetGroup(engine::Sprite* background) {
    m_pPetGroup = engine::Layer::create();
    if (m_pPetGroup == nullptr) {
        return false;
    }
    // Hidden until OnSpiderUnlockedMsg has asked the profile.
    m_pPetGroup->setVisible(false);
    background->addChild(m_pPetGroup);
    return _initLevelIcons() && _initButtons() && _initPricePlate();
}

bool CSpiderInfoCeil::_initLevelIcons() {
    for (unsigned i = 0; i < kLevelIcons; ++i) {
        // An empty sprite; OnSpiderIntensifyMsg gives it a sun, moon or star when the level calls
        // for one. The icons stand 30 apart, at x 153, 183, 213 and so on.
        engine::Sprite* icon = engine::Sprite::create();
        if (icon == nullptr) {
            return false;
        }
        icon->setPosition(153.0f + 30.0f * static_cast<float>(i), 30.0f);
        icon->setScale(0.4f);
        icon->setVisible(false);
        m_pPetGroup->addChild(icon);
        m_pLevelIcons[i] = icon;
    }
    return true;
}

bool CSpiderInfoCeil::_initButtons() {
    const std::string followers = numbered("SpidersNum_", m_iPet);
    CKXButton* question = CKXButton::createWithSpriteFrameName("Question.png");
    // The same frame is passed for all three pictures, so the button does not change its look; the
    // pulse from _actionSmallSpiderBtn draws the eye instead.
    m_pFollowerBtn = CKXButton::createWithSpriteFrameName(followers.c_str(), followers.c_str(), followers.c_str());
    m_pFollowerCount = CKXLabelTTF::create("0", kFont, 30.0f);
    m_pBuyBtn = CKXJumpButton::createWithSpriteFrameName("JumpBtnBG.png", "Buy_Normal.png", "Buy_Selected.png");
    m_pLvUpBtn = CKXJumpButton::createWithSpriteFrameName("JumpBtnBG.png", "LvUp_Normal.png", "LvUp_Selected.png");
    m_pMaxMark = engine::Sprite::createWithSpriteFrameName("Max.png");
    if (question == nullptr || m_pFollowerBtn == nullptr || m_pFollowerCount == nullptr || m_pBuyBtn == nullptr ||
        m_pLvUpBtn == nullptr || m_pMaxMark == nullptr) {
        return false;
    }
    question->setPosition(280.0f, 90.0f);
    question->setDelegate(this);
    question->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSpiderInfoCeil::OnIntroductionClicked));
    m_pPetGroup->addChild(question);
    m_pFollowerBtn->setPosition(190.0f, 105.0f);
    m_pFollowerBtn->setDelegate(this);
    m_pFollowerBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSpiderInfoCeil::OnBuySpiderNumClicked));
    m_pPetGroup->addChild(m_pFollowerBtn);
    m_pFollowerCount->setPosition(20.0f, -10.0f);
    m_pFollowerBtn->addChild(m_pFollowerCount);
    m_pBuyBtn->setPosition(360.0f, 90.0f);
    m_pBuyBtn->setDelegate(this);
    m_pBuyBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSpiderInfoCeil::OnBuyClicked));
    m_pPetGroup->addChild(m_pBuyBtn);
    // Shares its place with the buy button. OnSpiderIsUseMsg and _showUpgradeOffer must keep at
    // most one of the two shown.
    m_pLvUpBtn->setPosition(360.0f, 90.0f);
    m_pLvUpBtn->setDelegate(this);
    m_pLvUpBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CSpiderInfoCeil::OnIntensifyClicked));
    m_pPetGroup->addChild(m_pLvUpBtn);
    m_pMaxMark->setPosition(360.0f, 70.0f);
    m_pMaxMark->setVisible(false);
    m_pPetGroup->addChild(m_pMaxMark);
    return true;
}

bool CSpiderInfoCeil::_initPricePlate() {
    m_pPricePlate = engine::Sprite::createWithSpriteFrameName("FontBG_Small.png");
    // One price label and one currency icon serve both offers; the text and the icon frame set
    // here last only until the first refresh.
    m_pPrice = CKXLabelTTF::create("100", kFont, 30.0f);
    m_pCurrencyIcon = engine::Sprite::createWithSpriteFrameName("Cheese.png");
    if (m_pPricePlate == nullptr || m_pPrice == nullptr || m_pCurrencyIcon == nullptr) {
        return false;
    }
    m_pPricePlate->setPosition(345.0f, 25.0f);
    m_pPetGroup->addChild(m_pPricePlate);
    SetKXLabelTTFColor(m_pPrice, 1);
    m_pPrice->setPosition(42.0f, 15.0f);
    m_pPricePlate->addChild(m_pPrice);
    m_pCurrencyIcon->setScale(0.8f);
    m_pCurrencyIcon->setPosition(95.0f, 18.0f);
    m_pPricePlate->addChild(m_pCurrencyIcon);
    return true;
}

// Fills the texts that do not depend on the player's progress, so once is enough. The unlock text
// is not in the pet's own record: its skillId leads to the skill record that holds it.
void CSpiderInfoCeil::_initStaticData() {
    const CStaticDB* db = CStaticDB::m_pThis;
    st_Spider_DB pet;
    db->readSpiderInfo(pet, m_iPet);
    m_pName->setString(pet.name);
    st_Skill_Info attack;
    db->readSkillInfo(attack, pet.skillId);
    m_pLockedText->setString(attack.unlockText);
}

unsigned CSpiderInfoCeil::_level() const {
    return CPlayer::Instance()->getSpiderIntensifyLv(m_iPet);
}

// The cakes for the next level: at level 3 the price of level 4 is read. Callers first rule out
// the top level with _isAtTop, since there is no next level to ask for.
unsigned CSpiderInfoCeil::_upgradePrice() const {
    return CStaticDB::m_pThis->getSpiderIntensifyCake(m_iPet, _level() + 1);
}

// Compared with the player's diamonds in OnDiamondMsg, unlike _upgradePrice, which is in cakes.
unsigned CSpiderInfoCeil::_petPrice() const {
    st_Spider_DB pet;
    CStaticDB::m_pThis->readSpiderInfo(pet, m_iPet);
    return pet.price;
}

bool CSpiderInfoCeil::_isBought() const {
    return CPlayer::Instance()->isSpiderCanUse(m_iPet);
}

bool CSpiderInfoCeil::_isAtTop() const {
    // A level above the maximum counts as top as well, so no upgrade is offered for it.
    return _level() >= CStaticDB::m_pThis->getSpiderMaxLv(m_iPet);
}

void CSpiderInfoCeil::_actionSmallSpiderBtn() {
    // The old pulse is stopped and the scale reset first; otherwise each new setUpdate(true) would
    // stack another endless action. One pulse lasts a second, half growing to 1.1 and half
    // shrinking back.
    m_pFollowerBtn->stopAllActions();
    m_pFollowerBtn->setScale(1.0f);
    m_pFollowerBtn->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 1.0f))));
}

void CSpiderInfoCeil::setUpdate(bool update) {
    CPlayer* player = CPlayer::Instance();
    // Used for removal only. It must name the same messages as the registrations at the end of
    // this method, or a subscription would outlive the hidden row.
    const E_PLAYER_MSG messages[] = {
        E_PLAYER_MSG_SPIDER_UNLOCKED, E_PLAYER_MSG_SPIDER_USABLE,       E_PLAYER_MSG_SPIDER_LEVEL,    E_PLAYER_MSG_CAKE,
        E_PLAYER_MSG_DIAMOND,         E_PLAYER_MSG_SPIDER_LEVEL_EFFECT, E_PLAYER_MSG_SPIDER_FOLLOWERS};
    if (!update) {
        for (const E_PLAYER_MSG message : messages) {
            player->removeMsgFunction(message, this);
        }
        return;
    }
    _actionSmallSpiderBtn();
    // The order matters: the lock state comes first, then the kind of offer and its price, and
    // last the cake and diamond checks that colour that price. OnSpiderEffectMsg is left out, so
    // merely showing the row plays no flash.
    OnSpiderUnlockedMsg(m_iPet);
    OnSpiderIsUseMsg(m_iPet);
    OnSpiderIntensifyMsg(m_iPet);
    // The last three handlers ignore their argument, so 0 is only a filler.
    OnCakeMsg(0);
    OnDiamondMsg(0);
    OnSpiderNumMsg(0);
    player->registerMsgFunction(E_PLAYER_MSG_SPIDER_UNLOCKED, this, &CSpiderInfoCeil::OnSpiderUnlockedMsg);
    player->registerMsgFunction(E_PLAYER_MSG_SPIDER_USABLE, this, &CSpiderInfoCeil::OnSpiderIsUseMsg);
    player->registerMsgFunction(E_PLAYER_MSG_SPIDER_LEVEL, this, &CSpiderInfoCeil::OnSpiderIntensifyMsg);
    player->registerMsgFunction(E_PLAYER_MSG_CAKE, this, &CSpiderInfoCeil::OnCakeMsg);
    player->registerMsgFunction(E_PLAYER_MSG_DIAMOND, this, &CSpiderInfoCeil::OnDiamondMsg);
    player->registerMsgFunction(E_PLAYER_MSG_SPIDER_LEVEL_EFFECT, this, &CSpiderInfoCeil::OnSpiderEffectMsg);
    player->registerMsgFunction(E_PLAYER_MSG_SPIDER_FOLLOWERS, this, &CSpiderInfoCeil::OnSpiderNumMsg);
}

void CSpiderInfoCeil::OnSpiderUnlockedMsg(unsigned pet) {
    // The message goes to every subscribed row and carries the pet it is about; the others ignore
    // it.
    if (pet != m_iPet) {
        return;
    }
    const bool unlocked = CPlayer::Instance()->isSpiderUnlocked(m_iPet);
    m_pLockedText->setVisible(!unlocked);
    m_pPetGroup->setVisible(unlocked);
    m_pName->setPosition(unlocked ? engine::Point(-10.0f, -10.0f) : engine::Point(60.0f, 35.0f));
    // Only the locked picture is chosen here. For an unlocked pet it depends on whether it is
    // bought, which OnSpiderIsUseMsg decides.
    if (!unlocked) {
        if (CKXButton* icon = getIcon()) {
            icon->setNormalStateFrameName(numbered("Icon_Spider_Disabled_", m_iPet).c_str());
        }
    }
}

void CSpiderInfoCeil::OnSpiderIsUseMsg(unsigned pet) {
    // A locked pet has no offer to show, and its icon was already set by OnSpiderUnlockedMsg.
    if (pet != m_iPet || !CPlayer::Instance()->isSpiderUnlocked(m_iPet)) {
        return;
    }
    const bool bought = _isBought();
    m_pBuyBtn->setShow(!bought);
    m_pFollowerBtn->setVisible(bought);
    // Upgrades are paid in cakes and the pet itself in diamonds, so the icon changes together with
    // the meaning of the price.
    SetSpriteDisplayFrame(m_pCurrencyIcon, bought ? "Cheese.png" : "Diamond.png");
    if (CKXButton* icon = getIcon()) {
        icon->setNormalStateFrameName(numbered(bought ? "Icon_Spider_" : "Icon_Spider_Disabled_", m_iPet).c_str());
    }
    if (bought) {
        _showUpgradeOffer();
        return;
    }
    // Clears what an upgrade offer would show and brings back the plate, which _showUpgradeOffer
    // hides at the top level.
    m_pLvUpBtn->setShow(false);
    m_pMaxMark->setVisible(false);
    m_pPricePlate->setVisible(true);
    m_pPrice->setString(std::to_string(_petPrice()));
}

void CSpiderInfoCeil::OnSpiderIntensifyMsg(unsigned pet) {
    if (pet != m_iPet) {
        return;
    }
    // All icons are cleared first, because a higher level can need fewer of them when its grades
    // differ, and leftovers would stay visible.
    for (engine::Sprite* icon : m_pLevelIcons) {
        icon->setVisible(false);
    }
    const unsigned level = _level();
    st_Intensify_Pic pictures;
    // The picture table counts from 0, so level 1 reads entry 0. Level 0 has no pictures and must
    // not reach the subtraction, which would wrap around.
    if (level >= 1 && CStaticDB::m_pThis->readIntensifyPic(pictures, level - 1)) {
        // Highest grade first: suns, then moons, then stars.
        const std::pair<unsigned, const char*> grades[] = {
            {pictures.suns, "Sun.png"}, {pictures.moons, "Moon.png"}, {pictures.stars, "Star.png"}};
        // Runs on across the grades, so the icons fill without gaps: 1 sun, 0 moons and 2 stars
        // give a sun in icon 0 and stars in icons 1 and 2. Anything beyond kLevelIcons is dropped.
        unsigned next = 0;
        for (const auto& [count, frame] : grades) {
            for (unsigned i = 0; i < count && next < kLevelIcons; ++i, ++next) {
                SetSpriteDisplayFrame(m_pLevelIcons[next], frame);
                m_pLevelIcons[next]->setVisible(true);
            }
        }
    }
    // A new level also changes the next price or reaches the top, so the offer is redrawn.
    if (_isBought()) {
        _showUpgradeOffer();
    }
}

// Shows either the Max mark or the price plate with the upgrade button, never both. Meant for a
// bought pet only; both callers check that.
void CSpiderInfoCeil::_showUpgradeOffer() {
    const bool top = _isAtTop();
    m_pMaxMark->setVisible(top);
    m_pPricePlate->setVisible(!top);
    m_pLvUpBtn->setShow(!top);
    if (!top) {
        m_pPrice->setString(std::to_string(_upgradePrice()));
    }
}

void CSpiderInfoCeil::OnCakeMsg(unsigned /*arg*/) {
    // Before the purchase the price label shows diamonds, and at the top level it is hidden, so
    // cakes must not colour it.
    if (!_isBought() || _isAtTop()) {
        return;
    }
    // Having exactly the price is enough: 50 cakes make a 50-cake upgrade jump and give the label
    // colour 1, while 49 stop the jump and give colour 2.
    const bool affordable = CPlayer::Instance()->getCake() >= _upgradePrice();
    m_pLvUpBtn->setJump(affordable);
    SetKXLabelTTFColor(m_pPrice, affordable ? 1 : 2);
}

void CSpiderInfoCeil::OnDiamondMsg(unsigned /*arg*/) {
    // The counterpart of the test in OnCakeMsg: that one needs a bought pet and this one an
    // unbought pet, so the two never compete for the colour of the shared label.
    if (!CPlayer::Instance()->isSpiderUnlocked(m_iPet) || _isBought()) {
        return;
    }
    const bool affordable = CPlayer::Instance()->getDiamond() >= _petPrice();
    m_pBuyBtn->setJump(affordable);
    SetKXLabelTTFColor(m_pPrice, affordable ? 1 : 2);
}

// The flash has its own message, apart from the level change, so redrawing the level does not set
// it off.
void CSpiderInfoCeil::OnSpiderEffectMsg(unsigned pet) {
    if (pet == m_iPet) {
        _playFlash();
    }
}

void CSpiderInfoCeil::OnSpiderNumMsg(unsigned /*arg*/) {
    // Shows one more than the stored number, so 0 followers reads "1".
    m_pFollowerCount->setString(std::to_string(CPlayer::Instance()->getSpiderFollowersNums(m_iPet) + 1));
}

void CSpiderInfoCeil::OnBuyClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    // Nothing is spent here. The popup is only told what is for sale and for which pet, and a
    // change in the profile comes back to the row through its messages.
    if (CItemSelectMain* screen = CItemSelectMain::running()) {
        screen->openBuyTip(CItemSelectMain::kBuyPet, m_iPet);
    }
}

void CSpiderInfoCeil::OnBuySpiderNumClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (CItemSelectMain* screen = CItemSelectMain::running()) {
        screen->openBuyTip(CItemSelectMain::kBuyFollower, m_iPet);
    }
}

void CSpiderInfoCeil::OnIntensifyClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (CItemSelectMain* screen = CItemSelectMain::running()) {
        screen->openSpiderIntensify(m_iPet);
    }
}

void CSpiderInfoCeil::OnIntroductionClicked(CKXLayer* /*sender*/) {
    if (CItemSelectMain* screen = CItemSelectMain::running()) {
        screen->openItemDescribe(m_iPet);
    }
    PlayAudioEffect(kClickSound, false);
}

bool CSpiderInfoCeil::OnSpiderBtnKXDown(CKXLayer* sender) {
    // For a pet not yet bought the && stops before _liftIcon, so no icon is lifted and false is
    // returned.
    return _isBought() && _liftIcon(sender, numbered("Icon_Spider_", m_iPet));
}

void CSpiderInfoCeil::OnSpiderBtnMoved(CKXLayer* sender) {
    _followTouch(sender);
}

void CSpiderInfoCeil::OnSpiderBtnUp(CKXLayer* /*sender*/) {
    // Called before the screen is checked, so the icon goes home on every path, even when the drop
    // equips nothing. The point it returns is where the icon was let go.
    const engine::Point released = _returnIcon();
    const CItemSelectMain* screen = CItemSelectMain::running();
    if (screen == nullptr) {
        return;
    }
    CPlayer* player = CPlayer::Instance();
    for (unsigned slot = 1; slot <= kPetSlots; ++slot) {
        // A closed slot does not accept the pet, even when the icon is dropped right on it.
        if (!isPetSlotOpen(slot) || !screen->isInSpiderSlotScope(released, slot)) {
            continue;
        }
        player->setEquipSpider(slot, m_iPet, true);
        // With two slots, 3 - slot is the other one. Pet 3 moved from slot 1 to slot 2 is written
        // to slot 2 first, then slot 1 still holds it and is set to 0, the empty value. A pet that
        // stood in slot 2 is replaced, not swapped over.
        const unsigned other = kPetSlots + 1 - slot;
        if (player->getEquipSpider(other) == m_iPet) {
            player->setEquipSpider(other, 0, true);
        }
        return;
    }
}

void CSpiderInfoCeil::OnSpiderBtnPointClick(CKXLayer* /*sender*/) {
    CPlayer* player = CPlayer::Instance();
    // Both slots are searched before one is filled. In a single pass, a pet standing in slot 2
    // with slot 1 empty would be equipped a second time.
    for (unsigned slot = 1; slot <= kPetSlots; ++slot) {
        if (player->getEquipSpider(slot) == m_iPet) {
            showLoadoutTip("您已经装备了该宠物");
            return;
        }
    }
    // Takes the lowest open slot that is empty. Unlike a drop, a tap never pushes out another pet;
    // with no free slot it only shows a tip.
    for (unsigned slot = 1; slot <= kPetSlots; ++slot) {
        if (isPetSlotOpen(slot) && player->getEquipSpider(slot) == 0) {
            player->setEquipSpider(slot, m_iPet, true);
            return;
        }
    }
    showLoadoutTip("无空余的宠物槽位");
}

void CSpiderInfoCeil::OnSpiderBtnCancelled(CKXLayer* /*sender*/) {
    // The returned point is ignored on purpose: a cancelled drag leaves the slots as they were.
    _returnIcon();
}
