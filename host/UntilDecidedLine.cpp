/*
 * Steps frames until a battle, a cutting game or a shooting game shows its result, has the
 * matching summary print it, and ends.
 */
#include "host/UntilDecidedLine.h"

#include "engine/testing/HostTime.h"
#include "host/BattleHold.h"
#include "host/BattleSummary.h"
#include "host/CutSummary.h"
#include "host/ShootSummary.h"

#include <ostream>
#include <utility>

UntilDecidedLine::UntilDecidedLine(std::int64_t seconds, std::shared_ptr<BattleSummary> summary)
    : m_seconds(seconds),
      m_capFrames(engine::testing::framesForSeconds(static_cast<double>(seconds))),
      m_summary(std::move(summary)) {}

bool UntilDecidedLine::nextFrame(std::ostream& out) {
    // The three results are tested in a fixed order and before the cap, so one that appears on the
    // last allowed frame is still reported instead of a timeout.
    if (BattleSummary::isDecided()) {
        m_summary->report();
        return false;
    }
    if (CutSummary::isShown()) {
        CutSummary::report();
        return false;
    }
    if (ShootSummary::isDecided()) {
        ShootSummary::report();
        return false;
    }
    if (m_frames >= m_capFrames) {
        out << "host: until decided: not decided within " << m_seconds << " s" << BattleHold::aside() << "\n";
        return false;
    }
    ++m_frames;
    return true;
}
