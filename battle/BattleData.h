#pragma once

#include "data/st_Stage_DB.h"

class CStaticDB;

// The battle's way to the static database.

// The static database, made on first use.
CStaticDB* GetStaticDB();
// Copies the record of the game manager's current stage (its number cut to
// 8 bits, 0 the endless stage); false, with the record untouched, when the
// table has no such stage.
bool ReadCurrentStage(st_Stage_DB& out);
