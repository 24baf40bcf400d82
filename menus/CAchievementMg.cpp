#include "menus/CAchievementMg.h"

#include "battle/BattleData.h"
#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "data/CStaticDB.h"
#include "data/MiniGameFactors.h"
#include "data/st_Achieve_DB.h"
#include "engine/EngineReset.h"
#include "frame/CGameManager.h"
#include "profile/CPlayer.h"

#include <algorithm>
#include <cstdint>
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
// Achievements 13 to 15 count the first two talent trees only.
constexpr unsigned kCountedTalents = 2;
// Achievement 25: the top upgrade level of pets 1 to 4, whatever its record says.
constexpr unsigned kTopPetLevels[] = {21, 24, 25, 30};
// Achievements 90 to 93: a full family of followers of pet id - 89.
constexpr unsigned kFamilyFirstId = 90;
constexpr unsigned kFullFamily = 4;
// Achievements 69 to 85: the first id of each mini-game's run, games 1 to 4.
constexpr unsigned kMiniGameFirstIds[] = {69, 73, 77, 81};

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

// How many of the numbers 1 to last pass the test.
template <typename Test>
unsigned countOf(unsigned last, Test passes) {
    unsigned count = 0;
    for (unsigned n = 1; n <= last; ++n) {
        count += passes(n) ? 1 : 0;
    }
    return count;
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

bool skillsAtTopLevel(const st_Achieve_DB& record) {
    const unsigned top = countOf(
        CPlayer::kSkills, [](unsigned skill) { return profile().getSkillLvUp(skill) == CPlayer::kMaxSkillLevel; });
    return top >= record.target;
}

bool talentsUpgraded(const st_Achieve_DB& record) {
    const unsigned upgraded = countOf(
        kCountedTalents, [&record](unsigned talent) { return profile().getSkillIntensifyLv(talent) >= record.param; });
    return upgraded >= record.target;
}

bool itemsUsed(const st_Achieve_DB& record) {
    return profile().getItemUsedCount() >= record.target;
}

bool petBought(const st_Achieve_DB& record) {
    return profile().isSpiderCanUse(record.param);
}

bool petsUpgraded(const st_Achieve_DB& record) {
    const unsigned upgraded = countOf(
        CPlayer::kSpiders, [&record](unsigned pet) { return profile().getSpiderIntensifyLv(pet) >= record.param; });
    return upgraded >= record.target;
}

bool petsAtTopLevel(const st_Achieve_DB& record) {
    const unsigned top = countOf(
        CPlayer::kSpiders, [](unsigned pet) { return profile().getSpiderIntensifyLv(pet) >= kTopPetLevels[pet - 1]; });
    return top >= record.target;
}

// Any follower at all, whatever the record's target says.
bool anyFollower(const st_Achieve_DB& /*record*/) {
    return countOf(CPlayer::kSpiders, [](unsigned pet) { return profile().getSpiderFollowersNums(pet) > 0; }) > 0;
}

// The pet follows from the id: pet 1 for id 90 up to pet 4 for id 93.
bool fullFamily(const st_Achieve_DB& record) {
    return profile().getSpiderFollowersNums(record.id - kFamilyFirstId + 1) == kFullFamily;
}

bool teamDefeated(const st_Achieve_DB& record) {
    const unsigned down =
        countOf(CPlayer::kTeamMembers, [](unsigned member) { return profile().getProducerHp(member) == 0; });
    return down >= record.target;
}

bool shareChannel(const st_Achieve_DB& record) {
    return profile().isFinishShare(record.param);
}

bool sharesDone(const st_Achieve_DB& record) {
    const unsigned shared =
        countOf(CPlayer::kShareFlags, [](unsigned channel) { return profile().isFinishShare(channel); });
    return shared >= record.target;
}

// The mini-game of the id's run, 1 to 4.
unsigned miniGameOf(unsigned id) {
    const auto* after = std::upper_bound(std::begin(kMiniGameFirstIds), std::end(kMiniGameFirstIds), id);
    return static_cast<unsigned>(after - std::begin(kMiniGameFirstIds));
}

// The best score is stored masked by its game's factor and compared unmasked.
bool miniGameBest(const st_Achieve_DB& record) {
    const unsigned game = miniGameOf(record.id);
    const std::int32_t best =
        minigame_factors::unmask(profile().getCutFliesScore(game), minigame_factors::bestScoreFactor(game));
    return static_cast<unsigned>(best) >= record.target;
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
    {{9, 9}, &everySkillUsed},        {{10, 12}, &skillsAtTopLevel},
    {{13, 15}, &talentsUpgraded},     {{16, 18}, &itemsUsed},
    {{19, 22}, &petBought},           {{23, 24}, &petsUpgraded},
    {{25, 25}, &petsAtTopLevel},      {{26, 28}, &goldEarned},
    {{29, 30}, &cakesEarned},         {{31, 35}, &flyTypeKilled},
    {{36, 38}, &skillKilled},         {{39, 41}, &battleEffect},
    {{42, 42}, &threeSkillEffects},   {{43, 43}, &battleEffect},
    {{44, 44}, &grenadeBlast},        {{45, 45}, &killWindow},
    {{46, 46}, &bossBeforeItsSkill},  {{47, 47}, &everyClassicStageStarred},
    {{48, 51}, &gameScore},           {{52, 55}, &endlessBestWave},
    {{56, 56}, &decoysAtOnce},        {{57, 57}, &noHarmPass},
    {{58, 61}, &twoSkillPass},        {{62, 62}, &teamDefeated},
    {{63, 66}, &shareChannel},        {{67, 67}, &sharesDone},
    {{68, 68}, &flourFliesLeft},      {{69, 85}, &miniGameBest},
    {{86, 88}, &secondSetThreeStars}, {{89, 89}, &anyFollower},
    {{90, 93}, &fullFamily},          {{94, 96}, &flyTypeKilled},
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

void CAchievementMg::achieveJudgeSmallGame() {
    _judge(idsOf({{26, 30}, {69, 85}}));
}

void CAchievementMg::achieveJudgeLogin() {
    _judge(idsOf({{62, 62}}));
}

void CAchievementMg::achieveJudgeSpiderBuy() {
    _judge(idsOf({{20, 22}, {48, 51}}));
}

void CAchievementMg::achieveJudgeSkillLvUp() {
    _judge(idsOf({{10, 12}, {48, 51}}));
}

void CAchievementMg::achieveJudgeSkillIntenSify() {
    _judge(idsOf({{13, 15}, {48, 51}}));
}

void CAchievementMg::achieveJudgeAchievement() {
    _judge(idsOf({{29, 30}, {48, 51}}));
}

void CAchievementMg::achieveJudgeShare() {
    _judge(idsOf({{63, 67}}));
}

void CAchievementMg::achieveJudgeSpiderIntenSify() {
    _judge(idsOf({{23, 25}, {48, 51}}));
}

void CAchievementMg::achieveJudgeShop() {
    _judge(idsOf({{26, 30}}));
}

void CAchievementMg::achieveJudgeBuySmallSpider() {
    _judge(idsOf({{89, 93}}));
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
