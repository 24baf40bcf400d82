/*
 * Turns an accepted field touch into a running frost field and keeps the fields until they are
 * over. _castAt makes a field, spends the skill, starts the field and hands it to m_pEffectArray,
 * which update then purges. When the frost tutorial is waiting for this cast, _guideStep moves it
 * on, and OnFrostGuideEnd later clears the guide's data in the running battle.
 */
#include "battle/skills/CFrostMg.h"

#include "battle/BattleData.h"
#include "battle/CGameCore.h"
#include "battle/skills/CFrost.h"
#include "data/CStaticDB.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "frame/CGuide.h"
#include "widgets/KXCommon.h"

#include <string>
#include <vector>

namespace {

constexpr unsigned kFrostSkill = 3;
constexpr const char* kFieldAnimation = "Skill_3_";
// Twelve frames of 1/12 s make an animation of 1.0 s; changing either number changes how long the
// freezing picture runs.
constexpr unsigned kFieldFrames = 12;
constexpr float kFieldFrameTime = 1.0f / 12.0f;
constexpr int kFieldZ = 1;

// The frost tutorial: after the cast on the fly it points at the first of the
// skill bar's two icons.
constexpr unsigned kFrostGuide = 3;
constexpr std::uint32_t kCastStep = 1;
constexpr std::uint32_t kLastStep = 2;
const engine::Point kFirstIcon(235.0f, 70.0f);
constexpr float kIconSide = 95.0f;
constexpr std::size_t kThirdLine = 2;

std::string guideLine(std::size_t line) {
    std::vector<std::string> lines;
    GetStaticDB()->readGuideDB(lines, kFrostGuide);
    // The index counts from 0, so kThirdLine needs at least three lines; a shorter list gives an
    // empty text instead of a read past its end.
    return line < lines.size() ? lines[line] : std::string();
}

}  // namespace

CFrostMg* CFrostMg::create() {
    return engine::create(new CFrostMg());
}

CFrostMg::CFrostMg() : CTouchSkillMg(kFrostSkill) {}

bool CFrostMg::init() {
    if (!CTouchSkillMg::init()) {
        return false;
    }
    engine::AnimationCache::getInstance()->addAnimation(
        createWithSpriteFrameName(kFieldAnimation, kFieldFrames, kFieldFrameTime), kFieldAnimation);
    return true;
}

bool CFrostMg::_castAt(unsigned slot, const engine::Point& point) {
    // The field is made first, so a failure returns before the sound has played or the skill has
    // been spent.
    CFrost* field = CFrost::create();
    if (field == nullptr) {
        return false;
    }
    _playSound();
    _castSkill(slot);
    addChild(field, kFieldZ);
    field->start(point);
    m_pEffectArray.pushBack(field);
    scheduleUpdate();
    _guideStep();
    return true;
}

void CFrostMg::update(float /*dt*/) {
    const std::size_t before = m_pEffectArray.size();
    _purgeEffects();
    if (m_pEffectArray.size() != before) {
        unscheduleUpdate();
    }
}

void CFrostMg::_guideStep() {
    CGameCore* core = CGameCore::running();
    // Another guide or another step is left alone; since the step becomes 2 below, a second cast
    // does not set this up again.
    if (core == nullptr || core->m_pGuide == nullptr || core->m_iGuideId != kFrostGuide ||
        core->m_iGuideStep != kCastStep) {
        return;
    }
    CGuide* guide = core->m_pGuide;
    guide->setInfo(E_GUIDE_TYPE_INDICATOR, kFirstIcon, engine::Point());
    core->m_iGuideStep = kLastStep;
    guide->setText(guideLine(kThirdLine));
    guide->setTouchRect(true, engine::Rect(kFirstIcon.x, kFirstIcon.y, kIconSide, kIconSide), true);
    guide->m_pCallTarget = this;
    guide->m_pfnCallback = guide_selector(CFrostMg::OnFrostGuideEnd);
    guide->setUpdate(true);
}

bool CFrostMg::OnFrostGuideEnd(CGuide* /*guide*/) {
    if (CGameCore* core = CGameCore::running()) {
        core->clearGuideData();
    }
    return false;
}
