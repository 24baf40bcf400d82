#pragma once

#include "../BattleFixture.h"

#include "battle/CCheese.h"
#include "battle/CCheeseLayer.h"
#include "battle/CFlyLayer.h"
#include "battle/flies/CFlyBase.h"
#include "data/st_Cheese_DB.h"
#include "data/st_Fly_DB.h"
#include "engine/testing/Frames.h"

#include <vector>

// The fixture of the fly tests: a kill-all stage in its fight with every
// tutorial seen, no groups left to release and a kill total out of reach, so the
// only flies are the test's own and nothing else draws from the generator. The
// test puts its own cakes on the field and adds flies to the fly layer as the
// layer would (child at z 0, then start), but outside the layer's list, so the
// test keeps them after they retire.
namespace battle_test {

// A frame length that adds up exactly in single precision: 8 frames a second.
inline constexpr double kExactFrame = 0.125;

// A raw value of the generator that gives the fraction in [0, 1).
inline long drawForFraction(double fraction) {
    return static_cast<long>(fraction * 2147483648.0);
}

// The raw value that picks case k of n from a fraction (the middle of its band).
inline long drawForCase(unsigned k, unsigned n) {
    return drawForFraction((k + 0.5) / n);
}

// A cake of 300 health at scale 0.67 (radius 40) at the point.
inline st_Cheese_DB cakeAt(const engine::Point& point, unsigned hp = 300) {
    return st_Cheese_DB(hp, point, 0.67f, {});
}

// A common fly of speed 64 spawning exactly at the point (a rectangle of size
// 0 draws nothing), heading for the far corner (960, 640).
inline st_Fly_DB flyRecordAt(const engine::Point& point) {
    st_Fly_DB record;
    record.type = E_FLY_COMMON;
    record.hp = 200;
    record.bite = 10;
    record.speed = 64;
    record.scale = 1.0f;
    record.gold = 10;
    record.target = engine::Point(960.0f, 640.0f);
    record.appear = st_Appear_Info(6, engine::Rect(point.x, point.y, 0.0f, 0.0f));
    return record;
}

class FlyFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        BattleSetup setup;
        setup.stage = 2;
        setup.profile = [](CPlayer& player) {
            for (unsigned guide = 1; guide <= CPlayer::kGuides; ++guide) {
                player.setGuideView(guide, true, false);
            }
        };
        ASSERT_NE(fightBattle(setup), nullptr);
        m_pCore = battle();
        m_pCore->m_pFlyLayer->m_vFlyGroups.clear();
        m_pCore->m_pFlyLayer->m_iFlyTotal = 1000;
    }

    // Puts these cakes on the field in place of the stage's, tags 1 to n.
    void placeCakes(const std::vector<st_Cheese_DB>& cakes) {
        m_pCore->m_pCheeseLayer->setCheeseInfo(cakes);
        m_pCore->m_pCheeseLayer->initCheese();
    }

    // A fly of the record, added and started as the fly layer does; its update
    // first runs in the next frame.
    CFlyBase* addFly(st_Fly_DB record) {
        CFlyBase* fly = CFlyBase::create(&record);
        if (fly == nullptr) {
            return nullptr;
        }
        m_pCore->m_pFlyLayer->addChild(fly, 0);
        fly->start();
        return fly;
    }

    static void frame() { engine::testing::step(kExactFrame); }
    static void frames(int n) { engine::testing::steps(n, kExactFrame); }
    static std::uint64_t draws() { return gameRandom().drawCount(); }

    CGameCore* m_pCore = nullptr;
};

}  // namespace battle_test
