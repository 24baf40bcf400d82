#pragma once

namespace CutStaticDB {

// The star limits of one cutting mode: a run earns two stars above nTwoStars and
// three above nThreeStars.
struct st_CutStage_DB {
    // Always 0.
    int nFirst = 0;
    int nTwoStars = 0;
    int nThreeStars = 0;

    bool operator==(const st_CutStage_DB&) const = default;
};

}  // namespace CutStaticDB
