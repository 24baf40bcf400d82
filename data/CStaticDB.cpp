/*
 * Holds the game's fixed data in memory and answers lookups on it. init runs the builders once;
 * they turn the constant row tables into records, kept in maps by id, in arrays by slot or in
 * vectors by position, and the read methods copy a record out, so callers can't change the stored
 * one. Many prices, scores and growth values are not stored but worked out from small tables or
 * formulas when asked. The object is reached through m_pThis and must be initialised before its
 * stored records are read. Building the stages also draws from the shared random generator, so the
 * order of the stages matters.
 */
#include "data/CStaticDB.h"

#include <iterator>
#include <span>

#include "data/AchieveRows.h"
#include "data/CEndlessTable.h"
#include "data/MiscRows.h"
#include "data/SkillRows.h"
#include "data/SpiderRows.h"
#include "data/StageEventRows.h"
#include "data/StageRecordMakers.h"
#include "data/StageTaskRows.h"
#include "data/stages/CStageFlyGroupTable.h"
#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "base/GameRandom.h"

// Null until the creator of the database stores it here; the constructor does not set it.
CStaticDB* CStaticDB::m_pThis = nullptr;

namespace {

// The counts from here to kSmallGameCount bound the loops that build the tables, and most of them
// also serve as range checks. Rows are indexed with id - 1, so a count must not exceed the rows
// its table has.
constexpr unsigned kStageCount = 100;
constexpr unsigned kSkillCount = 16;
constexpr unsigned kLvUpSkillCount = 8;
constexpr unsigned kTalentCount = 3;
constexpr unsigned kSpiderCount = 4;
constexpr unsigned kAchieveCount = 102;
constexpr unsigned kGuideCount = 10;
constexpr unsigned kSmallGameCount = 4;
constexpr unsigned kTopPictureLevel = 55;
constexpr unsigned kCheeseHp = 300;

// Lets a test reset put the database back to "absent".
void destroyDatabase() {
    // Deleting null does nothing, so the reset may run more than once, or with no database
    // present. Clearing the pointer keeps a later run from deleting the same object twice.
    delete CStaticDB::m_pThis;
    CStaticDB::m_pThis = nullptr;
}

// The value of the band holding level; past the last band, the last value.
template <typename T>
T bandValue(std::span<const spider_rows::Band<T>> bands, unsigned level) {
    // Bands must be in ascending order of last, because the first one that reaches level wins.
    // With bands ending at 5 and 10, level 5 takes the first, level 6 the second, and level 11
    // falls through to the second as well.
    for (const spider_rows::Band<T>& band : bands) {
        if (level <= band.last) {
            return band.value;
        }
    }
    // Needs at least one band, since back() on an empty span is undefined.
    return bands.back().value;
}

// Whether a skill id is one of the spider attacks 13 to 16.
bool isSpiderAttack(unsigned skill) {
    return skill >= 13 && skill <= 16;
}

// The read convention: copies the record under key into out and answers true,
// or answers false and leaves out as it was.
template <typename Record>
bool copyOut(const std::map<unsigned, Record>& table, unsigned key, Record& out) {
    const auto found = table.find(key);
    if (found == table.end()) {
        return false;
    }
    out = found->second;
    return true;
}

// The read convention for a fixed array of slots 1 to N, which holds rows only
// once the tables are built.
template <typename Record, std::size_t N>
bool copyOutSlot(const std::array<Record, N>& slots, bool built, unsigned slot, Record& out) {
    // An array slot exists even before init, when it holds only a default record, so the flag has
    // to tell whether it was filled; a map shows this by the missing key. Slot 0 is refused before
    // the subtraction below could wrap.
    if (!built || slot < 1 || slot > N) {
        return false;
    }
    out = slots[slot - 1];
    return true;
}

// Entry n (from 1) of a table; past the end, the last entry.
unsigned entryOrLast(std::span<const unsigned> entries, unsigned n) {
    // The caller must rule out n = 0, which would index before the start. The entries must not be
    // empty.
    return n >= entries.size() ? entries.back() : entries[n - 1];
}

// A cake that stands still.
st_Cheese_DB standingCheese(float x, float y, float scale) {
    return st_Cheese_DB(kCheeseHp, engine::Point(x, y), scale, {});
}

// A grid of small cakes, four rows of the given number of columns, row by row.
std::vector<st_Cheese_DB> cheeseGrid(unsigned columns) {
    static constexpr float kRows[] = {160.0f, 260.0f, 360.0f, 460.0f};
    std::vector<st_Cheese_DB> cheeses;
    for (float y : kRows) {
        for (unsigned c = 0; c < columns; ++c) {
            // Columns are 75 apart from x = 50: six columns give 24 cakes ending at x = 425, ten
            // give 40 cakes ending at x = 725.
            cheeses.push_back(standingCheese(50.0f + 75.0f * static_cast<float>(c), y, 0.5f));
        }
    }
    return cheeses;
}

// A cake that moves from the right of the field to the left and back, with the
// first steps of these waits in seconds.
std::vector<st_Cheese_DB> shuttlingCheese(unsigned steps) {
    static constexpr stCheeseMoveInfo kSteps[] = {
        {{100.0f, 320.0f}, 35.0f},
        {{860.0f, 320.0f}, 40.0f},
        {{100.0f, 320.0f}, 50.0f},
        {{860.0f, 320.0f}, 55.0f},
    };
    // Copies the first steps entries, so steps must be at most 4. Two steps bring the cake left
    // and back to its start at x = 860; three leave it at the left end.
    const std::vector<stCheeseMoveInfo> moves(std::begin(kSteps), std::begin(kSteps) + steps);
    return {st_Cheese_DB(kCheeseHp, engine::Point(860.0f, 320.0f), 0.67f, moves)};
}

// A small cake that hops between random points, 4 s at each. The generator is
// drawn twice a point, x before y, so a seed gives the same path.
std::vector<st_Cheese_DB> wanderingCheese(unsigned points, long xRange, long yRange) {
    engine::Rand48& random = gameRandom();
    std::vector<stCheeseMoveInfo> moves;
    moves.reserve(points);
    for (unsigned i = 0; i < points; ++i) {
        // Two separate statements fix the order of the draws; as arguments of one call they could
        // be evaluated in either order, and a seed would no longer give one path on all compilers.
        const long a = random.lrand48();
        const long b = random.lrand48();
        // The ranges are widths above 100, not upper limits. With 760 and 440, x runs from 100 to
        // 859 and y from 100 to 539; a draw of a = 1000 gives 100 + 240 = 340.
        const engine::Point target(static_cast<float>(100 + a % xRange), static_cast<float>(100 + b % yRange));
        moves.push_back({target, 4.0f});
    }
    return {st_Cheese_DB(kCheeseHp, engine::Point(480.0f, 320.0f), 0.5f, moves)};
}

// Six cakes in a row across the upper field.
std::vector<st_Cheese_DB> cheeseRow() {
    std::vector<st_Cheese_DB> cheeses;
    for (unsigned i = 0; i < 6; ++i) {
        // x runs from 160 for the first cake to 760 for the sixth.
        cheeses.push_back(standingCheese(160.0f + 120.0f * static_cast<float>(i), 420.0f, 0.67f));
    }
    return cheeses;
}

}  // namespace

