/*
 * Decides whether a field touch becomes a cast and gives the derived managers the common steps of
 * one. onTouchBegan() asks getCastSlot(), then hands the slot and the converted point to the
 * derived _castAt(). No cooldown or charge is stored here: the skill bar is asked on each touch,
 * and _castSkill() reports the cast back to it.
 */
#include "battle/skills/CTouchSkillMg.h"

#include "battle/CGameCore.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CSkillUILayer.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"

namespace {

// The touch priority of the field's tools, after every widget at 0.
constexpr int kFieldTouchPriority = 1;

// The running battle's skill bar, or null.
CSkillUILayer* runningSkillBar() {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFightUI == nullptr) {
        return nullptr;
    }
    return core->m_pFightUI->m_pSkillUILayer;
}

}  // namespace

CTouchSkillMg::CTouchSkillMg(unsigned skillId) : m_iSkillId(skillId) {
    setTouchPriority(kFieldTouchPriority);
}

CTouchSkillMg::~CTouchSkillMg() = default;

bool CTouchSkillMg::init() {
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

bool CTouchSkillMg::onTouchBegan(engine::Touch* touch) {
    const unsigned slot = getCastSlot();
    // Slot 0 is the refusal value, so it can never stand for a slot that casts.
    if (slot == 0) {
        return false;
    }
    return _castAt(slot, convertTouchToNodeSpace(touch));
}

unsigned CTouchSkillMg::getCastSlot() const {
    const CGameCore* core = CGameCore::running();
    CSkillUILayer* bar = runningSkillBar();
    if (core == nullptr || bar == nullptr) {
        return 0;
    }
    const unsigned slot = core->m_iToolChoice;
    // The bar is asked only after the chosen slot proves to hold this manager's skill.
    if (CPlayer::Instance()->getEquipSkill(slot) != m_iSkillId || !bar->isSkillCanCast(m_iSkillId)) {
        return 0;
    }
    return slot;
}

void CTouchSkillMg::_playSound() const {
    PlayAudioEffect(m_iSkillId, false);
}

void CTouchSkillMg::_castSkill(unsigned slot) const {
    if (CSkillUILayer* bar = runningSkillBar()) {
        bar->castSkill(slot);
    }
}

void CTouchSkillMg::_addEffect(CSkillEffect* effect, int z) {
    addChild(effect, z);
    m_pEffectArray.pushBack(effect);
}

void CTouchSkillMg::_purgeEffects() {
    // The walk goes over a copy because eraseObject() below changes m_pEffectArray, which would
    // upset a loop running over it.
    const engine::RefVector<CSkillEffect> effects = m_pEffectArray;
    for (CSkillEffect* effect : effects) {
        if (!effect->m_bIsOver) {
            continue;
        }
        removeChild(effect, true);
        m_pEffectArray.eraseObject(effect);
    }
}
