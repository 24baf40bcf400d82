#include "battle/skills/CSkillLayer.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "widgets/CKXLayer.h"

CSkillLayer* CSkillLayer::create() {
    return engine::create(new CSkillLayer());
}

bool CSkillLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::log("CSkillLayer::init");
    m_pShield = CKXLayer::create();
    if (m_pShield == nullptr) {
        return false;
    }
    addChild(m_pShield, 0);
    m_pShield->setShield(true);
    return true;
}

void CSkillLayer::start() {
    setVisible(true);
    if (m_pShield != nullptr) {
        m_pShield->removeFromParentAndCleanup(true);
        m_pShield = nullptr;
    }
}