CStaticDB::CStaticDB() {
    // The reset deletes whatever m_pThis points to, not this object, so a database has to be
    // stored there to be freed by it.
    engine::registerGameReset(&destroyDatabase);
}

bool CStaticDB::init() {
    // A second run would append the shop packs, achievements and endless layouts again, so
    // repeated calls must stop here.
    if (m_bInited) {
        return true;
    }
    engine::log("CStaticDB::init");
    using Builder = bool (CStaticDB::*)();
    // The stages come first and use the shared generator for their wandering cakes, so a draw
    // added before or among them changes those paths for a given seed.
    static constexpr Builder kBuilders[] = {
        &CStaticDB::_initStagesDB,          &CStaticDB::_initIntensifyPic, &CStaticDB::_initSkillInfo,
        &CStaticDB::_initSkillIntensify,    &CStaticDB::_initSkillLvUp,    &CStaticDB::_initSkillSlotDB,
        &CStaticDB::_initItemSlotDB,        &CStaticDB::_initSpiderDB,     &CStaticDB::_initShopDB,
        &CStaticDB::_initEndlessStagesDB,   &CStaticDB::_initAchieveDB,    &CStaticDB::_initGuideDB,
        &CStaticDB::_initSmallGameOpenInfo,
    };
    for (Builder builder : kBuilders) {
        // The first builder to answer false ends the run with m_bInited still false. All the
        // builders listed answer true.
        if (!(this->*builder)()) {
            return false;
        }
    }
    // Set only after the last builder, because the slot reads and readEndlessFlyDB take this flag
    // to mean that their tables are complete.
    m_bInited = true;
    return true;
}

// ---- Score getters ----

unsigned CStaticDB::getScoreByKilledFly(unsigned type) const {
    // Indexed by type - 1: type 9 scores 3 and type 7 scores 0, the same answer as an unknown
    // type.
    static constexpr unsigned kScores[] = {1, 2, 1, 1, 2, 2, 0, 1, 3};
    return type >= 1 && type <= std::size(kScores) ? kScores[type - 1] : 0;
}

unsigned CStaticDB::getScoreByGetSkill() const {
    return 20;
}

unsigned CStaticDB::getScoreBySkillLvUp(unsigned level) const {
    // Level 3 scores 90; level 0 and levels above 5 score 0.
    static constexpr unsigned kScores[] = {15, 30, 90, 200, 500};
    return level >= 1 && level <= std::size(kScores) ? kScores[level - 1] : 0;
}

