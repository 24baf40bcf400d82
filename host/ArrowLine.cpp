/*
 * Taps one arrow-kind button of the shooting field for a script. parse checks the line and makes
 * the command, and nextFrame then runs frame by frame, returning true while the command needs
 * another frame. It waits for a usable field, queues the tap once and ends on the call after that,
 * or gives up at the cap.
 */
#include "host/ArrowLine.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/TouchDispatcher.h"
#include "engine/testing/HostTime.h"
#include "engine/testing/Lookup.h"
#include "engine/testing/NumberText.h"
#include "minigames/shoot/CCorpseManager.h"
#include "minigames/shoot/CCorpseSpider.h"

#include <ostream>

namespace {

constexpr double kCapSeconds = 30.0;
constexpr std::int64_t kKinds = 4;

// The button of the arrow kind on a shown field, or null.
engine::Node* kindButton(int kind) {
    const CJQ::CCorpseManager* field = CJQ::CCorpseManager::m_pThis;
    // A field that merely exists is not enough: it must be running, with no scene transition under
    // way and its spider made.
    if (field == nullptr || !field->isRunning() || engine::Director::getInstance()->isInTransition() ||
        field->getSpider() == nullptr) {
        return nullptr;
    }
    const engine::LabelTTF* count = field->getSpider()->m_aButtons.at(static_cast<std::size_t>(kind)).pNumLabel;
    // The button is reached through its count label, whose parent it is.
    return count != nullptr ? count->getParent() : nullptr;
}

}  // namespace

std::unique_ptr<engine::testing::HostGameCommand> ArrowLine::parse(const std::vector<std::string>& words,
                                                                   std::string& error) {
    std::int64_t kind = 0;
    // The word count is tested first, so words[1] exists when it is read. "arrow 3" passes, "arrow
    // 4" does not.
    if (words.size() != 2 || !engine::testing::parseWholeNumber(words[1], kind) || kind < 0 || kind >= kKinds) {
        error = "'arrow' needs an arrow kind from 0 to 3";
        return nullptr;
    }
    return std::make_unique<ArrowLine>(static_cast<int>(kind));
}

ArrowLine::ArrowLine(int kind) : m_kind(kind) {}

bool ArrowLine::nextFrame(std::ostream& out) {
    // The command ends one call after the tap, which leaves a frame for the queued touches before
    // the script goes on.
    if (m_tapped) {
        return false;
    }
    if (engine::Node* button = kindButton(m_kind)) {
        const engine::Point at = engine::testing::worldCentre(button);
        engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
        touches->queueTouch(engine::TouchPhase::Began, 0, at);
        touches->queueTouch(engine::TouchPhase::Ended, 0, at);
        m_tapped = true;
        return true;
    }
    if (m_frames >= engine::testing::framesForSeconds(kCapSeconds)) {
        out << "host: arrow: no shooting field within 30 s\n";
        return false;
    }
    ++m_frames;
    return true;
}
