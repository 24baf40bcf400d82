/*
 * Lays out the icons of the equipped skills and routes touches, casts and selection to them by
 * slot number. The skill ids are copied once in init; getIcon uses that copy to decide whether a
 * slot has an icon, and finds the icon by its tag. The current selection is not stored here: it is
 * the running core's m_iToolChoice, which the icons write and the bar reads.
 */
#include "battle/ui/CSkillUILayer.h"

#include "battle/CGameCore.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CSkillShow.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "profile/CPlayer.h"

#include <algorithm>

namespace {

// The battle state in which the bar takes touches.
constexpr std::uint32_t kStateFight = 3;
// Tool choices past this are no skill slot's, nor an item's.
constexpr std::uint32_t kLastIconChoice = 15;

// The row of icons: the k-th filled slot's centre lies at
// x = kRowX + kIconStep * (k - 1 - filled / 2), y = kRowY.
constexpr float kRowX = 345.0f;
// With five filled slots the first centre is at 345 + 109.88 * (0 - 2.5) = 70.3 and the last at
// 345 + 109.88 * (4 - 2.5) = 509.82.
constexpr float kIconStep = 109.88f;
constexpr float kRowY = 70.0f;

}  // namespace

CSkillUILayer* CSkillUILayer::create() {
    return engine::create(new CSkillUILayer());
}

bool CSkillUILayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // The ids must be read first: _addIcons takes its slots from them and needs the number of
    // filled ones to centre the row.
    if (!_addIcons(_readSkillIds())) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

unsigned CSkillUILayer::_readSkillIds() {
    const CPlayer* player = CPlayer::Instance();
    // Limited to kSlots so that the index slot - 1 stays inside m_iSkillIds. Slots that are not
    // open keep their initial 0 and get no icon.
    const unsigned open = std::min(player->getSkillSlots(), kSlots);
    unsigned filled = 0;
    for (unsigned slot = 1; slot <= open; ++slot) {
        const st_Skill_Info record = player->getSkillInfo(player->getEquipSkill(slot));
        engine::printStdout("%s", record.name.c_str());
        m_iSkillIds[slot - 1] = record.id;
        if (record.id != 0) {
            ++filled;
        }
    }
    return filled;
}

bool CSkillUILayer::_addIcons(unsigned filled) {
    unsigned placed = 0;
    for (unsigned slot = 1; slot <= kSlots; ++slot) {
        if (m_iSkillIds[slot - 1] == 0) {
            continue;
        }
        CSkillShow* icon = CSkillShow::create(slot);
        if (icon == nullptr) {
            return false;
        }
        addChild(icon, 0, kIconTagBase + static_cast<int>(slot));
        // The column counts placed icons, not slots, so an empty slot leaves no gap in the row.
        const float column = static_cast<float>(placed) - 0.5f * static_cast<float>(filled);
        icon->setPosition(kRowX + kIconStep * column, kRowY);
        if (placed == 0) {
            icon->setIconSelected(true);
        }
        ++placed;
    }
    return true;
}

bool CSkillUILayer::onTouchBegan(engine::Touch* touch) {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_iState != kStateFight) {
        return false;
    }
    // Taken before the loop, because the first icon hit changes the tool choice. It is null for
    // choice 0 and for any choice that is not the slot of an icon.
    CSkillShow* current = core->m_iToolChoice <= kLastIconChoice ? getIcon(core->m_iToolChoice) : nullptr;
    bool taken = false;
    for (unsigned slot = 1; slot <= kSlots; ++slot) {
        CSkillShow* icon = getIcon(slot);
        if (icon == nullptr || !icon->skillShowTouchBegan(touch->getLocation(), current)) {
            continue;
        }
        taken = true;
        if (core->m_pFightUI != nullptr) {
            // This is the HUD's method, not the bar's own of the same name, which would deselect
            // the icon just touched.
            core->m_pFightUI->setGiveUpChoose();
        }
    }
    return taken;
}

bool CSkillUILayer::isSkillCanCast(unsigned id) const {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_iToolChoice == 0) {
        return false;
    }
    // The id is compared with the profile's present equipment, whereas the icon below is found by
    // the ids copied when the bar was built.
    if (CPlayer::Instance()->getEquipSkill(core->m_iToolChoice) != id) {
        return false;
    }
    const CSkillShow* icon = getIcon(core->m_iToolChoice);
    return icon != nullptr && icon->isCanUse();
}

void CSkillUILayer::castSkill(unsigned slot) {
    if (CSkillShow* icon = getIcon(slot)) {
        icon->castSkill();
    }
}

void CSkillUILayer::setChooseIconTag(unsigned slot) {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_iToolChoice == 0) {
        return;
    }
    // Unlike a touch, this deselects no other icon.
    if (CSkillShow* icon = getIcon(slot)) {
        icon->setIconSelected(true);
    }
}

void CSkillUILayer::setGiveUpChoose() {
    for (unsigned slot = 1; slot <= kSlots; ++slot) {
        if (CSkillShow* icon = getIcon(slot)) {
            // Each call also sets the tool choice to 0. A bar without icons makes no such call and
            // leaves the choice as it was.
            icon->setIconSelected(false);
        }
    }
}

CSkillShow* CSkillUILayer::getIcon(unsigned slot) const {
    // Slot 0 is refused before the array is read, since slot - 1 would wrap around for an unsigned
    // 0.
    if (slot == 0 || slot > kSlots || m_iSkillIds[slot - 1] == 0) {
        return nullptr;
    }
    return dynamic_cast<CSkillShow*>(getChildByTag(kIconTagBase + static_cast<int>(slot)));
}

std::uint32_t CSkillUILayer::getSkillId(unsigned slot) const {
    if (slot == 0 || slot > kSlots) {
        return 0;
    }
    return m_iSkillIds[slot - 1];
}
