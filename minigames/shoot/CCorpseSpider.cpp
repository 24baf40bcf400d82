/*
 * Turns a drag into aimed, charged silk shots and keeps the arrow counts, buttons and timed buffs
 * behind them. The touch methods record start, end and ticks, _shoot checks cooldown and count,
 * and addSilk computes the shot from these and m_stHarm and stores it in the shared pool
 * vtSilkList. delSilk sweeps out silks that leave the screen, while yesHit and setSilkWeb handle
 * hits. A button press goes through skillBtnClicked and _useKind to addBuff, which merges a mode
 * into m_stHarm until checkBuff ends it. The plain silk count lives in m_aButtons[0].nNum and is
 * mirrored in m_nSilkNum.
 */
#include "minigames/shoot/CCorpseSpider.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/BitmapLabel.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/ProgressTimer.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "frame/KXAudio.h"
#include "minigames/shoot/CCorpseData.h"
#include "minigames/shoot/CCorpseManager.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace CJQ {

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr engine::Color3B kOrange(255, 127, 0);
constexpr engine::Color3B kRed(255, 0, 0);
constexpr unsigned kShotSound = 16;

// Aims from 15 to 165 degrees are valid.
constexpr float kMinAim = 15.0f;
constexpr float kMaxAim = 165.0f;
// Side silks of multi-shot, degrees from the aim.
constexpr float kSideAngle = 15.0f;
// How far a silk flies.
constexpr float kFlight = 2000.0f;
constexpr int kFlightTag = 99;
// The spider's animations replace one another under this tag.
constexpr int kSpiderAniTag = 1;
// The charge bar's label; a button's plus mark.
constexpr int kBarLabelTag = 1;
constexpr int kPlusTag = 1;
// Ticks of the shot cooldown: masks rise over the first ones, the last ends it.
constexpr int kGcdRiseTicks = 7;
constexpr int kGcdTicks = 8;
// Seconds before the scene resumes after an arrow-kind button.
constexpr float kButtonPause = 1.0f;
// A hit silk cannot hit again for this long.
constexpr float kHitRearm = 0.3f;

constexpr float kPi = std::numbers::pi_v<float>;

float toRadians(float degrees) {
    return degrees * kPi / 180.0f;
}

float distanceBetween(const engine::Point& a, const engine::Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Frame names of the arrow kinds' buttons, their places and buff seconds.
struct ButtonLayout {
    const char* icon;
    engine::Point site;
    int buffTime;
};
// The position in this table is the kind: it also numbers the button, its tag and its harm mode.
// Kind 0 has no buff time because skillBtnClicked returns before starting a buff for it.
constexpr std::array<ButtonLayout, 4> kButtons{{
    {"Icon_Corpse_1.png", engine::Point(280.0f, 80.0f), 0},
    {"Icon_Corpse_2.png", engine::Point(680.0f, 80.0f), 15},
    {"Icon_Corpse_3.png", engine::Point(180.0f, 80.0f), 15},
    {"Icon_Corpse_4.png", engine::Point(780.0f, 80.0f), 18},
}};

engine::LabelTTF* makeLabel(const std::string& text, float size, const engine::Color3B& color) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size);
    if (label != nullptr) {
        label->setColor(color);
    }
    return label;
}

std::string numberText(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

}  // namespace

CCorpseSpider* CCorpseSpider::m_pThis = nullptr;
// Slots are overwritten in place and the vector is not resized here, so an index stored in a
// sprite's user int keeps naming the same slot.
std::vector<st_Silk> CCorpseSpider::vtSilkList(CCorpseSpider::kSilkSlots);

CCorpseSpider* CCorpseSpider::create() {
    auto* spider = new CCorpseSpider();
    if (!spider->init()) {
        delete spider;
        return nullptr;
    }
    m_pThis = spider;
    return spider;
}

CCorpseSpider::~CCorpseSpider() {
    // A spider that has been replaced must not wipe the pool its successor is using. The current
    // one clears it, because the silk sprites are its children and the slots would keep dead
    // pointers.
    if (m_pThis != this) {
        return;
    }
    m_pThis = nullptr;
    std::fill(vtSilkList.begin(), vtSilkList.end(), st_Silk{});
}

