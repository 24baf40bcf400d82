/*
 * Overrides only the amount of a heal; the inherited clock and sparkle stay as they are.
 */
#include "battle/flies/CFlyRageNibbrel.h"

#include "engine/Create.h"

CFlyRageNibbrel* CFlyRageNibbrel::create(st_Fly_DB* record) {
    return engine::create(new CFlyRageNibbrel(), record);
}

unsigned CFlyRageNibbrel::_recoverAmount() const {
    return m_iMaxHp;
}