unsigned CStaticDB::getScoreBySkillIntensify(unsigned level) const {
    return 10 * level;
}

unsigned CStaticDB::getScoreByGetItem() const {
    return 20;
}

unsigned CStaticDB::getScoreByUseItem(unsigned item) const {
    // Item ids start at 9 here, so item 11 reads entry 2 and scores 40.
    static constexpr unsigned kScores[] = {20, 30, 40, 60};
    return item >= 9 && item <= 12 ? kScores[item - 9] : 0;
}

unsigned CStaticDB::getScoreByGetSpider(unsigned kind) const {
    static constexpr unsigned kScores[] = {20, 50, 100, 500};
    return kind >= 1 && kind <= kSpiderCount ? kScores[kind - 1] : 0;
}

unsigned CStaticDB::getScoreBySpiderIntensify(unsigned kind, unsigned level) const {
    // Grows with both factors and has no range check: kind 2 at level 3 scores 5 * 2 * 3 = 30.
    return 5 * kind * level;
}

unsigned CStaticDB::getScoreByGetAchieve(unsigned id) const {
    // The check uses the size of the list rather than the constant count, so before init, with the
    // list empty, each id scores 0.
    return id >= 1 && id <= m_achieves.size() ? m_achieves[id - 1].score : 0;
}

// ---- Campaign stages ----

bool CStaticDB::_initStagesDB() {
    engine::log("CStaticDB::_initStagesDB");
    // One record is reused for all stages, so each pass must assign every field. A field added to
    // the record and not set in the loop would carry over from the stage before.
    st_Stage_DB working;
    for (unsigned stage = 1; stage <= kStageCount; ++stage) {
        const auto key = static_cast<unsigned char>(stage);
        // _initGetFlyGroups only adds to this, so it has to start at zero for each stage.
        unsigned total = 0;
        working.stage = stage;
        working.task = _initGetStageTask(key);
        working.cheeses = _initGetStageCheeses(key);
        working.events = _initGetStageHappenEvents(key);
        working.flyGroups = _initGetFlyGroups(key, total);
        working.flyTotal = total;
        // For these two kinds the target is the number of countable flies in the stage and
        // replaces the row's own figure. It can be set only here, once the groups have been
        // counted; other kinds keep the target from the row.
        if (working.task.kind == 5 || working.task.kind == 1) {
            working.task.target = total;
        }
        m_stages[stage] = working;
    }
    return true;
}

st_Stage_Task CStaticDB::_initGetStageTask(unsigned char stage) const {
    st_Stage_Task task;
    if (stage < 1 || stage > kStageCount) {
        return task;
    }
    // Row 0 belongs to stage 1. A stage outside 1 to 100 has already left with a default task.
    const stage_rows::TaskRow& row = stage_rows::kTasks[stage - 1];
    task.background = row.background;
    task.kind = row.kind;
    task.target = row.target;
    task.keep = row.keep;
    task.firstGold = row.firstGold;
    task.firstCakes = row.firstCakes;
    task.baseGold = row.baseGold;
    task.slots = row.slots;
    task.grantSkill = row.grantSkill;
    task.grantSpider = row.grantSpider;
    // The whole dialogue table is scanned and matching lines are appended, so lines of a stage are
    // spoken in table order. The after flag alone picks the list a line goes to.
    for (const stage_rows::DialogueLine& line : stage_rows::kDialogue) {
        if (line.stage != stage) {
            continue;
        }
        (line.after ? task.dialogueAfter : task.dialogueBefore).emplace_back(line.text);
    }
    return task;
}

