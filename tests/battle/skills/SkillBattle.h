#pragma once

#include "../BattleFixture.h"
#include "StillFlies.h"

#include "battle/CCoreAchieve.h"
#include "engine/Audio.h"
#include "engine/testing/Recorders.h"

#include <string>
#include <vector>

// The base of the fixtures of a skill's tests in a running fight: flies that stay
// where the test puts them, the sound effects played, and the battle's statistics.
namespace battle_test {

class SkillBattle : public BattleFixture {
protected:
    // Flies of speed 0 released now, in the order asked.
    static std::vector<CFlyBase*> still(const std::vector<StillFly>& flies) {
        return releaseStillFlies(battle()->m_pFlyLayer, flies);
    }

    // How many times the sound file was played.
    static std::size_t plays(const std::string& file) {
        std::size_t count = 0;
        for (const engine::Audio::Call& call : engine::testing::audioCalls()) {
            count += call.name == "playEffect" && call.file == file ? 1 : 0;
        }
        return count;
    }

    static CCoreAchieve* statistics() { return battle()->m_pCoreAchieve.get(); }
};

}  // namespace battle_test
