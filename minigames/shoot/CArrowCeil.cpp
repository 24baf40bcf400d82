/*
 * Builds one cell of the arrow shop and keeps it in step with the profile. Building reads the shop
 * row first and then hangs icon, buttons, pips and price box on one background sprite. A refresh
 * recomputes the level from the profile and derives pips, price and Max mark from it, so the cell
 * holds no level of its own. A press on Buy goes out to the shop, which takes the payment and
 * comes back through yesBuy to raise the stored limit and redraw.
 */
#include "minigames/shoot/CArrowCeil.h"

#include "engine/Animate.h"
#include "engine/Create.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "frame/KXAudio.h"
#include "minigames/shoot/CArrowMain.h"
#include "minigames/shoot/CCorpseData.h"
#include "minigames/shoot/CCorpseSpider.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXJumpButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <algorithm>

namespace CJQ {

namespace {

constexpr unsigned kClickSound = 18;
constexpr unsigned kUpgradeSound = 24;
constexpr bool kFlush = true;
constexpr const char* kFont = "ArialRoundedMTBold";
constexpr unsigned kPriceColors = 1;
// Also the number of pips key 0 builds, so it must not exceed kPips, the size of the pip array.
constexpr unsigned kPetKinds = 4;
// The carry limit an arrow kind starts from: 3 for plain silk, 1 for the others.
constexpr unsigned kPlainBase = 3;
constexpr unsigned kOtherBase = 1;

const engine::Point kIconPlace(80.0f, 70.0f);
const engine::Point kBuyPlace(370.0f, 90.0f);

constexpr float kEffectFrameTime = 0.2f;
constexpr unsigned kEffectFrames = 16;
constexpr float kEffectFadeIn = 1.0f;
constexpr float kEffectFadeOut = 0.5f;

std::string number(int value) {
    return std::to_string(value);
}

}  // namespace

CArrowCeil* CArrowCeil::create(unsigned key) {
    return engine::create(new CArrowCeil(), key);
}

bool CArrowCeil::init(unsigned key) {
    engine::log("CArrowCeil::init idx is %d", static_cast<int>(key));
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    // Key and row are set before the parts are built: _addHead takes the name from the row, and
    // _addPips and the icon choice depend on the key.
    m_nKey = key;
    CCorpseData::Instance()->readShopItems(m_stItem, key);
    // Keys 1 and 3 get the first background and 0, 2 and 4 the second, so neighbouring cells
    // alternate.
    engine::Sprite* background =
        engine::Sprite::createWithSpriteFrameName(key % 2 == 1 ? "InfoBG_1.png" : "InfoBG_2.png");
    if (background == nullptr) {
        return false;
    }
    addChild(background);
    // The chain stops at the first part that fails, and init then reports failure with the later
    // parts still null.
    return _addHead(background) && _addButtons(background) && _addPips(background) && _addPriceBox(background);
}

bool CArrowCeil::_addHead(engine::Sprite* background) {
    // The name is kept because the shop's explanation panel shows the same icon through
    // getIconFrame.
    m_strIconFrame = m_nKey == 0 ? "Icon_Spider_4.png" : "Icon_Corpse_" + std::to_string(m_nKey) + ".png";
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(m_strIconFrame);
    m_pNameLabel = CKXLabelTTF::create(m_stItem.szName.data(), kFont, 28.0f);
    m_pEffect = engine::Sprite::createWithSpriteFrameName("Effect_LvUp_1.png");
    if (icon == nullptr || m_pNameLabel == nullptr || m_pEffect == nullptr) {
        return false;
    }
    icon->setPosition(kIconPlace);
    background->addChild(icon);
    m_pNameLabel->setFrontColor(engine::Color3B(255, 127, 0));
    m_pNameLabel->setPosition(200.0f, 100.0f);
    background->addChild(m_pNameLabel);
    // Fully transparent until _playEffect fades it in; the high z order keeps it above the cell's
    // other parts.
    m_pEffect->setOpacity(0);
    m_pEffect->setPosition(kIconPlace);
    background->addChild(m_pEffect, 16383);
    return true;
}

bool CArrowCeil::_addButtons(engine::Sprite* background) {
    CKXButton* question = CKXButton::createWithSpriteFrameName("Question.png");
    m_pBuyBtn = CKXJumpButton::createWithSpriteFrameName("JumpBtnBG.png", "Buy_Normal.png", "Buy_Selected.png");
    if (question == nullptr || m_pBuyBtn == nullptr) {
        return false;
    }
    question->setPosition(290.0f, 90.0f);
    question->setDelegate(this);
    question->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CArrowCeil::OnIntroductionClicked));
    background->addChild(question);
    m_pBuyBtn->setPosition(kBuyPlace);
    m_pBuyBtn->setDelegate(this);
    m_pBuyBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CArrowCeil::OnBuyClicked));
    background->addChild(m_pBuyBtn);
    return true;
}