// Picks the cakes by stage number; a stage outside 1 to 100 gets none. The stages with a wandering
// cake draw from the shared generator on each call, so asking again for the same stage gives
// another path and shifts later draws.
std::vector<st_Cheese_DB> CStaticDB::_initGetStageCheeses(unsigned char stage) {
    switch (stage) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25: return {standingCheese(220.0f, 256.0f, 0.67f)};
    case 16:
    case 17:
    case 18:
    case 19:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30: return {standingCheese(260.0f, 300.0f, 0.67f)};
    case 20: return {standingCheese(190.0f, 220.0f, 0.67f)};
    case 31: return {standingCheese(480.0f, 200.0f, 0.67f)};
    case 32:
    case 34: return {standingCheese(580.0f, 300.0f, 0.67f), standingCheese(420.0f, 300.0f, 0.67f)};
    case 33:
    case 35: return {standingCheese(420.0f, 300.0f, 0.67f)};
    case 36:
    case 37:
    case 38:
    case 39:
    case 40: return {standingCheese(60.0f, 300.0f, 0.67f), standingCheese(900.0f, 300.0f, 0.67f)};
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 47:
    case 48:
    case 49:
    case 50: return {standingCheese(850.0f, 300.0f, 0.67f)};
    case 51:
    case 52:
    case 53:
    case 54:
    case 55:
        // 6 columns for stage 51 up to 10 for stage 55.
        return cheeseGrid(stage - 45u);
    case 56: return shuttlingCheese(2);
    case 57: return shuttlingCheese(3);
    case 58:
    case 59:
    case 60:
    case 82:
    case 87:
    case 92:
    case 97: return shuttlingCheese(4);
    case 61:
    case 62:
    case 63:
    case 64:
    case 65:
    case 71: return {standingCheese(480.0f, 320.0f, 0.67f)};
    case 66:
    case 67: return {standingCheese(210.0f, 310.0f, 0.67f)};
    case 68:
    case 69:
    case 70:
    case 83:
    case 88:
    case 93:
    case 98: return cheeseRow();
    // Fifty points take 100 draws, and at 4 s each they make 200 s of movement.
    case 72: return wanderingCheese(50, 760, 440);
    case 73:
    case 74: return wanderingCheese(60, 760, 440);
    case 75:
    case 84:
    case 89:
    case 94:
    case 99: return wanderingCheese(60, 700, 400);
    case 76: return {standingCheese(400.0f, 320.0f, 0.5f), standingCheese(560.0f, 320.0f, 0.5f)};
    case 77:
    case 78:
    case 79:
    case 80:
    case 85:
    case 90:
    case 95:
    case 100: return {standingCheese(480.0f, 320.0f, 0.5f)};
    // From stage 81 on, the layouts repeat every five stages: grid, shuttling cake, row of six,
    // wandering cake, then one small cake standing still. Stages 81, 86, 91 and 96 start a round.
    case 81:
    case 86:
    case 91:
    case 96: return cheeseGrid(10);
    default: return {};
    }
}

std::vector<st_Happen_Event> CStaticDB::_initGetStageHappenEvents(unsigned char stage) const {
    std::vector<st_Happen_Event> events;
    // The table is scanned to its end for each stage, so a stage's rows need not be adjacent; its
    // events keep table order. Unlike the endless events, time and scale come from the row.
    for (const stage_rows::EventRow& row : stage_rows::kEvents) {
        if (row.stage != stage) {
            continue;
        }
        const st_Appear_Info spot(6, engine::Rect(row.x, row.y, 0.0f, 0.0f));
        const st_Event_Info info = MakeEventInfo(row.type, row.kind, row.scale, spot);
        events.emplace_back(row.time, row.delay, row.duration, info);
    }
    return events;
}

std::vector<st_Fly_Group_DB> CStaticDB::_initGetFlyGroups(unsigned char stage, unsigned& total) const {
    std::vector<st_Fly_Group_DB> groups = CStageFlyGroupTable::groupsForStage(stage);
    // Adds to the caller's total without resetting it. _countFlySum is given the type as well as
    // the count, so the total can differ from the plain sum of the counts.
    for (const st_Fly_Group_DB& group : groups) {
        _countFlySum(total, group.count, group.fly.type);
    }
    return groups;
}

bool CStaticDB::readStageDB(st_Stage_DB& record, unsigned char stage) const {
    if (stage == 0) {
        // Made when read: the endless stage is built after the campaign stages.
        record = st_Stage_DB();
        // Only the task and cakes are filled; events, fly groups and fly total stay at their
        // defaults, since they belong to a layout and are read through readEndlessFlyDB. Stage 0
        // answers true even before init, with whatever m_endless then holds.
        record.task = m_endless.task;
        record.cheeses = m_endless.cheeses;
        return true;
    }
    // A stage above 100, or any campaign stage before init, answers false and leaves the record
    // alone.
    return copyOut(m_stages, stage, record);
}

// ---- Endless stage ----

bool CStaticDB::_initEndlessStagesDB() {
    return CEndlessTable::build(m_endless);
}

bool CStaticDB::readEndlessInfo(st_Endless_Stage_DB& out) const {
    // Hands out the whole stage with unscaled flies, and answers true before init too, so the
    // result does not tell whether the data is there.
    out = m_endless;
    return true;
}

bool CStaticDB::readEndlessFlyDB(unsigned index, unsigned level, st_Endless_Fly_DB& out) const {
    // The index counts from 0, so index 19 is the layout of key 20.
    if (!m_bInited || index >= CEndlessTable::kLayoutCount || index >= m_endless.layouts.size()) {
        return false;
    }
    // The scaling works on a copy, so the stored flies keep their base values and each call starts
    // from them. Scaling m_endless in place would compound from one wave to the next. The fly
    // total stays right because only hit points and gold change.
    st_Endless_Fly_DB layout = m_endless.layouts[index];
    _enhanceHpToFlyDB(layout.flyGroups, level);
    out = layout;
    return true;
}

