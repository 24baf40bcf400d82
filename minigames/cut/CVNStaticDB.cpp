/*
 * Builds the fixed enemy and star tables in code and answers lookups by key. Instance() creates
 * the object with empty tables, so init has to run before a read can succeed; the two read methods
 * then copy a record out or answer false.
 */
#include "minigames/cut/CVNStaticDB.h"

#include <string>

namespace CutStaticDB {

namespace {

constexpr unsigned kLastFly = 8;
constexpr float kFlyFrameTime = 0.2f;
constexpr float kPumpkinFrameTime = 0.1f;
constexpr unsigned kPumpkinFrames = 11;

// Frames of the flying loop: ten for kinds 1 to 7, eight for kind 8 and the boss.
unsigned flyFrames(unsigned key) {
    return key < kLastFly ? 10 : 8;
}

// Kind 4, for example, flies on the prefix Fly_Fly_4_1_ with 10 frames of 0.2 s, a loop of 2 s,
// and has a single hit frame chosen by its kind.
st_Enemy_DB flyRecord(unsigned key) {
    st_Enemy_DB record;
    record.nKind = static_cast<int>(key);
    record.fThrowShorten = 0.3f;
    record.fScale = key == CVNStaticDB::kBossKind ? 0.5f : 1.0f;
    record.nBaseScore = 5;
    record.stFlyAnimation = {"Fly_Fly_" + std::to_string(key) + "_1_", 1, flyFrames(key), kFlyFrameTime};
    record.stHitAnimation = {"Fly_Byhit_Burn_", key, 1, kFlyFrameTime};
    return record;
}

// The base score and the flying animation are not set here and stay as st_Enemy_DB starts them.
st_Enemy_DB pumpkinRecord(unsigned key) {
    st_Enemy_DB record;
    record.nKind = static_cast<int>(key);
    record.fThrowShorten = 0.1f;
    record.fScale = 0.6f;
    record.stHitAnimation = {"Skill_2_", 1, kPumpkinFrames, kPumpkinFrameTime};
    return record;
}

}  // namespace

CVNStaticDB* CVNStaticDB::m_pThis = nullptr;

CVNStaticDB* CVNStaticDB::Instance() {
    if (m_pThis == nullptr) {
        m_pThis = new CVNStaticDB();
    }
    return m_pThis;
}

void CVNStaticDB::destroyInstance() {
    delete m_pThis;
    // Without this the next Instance() would return the deleted object instead of making a new
    // one.
    m_pThis = nullptr;
}

bool CVNStaticDB::init() {
    _initEnemyFlyDB();
    _initCutModelDB();
    return true;
}

bool CVNStaticDB::readEnemyFlyDB(st_Enemy_DB& record, unsigned kind) const {
    const auto found = m_mapEnemy.find(kind);
    if (found == m_mapEnemy.end()) {
        return false;
    }
    record = found->second;
    return true;
}

bool CVNStaticDB::readCutStageDB(st_CutStage_DB& record, unsigned mode) const {
    const auto found = m_mapStage.find(mode);
    if (found == m_mapStage.end()) {
        return false;
    }
    record = found->second;
    return true;
}

void CVNStaticDB::_initEnemyFlyDB() {
    for (unsigned key = 1; key <= kEnemyKinds; ++key) {
        // Assigning by key makes a repeated init overwrite the same entries rather than add to
        // them.
        m_mapEnemy[key] = _initGetEnemyFlyDB(key);
    }
}

st_Enemy_DB CVNStaticDB::_initGetEnemyFlyDB(unsigned key) {
    // Kinds 1 to 9 become flies, 10 to 15 pumpkins.
    return key <= kBossKind ? flyRecord(key) : pumpkinRecord(key);
}

void CVNStaticDB::_initCutModelDB() {
    for (unsigned mode = 1; mode <= kModes; ++mode) {
        m_mapStage[mode] = _initGetCutModelDB(mode);
    }
}

// The last two values are the two-star and three-star scores: 9000 points in mode 1 are above 8000
// but not above 10000, so they earn two stars. Mode 3 takes the default branch.
st_CutStage_DB CVNStaticDB::_initGetCutModelDB(unsigned mode) {
    switch (mode) {
    case 1: return {0, 8000, 10000};
    case 2: return {0, 5000, 7000};
    default: return {0, 700, 1000};
    }
}

}  // namespace CutStaticDB