bool CCorpseSpider::init() {
    if (!CKXLayer::init()) {
        return false;
    }
    std::fill(vtSilkList.begin(), vtSilkList.end(), st_Silk{});
    m_pSprite = engine::Sprite::createWithSpriteFrameName("Spider_Att_4_1.png");
    m_pDirArrow = engine::Sprite::createWithSpriteFrameName("CorpseDir.png");
    if (m_pSprite == nullptr || m_pDirArrow == nullptr) {
        return false;
    }
    m_pSprite->setPosition(480.0f, 150.0f);
    m_pSprite->setScale(0.8f);
    // This matches an aim straight up: for 90 degrees SpiderRotation sets -90 - 90 = -180, the
    // same heading.
    m_pSprite->setRotation(180.0f);
    addChild(m_pSprite);
    setWalkAni();
    const engine::Size size = m_pSprite->getContentSize();
    // Scaling works about the anchor, so three quarters of the arrow's growth goes towards the aim
    // and one quarter behind it. As a child of the spider it turns with it.
    m_pDirArrow->setAnchorPoint(engine::Point(0.5f, 0.75f));
    m_pDirArrow->setPosition(size.width / 2.0f, size.height / 2.0f);
    m_pDirArrow->setOpacity(250);
    m_pDirArrow->setVisible(false);
    m_pSprite->addChild(m_pDirArrow);
    setSpiderLv();
    defineHarmMode();
    m_stSilkData = CCorpseData::Instance()->readSilkData();
    BgDecorate();
    schedule(schedule_selector(CCorpseSpider::delSilk), 0.5f);
    setStateEnabled(true);
    // onStorageBar and missEffects use these two without a null check, so a spider lacking either
    // is refused.
    return m_pStorageBar != nullptr && m_pMissLabel != nullptr;
}

void CCorpseSpider::setSpiderLv() {
    // Counting restarts from zero, so the method can be called again after a change. Each usable
    // pet adds 10 to the base harm in addSilk.
    m_nSpiderKinds = 0;
    for (unsigned pet = 1; pet <= 4; ++pet) {
        if (CPlayer::Instance()->isSpiderCanUse(pet)) {
            ++m_nSpiderKinds;
        }
    }
}

void CCorpseSpider::defineHarmMode() {
    // The pointer leads into CCorpseData's own table, which must stay in place while the spider
    // uses it. m_stHarm is a working copy of mode 0 that buffs then change.
    m_pHarmModes = CCorpseData::Instance()->getHarmModes()->data();
    m_stHarm = m_pHarmModes[0];
}

void CCorpseSpider::BgDecorate() {
    m_pStorageBar = engine::Slider::createWithSpriteFrameNames("StageProgressContentBG.png", "StageProgressContent.png",
                                                               "FlyHead.png");
    if (m_pStorageBar != nullptr) {
        m_pStorageBar->setMinimumValue(1.0f);
        m_pStorageBar->setMaximumValue(100.0f);
        m_pStorageBar->setValue(1.0f);
        m_pStorageBar->setPosition(230.0f, 150.0f);
        m_pStorageBar->setScaleX(0.8f);
        addChild(m_pStorageBar);
        if (engine::LabelTTF* label = makeLabel("", 20.0f, kOrange)) {
            const engine::Size bar = m_pStorageBar->getContentSize();
            label->setPosition(bar.width - 20.0f, bar.height + 10.0f);
            m_pStorageBar->addChild(label, 0, kBarLabelTag);
        }
    }
    m_pMissLabel = engine::BitmapLabel::create("Miss", "Image/futura-41118.fnt");
    if (m_pMissLabel != nullptr) {
        m_pMissLabel->setPosition(600.0f, 153.0f);
        m_pMissLabel->setVisible(false);
        addChild(m_pMissLabel, 100);
    }
    for (std::size_t i = 0; i < m_aButtons.size(); ++i) {
        st_Skill_Botton& button = m_aButtons[i];
        button.nIndex = static_cast<int>(i);
        button.nNum = i == 0 ? m_nSilkNum : 1;
        button.nMax = i == 0 ? m_nSilkMax : 1;
        button.nBuffTime = kButtons[i].buffTime;
        button.szIcon = kButtons[i].icon;
        button.ptSite = kButtons[i].site;
        addSkillBotton(button);
    }
}

void CCorpseSpider::addSkillBotton(st_Skill_Botton& button) {
    CKXButton* widget = CKXButton::createWithSpriteFrameName(button.szIcon.c_str());
    if (widget == nullptr) {
        return;
    }
    widget->setScale(0.7f);
    widget->setPosition(button.ptSite);
    widget->setDelegate(this);
    widget->registerEvent(E_EVENT_KXLAYER_UP, kxlayer_selector(CCorpseSpider::skillBtnClicked));
    // The tag carries the kind, which skillBtnClicked uses unchecked as an index.
    addChild(widget, 100, button.nIndex);
    _addButtonMarks(widget, button);
    engine::Sprite* maskSprite = engine::Sprite::createWithSpriteFrameName("Corpse_Mask.png");
    button.pGcdMask = maskSprite != nullptr ? engine::ProgressTimer::create(maskSprite) : nullptr;
    if (button.pGcdMask != nullptr) {
        button.pGcdMask->setPosition(button.ptSite);
        button.pGcdMask->setOpacity(120);
        button.pGcdMask->setPercentage(0.0f);
        addChild(button.pGcdMask, 100);
    }
}

