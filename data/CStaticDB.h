#pragma once

#include <map>
#include <vector>

#include "data/st_Cheese_DB.h"
#include "data/st_Endless_Fly_DB.h"
#include "data/st_Endless_Stage_DB.h"
#include "data/st_Fly_Group_DB.h"
#include "data/st_Happen_Event.h"
#include "data/st_Stage_DB.h"
#include "data/st_Stage_Task.h"

// The game's fixed tables, built in code once at loading and read through
// lookups that copy records out: a read lookup copies into the caller's record
// and answers whether the key exists (leaving the record alone when not), a get
// lookup returns a value, 0 or an empty value outside its range.
class CStaticDB {
public:
    // The one instance; null until its first user creates it.
    static CStaticDB* m_pThis;

    // Every table empty.
    CStaticDB() = default;
    ~CStaticDB() = default;
    CStaticDB(const CStaticDB&) = delete;
    CStaticDB& operator=(const CStaticDB&) = delete;

    // Builds every table; a second call changes nothing and answers true.
    bool init();

    // Stages.
    // Copies stage 1 to 100, or the endless shell for 0; false for a stage that does not exist.
    bool readStageDB(st_Stage_DB& record, unsigned char stage);

    // Endless stage.
    // Copies the whole endless stage; true even before the tables are built.
    bool readEndlessInfo(st_Endless_Stage_DB& out);
    // Copies wave layout 0 to 19 with its flies scaled for the endless level; false
    // (record untouched) for another index or before the tables are built.
    bool readEndlessFlyDB(unsigned index, unsigned level, st_Endless_Fly_DB& out);
    // Draws a wave layout index 0 to 19.
    unsigned randEndlessStages();

private:
    // Builders, run by init in this order.
    bool _initStagesDB();
    bool _initEndlessStagesDB();

    // Stage table rows.
    st_Stage_Task _initGetStageTask(unsigned char stage);
    std::vector<st_Cheese_DB> _initGetStageCheeses(unsigned char stage);
    std::vector<st_Happen_Event> _initGetStageHappenEvents(unsigned char stage);
    // The fly groups of a campaign stage; adds their countable flies to total.
    std::vector<st_Fly_Group_DB> _initGetFlyGroups(unsigned char stage, unsigned& total);

    // Raises hit points and gold of a copied layout's groups for an endless level.
    bool _enhanceHpToFlyDB(std::vector<st_Fly_Group_DB>& groups, unsigned level);

    bool m_bInited = false;

    // Tables.
    std::map<unsigned, st_Stage_DB> m_stages;
    st_Endless_Stage_DB m_endless;
};