unsigned CStaticDB::randEndlessStages() const {
    // The result is an index for readEndlessFlyDB, not a layout key; key 1 is index 0.
    return CEndlessTable::randLayoutIndex();
}

bool CStaticDB::_enhanceHpToFlyDB(std::vector<st_Fly_Group_DB>& groups, unsigned level) const {
    return CEndlessTable::enhanceHpToFlyDB(groups, level);
}

// ---- Achievements ----

bool CStaticDB::_initAchieveDB() {
    engine::log("CStaticDB::_initAchieveDB");
    // The ids must be added in ascending order without gaps, because the getters find achievement
    // id at position id - 1.
    for (unsigned id = 1; id <= kAchieveCount; ++id) {
        _addAchieve(id);
    }
    return true;
}

void CStaticDB::_addAchieve(unsigned id) {
    st_Achieve_DB achieve;
    achieve.id = id;
    const achieve_rows::AchieveRow& row = achieve_rows::kAchieves[id - 1];
    achieve.name = row.name;
    achieve.describe = row.describe;
    achieve.currency = row.currency;
    achieve.reward = row.reward;
    achieve.kind = row.kind;
    achieve.param = row.param;
    achieve.target = row.target;
    achieve.score = row.score;
    achieve.shareGold = row.shareGold;
    achieve.hidden = row.hidden;
    m_achieves.push_back(achieve);
}

unsigned CStaticDB::getAchieveNums() const {
    return static_cast<unsigned>(m_achieves.size());
}

st_Achieve_DB CStaticDB::getAchieveDB(unsigned id) const {
    // An unknown id gives a default record rather than an error; callers that must tell the
    // difference can compare the id with getAchieveNums.
    return id >= 1 && id <= m_achieves.size() ? m_achieves[id - 1] : st_Achieve_DB();
}

bool CStaticDB::IsAchieveVeto(unsigned id) const {
    // The range tests come first and stop the expression before a bad id can index the list. An
    // unknown id counts as not hidden.
    return id >= 1 && id <= m_achieves.size() && m_achieves[id - 1].hidden;
}

// ---- Skills, talents, level steps and slots ----

bool CStaticDB::_initSkillInfo() {
    engine::log("CStaticDB::_initSkillInfo");
    for (unsigned id = 1; id <= kSkillCount; ++id) {
        m_skills[id] = _initGetSkillInfo(id);
    }
    return true;
}

st_Skill_Info CStaticDB::_initGetSkillInfo(unsigned id) const {
    st_Skill_Info info;
    // Set before the range check, so an unknown id returns an otherwise default record that still
    // carries the id asked for. The talent and spider makers leave theirs at the default instead.
    info.id = id;
    if (id < 1 || id > kSkillCount) {
        return info;
    }
    const skill_rows::SkillRow& row = skill_rows::kSkills[id - 1];
    info.name = row.name;
    info.describe = row.describe;
    info.reserved1 = row.reserved1;
    info.useKind = row.useKind;
    info.damageType = row.damageType;
    info.deadType = row.deadType;
    info.scaleBase = row.scaleBase;
    info.reach = row.reach;
    // The same for each skill, so it has no column in the row table.
    info.reserved2 = 100;
    info.rechargeTime = row.rechargeTime;
    info.coolDown = row.coolDown;
    info.lifeTime = row.lifeTime;
    info.count = row.count;
    info.damage = row.damage;
    info.percent = row.percent;
    info.interval = row.interval;
    info.openStage = row.openStage;
    info.unlockDiamonds = row.unlockDiamonds;
    info.useDiamonds = row.useDiamonds;
    info.unlockText = row.unlockText;
    return info;
}

bool CStaticDB::_initSkillIntensify() {
    engine::log("CStaticDB::_initSkillIntensify");
    for (unsigned talent = 1; talent <= kTalentCount; ++talent) {
        m_talents[talent] = _initGetSkillIntensify(talent);
    }
    return true;
}

st_Skill_Intensify CStaticDB::_initGetSkillIntensify(unsigned talent) const {
    st_Skill_Intensify record;
    if (talent < 1 || talent > kTalentCount) {
        return record;
    }
    const skill_rows::TalentRow& row = skill_rows::kTalents[talent - 1];
    record.id = talent;
    record.name = row.name;
    record.describe = row.describe;
    record.effectText = row.effectText;
    return record;
}

bool CStaticDB::_initSkillLvUp() {
    engine::log("CStaticDB::_initSkillLvUp");
    // Only skills 1 to 8 have level steps; readSkillLvUp answers false for 9 to 16, though
    // readSkillInfo knows them.
    for (unsigned id = 1; id <= kLvUpSkillCount; ++id) {
        m_lvUps[id] = _initGetSkillLvUp(id);
    }
    return true;
}