// The count tab with the count and limit labels below the icon, the selected
// mark on it and the plus mark at its upper left corner.
void CCorpseSpider::_addButtonMarks(CKXButton* widget, st_Skill_Botton& button) {
    const engine::Size size = widget->getSprite()->getContentSize();
    const float below = -size.height / 2.0f;
    if (engine::Sprite* tab = engine::Sprite::createWithSpriteFrameName("Skill_LvTab.png")) {
        tab->setScale(1.6f);
        tab->setPosition(0.0f, below - 12.0f);
        widget->addChild(tab);
    }
    button.pNumLabel = makeLabel(numberText("%d", button.nNum), 30.0f, kRed);
    button.pMaxLabel = makeLabel(numberText("%d", button.nMax), 30.0f, kRed);
    if (button.pNumLabel != nullptr) {
        button.pNumLabel->setPosition(-12.0f, below - 10.0f);
        widget->addChild(button.pNumLabel);
    }
    if (button.pMaxLabel != nullptr) {
        button.pMaxLabel->setPosition(8.0f, below - 10.0f);
        widget->addChild(button.pMaxLabel);
    }
    button.pSelected = engine::Sprite::createWithSpriteFrameName("CorpseSeleted.png");
    if (button.pSelected != nullptr) {
        button.pSelected->setVisible(button.nIndex == 0);
        widget->addChild(button.pSelected);
    }
    engine::Sprite* plus = engine::Sprite::createWithSpriteFrameName("Add.png");
    if (plus != nullptr) {
        plus->setPosition(-size.width / 2.0f + 20.0f, size.height / 2.0f + 5.0f);
        plus->setVisible(false);
        widget->addChild(plus, 0, kPlusTag);
    }
    m_apAddSign[static_cast<std::size_t>(button.nIndex)] = plus;
}

// --- animations

void CCorpseSpider::_runSpiderAnimation(engine::Action* animation) {
    // Two frame animations at once would overwrite each other's frames, so the old one is stopped
    // before the new one starts.
    m_pSprite->stopActionByTag(kSpiderAniTag);
    animation->setTag(kSpiderAniTag);
    m_pSprite->runAction(animation);
}

void CCorpseSpider::setWalkAni() {
    engine::Animation* walk = createWithSpriteFrameName("Spider_4_", 8, 0.1f);
    _runSpiderAnimation(engine::RepeatForever::create(engine::Animate::create(walk)));
}

void CCorpseSpider::setAttAni() {
    engine::Animation* attack = createWithSpriteFrameName("Spider_Att_4_", 6, 0.1f);
    _runSpiderAnimation(engine::Animate::create(attack));
}

void CCorpseSpider::setLaunchAni() {
    engine::Animation* launch = createWithSpriteFrameNameFromStartIndex("Spider_Att_4_", 7, 3, 0.07f);
    _runSpiderAnimation(engine::Sequence::create(
        engine::Animate::create(launch), engine::CallFunc::create(this, callfunc_selector(CCorpseSpider::setWalkAni))));
}

// --- aiming

CCorpseManager* CCorpseSpider::_scene() const {
    return dynamic_cast<CCorpseManager*>(getParent());
}

int CCorpseSpider::_sceneTick() const {
    const CCorpseManager* scene = _scene();
    return scene != nullptr ? scene->m_nTick : 0;
}

bool CCorpseSpider::onTouchBegan(engine::Touch* touch) {
    if (m_bFingerDown) {
        return false;
    }
    m_bFingerDown = true;
    // The spider's own position stands for no drag yet; _shoot refuses to fire while m_ptMove
    // still equals it.
    m_ptMove = m_pSprite->getPosition();
    m_nPressTick = _sceneTick();
    m_bTouchBegan = true;
    m_ptBegin = convertTouchToNodeSpace(touch);
    return true;
}

void CCorpseSpider::onTouchMoved(engine::Touch* touch) {
    m_ptMove = convertTouchToNodeSpace(touch);
    m_bMoved = true;
    // This branch runs at the first move of a drag, so the attack animation and the charge start
    // once. The charge itself is measured from the press tick.
    if (m_bReady) {
        m_bReady = false;
        m_bCharging = true;
        setAttAni();
    }
    if (SpiderRotation()) {
        m_pDirArrow->setVisible(true);
        // The arrow grows with the drag up to 100 points: 25 gives a scale of 0.5, 100 and more
        // give 2.
        m_pDirArrow->setScaleY(std::min(distanceBetween(m_ptBegin, m_ptMove), 100.0f) / 50.0f);
        return;
    }
    m_pDirArrow->setVisible(false);
    m_pDirArrow->setScaleY(1.0f);
}

