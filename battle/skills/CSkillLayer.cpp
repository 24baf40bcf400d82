/*
 * Fills a battle with its skill managers while it loads. init() walks the ids through
 * _createSkill(), which gets a manager from the makeManager() switch and its draw order from
 * kManagerZ, then hands it to the battle layer. This layer keeps only weak references, so the
 * managers belong to the battle and _removeSkills() can still undo a half-finished init.
 * CGameCore::running() must already return the battle when create() is called, or the first id
 * fails.
 */
#include "battle/skills/CSkillLayer.h"

#include "battle/CGameCore.h"
#include "battle/skills/CBombMg.h"
#include "battle/skills/CBurnsMg.h"
#include "battle/skills/CCoversMg.h"
#include "battle/skills/CElectromagneticBurstMg.h"
#include "battle/skills/CFalseCheesesMg.h"
#include "battle/skills/CFangsMg.h"
#include "battle/skills/CFartMg.h"
#include "battle/skills/CFrostMg.h"
#include "battle/skills/CLaserGunMg.h"
#include "battle/skills/CLightningMg.h"
#include "battle/skills/CNetsMg.h"
#include "battle/skills/CPoisonMg.h"
#include "battle/skills/CSilkingMg.h"
#include "battle/skills/CSprayPoisonMg.h"
#include "battle/skills/CTimeStop.h"
#include "battle/skills/CVortexsMg.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "widgets/CKXLayer.h"

#include <array>

namespace {

// The last id whose manager the battle cannot do without, and the last id.
constexpr unsigned kLastNeededSkill = 12;
// Also sizes kManagerZ, so a new id needs a higher value here, a table entry and a case in
// makeManager(). A missing table entry would compile and silently give z order 0.
constexpr unsigned kLastSkill = 16;
// The first spider attack: its managers carry their z order as their tag.
constexpr unsigned kFirstSpiderAttack = 13;

// The z order of each id's manager in the battle layer, from id 1 on.
constexpr std::array<int, kLastSkill> kManagerZ = {5, 13, 12, 22, 7, 6, 3, 11, 10, 15, 4, 14, 18, 19, 8, 20};

// A new manager of the id, autoreleased; null when it cannot be made.
engine::Node* makeManager(unsigned id) {
    switch (id) {
    case 1: return CBurnsMg::create();
    case 2: return CBombMg::create();
    case 3: return CFrostMg::create();
    case 4: return CLightningMg::create();
    case 5: return CNetsMg::create();
    case 6: return CPoisonMg::create();
    case 7: return CVortexsMg::create();
    case 8: return CFalseCheesesMg::create();
    case 9: return CCoversMg::create();
    case 10: return CElectromagneticBurstMg::create();
    case 11: return CTimeStop::create();
    case 12: return CLaserGunMg::create();
    case 13: return CFangsMg::create();
    case 14: return CFartMg::create();
    case 15: return CSprayPoisonMg::create();
    case 16: return CSilkingMg::create();
    default: return nullptr;
    }
}

}  // namespace

CSkillLayer* CSkillLayer::create() {
    return engine::create(new CSkillLayer());
}

bool CSkillLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::log("CSkillLayer::init");
    for (unsigned id = 1; id <= kLastNeededSkill; ++id) {
        // Managers made so far are children of the battle layer, not of this one, so dropping this
        // layer would leave them behind. That is why each failure path calls _removeSkills()
        // first.
        if (!_createSkill(id)) {
            _removeSkills();
            return false;
        }
    }
    m_pShield = CKXLayer::create();
    if (m_pShield == nullptr) {
        _removeSkills();
        return false;
    }
    addChild(m_pShield, 0);
    m_pShield->setShield(true);
    for (unsigned id = kFirstSpiderAttack; id <= kLastSkill; ++id) {
        _createSkill(id);
    }
    return true;
}

void CSkillLayer::start() {
    setVisible(true);
    // The null check makes a second start() harmless, and the pointer is cleared because the
    // removed shield may no longer exist.
    if (m_pShield != nullptr) {
        m_pShield->removeFromParentAndCleanup(true);
        m_pShield = nullptr;
    }
}

bool CSkillLayer::_createSkill(unsigned id) {
    CGameCore* core = CGameCore::running();
    if (core == nullptr) {
        return false;
    }
    engine::Node* manager = makeManager(id);
    // This test also guards the table lookup below: ids 0 and 17 get null from makeManager(), so
    // id - 1 stays within 0 to 15.
    if (manager == nullptr) {
        return false;
    }
    if (auto* decoys = dynamic_cast<CFalseCheesesMg*>(manager)) {
        m_pFalseCheesesMg = decoys;
    }
    // The table begins at id 1, so id 8 reads entry 7 and gets z order 11.
    const int z = kManagerZ[id - 1];
    if (id >= kFirstSpiderAttack) {
        // The second z is the tag: id 13 gets 18 for both. Changing a spider attack's z order in
        // the table therefore also changes the tag it is looked up by.
        core->addChild(manager, z, z);
    } else {
        core->addChild(manager, z);
    }
    m_vManagers.emplace_back(manager);
    return true;
}

void CSkillLayer::_removeSkills() {
    for (const engine::Weak<engine::Node>& manager : m_vManagers) {
        // A manager the battle has already destroyed reads as null here and is skipped.
        if (engine::Node* added = manager.get()) {
            added->removeFromParentAndCleanup(true);
        }
    }
    m_vManagers.clear();
    m_pFalseCheesesMg = nullptr;
}
