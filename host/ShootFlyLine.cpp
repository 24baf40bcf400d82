#include "host/ShootFlyLine.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/testing/HostTime.h"
#include "engine/testing/NumberText.h"
#include "host/ShootLine.h"
#include "minigames/shoot/CCorpseFly.h"
#include "minigames/shoot/CCorpseManager.h"

#include <ostream>
#include <optional>

namespace {

constexpr double kCapSeconds = 30.0;
// The field's opening: the aiming hint, the arrows filled, the arrow shop.
constexpr int kOpeningTicks = 3;

// The world centre of the first live fly of a shown field past its opening.
std::optional<engine::Point> firstLiveFly() {
    const CJQ::CCorpseManager* field = CJQ::CCorpseManager::m_pThis;
    if (field == nullptr || !field->isRunning() || engine::Director::getInstance()->isInTransition() ||
        field->m_nTick < kOpeningTicks || field->isModalShown() || field->isSchedulerPaused()) {
        return std::nullopt;
    }
    for (const CJQ::CCorpseFly* fly : field->getFlies()) {
        if (fly->isVisible() && fly->m_pSprite != nullptr && fly->m_pSprite->isVisible() && fly->m_stFly.fHp > 0.0f) {
            return fly->convertToWorldSpace(fly->m_pSprite->getPosition());
        }
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<engine::testing::HostGameCommand> ShootFlyLine::parse(const std::vector<std::string>& words,
                                                                      std::string& error) {
    std::int64_t ticks = ShootLine::kDefaultTicks;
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
    if (const std::optional<engine::Point> target = firstLiveFly()) {
        m_shot = std::make_unique<ShootLine>(*target, m_ticks);
        return m_shot->nextFrame(out);
    }
    if (m_frames >= engine::testing::framesForSeconds(kCapSeconds)) {
        out << "host: shoot fly: no live fly within 30 s\n";
        return false;
    }
    ++m_frames;
    return true;
}