void CCorpseSpider::onTouchEnded(engine::Touch* /*touch*/) {
    m_bFingerDown = false;
    // A tap without movement neither fires nor changes the animation.
    if (!m_bMoved) {
        return;
    }
    _endDrag();
    m_fDistance = distanceBetween(m_ptBegin, m_ptMove);
    // Must be set before _shoot, since addSilk derives the charge from it.
    m_nReleaseTick = _sceneTick();
    // Plays even when _shoot then refuses the shot.
    setLaunchAni();
    _shoot();
}

void CCorpseSpider::onTouchCancelled(engine::Touch* /*touch*/) {
    m_bFingerDown = false;
    if (!m_bMoved) {
        return;
    }
    _endDrag();
    setWalkAni();
}

void CCorpseSpider::_endDrag() {
    m_bReady = true;
    m_bMoved = false;
    m_bCharging = false;
    m_pDirArrow->setVisible(false);
    m_pDirArrow->setScaleY(1.0f);
}

void CCorpseSpider::_shoot() {
    if (m_ptMove == m_pSprite->getPosition() || !m_bTouchBegan || m_bGcd) {
        return;
    }
    m_nSilkNum = m_aButtons[0].nNum;
    // Only silk kind 0 uses up arrows; while a buff sets another kind, shots leave the count
    // alone.
    if (m_stHarm.nSilkKind == 0) {
        if (m_nSilkNum < 1) {
            return;
        }
        chgSilkNum(-1);
    }
    if (!SpiderRotation()) {
        return;
    }
    addSilk(true, m_fAngle);
    m_bGcd = true;
    PlayAudioEffect(kShotSound, false);
}

bool CCorpseSpider::SpiderRotation() {
    // m_fAngle is stored even when the aim is refused. It points from the finger back to where the
    // drag began: pulling straight down from (480, 150) to (480, 50) gives 90, a shot straight up.
    m_fAngle = getAngle(m_ptBegin, m_ptMove);
    if (m_fAngle < kMinAim || m_fAngle > kMaxAim) {
        return false;
    }
    m_pSprite->setRotation(-90.0f - m_fAngle);
    return true;
}

// The arctangent of the slope, turned half round when a lies left of b: atan2
// gives the same without dividing by zero for a vertical drag.
float CCorpseSpider::getAngle(const engine::Point& a, const engine::Point& b) {
    // Equal points have no direction; the 0 returned lies below kMinAim, so SpiderRotation refuses
    // it.
    if (a == b) {
        return 0.0f;
    }
    const float angle = std::atan2(a.y - b.y, a.x - b.x) * 180.0f / kPi;
    // Results run from -90 up to but not including 270: when a lies at (-1, -1) from b, -135
    // becomes 225.
    return angle < -90.0f ? angle + 360.0f : angle;
}

// Turns point counterclockwise about centre by angle degrees and keeps its distance. With centre
// (480, 150), point (530, 150) and 90 degrees, the present angle is 0 and the result (480, 200).
engine::Point CCorpseSpider::PointRotationPoint(const engine::Point& point, const engine::Point& centre, float angle) {
    const float distance = distanceBetween(point, centre);
    const float theta = toRadians(getAngle(point, centre) + angle);
    return engine::Point(centre.x + distance * std::cos(theta), centre.y + distance * std::sin(theta));
}

// --- shots

engine::Sprite* CCorpseSpider::_makeSilkSprite() const {
    if (m_stHarm.nSilkKind == 3) {
        return engine::Sprite::createWithSpriteFrameName("CorpseBomb.png");
    }
    if (m_stHarm.nSilkKind == 2) {
        return engine::Sprite::createWithSpriteFrameName("BigSilk.png");
    }
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("Spider_Skill_4_1_1.png");
    if (sprite != nullptr) {
        sprite->runAction(engine::Animate::create(createWithSpriteFrameName("Spider_Skill_4_1_", 4, 0.15f)));
    }
    return sprite;
}

