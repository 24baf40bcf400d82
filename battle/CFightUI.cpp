#include "battle/CFightUI.h"

#include "battle/CStageProgressInfo.h"
#include "engine/Create.h"
#include "engine/Log.h"

CFightUI* CFightUI::create() {
    return engine::create(new CFightUI());
}

bool CFightUI::init() {
    engine::log("CFightUI::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_pStageProgressInfo = CStageProgressInfo::create();
    if (m_pStageProgressInfo == nullptr) {
        return false;
    }
    m_pStageProgressInfo->setVisible(false);
    addChild(m_pStageProgressInfo);
    return true;
}

void CFightUI::setUpdate(bool update) {
    if (update) {
        m_pStageProgressInfo->setShow(true);
    }
}