st_Skill_LvUp CStaticDB::_initGetSkillLvUp(unsigned id) const {
    st_Skill_LvUp record;
    if (id < 1 || id > kLvUpSkillCount) {
        return record;
    }
    const skill_rows::LvUpRow& row = skill_rows::kLvUps[id - 1];
    // The cut and the three additions are one figure per skill, repeated for each step; only the
    // text and the gold price differ by step.
    for (unsigned step = 0; step < st_Skill_LvUp::kSteps; ++step) {
        record.coolDownCut[step] = row.coolDownCut;
        record.reachAdd[step] = row.reachAdd;
        record.lifeAdd[step] = row.lifeAdd;
        record.percentAdd[step] = row.percentAdd;
        record.nextText[step] = row.nextText[step];
        record.gold[step] = row.gold[step];
    }
    return record;
}

bool CStaticDB::_initSkillSlotDB() {
    engine::log("CStaticDB::_initSkillSlotDB");
    for (unsigned slot = 1; slot <= kSkillSlots; ++slot) {
        // Slots count from 1 and the array from 0, so slot 1 is stored at index 0; copyOutSlot
        // makes the same shift when reading.
        m_skillSlots[slot - 1] = _initGetSkillSlotDB(slot);
    }
    return true;
}

st_Skill_Slot_DB CStaticDB::_initGetSkillSlotDB(unsigned slot) const {
    st_Skill_Slot_DB record;
    if (slot < 1 || slot > kSkillSlots) {
        return record;
    }
    const skill_rows::SkillSlotRow& row = skill_rows::kSkillSlots[slot - 1];
    record.unlockText = row.unlockText;
    record.openStage = row.openStage;
    record.diamonds = row.diamonds;
    return record;
}

bool CStaticDB::_initItemSlotDB() {
    engine::log("CStaticDB::_initItemSlotDB");
    for (unsigned slot = 1; slot <= kItemSlots; ++slot) {
        m_itemSlots[slot - 1] = _initGetItemSlotDB(slot);
    }
    return true;
}

st_Item_Slot_DB CStaticDB::_initGetItemSlotDB(unsigned slot) const {
    st_Item_Slot_DB record;
    if (slot < 1 || slot > kItemSlots) {
        return record;
    }
    const skill_rows::ItemSlotRow& row = skill_rows::kItemSlots[slot - 1];
    record.openStage = row.openStage;
    record.lockedText = row.lockedText;
    return record;
}

bool CStaticDB::readSkillInfo(st_Skill_Info& out, unsigned id) const {
    return copyOut(m_skills, id, out);
}

bool CStaticDB::readSkillIntensify(st_Skill_Intensify& out, unsigned talent) const {
    return copyOut(m_talents, talent, out);
}

bool CStaticDB::readSkillLvUp(st_Skill_LvUp& out, unsigned id) const {
    return copyOut(m_lvUps, id, out);
}

bool CStaticDB::readSkillSlotDB(st_Skill_Slot_DB& out, unsigned slot) const {
    return copyOutSlot(m_skillSlots, m_bInited, slot, out);
}

bool CStaticDB::readItemSlotDB(st_Item_Slot_DB& out, unsigned slot) const {
    return copyOutSlot(m_itemSlots, m_bInited, slot, out);
}

unsigned CStaticDB::getItemBuyNeedMoney(unsigned item) const {
    // Item 10 costs 3000. Ids outside 9 to 12 give 0, so a caller should not take 0 as a price.
    // The currency is not part of the answer.
    static constexpr unsigned kPrices[] = {2000, 3000, 5000, 3};
    return item >= 9 && item <= 12 ? kPrices[item - 9] : 0;
}

unsigned CStaticDB::getSkillIntensifyGold(unsigned talent, unsigned level) const {
    // At level 4, talent 1 costs 6000 and talents 2 and 3 cost 4000; other talents and level 0
    // give 0.
    if (talent == 1) {
        return 1500 * level;
    }
    return talent == 2 || talent == 3 ? 1000 * level : 0;
}

float CStaticDB::getSkillIntensifyValue(unsigned talent, unsigned level) const {
    // At level 3 the talents give 15, 1.5 and 3. The factors live only here, so a change needs no
    // new table rows.
    switch (talent) {
    case 1: return static_cast<float>(5 * level);
    case 2: return static_cast<float>(level) * 0.5f;
    case 3: return static_cast<float>(level);
    default: return 0.0f;
    }
}

// ---- Spiders ----

bool CStaticDB::_initSpiderDB() {
    engine::log("CStaticDB::_initSpiderDB");
    for (unsigned kind = 1; kind <= kSpiderCount; ++kind) {
        m_spiders[kind] = _initGetSpider(kind);
    }
    return true;
}