// Fires one silk in the given direction with the charge and harm mode of the moment, and on
// withSideArrows also the side silks of multi-shot. Any arrow has already been paid for in _shoot.
void CCorpseSpider::addSilk(bool withSideArrows, float angle) {
    engine::Sprite* sprite = _makeSilkSprite();
    if (sprite == nullptr) {
        return;
    }
    const engine::Point centre = m_pSprite->getPosition();
    // The start point lies level with the spider and is then turned to the aim, so the silk
    // appears ahead of it. With a sprite 200 wide it begins 200 / 2 - 50 = 50 points away.
    const engine::Point side(centre.x + m_pSprite->getContentSize().width / 2.0f - 50.0f, centre.y);
    sprite->setPosition(PointRotationPoint(side, centre, angle));
    sprite->setRotation(90.0f - angle);
    sprite->setAnchorPoint(engine::Point(0.5f, 0.3f));
    addChild(sprite);

    const stSilkData& tuning = m_stSilkData;
    // The charge is the number of ticks between press and release, capped at nMaxStep: with a cap
    // of 20, 35 ticks count as 20.
    const int charge = std::clamp(m_nReleaseTick - m_nPressTick, 0, tuning.nMaxStep);
    const float step = static_cast<float>(charge);
    const float speed = tuning.fSpeed * (1.0f + step * tuning.fSpeedStep / 100.0f);
    // Flat additions are summed first and then multiplied. With nHarmAdd 0, fHarm 50, two spider
    // kinds, factor 1, ten steps and fHarmStep 5 this gives (0 + 50 + 20) * 1 * 1.5 = 105.
    const float harm =
        (static_cast<float>(m_stHarm.nHarmAdd) + tuning.fHarm + 10.0f * static_cast<float>(m_nSpiderKinds)) *
        m_stHarm.fFactor * (1.0f + step * tuning.fHarmStep / 100.0f);
    const float hitScale = tuning.fHitScale + step * tuning.fHitScaleStep;
    // This is the size in flight: 20 steps give 0.5 + 0.5 = 1. setSilkWeb switches the sprite to
    // hitScale.
    const float scale = 0.5f + 0.025f * step;
    sprite->setScale(scale);
    engine::log("%d 本发子弹伤害 %f", m_stHarm.nHarmAdd, static_cast<double>(harm));

    const float radians = toRadians(angle);
    const engine::Point flight(static_cast<float>(static_cast<int>(kFlight * std::cos(radians))),
                               static_cast<float>(static_cast<int>(kFlight * std::sin(radians))));
    // Duration is distance over speed, so speed counts points per second: 500 takes 4 seconds. The
    // flight of 2000 is longer than the diagonal of the 960 by 640 area delSilk tests, so a silk
    // that hits nothing leaves it before stopping.
    engine::Action* move = engine::MoveBy::create(kFlight / speed, flight);
    move->setTag(kFlightTag);
    sprite->runAction(move);

    if (m_nSilkIndex >= kSilkSlots) {
        m_nSilkIndex = 0;
    }
    st_Silk& silk = vtSilkList[static_cast<std::size_t>(m_nSilkIndex)];
    // A silk still in the slot is taken off the layer first, or its sprite would stay with no slot
    // to track it.
    if (silk.pSprite != nullptr) {
        silk.pSprite->removeFromParent();
    }
    silk = st_Silk{m_nSilkIndex, m_nSilkNum, m_stHarm.nSilkKind, harm, hitScale, scale, speed, sprite, false, true};
    // Advanced before the side silks are fired, so that they take the next slots and do not
    // overwrite this one.
    ++m_nSilkIndex;

    if (withSideArrows && m_stHarm.nMultiShot == 1) {
        // Passing false ends the recursion after one level. An aim of 90 adds silks at 75 and 105,
        // with the same charge and no further arrow spent.
        addSilk(false, angle - kSideAngle);
        addSilk(false, angle + kSideAngle);
    }
}

void CCorpseSpider::delSilk(float /*dt*/) {
    // The pool is shared, so only the current spider may sweep it.
    if (m_pThis != this) {
        return;
    }
    bool anyVisible = false;
    for (st_Silk& silk : vtSilkList) {
        if (silk.pSprite == nullptr || !silk.pSprite->isVisible()) {
            continue;
        }
        anyVisible = true;
        const engine::Point where = silk.pSprite->getPosition();
        // The lower edge needs no test: aims run from 15 to 165 and side silks from 0 to 180, so
        // no silk flies downwards.
        if (where.x <= 960.0f && where.y <= 640.0f && where.x >= 0.0f) {
            continue;
        }
        silk.pSprite->setVisible(false);
        if (silk.nSilkKind == 0) {
            missEffects();
            // The silk was the last arrow when fired and the count has not been refilled since.
            if (silk.nSilkLeft <= 0 && m_nSilkNum == 0) {
                m_bNoSilk = true;
            }
        }
        silk.pSprite->removeFromParent();
        silk.pSprite = nullptr;
    }
    // A silk removed in this pass still counts as visible, so this case waits for a sweep that
    // finds none.
    if (!anyVisible && m_nSilkNum == 0) {
        m_bNoSilk = true;
    }
}

void CCorpseSpider::missEffects() {
    m_pMissLabel->stopAllActions();
    m_pMissLabel->setVisible(true);
    m_pMissLabel->setOpacity(0);
    m_pMissLabel->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f),
                                                     engine::FadeOut::create(1.0f)));
}

void CCorpseSpider::yesHit(st_Silk& silk) {
    silk.bCanHit = false;
    if (silk.pSprite == nullptr) {
        return;
    }
    // The callback receives only the sprite, so the slot number travels in its user int.
    silk.pSprite->setUserInt(silk.nIndex);
    silk.pSprite->runAction(
        engine::Sequence::create(engine::DelayTime::create(kHitRearm),
                                 engine::CallFuncN::create(this, callfuncN_selector(CCorpseSpider::chgCanHit))));
}

