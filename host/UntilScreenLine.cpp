/*
 * Reads a timed wait from script words and carries it out frame by frame. The parser rejects a bad
 * line with a message and no command; a good one becomes a command that holds its limit as a count
 * of frames.
 */
#include "host/UntilScreenLine.h"

#include "engine/testing/HostTime.h"
#include "engine/testing/NumberText.h"
#include "frame/GameFlowEnums.h"
#include "host/ScreenFlow.h"

#include <ostream>

std::unique_ptr<engine::testing::HostGameCommand> UntilScreenLine::parse(const std::vector<std::string>& words,
                                                                         std::string& error) {
    std::string name;
    // The name is everything between the first two words and the last, so it may hold spaces: the
    // words until, screen, stage, map, 20 give "stage map".
    for (std::size_t i = 2; i + 1 < words.size(); ++i) {
        name += (name.empty() ? "" : " ") + words[i];
    }
    const std::int32_t state = ScreenFlow::stateNamed(name);
    if (words.size() < 4 || state == E_SCENE_NONE) {
        error = "'until screen' needs a screen (" + ScreenFlow::names() + ") and a whole number of seconds";
        return nullptr;
    }
    std::int64_t seconds = 0;
    if (!engine::testing::parseWholeNumber(words.back(), seconds) || seconds < 0 ||
        seconds > engine::testing::kMostHostSeconds) {
        error = "'until screen' needs a whole number of seconds from 0 to " +
                std::to_string(engine::testing::kMostHostSeconds) + ", got '" + words.back() + "'";
        return nullptr;
    }
    return std::make_unique<UntilScreenLine>(state, seconds);
}

UntilScreenLine::UntilScreenLine(std::int32_t state, std::int64_t seconds)
    : m_state(state),
      m_seconds(seconds),
      m_capFrames(engine::testing::framesForSeconds(static_cast<double>(seconds))) {}

bool UntilScreenLine::nextFrame(std::ostream& out) {
    // The screen is tested before the limit, so one that appears with the last allowed frame still
    // counts.
    if (ScreenFlow::isShown(m_state)) {
        return false;
    }
    if (m_frames >= m_capFrames) {
        out << "host: until screen: " << ScreenFlow::screenName(m_state) << " not shown within " << m_seconds << " s\n";
        return false;
    }
    ++m_frames;
    return true;
}
