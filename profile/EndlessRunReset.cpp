/*
 * Rewinds the saved endless run through CPlayer's own setters, so the profile in memory and the
 * settings store change together.
 */
#include "profile/EndlessRunReset.h"

#include "profile/CPlayer.h"

namespace {

constexpr bool kFlush = true;
constexpr unsigned kFirstEndlessWave = 1;
constexpr unsigned kFullHealthPercent = 100;
constexpr unsigned kResetTwoSkillPasses = 3;
// Matches CPlayer::kSkillIds: skills 1 to 8, then items 9 to 12. A smaller bound would carry old
// counters into the new run.
constexpr unsigned kEffectCounters = 12;

}  // namespace

void resetEndlessRun(CPlayer& player) {
    player.setEndlessCount(kFirstEndlessWave, kFlush);
    player.setEndlessCheeseHpRatio(kFullHealthPercent, kFlush);
    for (unsigned pass = 1; pass <= kResetTwoSkillPasses; ++pass) {
        player.setUseTwoSkillPass(pass, false, kFlush);
    }
    player.setNoUseharmSkillPass(false, kFlush);
    player.BeSkillBeforeKillBoss(false, kFlush);
    for (unsigned id = 1; id <= kEffectCounters; ++id) {
        player.setSkillEffectNums(id, 0, kFlush);
    }
}