void CCorpseSpider::chgCanHit(engine::Node* sprite) {
    st_Silk& silk = vtSilkList[static_cast<std::size_t>(sprite->getUserInt())];
    // The slot may have been given to another silk during the delay, and that one must not be
    // changed.
    if (silk.pSprite == sprite) {
        silk.bCanHit = true;
    }
}

void CCorpseSpider::setSilkWeb(st_Silk& silk) {
    silk.bHit = true;
    if (silk.pSprite == nullptr) {
        return;
    }
    silk.pSprite->setUserInt(silk.nIndex);
    SetSpriteDisplayFrame(silk.pSprite, "Spider_Skill_4_1_7.png");
    // Ends the flight so the web opens where the hit happened, and also drops a re-arm still
    // waiting from yesHit. It must come before the web runs, or it would stop that too.
    silk.pSprite->stopAllActions();
    silk.pSprite->setScale(silk.fHitScale);
    engine::Animation* web = createWithSpriteFrameNameFromStartIndex("Spider_Skill_4_1_", 5, 5, 0.05f);
    silk.pSprite->runAction(
        engine::Sequence::create(engine::Animate::create(web),
                                 engine::CallFuncN::create(this, callfuncN_selector(CCorpseSpider::setDelEnabled))));
}

void CCorpseSpider::setDelEnabled(engine::Node* sprite) {
    sprite->setVisible(false);
    st_Silk& silk = vtSilkList[static_cast<std::size_t>(sprite->getUserInt())];
    if (silk.pSprite != sprite) {
        return;
    }
    silk.bHit = false;
    // The slot lets go of the sprite before it leaves the layer, since removal may destroy it.
    silk.pSprite = nullptr;
    sprite->removeFromParent();
}

// --- counts

void CCorpseSpider::_updateNumLabel(int kind) {
    // kind is used as an index unchecked and must be 0 to 3.
    st_Skill_Botton& button = m_aButtons[static_cast<std::size_t>(kind)];
    if (button.pNumLabel != nullptr) {
        button.pNumLabel->setString(numberText("%d", button.nNum));
    }
}

bool CCorpseSpider::chgSilkNum(int n) {
    // Capped above by the limit but not below by 0, so _shoot checks the count before spending.
    // With a limit of 3, 2 + 5 gives 3.
    m_nSilkNum = std::min(m_nSilkNum + n, m_nSilkMax);
    m_aButtons[0].nNum = m_nSilkNum;
    _updateNumLabel(0);
    return m_nSilkNum > 0;
}

void CCorpseSpider::setItemNumAdd(int kind, int n) {
    st_Skill_Botton& button = m_aButtons[static_cast<std::size_t>(kind)];
    // A negative count is treated as 0 before adding: -1 and 3 give 3. Unlike in chgSilkNum, the
    // limit is not applied.
    button.nNum = n + std::max(button.nNum, 0);
    m_nSilkNum = m_aButtons[0].nNum;
    _updateNumLabel(kind);
}

void CCorpseSpider::redefineItemNum() {
    for (int kind = 0; kind < 4; ++kind) {
        _updateNumLabel(kind);
    }
    m_nSilkNum = m_aButtons[0].nNum;
}

void CCorpseSpider::updataSkillNum() {
    // Sets each count to its limit, which also lowers a count that setItemNumAdd had raised above
    // it.
    for (st_Skill_Botton& button : m_aButtons) {
        button.nNum = button.nMax;
    }
    redefineItemNum();
}

// A stored plain limit of 1 is the mark of a profile that never stored limits:
// it reads as the new profile's 3, 1, 1, 1. Any limit below its kind's base
// (3 for plain silk, 1 for the others) reads as the base, so a damaged store
// never leaves a kind that a refill cannot fill.
void CCorpseSpider::redefineSpiderDB() {
    CCorpseManager* scene = _scene();
    if (scene == nullptr) {
        return;
    }
    scene->readSaveFixedData();
    std::array<int, 4> limits = scene->getSaveDB().anCarryMax;
    constexpr std::array<int, 4> kBase{3, 1, 1, 1};
    if (limits[0] == 1) {
        limits = kBase;
    }
    for (std::size_t kind = 0; kind < limits.size(); ++kind) {
        st_Skill_Botton& button = m_aButtons[kind];
        if (button.pMaxLabel == nullptr) {
            continue;
        }
        // Stored limits 5, 0, 2, 1 become 5, 1, 2, 1, while 1, 4, 4, 4 was replaced above by 3, 1,
        // 1, 1.
        button.nMax = std::max(limits[kind], kBase[kind]);
        button.pMaxLabel->setString(numberText("/%d", button.nMax));
    }
    m_nSilkMax = m_aButtons[0].nMax;
    redefineItemNum();
    scene->collectSaveData(false);
}

