/*
 * Shows one equipped skill and tracks when it can be cast again. init reads the slot's record
 * once, and the kind found there decides whether the icon gets a count tab or a cooldown mask, and
 * which clock runs: the per-frame update for charges or a 0.1 s tick for cooldowns. castSkill
 * starts the waiting, isCanUse reports its result, and the label or mask shows it. Selection is
 * separate from readiness; it is shared with the rest of the battle through the running core's
 * m_iToolChoice.
 */
#include "battle/ui/CSkillShow.h"

#include "battle/CGameCore.h"
#include "engine/Create.h"
#include "engine/ProgressTimer.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Sprite.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"

#include <algorithm>
#include <string>

namespace {

// Children of the icon layer, by z and tag.
constexpr int kRingLayer = 0;
constexpr int kIconLayer = 1;
constexpr int kMaskLayer = 2;
// The count label, a child of the icon.
constexpr int kLabelLayer = 3;

// The cooldown counts ticks of this many seconds.
constexpr float kCdTick = 0.1f;
// Record times are tenths of a second.
constexpr float kTenths = 10.0f;

// Scales of a plain and of a selected icon; the mask is a little larger.
constexpr float kPlainScale = 0.78f;
constexpr float kSelectedScale = 0.9f;
// Multiplied with the icon's scale in _applyScale: 1.1 * 0.78 = 0.858 for a plain icon and 1.1 *
// 0.9 = 0.99 for a selected one.
constexpr float kMaskOverIcon = 1.1f;

// The ring: its scale, and its turn of -100 degrees a second for as long as
// the icon stays selected.
constexpr float kRingScale = 0.7f;
constexpr float kRingTurnTime = 1.0f;
constexpr float kRingTurnAngle = -100.0f;
constexpr int kRingTurnTag = 1;

// The count tab and its label, right of the icon's middle.
constexpr float kTabOffset = 12.0f;
constexpr float kLabelOffset = 13.0f;
const char* const kLabelFont = "Courier-Bold";
constexpr float kLabelSize = 30.0f;
// The charges' label colours.
constexpr unsigned kChargesColour = 1;

constexpr float kFullMask = 100.0f;

CGameCore* battleLayer() {
    return CGameCore::running();
}

}  // namespace

CSkillShow* CSkillShow::create(unsigned slot) {
    return engine::create(new CSkillShow(), slot);
}

CSkillShow::~CSkillShow() = default;

bool CSkillShow::init(unsigned slot) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_iIndex = slot;
    // The record comes first: its id names the picture, and its kind chooses between tab and mask
    // below.
    _readRecord();
    m_pIcon = engine::Sprite::createWithSpriteFrameName("Icon_Skill_" + std::to_string(m_iSkillId) + ".png");
    if (m_pIcon == nullptr) {
        return false;
    }
    m_pIcon->setPosition(0.0f, 0.0f);
    addChild(m_pIcon, kIconLayer, kIconLayer);
    const bool decorated = _hasCountTab() ? _addCountTab() : _addCdMask();
    if (!decorated || !_addSelectedRing()) {
        return false;
    }
    // Scaling comes after the tab or mask is built: the mask must exist to be scaled, and
    // _addCountTab measures the icon at its full size.
    _applyScale(kPlainScale);
    // The charges are the one kind that needs every frame. A cooldown schedules its own tick in
    // castSkill, and a fixed count never changes.
    if (m_iShowType == kKindCharges) {
        scheduleUpdate();
    }
    return true;
}

void CSkillShow::_readRecord() {
    const CPlayer* player = CPlayer::Instance();
    const st_Skill_Info record = player->getSkillInfo(player->getEquipSkill(m_iIndex));
    m_iSkillId = record.id;
    m_iShowType = static_cast<int>(record.useKind);
    if (_hasCountTab()) {
        m_iCount = record.count;
    }
    if (m_iShowType == kKindCharges) {
        // A recharge time of 45 in the record becomes 4.5 seconds.
        m_fChargeTime = static_cast<float>(record.rechargeTime) / kTenths;
        // One entry per charge, all ready at the start: a count of 3 gives three zeros. A count of
        // 0 leaves the list empty, and isCanUse then stays false.
        m_vChargeLeft.assign(m_iCount, 0.0f);
    } else if (m_iShowType != kKindFixed) {
        m_iCdTicks = record.coolDown;
    }
}

bool CSkillShow::_hasCountTab() const {
    return m_iShowType == kKindFixed || m_iShowType == kKindCharges;
}

bool CSkillShow::_addCountTab() {
    m_pLvTab = engine::Sprite::createWithSpriteFrameName("Skill_LvTab.png");
    CKXLabelTTF* label = CKXLabelTTF::create(std::to_string(m_iCount), kLabelFont, kLabelSize);
    if (m_pLvTab == nullptr || label == nullptr) {
        return false;
    }
    // The tab and label are placed in the icon's own space, so the width is taken before the icon
    // is scaled. As children they later shrink and grow with it.
    const float halfWidth = m_pIcon->getBoundingBox().size.width / 2.0f;
    m_pLvTab->setPosition(halfWidth + kTabOffset, 0.0f);
    m_pIcon->addChild(m_pLvTab);
    if (m_iShowType == kKindCharges) {
        SetKXLabelTTFColor(label, kChargesColour);
    }
    label->setPosition(halfWidth + kLabelOffset, 0.0f);
    m_pIcon->addChild(label, kLabelLayer, kLabelLayer);
    return true;
}

