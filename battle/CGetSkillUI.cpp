/*
 * Builds the reward popup only when the static database has a record for the given kind and id,
 * then keeps both and adds the shared popup backdrop.
 */
#include "battle/CGetSkillUI.h"

#include "battle/BattleData.h"
#include "battle/BattlePopupBackdrop.h"
#include "data/CStaticDB.h"
#include "data/st_Skill_Info.h"
#include "data/st_Spider_DB.h"
#include "engine/Create.h"
#include "engine/Log.h"

CGetSkillUI* CGetSkillUI::create(unsigned kind, unsigned id) {
    return engine::create(new CGetSkillUI(), kind, id);
}

bool CGetSkillUI::init(unsigned kind, unsigned id) {
    engine::log("CGetSkillUI::init");
    if (!CKXUpdateLayer::init() || !_hasRecord(kind, id)) {
        return false;
    }
    m_iKind = kind;
    m_iId = id;
    return addPopupBackdrop(this);
}

// A popup for a reward the database does not know would show nothing to take.
bool CGetSkillUI::_hasRecord(unsigned kind, unsigned id) {
    const CStaticDB* db = GetStaticDB();
    if (kind == kKindSkill) {
        st_Skill_Info skill;
        return db->readSkillInfo(skill, id);
    }
    st_Spider_DB spider;
    // A kind that is neither skill nor spider is refused here without a database read, because the
    // comparison fails first.
    return kind == kKindSpider && db->readSpiderInfo(spider, id);
}
