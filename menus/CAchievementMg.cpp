#include "menus/CAchievementMg.h"

#include "battle/BattleData.h"
#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "data/CStaticDB.h"
#include "data/st_Achieve_DB.h"
#include "engine/EngineReset.h"
#include "frame/CGameManager.h"
#include "profile/CPlayer.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

// The state of an achievement not yet met, and of one met with its reward waiting.
constexpr unsigned kOpen = 0;
constexpr unsigned kMet = 1;

constexpr unsigned kFullStars = 3;
// Achievement 42 asks for this effect count on each of the three skills,
// whatever its record says.
constexpr unsigned kEachSkillEffect = 10;
constexpr unsigned kThreeSkills[] = {6, 5, 7};
// Achievement 47: every classic stage leads with stars.
constexpr unsigned kClassicStages = 50;
// Achievement 68: live flour flies left on the field.
constexpr unsigned kFlourFlies = 5;

// Tests one condition with the parameter and target of the achievement's record.
using Condition = bool (*)(const st_Achieve_DB& record);

// A run of ids, both ends included.
struct IdRun {
    unsigned first;
    unsigned last;
};

// The ids of the runs, in order.
std::vector<unsigned> idsOf(std::initializer_list<IdRun> runs) {
    std::vector<unsigned> ids;
    for (const IdRun& run : runs) {
        for (unsigned id = run.first; id <= run.last; ++id) {
            ids.push_back(id);
        }
    }
    return ids;
}

const CPlayer& profile() {
    return *CPlayer::Instance();
}

bool isEndlessBattle() {
    const CGameManager* manager = CGameManager::existingInstance();
    return manager != nullptr && manager->m_bOpenEndless;
}

// The running battle's statistics; null when no battle lives or its fight has not begun.
const CCoreAchieve* battleStatistics() {
    const CGameCore* core = CGameCore::running();
    return core != nullptr ? core->m_pCoreAchieve.get() : nullptr;
}

// The running battle's fly layer; null when no battle lives or it is not made yet.
const CFlyLayer* battleFlies() {
    const CGameCore* core = CGameCore::running();
    return core != nullptr ? core->m_pFlyLayer : nullptr;
}

// Stages with three stars among stages 1 to the leading stages with stars.
unsigned threeStarStages(unsigned leading, unsigned (CPlayer::*stars)(unsigned) const) {
    unsigned count = 0;
    for (unsigned stage = 1; stage <= leading; ++stage) {
        count += (profile().*stars)(stage) == kFullStars ? 1 : 0;
    }
    return count;
}

bool classicThreeStars(const st_Achieve_DB& record) {
    return threeStarStages(profile().getCurrFinishedStage(), &CPlayer::getFinishedStars) >= record.target;
}

bool secondSetThreeStars(const st_Achieve_DB& record) {
    return threeStarStages(profile().getCurrFinishedNewStage(), &CPlayer::getNewStageFinishedStars) >= record.target;
}

bool everyClassicStageStarred(const st_Achieve_DB& /*record*/) {
    return profile().getCurrFinishedStage() == kClassicStages;
}

bool fliesKilled(const st_Achieve_DB& record) {
    return profile().getKillFlyCount() >= record.target;
}

bool flyTypeKilled(const st_Achieve_DB& record) {
    return profile().getKillNums(record.param) >= record.target;
}

bool skillKilled(const st_Achieve_DB& record) {
    return profile().getKillNumsBySkill(record.param) >= record.target;
}

bool everySkillUsed(const st_Achieve_DB& /*record*/) {
    for (unsigned skill = 1; skill <= CPlayer::kSkills; ++skill) {
        if (!profile().isSkillUsed(skill)) {
            return false;
        }
    }
    return true;
}

bool itemsUsed(const st_Achieve_DB& record) {
    return profile().getItemUsedCount() >= record.target;
}

bool petBought(const st_Achieve_DB& record) {
    return profile().isSpiderCanUse(record.param);
}

bool goldEarned(const st_Achieve_DB& record) {
    return profile().getGoldTotal() >= record.target;
}

bool cakesEarned(const st_Achieve_DB& record) {
    return profile().getCakeTotal() >= record.target;
}

bool gameScore(const st_Achieve_DB& record) {
    return profile().getGameScore() >= record.target;
}

bool endlessBestWave(const st_Achieve_DB& record) {
    return profile().getEndlessCountMax() >= record.target;
}

bool battleEffect(const st_Achieve_DB& record) {
    const CCoreAchieve* battle = battleStatistics();
    return battle != nullptr && battle->getSkillEffectNums(record.param) >= record.target;
}

bool threeSkillEffects(const st_Achieve_DB& /*record*/) {
    const CCoreAchieve* battle = battleStatistics();
    return battle != nullptr && std::all_of(std::begin(kThreeSkills), std::end(kThreeSkills), [battle](unsigned skill) {
               return battle->getSkillEffectNums(skill) >= kEachSkillEffect;
           });
}

