#pragma once

#include <map>

#include "minigames/cut/st_CutStage_DB.h"
#include "minigames/cut/st_Enemy_DB.h"

namespace CutStaticDB {

// The fixed data of the cutting and finding games: one enemy record for each
// kind 1 to 15 and one star record for each mode 1 to 3, built in code by init.
// It is a plain singleton: whoever needs it first creates it through Instance(),
// and destroyInstance() is the one release (a wave whose enemies all escaped
// drops it, as does the game manager's teardown). Users reach it only through
// Instance(), never through a pointer they kept. Readers rebuild it with init
// right before they read; the records hold animation descriptions, not actions,
// so a rebuild is cheap and changes nothing. Lookups copy records out: they
// answer whether the key exists and leave the caller's record alone when not.
class CVNStaticDB {
public:
    static constexpr unsigned kEnemyKinds = 15;
    static constexpr unsigned kModes = 3;
    // The boss fly; kinds above it are pumpkins.
    static constexpr unsigned kBossKind = 9;

    // The instance; null until created and after destroyInstance().
    static CVNStaticDB* m_pThis;
    // The instance, created with empty tables when missing.
    static CVNStaticDB* Instance();
    // Deletes the instance when it exists and clears m_pThis.
    static void destroyInstance();

    CVNStaticDB(const CVNStaticDB&) = delete;
    CVNStaticDB& operator=(const CVNStaticDB&) = delete;

    // Rebuilds the enemy table, then the star table; answers true.
    bool init();

    // Copies the enemy record of kind 1 to 15 into record and answers true; false otherwise.
    bool readEnemyFlyDB(st_Enemy_DB& record, unsigned kind) const;
    // Copies the star record of mode 1 to 3 into record and answers true; false otherwise.
    bool readCutStageDB(st_CutStage_DB& record, unsigned mode) const;

private:
    CVNStaticDB() = default;
    ~CVNStaticDB() = default;

    void _initEnemyFlyDB();
    static st_Enemy_DB _initGetEnemyFlyDB(unsigned key);
    void _initCutModelDB();
    static st_CutStage_DB _initGetCutModelDB(unsigned mode);

    std::map<unsigned, st_Enemy_DB> m_mapEnemy;
    std::map<unsigned, st_CutStage_DB> m_mapStage;
};

}  // namespace CutStaticDB
