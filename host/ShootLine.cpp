#include "host/ShootLine.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "engine/testing/HostTime.h"
#include "engine/testing/NumberText.h"
#include "minigames/shoot/CCorpseManager.h"
#include "minigames/shoot/CCorpseSpider.h"

#include <cmath>
#include <ostream>

namespace {

// How long the line waits for a ready field, and for the field's tick past the hold.
constexpr double kCapSeconds = 30.0;
// One tick of the field, in seconds.
constexpr double kTickSeconds = 0.1;
// The field's opening: its first tick offers the aiming hint, its second fills the
// arrows, its third opens the arrow shop.
constexpr int kOpeningTicks = 3;
// How far the finger pulls away from the target, in design points (the aiming arrow's full length).
constexpr float kPull = 100.0f;
// Targets lie at most this far from the origin, as the host's taps and drags.
constexpr int kMostCoordinate = 100000;

// The words after the verb, as the line gives them.
std::string given(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 1; i < words.size(); ++i) {
        text += (i > 1 ? " " : "") + words[i];
    }
    return text;
}

bool coordinate(const std::string& word, double& value, std::string& error) {
    if (!engine::testing::parseFiniteNumber(word, value)) {
        error = "'shoot' needs numbers, got '" + word + "'";
        return false;
    }
    if (std::fabs(value) > kMostCoordinate) {
        const std::string most = std::to_string(kMostCoordinate);
        error = "'shoot' needs coordinates from -" + most + " to " + most + ", got '" + word + "'";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<engine::testing::HostGameCommand> ShootLine::parse(const std::vector<std::string>& words,
                                                                   std::string& error) {
    if (words.size() != 3 && words.size() != 4) {
        error = "'shoot' needs X Y [TICKS], got '" + given(words) + "'";
        return nullptr;
    }
    double x = 0;
    double y = 0;
    if (!coordinate(words[1], x, error) || !coordinate(words[2], y, error)) {
        return nullptr;
    }
    std::int64_t ticks = kDefaultTicks;
    if (words.size() == 4 && (!engine::testing::parseWholeNumber(words[3], ticks) || ticks < 0 || ticks > kMostTicks)) {
        const std::string most = std::to_string(kMostTicks);
        error = "'shoot' needs a whole number of ticks from 0 to " + most + ", got '" + words[3] + "'";
        return nullptr;
    }
    return std::make_unique<ShootLine>(engine::Point(static_cast<float>(x), static_cast<float>(y)),
                                       static_cast<int>(ticks));
}

ShootLine::ShootLine(const engine::Point& target, int ticks)
    : m_target(target),
      m_ticks(ticks),
      m_holdCap(engine::testing::framesForSeconds(ticks * kTickSeconds + kCapSeconds)) {}

bool ShootLine::nextFrame(std::ostream& out) {
    if (m_stage == Stage::Waiting) {
        return _press(out);
    }
    if (m_stage == Stage::Holding) {
        return _hold();
    }
    _report(out);
    return false;
}

CJQ::CCorpseManager* ShootLine::_readyField() {
    CJQ::CCorpseManager* field = CJQ::CCorpseManager::m_pThis;
    if (field == nullptr || !field->isRunning() || engine::Director::getInstance()->isInTransition()) {
        return nullptr;
    }
    const CJQ::CCorpseSpider* spider = field->getSpider();
    if (spider == nullptr || spider->isGcd() || field->m_nTick < kOpeningTicks || field->isModalShown() ||
        field->isSchedulerPaused()) {
        return nullptr;
    }
    return field;
}

bool ShootLine::_press(std::ostream& out) {
    CJQ::CCorpseManager* field = _readyField();
    if (field == nullptr) {
        if (m_frames >= engine::testing::framesForSeconds(kCapSeconds)) {
            out << "host: shoot: no shooting field ready within 30 s\n";
            return false;
        }
        ++m_frames;
        return true;
    }
    // Touches of this frame are handled before its tick, so they carry the tick read now.
    m_field = field;
    m_pressTick = field->m_nTick;
    m_frames = 0;
    const CJQ::CCorpseSpider* spider = field->getSpider();
    const engine::Point press = spider->convertToWorldSpace(spider->getSprite()->getPosition());
    const engine::Point aim = m_target - press;
    const float length = std::hypot(aim.x, aim.y);
    m_pull = length > 0.0f ? press - aim * (kPull / length) : press;
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    touches->queueTouch(engine::TouchPhase::Began, 0, press);
    touches->queueTouch(engine::TouchPhase::Moved, 0, m_pull);
    m_stage = Stage::Holding;
    return _hold();
}

bool ShootLine::_hold() {
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    const CJQ::CCorpseManager* field = m_field.get();
    if (field != nullptr && field->m_nTick - m_pressTick >= m_ticks) {
        touches->queueTouch(engine::TouchPhase::Ended, 0, m_pull);
        m_stage = Stage::Released;
        return true;
    }
    if (m_frames >= m_holdCap) {
        touches->queueTouch(engine::TouchPhase::Cancelled, 0, m_pull);
        m_stage = Stage::Cancelled;
        return true;
    }
    ++m_frames;
    return true;
}

void ShootLine::_report(std::ostream& out) const {
    if (m_stage == Stage::Cancelled) {
        out << "host: shoot: the field's tick stopped; the drag was cancelled\n";
        return;
    }
    const CJQ::CCorpseManager* field = m_field.get();
    if (field == nullptr || field->getSpider() == nullptr || !field->getSpider()->isGcd()) {
        out << "host: shoot: the spider did not shoot\n";
    }
}