bool CArrowCeil::_addPips(engine::Sprite* background) {
    // Key 0 fills four of the five slots. The last one stays null, which is why litPips and
    // _lightPips test for null.
    const unsigned pips = m_nKey == 0 ? kPetKinds : kPips;
    for (unsigned i = 0; i < pips; ++i) {
        engine::Sprite* empty = engine::Sprite::createWithSpriteFrameName("ItemUseNums_None.png");
        engine::Sprite* lit = engine::Sprite::createWithSpriteFrameName("ItemUseNums_OK.png");
        if (empty == nullptr || lit == nullptr) {
            return false;
        }
        // Pips stand 25 apart from x = 160, so the third is at 210. The lit sprite is added after
        // the empty one and covers it once visible.
        const float x = 160.0f + 25.0f * static_cast<float>(i);
        empty->setPosition(x, 30.0f);
        background->addChild(empty);
        lit->setPosition(x, 29.5f);
        lit->setVisible(false);
        background->addChild(lit);
        m_apPips.at(i) = lit;
    }
    return true;
}

bool CArrowCeil::_addPriceBox(engine::Sprite* background) {
    m_pPriceBox = engine::Sprite::createWithSpriteFrameName("FontBG_Small.png");
    m_pDiamondLabel = CKXLabelTTF::create("", kFont, 30.0f);
    m_pCakeLabel = CKXLabelTTF::create("", kFont, 30.0f);
    m_pDiamondIcon = engine::Sprite::createWithSpriteFrameName("Diamond.png");
    m_pCakeIcon = engine::Sprite::createWithSpriteFrameName("Cheese.png");
    m_pMaxMark = engine::Sprite::createWithSpriteFrameName("Max.png");
    if (m_pPriceBox == nullptr || m_pDiamondLabel == nullptr || m_pCakeLabel == nullptr || m_pDiamondIcon == nullptr ||
        m_pCakeIcon == nullptr || m_pMaxMark == nullptr) {
        return false;
    }
    m_pPriceBox->setPosition(345.0f, 25.0f);
    background->addChild(m_pPriceBox);
    // Both labels share one place, as do both icons below; _updateMoney shows one pair and hides
    // the other.
    for (CKXLabelTTF* label : {m_pDiamondLabel, m_pCakeLabel}) {
        SetKXLabelTTFColor(label, kPriceColors);
        label->setPosition(38.0f, 15.0f);
        m_pPriceBox->addChild(label);
    }
    for (engine::Sprite* icon : {m_pDiamondIcon, m_pCakeIcon}) {
        icon->setScale(0.8f);
        icon->setPosition(95.0f, 18.0f);
        m_pPriceBox->addChild(icon);
    }
    // Placed exactly where the Buy button stands, since it replaces the button after the last
    // level.
    m_pMaxMark->setVisible(false);
    m_pMaxMark->setPosition(kBuyPlace);
    background->addChild(m_pMaxMark);
    return true;
}

void CArrowCeil::setUpdate(bool update) {
    if (!update) {
        return;
    }
    // Key 0 has no level to sell, so it skips these two and is handled by _updateOther, which
    // returns at once for other keys.
    if (m_nKey >= 1 && m_nKey <= 4) {
        _updateInfo();
        _updateMoney();
    }
    _updateOther();
}

// A profile that never stored the limits reads 1 for plain silk until the scene
// repairs it; read as the base, its price box is not lost before the shop opens.
unsigned CArrowCeil::level() const {
    return std::max(CPlayer::Instance()->getArrowCarryNums(m_nKey), _baseLevel());
}

unsigned CArrowCeil::_baseLevel() const {
    return m_nKey == 1 ? kPlainBase : kOtherBase;
}

// The current limit is itself the index into the row. Plain silk starts at 3, so its first price
// is entry 3 and the entries below it are not reached through level().
int CArrowCeil::cakePrice(unsigned level) const {
    return level < st_Corpse_Shop_Items::kLevels ? m_stItem.anCake.at(level) : 0;
}

int CArrowCeil::diamondPrice(unsigned level) const {
    return level < st_Corpse_Shop_Items::kLevels ? m_stItem.anDiamond.at(level) : 0;
}

unsigned CArrowCeil::litPips() const {
    return static_cast<unsigned>(std::count_if(m_apPips.begin(), m_apPips.end(), [](const engine::Sprite* pip) {
        return pip != nullptr && pip->isVisible();
    }));
}

