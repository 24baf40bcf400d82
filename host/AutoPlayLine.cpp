/*
 * Plays the running battle from a script, frame by frame. Each call of nextFrame looks for a
 * decision first, then at the cap; after that the pause handling, the tutorial's answer and the
 * player get their turn in this order, and the first to claim the frame keeps the later ones from
 * acting. The cap counts frames, not clock time.
 */
#include "host/AutoPlayLine.h"

#include "battle/CGameCore.h"
#include "engine/TouchDispatcher.h"
#include "engine/testing/HostTime.h"
#include "engine/testing/NumberText.h"
#include "frame/CGuide.h"
#include "host/BattleHold.h"
#include "host/BattleSummary.h"
#include "host/GuideLine.h"

#include <ostream>
#include <utility>

namespace {

bool guideShows() {
    const CGameCore* core = CGameCore::running();
    return core != nullptr && core->m_pGuide != nullptr && core->m_pGuide->isVisible();
}

}  // namespace

std::unique_ptr<engine::testing::HostGameCommand> AutoPlayLine::parse(const std::vector<std::string>& words,
                                                                      std::shared_ptr<BattleSummary> summary,
                                                                      std::string& error) {
    std::int64_t seconds = 0;
    // The word count comes first, so the indexed words exist. "play until decided 60" gives 60
    // seconds.
    if (words.size() != 4 || words[1] != "until" || words[2] != "decided" ||
        !engine::testing::parseWholeNumber(words[3], seconds) || seconds < 0 ||
        seconds > engine::testing::kMostHostSeconds) {
        error = "'play' needs 'until decided S', S a whole number of seconds from 0 to " +
                std::to_string(engine::testing::kMostHostSeconds);
        return nullptr;
    }
    return std::make_unique<AutoPlayLine>(seconds, std::move(summary));
}

AutoPlayLine::AutoPlayLine(std::int64_t seconds, std::shared_ptr<BattleSummary> summary)
    : m_seconds(seconds),
      m_capFrames(engine::testing::framesForSeconds(static_cast<double>(seconds))),
      m_summary(std::move(summary)) {}

// Defined here, where GuideLine is complete; the header only declares it, and the unique_ptr needs
// the full type to delete it.
AutoPlayLine::~AutoPlayLine() = default;

bool AutoPlayLine::nextFrame(std::ostream& out) {
    // Tested before the cap, so a battle decided just as the time runs out still gets its summary.
    if (BattleSummary::isDecided()) {
        m_summary->report();
        return false;
    }
    if (m_frames >= m_capFrames) {
        out << "host: play until decided: not decided within " << m_seconds << " s" << BattleHold::aside() << "\n";
        return false;
    }
    ++m_frames;
    if (m_pause.resumeIfOpened()) {
        return true;
    }
    if (!_answerGuide(out)) {
        _play();
    }
    return true;
}

bool AutoPlayLine::_answerGuide(std::ostream& out) {
    // An answer once begun goes on even while the overlay is hidden; a new one starts when an
    // overlay is visible.
    if (m_guide == nullptr && !guideShows()) {
        return false;
    }
    if (m_guide == nullptr) {
        m_guide = std::make_unique<GuideLine>();
    }
    if (m_guide->nextFrame(out)) {
        return true;
    }
    // Dropped so that the next overlay starts with a fresh GuideLine. Returning false lets the
    // player act in this same frame.
    m_guide.reset();
    return false;
}

void AutoPlayLine::_play() {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr) {
        return;
    }
    const std::vector<engine::Point> taps = m_player.nextTaps(*core);
    if (!taps.empty()) {
        // Must come before the touches are queued, as m_pause has to know of the taps that may
        // open the pause popup. Frames without taps skip it.
        m_pause.beforeTouches();
    }
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    for (const engine::Point& at : taps) {
        // Both phases go in together under touch id 0, so each tap is complete before the next one
        // begins.
        touches->queueTouch(engine::TouchPhase::Began, 0, at);
        touches->queueTouch(engine::TouchPhase::Ended, 0, at);
    }
}