void CCorpseSpider::setAddSignVisable(int kind) {
    // Only hides the mark; skillBtnClicked and _useKind show it.
    if (engine::Sprite* plus = m_apAddSign[static_cast<std::size_t>(kind)]) {
        plus->setVisible(false);
    }
}

// --- bars

void CCorpseSpider::onStorageBar(int tick) {
    if (!m_bCharging) {
        return;
    }
    const int held = tick - m_nPressTick;
    // This is a whole-number percentage per step, so nMaxStep must not be 0. With 20 steps each is
    // worth 5, and 7 ticks held show 35.
    const int perStep = 100 / m_stSilkData.nMaxStep;
    auto* label = static_cast<engine::LabelTTF*>(m_pStorageBar->getChildByTag(kBarLabelTag));
    if (label != nullptr) {
        label->setString(held > m_stSilkData.nMaxStep ? std::string("100") : numberText("%d ", perStep * held));
    }
    m_pStorageBar->setValue(static_cast<float>(std::min(held, m_stSilkData.nMaxStep) * perStep));
}

void CCorpseSpider::onSkillGCD(int /*tick*/) {
    if (!m_bGcd) {
        return;
    }
    // The cooldown counts its own calls and ignores the tick passed in. Calls 1 to 7 raise the
    // masks from about 14 to 100 percent; call 8 hides them and lets _shoot fire again.
    ++m_nGcdCount;
    const bool ended = m_nGcdCount >= kGcdTicks;
    const float percent = ended ? 0.0f : static_cast<float>(m_nGcdCount) * 100.0f / kGcdRiseTicks;
    for (st_Skill_Botton& button : m_aButtons) {
        if (button.pGcdMask != nullptr) {
            button.pGcdMask->setVisible(!ended);
            button.pGcdMask->setPercentage(percent);
        }
    }
    if (ended) {
        m_nGcdCount = 0;
        m_bGcd = false;
    }
}

// --- arrow kinds and buffs

void CCorpseSpider::skillBtnClicked(CKXLayer* widget) {
    const int kind = widget->getTag();
    const st_Skill_Botton& button = m_aButtons[static_cast<std::size_t>(kind)];
    engine::Sprite* plus = m_apAddSign[static_cast<std::size_t>(kind)];
    if (button.nNum < 1 && plus != nullptr) {
        plus->setVisible(true);
    }
    if (kind == 0) {
        return;
    }
    CCorpseManager* scene = _scene();
    if (button.nNum < 1) {
        if (scene != nullptr) {
            scene->updataPanelDB(kind);
        }
        return;
    }
    _useKind(kind);
    if (scene != nullptr) {
        scene->pauseAll();
    }
    scheduleOnce(schedule_selector(CCorpseSpider::afterskillBtnClicked), kButtonPause);
}

void CCorpseSpider::_useKind(int kind) {
    st_Skill_Botton& button = m_aButtons[static_cast<std::size_t>(kind)];
    --button.nNum;
    engine::Sprite* plus = m_apAddSign[static_cast<std::size_t>(kind)];
    if (button.nNum == 0 && plus != nullptr) {
        plus->setVisible(true);
    }
    _updateNumLabel(kind);
    if (m_aButtons[0].pSelected != nullptr) {
        m_aButtons[0].pSelected->setVisible(false);
    }
    if (button.pSelected != nullptr) {
        button.pSelected->setVisible(true);
    }
    addBuff(kind);
}

bool CCorpseSpider::_isModalShown() const {
    const CCorpseManager* scene = _scene();
    return scene != nullptr && scene->isModalShown();
}

void CCorpseSpider::afterskillBtnClicked(float /*dt*/) {
    CCorpseManager* scene = _scene();
    // A modal opened during the pause must keep the scene stopped, so it is not resumed here.
    if (scene != nullptr && !_isModalShown()) {
        scene->remuseAll();
    }
}

void CCorpseSpider::addBuff(int kind) {
    const st_Skill_Botton& button = m_aButtons[static_cast<std::size_t>(kind)];
    chgHarmMode(m_pHarmModes[button.nIndex], false);
    for (std::size_t slot = 0; slot < m_aBuffs.size(); ++slot) {
        st_Skill_Buff& buff = m_aBuffs[slot];
        // A buff of the same kind starts over with its full time and keeps its slot; times are not
        // added. With 4 left of 15 it goes back to 15.
        if (buff.pIcon != nullptr && buff.nKind == kind) {
            buff.pIcon->removeFromParent();
            buff = st_Skill_Buff{};
            buff.nTime = button.nBuffTime;
            defineBuff(buff, kind, button.szIcon, static_cast<int>(slot));
            return;
        }
    }
    for (std::size_t slot = 0; slot < m_aBuffs.size(); ++slot) {
        st_Skill_Buff& buff = m_aBuffs[slot];
        if (buff.pIcon == nullptr) {
            // The time must be set before defineBuff, which prints it on the label.
            buff.nTime = button.nBuffTime;
            defineBuff(buff, kind, button.szIcon, static_cast<int>(slot));
            return;
        }
    }
}

