/*
 * Stores the panel's two progress counts as given, with no clamping, comparison or redraw in the
 * setters, so the latest call simply replaces the value.
 */
#include "battle/CStageProgressInfo.h"

#include "engine/Create.h"
#include "engine/Log.h"

CStageProgressInfo* CStageProgressInfo::create() {
    return engine::create(new CStageProgressInfo());
}

bool CStageProgressInfo::init() {
    engine::log("CSkillUIStageInfo::init");
    return CKXUpdateLayer::init();
}

void CStageProgressInfo::setFinishedProgress(unsigned n) {
    m_iFinishedProgress = n;
}

void CStageProgressInfo::setFlyAppear(unsigned n) {
    m_iFlyAppear = n;
}