bool CSkillShow::_addCdMask() {
    m_pCdMask = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("Skill_Cd.png"));
    if (m_pCdMask == nullptr) {
        return false;
    }
    m_pCdMask->setType(engine::ProgressTimerType::Radial);
    m_pCdMask->setReverseDirection(true);
    // At 0 percent the mask covers nothing, which is the look of a ready skill.
    m_pCdMask->setPercentage(0.0f);
    m_pCdMask->setPosition(0.0f, 0.0f);
    addChild(m_pCdMask, kMaskLayer, kMaskLayer);
    return true;
}

bool CSkillShow::_addSelectedRing() {
    m_pSelectedRing = engine::Sprite::createWithSpriteFrameName("Selected_Rotation.png");
    if (m_pSelectedRing == nullptr) {
        return false;
    }
    m_pSelectedRing->setPosition(0.0f, 0.0f);
    m_pSelectedRing->setScale(kRingScale);
    m_pSelectedRing->setVisible(false);
    addChild(m_pSelectedRing, kRingLayer, kRingLayer);
    return true;
}

void CSkillShow::update(float dt) {
    for (float& left : m_vChargeLeft) {
        if (left <= 0.0f) {
            continue;
        }
        // Each used charge counts down on its own, so two charges cast one second apart also come
        // back one second apart.
        left -= dt;
        if (left <= 0.0f) {
            // A frame usually overshoots: 0.01 s left minus 0.016 s is below zero. The value is
            // set to exactly 0 because castSkill and _readyCharges find ready charges by comparing
            // with 0.0f.
            left = 0.0f;
            _refreshLabel();
        }
    }
}

bool CSkillShow::isCanUse() const {
    // The fixed and charge kinds never set m_iCdLeft, so this test stops only the cooldown kinds.
    if (m_iCdLeft != 0) {
        return false;
    }
    return m_iShowType != kKindCharges || _readyCharges() > 0;
}

void CSkillShow::castSkill() {
    if (m_iShowType == kKindFixed) {
        return;
    }
    if (m_iShowType == kKindCharges) {
        const auto ready = std::find(m_vChargeLeft.begin(), m_vChargeLeft.end(), 0.0f);
        if (ready != m_vChargeLeft.end()) {
            *ready = m_fChargeTime;
            _refreshLabel();
        }
        return;
    }
    m_iCdLeft = m_iCdTicks;
    // A record without a cooldown is ready again at once. Starting the tick here would take the
    // unsigned count below 0 and divide by m_iCdTicks, which is 0.
    if (m_iCdLeft == 0) {
        return;
    }
    m_pCdMask->setPercentage(kFullMask);
    schedule(schedule_selector(CSkillShow::_OnCdTick), kCdTick);
}

void CSkillShow::_OnCdTick(float /*dt*/) {
    --m_iCdLeft;
    // With a cooldown of 50 ticks the first tick leaves 49 * 100 / 50 = 98 percent of the mask,
    // and the last leaves 0.
    m_pCdMask->setPercentage(static_cast<float>(m_iCdLeft) * kFullMask / static_cast<float>(m_iCdTicks));
    // The tick must stop at 0, since one more decrement would wrap the unsigned count and block
    // the skill.
    if (m_iCdLeft == 0) {
        unschedule(schedule_selector(CSkillShow::_OnCdTick));
    }
}

void CSkillShow::setIconSelected(bool selected) {
    CGameCore* core = battleLayer();
    if (core != nullptr) {
        // The choice is cleared for both answers, whichever slot held it. When switching icons,
        // the old one must therefore be deselected before the new one is selected, or the new
        // choice would be lost.
        core->m_iToolChoice = 0;
    }
    m_pSelectedRing->setVisible(selected);
    // Selecting an icon that is already selected would otherwise put a second endless turn on the
    // ring and double its speed.
    m_pSelectedRing->stopActionByTag(kRingTurnTag);
    if (!selected) {
        _applyScale(kPlainScale);
        return;
    }
    if (core != nullptr) {
        core->m_iToolChoice = m_iIndex;
    }
    engine::Action* turn = engine::RepeatForever::create(engine::RotateBy::create(kRingTurnTime, kRingTurnAngle));
    turn->setTag(kRingTurnTag);
    m_pSelectedRing->runAction(turn);
    _applyScale(kSelectedScale);
}

void CSkillShow::_applyScale(float scale) {
    m_pIcon->setScale(scale);
    if (m_pCdMask != nullptr) {
        m_pCdMask->setScale(kMaskOverIcon * scale);
    }
}

bool CSkillShow::skillShowTouchBegan(const engine::Point& location, CSkillShow* current) {
    // The icon's box is given in this layer's space, hence the conversion of the world location.
    // The box follows the icon's scale, so a selected icon takes touches over a larger area.
    if (!m_pIcon->getBoundingBox().containsPoint(convertToNodeSpace(location))) {
        return false;
    }
    const CGameCore* core = battleLayer();
    const bool currentIsThis = core != nullptr && core->m_iToolChoice == m_iIndex;
    if (current != nullptr && !currentIsThis) {
        current->setIconSelected(false);
    }
    setIconSelected(true);
    return true;
}

void CSkillShow::_refreshLabel() {
    if (m_pLvTab == nullptr) {
        return;
    }
    // No member holds the label, so it is looked up by the tag _addCountTab gave it. The text
    // comes from the charge list, which is empty for the fixed kind; that is why only charge code
    // calls this method.
    auto* label = dynamic_cast<CKXLabelTTF*>(m_pIcon->getChildByTag(kLabelLayer));
    if (label != nullptr) {
        label->setString(std::to_string(_readyCharges()));
    }
}

unsigned CSkillShow::_readyCharges() const {
    return static_cast<unsigned>(std::count(m_vChargeLeft.begin(), m_vChargeLeft.end(), 0.0f));
}
