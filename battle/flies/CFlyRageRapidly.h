#pragma once

#include "battle/flies/CFlyRapidly.h"

// The rage rocket fly (type 10): a rocket fly whose legs never bend away from
// the target and which bursts on one leg in two in every stage.
class CFlyRageRapidly : public CFlyRapidly {
public:
    // A new rage rocket fly of the record, placed and hidden, autoreleased; null
    // when the record's first frame is missing.
    static CFlyRageRapidly* create(st_Fly_DB* record);

protected:
    CFlyRageRapidly() = default;

    bool _bendsLegs() const override;
    unsigned _burstCases() const override;
};