void CCorpseSpider::defineBuff(st_Skill_Buff& buff, int kind, const std::string& iconName, int site) {
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconName);
    // Without an icon the slot stays free, because pIcon is what marks a slot as used.
    if (icon == nullptr) {
        return;
    }
    const auto place = static_cast<std::size_t>(site);
    icon->setScale(0.4f);
    icon->setPosition(m_stBuffSite.aSite[place]);
    m_stBuffSite.abTaken[place] = true;
    addChild(icon, 100);
    buff.pIcon = icon;
    buff.nKind = kind;
    buff.pLabel = makeLabel(numberText("%d", buff.nTime), 60.0f, kRed);
    if (buff.pLabel != nullptr) {
        const engine::Size size = icon->getContentSize();
        buff.pLabel->setAnchorPoint(engine::Point(0.0f, 0.5f));
        buff.pLabel->setPosition(size.width + 5.0f, size.height / 2.0f);
        icon->addChild(buff.pLabel);
    }
}

void CCorpseSpider::checkBuff() {
    for (std::size_t slot = 0; slot < m_aBuffs.size(); ++slot) {
        st_Skill_Buff& buff = m_aBuffs[slot];
        if (buff.pIcon == nullptr) {
            continue;
        }
        // Buff times count calls of this method: a time of 15 ends at the fifteenth.
        --buff.nTime;
        if (buff.pLabel != nullptr) {
            buff.pLabel->setString(numberText("%d", buff.nTime));
        }
        if (buff.nTime < 1) {
            m_stBuffSite.abTaken[slot] = false;
            _endBuff(buff);
        }
    }
    // Runs after the ended buffs are reset, so the survivors restore what they shared. If two
    // modes both set nHarmAdd to 20 and one ends, the reset puts back mode 0's value and the other
    // merges its 20 again.
    for (const st_Skill_Buff& buff : m_aBuffs) {
        const bool running = buff.pIcon != nullptr;
        if (running) {
            chgHarmMode(m_pHarmModes[buff.nKind], false);
        }
        engine::Sprite* selected = m_aButtons[static_cast<std::size_t>(running ? buff.nKind : 0)].pSelected;
        if (selected != nullptr) {
            selected->setVisible(true);
        }
    }
}

void CCorpseSpider::_endBuff(st_Skill_Buff& buff) {
    engine::Sprite* selected = m_aButtons[static_cast<std::size_t>(buff.nKind)].pSelected;
    if (selected != nullptr) {
        selected->setVisible(false);
    }
    chgHarmMode(m_pHarmModes[buff.nKind], true);
    buff.pIcon->removeFromParent();
    buff = st_Skill_Buff{};
}

// Merging takes the larger value of each field, so a mode's -1 never wins.
// Removing puts back mode 0's value in each field the mode had set (its value
// is not -1 and is still the current one); the buffs still running are merged
// again by checkBuff afterwards, since a reset may clear a field they share.
void CCorpseSpider::chgHarmMode(const st_Corpse_Harm_Mode& mode, bool remove) {
    const st_Corpse_Harm_Mode& base = m_pHarmModes[0];
    if (!remove) {
        // Taking the maximum makes the order of merging irrelevant and repetition harmless, which
        // checkBuff relies on when it merges on every call.
        m_stHarm.fFactor = std::max(m_stHarm.fFactor, mode.fFactor);
        m_stHarm.nMultiShot = std::max(m_stHarm.nMultiShot, mode.nMultiShot);
        m_stHarm.nSilkKind = std::max(m_stHarm.nSilkKind, mode.nSilkKind);
        m_stHarm.nHarmAdd = std::max(m_stHarm.nHarmAdd, mode.nHarmAdd);
        m_stHarm.fScale = std::max(m_stHarm.fScale, mode.fScale);
        return;
    }
    auto resetIfSet = [](auto& field, auto value, auto baseValue) {
        // If another buff has raised the field to 3, ending a mode whose value is 2 leaves the 3
        // in place.
        if (value != -1 && value == field) {
            field = baseValue;
        }
    };
    resetIfSet(m_stHarm.fFactor, mode.fFactor, base.fFactor);
    resetIfSet(m_stHarm.nMultiShot, mode.nMultiShot, base.nMultiShot);
    resetIfSet(m_stHarm.nSilkKind, mode.nSilkKind, base.nSilkKind);
    resetIfSet(m_stHarm.nHarmAdd, mode.nHarmAdd, base.nHarmAdd);
    resetIfSet(m_stHarm.fScale, mode.fScale, base.fScale);
}

}  // namespace CJQ
