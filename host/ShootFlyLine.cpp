/*
 * Waits over frames for a live fly, measures its motion from two consecutive frames, and then
 * hands a led target to a ShootLine, which does the pressing, holding and releasing. While no shot
 * exists, nextFrame keeps the fly it saw and its centre for comparison on the next call. Once the
 * shot exists, nextFrame passes each call straight to it, and the shot's result decides when this
 * line ends.
 */
#include "host/ShootFlyLine.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/testing/HostTime.h"
#include "engine/testing/NumberText.h"
#include "host/ShootLine.h"
#include "minigames/shoot/CCorpseData.h"
#include "minigames/shoot/CCorpseFly.h"
#include "minigames/shoot/CCorpseManager.h"
#include "minigames/shoot/CCorpseSpider.h"
#include "minigames/shoot/stSilkData.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

// Limits only the wait for a fly; the shot counts its own frames.
constexpr double kCapSeconds = 30.0;
// The field's opening: the aiming hint, the arrows filled, the arrow shop.
constexpr int kOpeningTicks = 3;
// One tick of the field, in seconds.
constexpr float kTickSeconds = 0.1f;
// Rounds of the aim's refinement: each one times the silk's flight to the last aim.
constexpr int kLeadRounds = 8;

// The first live fly of a shown field past its opening, or null.
CJQ::CCorpseFly* firstLiveFly() {
    const CJQ::CCorpseManager* field = CJQ::CCorpseManager::m_pThis;
    if (field == nullptr || !field->isRunning() || engine::Director::getInstance()->isInTransition() ||
        field->m_nTick < kOpeningTicks || field->isModalShown() || field->isSchedulerPaused()) {
        return nullptr;
    }
    for (CJQ::CCorpseFly* fly : field->getFlies()) {
        // A fly can still be listed with no hit points left or with its sprite hidden, so each one
        // is tested rather than taking the front of the list.
        if (fly->isVisible() && fly->m_pSprite != nullptr && fly->m_pSprite->isVisible() && fly->m_stFly.fHp > 0.0f) {
            return fly;
        }
    }
    return nullptr;
}

// The sprite's position is relative to the fly node, so the fly does the conversion. The caller
// must have checked that m_pSprite is set, as firstLiveFly does.
engine::Point centreOf(const CJQ::CCorpseFly* fly) {
    return fly->convertToWorldSpace(fly->m_pSprite->getPosition());
}

// How fast a silk released after the ticks of charge flies, in points a second.
float silkSpeed(int ticks) {
    const CJQ::stSilkData tuning = CJQ::CCorpseData::Instance()->readSilkData();
    const int charge = std::clamp(ticks, 0, tuning.nMaxStep);
    // fSpeedStep is a percentage gained per tick of charge, capped at nMaxStep ticks. With a speed
    // of 400, a step of 5 and 3 ticks, the silk flies at 400 * 1.15 = 460.
    return tuning.fSpeed * (1.0f + static_cast<float>(charge) * tuning.fSpeedStep / 100.0f);
}

}  // namespace

std::unique_ptr<engine::testing::HostGameCommand> ShootFlyLine::parse(const std::vector<std::string>& words,
                                                                      std::string& error) {
    std::int64_t ticks = ShootLine::kDefaultTicks;
    // TICKS is the third word, after the verb and "fly"; with fewer words the default stands.
    if (words.size() > 3 || (words.size() == 3 && (!engine::testing::parseWholeNumber(words[2], ticks) || ticks < 0 ||
                                                   ticks > ShootLine::kMostTicks))) {
        error =
            "'shoot fly' needs nothing or a whole number of ticks from 0 to " + std::to_string(ShootLine::kMostTicks);
        return nullptr;
    }
    return std::make_unique<ShootFlyLine>(static_cast<int>(ticks));
}

ShootFlyLine::ShootFlyLine(int ticks) : m_ticks(ticks) {}

bool ShootFlyLine::nextFrame(std::ostream& out) {
    if (m_shot != nullptr) {
        return m_shot->nextFrame(out);
    }
    CJQ::CCorpseFly* fly = firstLiveFly();
    // The same fly must come first on two calls in a row, so that m_seen is exactly one frame old.
    // The null test keeps a missing fly from matching the empty m_fly of the first call.
    if (fly != nullptr && fly == m_fly.get()) {
        m_shot = std::make_unique<ShootLine>(_lead(m_seen, centreOf(fly)), m_ticks);
        return m_shot->nextFrame(out);
    }
    // Overwritten even with null, so a fly that drops out and comes back is measured afresh.
    m_fly = fly;
    if (fly != nullptr) {
        m_seen = centreOf(fly);
    }
    if (m_frames >= engine::testing::framesForSeconds(kCapSeconds)) {
        out << "host: shoot fly: no live fly within 30 s\n";
        return false;
    }
    ++m_frames;
    return true;
}

engine::Point ShootFlyLine::_lead(const engine::Point& from, const engine::Point& now) const {
    const float speed = silkSpeed(m_ticks);
    const CJQ::CCorpseSpider* spider = CJQ::CCorpseManager::m_pThis->getSpider();
    // Without a speed the flight time below would divide by zero, and without a spider there is no
    // origin, so the aim stays on the fly.
    if (speed <= 0.0f || spider == nullptr) {
        return now;
    }
    const engine::Point origin = spider->convertToWorldSpace(spider->getSprite()->getPosition());
    const engine::Point velocity = (now - from) * static_cast<float>(1.0 / engine::testing::kHostFrame);
    const float hold = static_cast<float>(m_ticks) * kTickSeconds;
    engine::Point aim = now;
    // Distance and flight time depend on each other, so the aim is refined in turns. With the
    // spider at x 0, a fly at 300 moving 100 a second, silk at 400 and a hold of 0.3 s, the aim
    // goes 405, 431.25 and on towards 440, the error shrinking to a quarter each round.
    for (int round = 0; round < kLeadRounds; ++round) {
        const engine::Point path = aim - origin;
        const float flight = std::hypot(path.x, path.y) / speed;
        aim = now + velocity * (hold + flight);
    }
    return aim;
}