void CArrowCeil::_updateInfo() {
    const unsigned limit = level();
    const unsigned base = _baseLevel();
    // The comparison keeps the unsigned subtraction from wrapping. Plain silk at 5 lights 5 - 3 =
    // 2 pips; at 9 the difference of 6 is cut to 5.
    _lightPips(limit > base ? std::min(limit - base, kPips) : 0);
    // A limit equal to nMaxLevel can still be raised once. With nMaxLevel 7, a limit of 7 sells
    // the step to 8, and at 8 the Max mark appears.
    if (limit > m_stItem.nMaxLevel) {
        m_pBuyBtn->setShow(false);
        m_pMaxMark->setVisible(true);
    }
}

// A refresh only lights pips: one lit stays lit.
void CArrowCeil::_lightPips(unsigned count) {
    for (unsigned i = 0; i < count && i < m_apPips.size(); ++i) {
        if (m_apPips.at(i) != nullptr) {
            m_apPips.at(i)->setVisible(true);
        }
    }
}

void CArrowCeil::_updateMoney() {
    const unsigned limit = level();
    const int cakes = cakePrice(limit);
    const int diamonds = diamondPrice(limit);
    if (m_bPriceGone || (cakes == 0 && diamonds == 0)) {
        m_bPriceGone = true;
        m_pPriceBox->setVisible(false);
        return;
    }
    // Cakes come first when a level has both prices, the same choice OnBuyItemJudge makes when it
    // charges.
    const bool byCakes = cakes != 0;
    m_pCakeLabel->setVisible(byCakes);
    m_pCakeIcon->setVisible(byCakes);
    m_pDiamondLabel->setVisible(!byCakes);
    m_pDiamondIcon->setVisible(!byCakes);
    (byCakes ? m_pCakeLabel : m_pDiamondLabel)->setString(number(byCakes ? cakes : diamonds));
}

void CArrowCeil::_updateOther() {
    if (m_nKey != 0) {
        return;
    }
    m_pBuyBtn->setShow(false);
    m_pMaxMark->setVisible(false);
    m_pPriceBox->setVisible(false);
    unsigned usable = 0;
    for (unsigned pet = 1; pet <= kPetKinds; ++pet) {
        // Pet kinds count from 1. The sum says how many are usable, not which: kinds 1 and 3 light
        // the first two pips.
        usable += CPlayer::Instance()->isSpiderCanUse(pet) ? 1 : 0;
    }
    _lightPips(usable);
}

void CArrowCeil::OnBuyClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (CArrowMain::m_pThis != nullptr) {
        CArrowMain::m_pThis->OnBuyPanelShow(m_nKey);
    }
}

void CArrowCeil::OnIntroductionClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (CArrowMain::m_pThis != nullptr) {
        CArrowMain::m_pThis->onExplainPlaneShow(m_nKey);
    }
}

// Takes no payment itself; _buyLevel has charged the player before calling. The level test mirrors
// the one in the shop's judges, so a limit past the last level is not raised again.
void CArrowCeil::yesBuy() {
    const unsigned limit = level();
    if (limit > m_stItem.nMaxLevel) {
        return;
    }
    _playEffect();
    PlayAudioEffect(kUpgradeSound, false);
    // Stored before the redraw, because _updateMoney and _updateInfo read the level from the
    // profile again. Going from 3 to 4 moves the shown price from entry 3 to entry 4.
    CPlayer::Instance()->setArrowCarryNums(m_nKey, limit + 1, kFlush);
    _updateMoney();
    _updateInfo();
    // The spider may not exist; when it does, it is told after the new limit is in the profile.
    if (CCorpseSpider* spider = CCorpseSpider::m_pThis) {
        spider->redefineSpiderDB();
        spider->updataSkillNum();
    }
}

void CArrowCeil::_playEffect() {
    // A second upgrade may come while the effect still runs, so the old actions are stopped and
    // the opacity reset before starting over.
    m_pEffect->stopAllActions();
    m_pEffect->setOpacity(0);
    engine::Animation* frames = createWithSpriteFrameName("Effect_LvUp_", kEffectFrames, kEffectFrameTime);
    // The frames take 16 x 0.2 = 3.2 s and the fade-in 1.0 s. The spawn lasts as long as the
    // longer one, so the fade-out begins at 3.2 s and the effect ends at 3.7 s.
    m_pEffect->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::Animate::create(frames), engine::FadeIn::create(kEffectFadeIn)),
        engine::FadeOut::create(kEffectFadeOut)));
}

}  // namespace CJQ