st_Spider_DB CStaticDB::_initGetSpider(unsigned kind) const {
    st_Spider_DB record;
    if (kind < 1 || kind > kSpiderCount) {
        return record;
    }
    const spider_rows::SpiderRow& row = spider_rows::kSpiders[kind - 1];
    record.kind = kind;
    record.name = row.name;
    record.describe = row.describe;
    // All kinds share one growth text, while the other fields come from the kind's row.
    record.growText = spider_rows::kGrowText;
    record.price = row.price;
    record.moveSpeed = row.moveSpeed;
    record.castScope = row.castScope;
    record.coolDown = row.coolDown;
    record.skillId = row.skillId;
    return record;
}

bool CStaticDB::readSpiderInfo(st_Spider_DB& out, unsigned kind) const {
    return copyOut(m_spiders, kind, out);
}

unsigned CStaticDB::getSpiderMaxLv(unsigned kind) const {
    // The fallback of 20 for an unknown kind is not zero, because getSpiderIntensifyScale divides
    // by it.
    return kind >= 1 && kind <= kSpiderCount ? spider_rows::kMaxLevels[kind - 1] : 20;
}

unsigned CStaticDB::getSpiderIntensifyCake(unsigned kind, unsigned level) const {
    static constexpr unsigned kCakesPerLevel[] = {100, 120, 130, 140};
    // Kind 3 at level 5 costs 130 * 5 = 650 cakes; an unknown kind gives 0.
    return kind >= 1 && kind <= kSpiderCount ? kCakesPerLevel[kind - 1] * level : 0;
}

float CStaticDB::getSpiderIntensifyDamage(unsigned skill, unsigned n) const {
    // Zero must be refused here because entryOrLast subtracts 1 from n. Skills 13 to 16 map to
    // tables 0 to 3, and an n beyond a table keeps its last damage.
    if (n == 0 || !isSpiderAttack(skill)) {
        return 0.0f;
    }
    return static_cast<float>(entryOrLast(spider_rows::kDamages[skill - 13], n));
}

float CStaticDB::getSpiderIntensifyLifeTime(unsigned skill, unsigned level) const {
    return skill == 16 ? bandValue<float>(spider_rows::kLifeTime16, level) : 0.0f;
}

float CStaticDB::getSpiderIntensifyScale(unsigned kind, unsigned level) const {
    // Grows in a straight line from 0.5 at level 0 to 1.0 at the top level; with a top of 20,
    // level 10 gives 0.25 + 0.5 = 0.75. The level is not capped, so one above the top gives more
    // than 1. Converting to float before dividing keeps the fraction.
    return static_cast<float>(level) * 0.5f / static_cast<float>(getSpiderMaxLv(kind)) + 0.5f;
}

unsigned CStaticDB::getSpiderIntensifySkillScope(unsigned skill, unsigned level) const {
    // Keyed by attack skill, whereas getSpiderIntensifySpeed, getSpiderIntensifyCastScope and
    // getSpiderIntensifyCd are keyed by spider kind; the two number ranges must not be mixed.
    return isSpiderAttack(skill) ? bandValue(spider_rows::kSkillScopes[skill - 13], level) : 0;
}

unsigned CStaticDB::getSpiderIntensifySpeed(unsigned kind, unsigned level) const {
    return kind >= 1 && kind <= kSpiderCount ? bandValue(spider_rows::kSpeeds[kind - 1], level) : 0;
}

float CStaticDB::getSpiderIntensifyCastScope(unsigned kind, unsigned level) const {
    // Only kinds 3 and 4 have cast scope bands, stored at 0 and 1; other kinds give 0.
    return kind == 3 || kind == 4 ? bandValue(spider_rows::kCastScopes[kind - 3], level) : 0.0f;
}

float CStaticDB::getSpiderIntensifyCd(unsigned kind, unsigned level) const {
    if (kind < 1 || kind > kSpiderCount) {
        return 0.0f;
    }
    // The bands hold the cut, so the result is the share of the cooldown that remains, in per cent
    // and not in seconds. A cut of 20 leaves 80, and for kind 1 that becomes 56.
    const float percent = 100.0f - bandValue(spider_rows::kCdCuts[kind - 1], level);
    // Kind 1 waits 70 per cent of the cooldown its table gives.
    return kind == 1 ? percent * 0.7f : percent;
}

std::string CStaticDB::getSpiderIntensityResume(unsigned kind, unsigned n) const {
    if (kind < 1 || kind > kSpiderCount || n == 0) {
        return {};
    }
    const unsigned top = getSpiderMaxLv(kind);
    // Tested before the wider check below, which would otherwise swallow this one value. With a
    // top level of 20, 21 gives the closing text and 22 an empty string.
    if (n == top + 1) {
        return spider_rows::kResumePastTop;
    }
    if (n > top) {
        return {};
    }
    const std::span<const char* const> texts = spider_rows::kResumes[kind - 1];
    // The texts repeat when there are fewer of them than levels: with three texts, n = 4 starts
    // again at the first.
    return texts[(n - 1) % texts.size()];
}