bool grenadeBlast(const st_Achieve_DB& record) {
    const CCoreAchieve* battle = battleStatistics();
    return battle != nullptr && battle->m_iBombKillMax >= record.target;
}

bool killWindow(const st_Achieve_DB& record) {
    const CCoreAchieve* battle = battleStatistics();
    return battle != nullptr && battle->m_iKillWindowMax >= record.target;
}

bool bossBeforeItsSkill(const st_Achieve_DB& /*record*/) {
    const CCoreAchieve* battle = battleStatistics();
    return battle != nullptr && battle->m_bSkillBeforeBoss;
}

bool decoysAtOnce(const st_Achieve_DB& record) {
    const CCoreAchieve* battle = battleStatistics();
    return battle != nullptr && battle->m_iFalseCheeseMax >= record.target;
}

bool noHarmPass(const st_Achieve_DB& /*record*/) {
    const CCoreAchieve* battle = battleStatistics();
    return battle != nullptr && battle->m_bNoHarmPass;
}

bool twoSkillPass(const st_Achieve_DB& record) {
    const CCoreAchieve* battle = battleStatistics();
    return battle != nullptr && battle->isUseTwoSkillPass(record.param);
}

bool flourFliesLeft(const st_Achieve_DB& /*record*/) {
    const CFlyLayer* flies = battleFlies();
    return flies != nullptr && flies->getFlourNums() >= kFlourFlies;
}

// The condition of each run of ids.
struct ConditionRun {
    IdRun ids;
    Condition met;
};

constexpr ConditionRun kConditions[] = {
    {{1, 4}, &classicThreeStars},     {{5, 8}, &fliesKilled},
    {{9, 9}, &everySkillUsed},        {{16, 18}, &itemsUsed},
    {{19, 19}, &petBought},           {{26, 28}, &goldEarned},
    {{29, 30}, &cakesEarned},         {{31, 35}, &flyTypeKilled},
    {{36, 38}, &skillKilled},         {{39, 41}, &battleEffect},
    {{42, 42}, &threeSkillEffects},   {{43, 43}, &battleEffect},
    {{44, 44}, &grenadeBlast},        {{45, 45}, &killWindow},
    {{46, 46}, &bossBeforeItsSkill},  {{47, 47}, &everyClassicStageStarred},
    {{48, 51}, &gameScore},           {{52, 55}, &endlessBestWave},
    {{56, 56}, &decoysAtOnce},        {{57, 57}, &noHarmPass},
    {{58, 61}, &twoSkillPass},        {{68, 68}, &flourFliesLeft},
    {{86, 88}, &secondSetThreeStars}, {{94, 96}, &flyTypeKilled},
    {{97, 98}, &battleEffect},        {{99, 102}, &endlessBestWave},
};

// The condition of the id, or null.
Condition conditionOf(unsigned id) {
    for (const ConditionRun& run : kConditions) {
        if (id >= run.ids.first && id <= run.ids.last) {
            return run.met;
        }
    }
    return nullptr;
}

}  // namespace

CAchievementMg* CAchievementMg::m_pThis = nullptr;

CAchievementMg* CAchievementMg::Instance() {
    if (m_pThis == nullptr) {
        m_pThis = new CAchievementMg();
        engine::registerGameReset(&CAchievementMg::destroyInstance);
    }
    return m_pThis;
}

void CAchievementMg::destroyInstance() {
    delete m_pThis;
    m_pThis = nullptr;
}

void CAchievementMg::achieveJudgeVictory() {
    _judge(idsOf({{1, 9}, {16, 19}, {26, 51}, {68, 68}, {86, 88}, {94, 98}}));
}

void CAchievementMg::achieveJudgeDefeated() {
    std::vector<unsigned> ids = idsOf({{5, 9}, {16, 18}, {26, 46}, {48, 51}, {94, 98}});
    if (isEndlessBattle()) {
        const std::vector<unsigned> endless = idsOf({{52, 61}, {99, 102}});
        ids.insert(ids.end(), endless.begin(), endless.end());
    }
    _judge(ids);
}

void CAchievementMg::_judge(const std::vector<unsigned>& ids) {
    m_vNewAchieves.clear();
    for (const unsigned id : ids) {
        _judgeId(id);
    }
}

void CAchievementMg::_judgeId(unsigned id) {
    CPlayer* player = CPlayer::Instance();
    if (player->getAchieveState(id) != kOpen || !_isMet(id)) {
        return;
    }
    player->setAchieveState(id, kMet, true);
    m_vNewAchieves.push_back(id);
}

bool CAchievementMg::_isMet(unsigned id) {
    const Condition met = conditionOf(id);
    return met != nullptr && met(GetStaticDB()->getAchieveDB(id));
}
