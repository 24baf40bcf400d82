/*
 * Reads the queue of newly met achievement ids and builds one popup per slot, each added as a
 * child of the layer.
 */
#include "menus/CGetAchievementLayer.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "frame/KXAudio.h"
#include "menus/CAchievementMg.h"
#include "menus/CGetAchievement.h"

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned kAwardSound = 25;

}  // namespace

CGetAchievementLayer* CGetAchievementLayer::create() {
    return engine::create(new CGetAchievementLayer());
}

bool CGetAchievementLayer::init() {
    engine::log("CGetAchievementLayer::init");
    return CKXUpdateLayer::init();
}

void CGetAchievementLayer::showAchievement() {
    const std::vector<unsigned> queue = CAchievementMg::Instance()->getNewAchieves();
    // A queue of 8 ids gives 6, one of 2 gives 2, and an empty one skips the loop.
    const auto shown = static_cast<unsigned>(std::min<std::size_t>(queue.size(), kMaxPopups));
    for (unsigned slot = 0; slot < shown; ++slot) {
        CGetAchievement* popup = CGetAchievement::create(queue[slot], slot);
        // A failed popup leaves its slot empty and silent; later ids keep their own slots.
        if (popup == nullptr) {
            continue;
        }
        addChild(popup, 0, static_cast<int>(slot));
        PlayAudioEffect(kAwardSound, false);
    }
}