unsigned CStaticDB::getSmallSpider(unsigned kind, unsigned owned, bool diamonds) const {
    if (kind < 1 || kind > kSpiderCount || owned > 3) {
        return 0;
    }
    // The number already owned picks the price of the next one, so 0 to 3 are valid and each kind
    // needs four prices in both tables. From four owned on the answer is 0, which here means no
    // offer.
    return diamonds ? spider_rows::kFollowerDiamonds[kind - 1][owned] : spider_rows::kFollowerCakes[kind - 1][owned];
}

// ---- Upgrade pictures, shop, guides, unlocks and tips ----

bool CStaticDB::_initIntensifyPic() {
    engine::log("CStaticDB::_initIntensifyPic");
    st_Intensify_Pic pic;
    // Level 0 shows one star, and each later level is worked out from the one before, so the loop
    // must run in order.
    pic.stars = 1;
    m_intensifyPics[0] = pic;
    for (unsigned level = 1; level <= kTopPictureLevel; ++level) {
        // With fewer than five signs showing, a level adds a star: level 4 reaches five stars.
        if (pic.stars + pic.moons + pic.suns <= 4) {
            ++pic.stars;
        } else if (pic.stars > 0) {
            // Five signs are showing, so all the stars go and one moon comes: level 5 is a single
            // moon, and level 9, with four stars and a moon, becomes two moons at level 10.
            pic.stars = 0;
            ++pic.moons;
        } else if (pic.moons > 0) {
            // Five moons at level 19 turn into one sun at level 20. Suns are never traded in, so
            // each further sun takes fewer levels to reach.
            pic.moons = 0;
            ++pic.suns;
        } else {
            // Reached only at level 55: five suns stand at level 54, and the last level adds a
            // star beside them, the one picture with six signs.
            ++pic.stars;
        }
        m_intensifyPics[level] = pic;
    }
    return true;
}

bool CStaticDB::readIntensifyPic(st_Intensify_Pic& out, unsigned level) const {
    return copyOut(m_intensifyPics, level, out);
}

bool CStaticDB::_initShopDB() {
    for (const misc_rows::ShopRow& row : misc_rows::kShop) {
        // Packs keep the order of the row table, which is the order getShopDB returns.
        m_shop.push_back(_initGetShopDB(row.currency, row.payment, row.amount, row.price));
    }
    return true;
}

st_Shop_DB CStaticDB::_initGetShopDB(unsigned currency, unsigned payment, unsigned amount, unsigned price) const {
    st_Shop_DB pack;
    pack.currency = currency;
    pack.payment = payment;
    pack.amount = amount;
    pack.price = price;
    return pack;
}

std::vector<st_Shop_DB> CStaticDB::getShopDB() const {
    // Returns a copy of the whole list, empty before init.
    return m_shop;
}

bool CStaticDB::_initGuideDB() {
    engine::log("CStaticDB::_initGuideDB");
    for (unsigned guide = 1; guide <= kGuideCount; ++guide) {
        const std::span<const char* const> texts = misc_rows::kGuides[guide - 1];
        // Copies the texts into owned strings, one vector per guide, in the order of the table.
        m_guides[guide] = std::vector<std::string>(texts.begin(), texts.end());
    }
    return true;
}

bool CStaticDB::readGuideDB(std::vector<std::string>& lines, unsigned guide) const {
    // On success the caller's lines are replaced, not added to.
    return copyOut(m_guides, guide, lines);
}

bool CStaticDB::_initSmallGameOpenInfo() {
    engine::log("CStaticDB::_initSmallGameOpenInfo");
    for (unsigned game = 1; game <= kSmallGameCount; ++game) {
        m_smallGames[game] = _initGetSmallGameOpenInfo(game);
    }
    return true;
}

st_Small_Game_Open CStaticDB::_initGetSmallGameOpenInfo(unsigned game) const {
    st_Small_Game_Open record;
    if (game < 1 || game > kSmallGameCount) {
        return record;
    }
    const misc_rows::GameOpenRow& row = misc_rows::kGameOpen[game - 1];
    record.secondSet = row.secondSet;
    record.stage = row.stage;
    record.price = row.price;
    return record;
}

bool CStaticDB::readSmallGameOpenInfo(st_Small_Game_Open& out, unsigned game) const {
    return copyOut(m_smallGames, game, out);
}

std::string CStaticDB::getLoadingRandDialog(unsigned n) const {
    // Nothing is drawn here: the caller supplies n, counted from 0, and a number past the last tip
    // gives an empty string.
    if (n >= std::size(misc_rows::kTips)) {
        return {};
    }
    const misc_rows::TipRow& tip = misc_rows::kTips[n];
    std::string text = tip.text;
    // Only tips with a second part name the chat group, which goes between the two parts; a null
    // second part means the text is already complete.
    if (tip.afterGroup != nullptr) {
        text += misc_rows::kChatGroup;
        text += tip.afterGroup;
    }
    return text;
}
