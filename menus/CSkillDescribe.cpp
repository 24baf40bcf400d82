/*
 * Shows one popup for either a skill or a talent. init builds the sprites and placeholder labels
 * once, then _updateInfo fills them with names and texts from the static database and the level
 * from the profile. setSkillType points the same widgets at another thing, so the popup is reused
 * rather than rebuilt. setUpdate moves the panel on show and hide, and a touch hides it.
 */
#include "menus/CSkillDescribe.h"

#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";

std::string numbered(const char* base, unsigned n) {
    return base + std::to_string(n) + ".png";
}

}  // namespace

CSkillDescribe* CSkillDescribe::create(unsigned kind, unsigned id) {
    return engine::create(new CSkillDescribe(), kind, id);
}

bool CSkillDescribe::init(unsigned kind, unsigned id) {
    engine::log("CSkillDescribe::init");
    if (!CKXUpdateLayer::init() || !_initPanel("CommonBG.png")) {
        return false;
    }
    m_iId = id;
    m_iKind = kind;
    m_pName = CKXLabelTTF::create("SkillName", "Georgia", 28.0f);
    // Created without a picture: _updateInfo picks the frames, which depend on kind, id and level.
    m_pIcon = engine::Sprite::create();
    m_pLevelFrame = engine::Sprite::create();
    m_pDescribe = CKXLabelTTF::create("SkillResume", kFont, 20.0f, engine::Size(200.0f, 130.0f),
                                      engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    m_pLevel = CKXLabelTTF::create("(Lv0)", kFont, 28.0f);
    if (m_pName == nullptr || m_pIcon == nullptr || m_pLevelFrame == nullptr || m_pDescribe == nullptr ||
        m_pLevel == nullptr) {
        return false;
    }
    engine::Sprite* panel = getPanel();
    m_pName->setPosition(230.0f, 150.0f);
    panel->addChild(m_pName);
    m_pIcon->setPosition(95.0f, 90.0f);
    panel->addChild(m_pIcon);
    m_pLevelFrame->setPosition(95.0f, 90.0f);
    panel->addChild(m_pLevelFrame);
    m_pDescribe->setPosition(265.0f, 80.0f);
    panel->addChild(m_pDescribe);
    m_pLevel->setPosition(320.0f, 150.0f);
    panel->addChild(m_pLevel);
    // Comes after the null checks, as it writes to all five widgets unchecked. With id 0 it leaves
    // the placeholders standing.
    _updateInfo();
    return true;
}

void CSkillDescribe::setSkillType(unsigned kind, unsigned id) {
    if (id == 0) {
        return;
    }
    m_iKind = kind;
    m_iId = id;
    _updateInfo();
}

void CSkillDescribe::_updateInfo() {
    if (m_iId == 0) {
        return;
    }
    const CPlayer* player = CPlayer::Instance();
    // Any kind other than kKindSkill takes this branch. Talents have their own records and their
    // own levels in the profile.
    if (m_iKind != kKindSkill) {
        st_Skill_Intensify talent;
        CStaticDB::m_pThis->readSkillIntensify(talent, m_iId);
        m_pLevelFrame->setVisible(false);
        SetSpriteDisplayFrame(m_pIcon, numbered("Icon_Intensify_", m_iId));
        m_pName->setString(talent.name);
        m_pDescribe->setString(talent.describe);
        m_pLevel->setString("Lv" + std::to_string(player->getSkillIntensifyLv(m_iId)));
        return;
    }
    st_Skill_Info skill;
    CStaticDB::m_pThis->readSkillInfo(skill, m_iId);
    const unsigned level = player->getSkillLvUp(m_iId);
    SetSpriteDisplayFrame(m_pIcon, numbered("Icon_Skill_", m_iId));
    // The talent branch hides this frame, so it must be shown again when the popup goes from a
    // talent to a skill.
    m_pLevelFrame->setVisible(true);
    // Level 0 borrows frame 1, while the label below still reads Lv0; level 3 gives
    // SkillIcon_EffectLv_3.png.
    SetSpriteDisplayFrame(m_pLevelFrame, numbered("SkillIcon_EffectLv_", level == 0 ? 1 : level));
    m_pName->setString(skill.name);
    m_pDescribe->setString(skill.describe);
    m_pLevel->setString("Lv" + std::to_string(level));
}

void CSkillDescribe::setUpdate(bool update) {
    if (!update) {
        _restPanel();
        return;
    }
    _springPanel(1.3f, {1.1f, 1.25f, 1.15f, 1.2f});
}

bool CSkillDescribe::onTouchBegan(engine::Touch* /*touch*/) {
    // A hidden popup leaves the touch unclaimed.
    if (!isReallyVisible(this)) {
        return false;
    }
    setShow(false);
    return true;
}
