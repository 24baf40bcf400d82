#pragma once

#include "battle/flies/CFlyNibbrel.h"

// The rage self-healing fly (type 11): a self-healing fly whose every heal
// gives back its whole maximum, in every stage.
class CFlyRageNibbrel : public CFlyNibbrel {
public:
    // A new rage self-healing fly of the record, placed and hidden,
    // autoreleased; null when the record's first frame is missing.
    static CFlyRageNibbrel* create(st_Fly_DB* record);

protected:
    CFlyRageNibbrel() = default;

    unsigned _recoverAmount() const override;
};
