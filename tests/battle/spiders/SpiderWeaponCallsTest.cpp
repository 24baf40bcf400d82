#include "SpiderBattle.h"

#include "engine/testing/Input.h"

#include <string>
#include <vector>

using namespace battle_test;

namespace {

// How an attack's target fares while the attack animation plays.
enum class Ending {
    Live,      // still there
    Dead,      // killed, burning to ashes until after the animation's end
    Unlocked,  // left the battle (the fly layer's unlockFly)
    Paused,    // the battle paused and resumed (message 1, then 2)
};

const char* endingName(Ending ending) {
    switch (ending) {
    case Ending::Live: return "live";
    case Ending::Dead: return "dead";
    case Ending::Unlocked: return "unlocked";
    case Ending::Paused: return "paused";
    }
    return "";
}

// What one attack did: the weapon calls, and the fly it locked and where that fly
// stood when the animation ended.
struct Attack {
    std::vector<WeaponCall> calls;
    CFlyBase* fly = nullptr;
    engine::Point flyAt;
};

class SpiderWeaponCallsTest : public SpiderBattle {
protected:
    // A hit that kills the fly, which stays in the fly list for its 1.25-s death.
    static bool burnToAshes(CFlyBase* fly) {
        bool killed = false;
        return fly->damaged(fly->m_iHp, E_DAMAGE_FIRE, E_DEAD_ASHES, killed) && killed;
    }

    // A live fly 30 px right of the spider, parked when there is none.
    static CFlyBase* flyBeside(const CSpiderBase* spider) {
        const engine::Point at = spider->getPosition() + engine::Point(30.0f, 0.0f);
        for (CFlyBase* fly : battle()->m_pFlyLayer->m_pFlyArray) {
            if (fly->m_iState != 5 && fly->getPosition() == at) {
                return fly;
            }
        }
        return parkFly(at);
    }

    // One attack of the still spider at a fly beside it, begun from roaming or on
    // a path, with the ending.
    static Attack attack(CSpiderBase* spider, Ending ending, bool onPath) {
        CFlyBase* fly = flyBeside(spider);
        EXPECT_NE(fly, nullptr);
        if (onPath) {
            spider->setPathing({spider->getPosition() + engine::Point(0.0f, 200.0f)});
        }
        weaponCalls().clear();
        spider->m_fCooldown = 0.0f;
        engine::testing::step();
        EXPECT_EQ(spider->m_iState, CSpiderBase::kAttacking);
        EXPECT_EQ(spider->m_pTarget.get(), fly);
        spider->m_fCooldown = kForever;
        switch (ending) {
        case Ending::Live: break;
        case Ending::Dead: EXPECT_TRUE(burnToAshes(fly)); break;
        case Ending::Unlocked: battle()->m_pSpiderLayer->unlockFly(fly); break;
        case Ending::Paused:
            post(1);
            engine::testing::steps(60);
            EXPECT_EQ(spider->m_iState, CSpiderBase::kAttacking) << "the animation waits";
            EXPECT_TRUE(weaponCalls().empty());
            post(2);
            break;
        }
        const engine::Point flyAt = fly->getPosition();
        engine::testing::steps(60);
        EXPECT_EQ(spider->m_iState, onPath ? CSpiderBase::kOnPath : CSpiderBase::kRoaming);
        EXPECT_EQ(spider->m_pTarget.get(), nullptr);
        return {weaponCalls(), fly, flyAt};
    }

    // The call goes to the kind's manager with the right target and strength.
    static void expectCall(const WeaponCall& call, const CSpiderBase* spider, const Attack& done, unsigned strength) {
        const unsigned kind = spider->m_iType;
        EXPECT_EQ(call.tag, weaponTag(kind));
        EXPECT_EQ(call.from, spider->getPosition());
        EXPECT_EQ(call.strength, strength);
        if (kind == 1) {
            EXPECT_EQ(call.fly, done.fly);
        }
        if (kind == 3 || kind == 4) {
            EXPECT_EQ(call.to, done.flyAt);
        }
    }
};

}  // namespace

// When each kind fires at the end of an attack: after a roaming or chase attack
// the bite needs a live target, the gas cloud always comes (also after a pause,
// which drops the target), the spit and the silk need a target, dying or not;
// after a path attack every kind needs a live target. Big spiders fire at
// strength 100, followers at 33 and only at a live target.
TEST_F(SpiderWeaponCallsTest, EachKindFiresByItsRuleWithItsTargetAndStrength) {
    struct Row {
        Ending ending;
        bool onPath;
        bool follower;
        // Whether kinds 1 to 4 fire.
        bool fires[4];
    };
    const Row rows[] = {
        {Ending::Live, false, false, {true, true, true, true}},
        {Ending::Dead, false, false, {false, true, true, true}},
        {Ending::Unlocked, false, false, {false, true, false, false}},
        {Ending::Paused, false, false, {false, true, false, false}},
        {Ending::Live, true, false, {true, true, true, true}},
        {Ending::Dead, true, false, {false, false, false, false}},
        {Ending::Live, false, true, {true, true, true, true}},
        {Ending::Dead, false, true, {false, false, false, false}},
        {Ending::Unlocked, false, true, {false, false, false, false}},
    };
    for (unsigned kind = 1; kind <= 4; ++kind) {
        ASSERT_TRUE(startWith({.first = kind, .firstFollowers = 1}));
        CSpiderBase* big = bigSpiders().at(0);
        CSpiderSamll* follower = followers().at(0);
        holdStill(big, engine::Point(480.0f, 320.0f));
        holdStill(follower, engine::Point(480.0f, 440.0f));
        for (const Row& row : rows) {
            CSpiderBase* spider = row.follower ? follower : big;
            SCOPED_TRACE("kind " + std::to_string(kind) + ", " + endingName(row.ending) +
                         (row.onPath ? ", on a path" : "") + (row.follower ? ", follower" : ""));
            const Attack done = attack(spider, row.ending, row.onPath);
            ASSERT_EQ(done.calls.size(), row.fires[kind - 1] ? 1u : 0u);
            if (!done.calls.empty()) {
                expectCall(done.calls[0], spider, done, row.follower ? 33u : 100u);
            }
        }
    }
}

// A path handed over while a roaming attack plays is dropped when the animation
// ends; its last point already is the guard centre.
TEST_F(SpiderWeaponCallsTest, APathHandedOverDuringARoamingAttackIsDropped) {
    ASSERT_TRUE(startWith({.first = 1}));
    CSpiderBase* spider = bigSpiders().at(0);
    holdStill(spider, engine::Point(480.0f, 320.0f));
    ASSERT_NE(flyBeside(spider), nullptr);
    spider->m_fCooldown = 0.0f;
    engine::testing::step();
    ASSERT_EQ(spider->m_iState, CSpiderBase::kAttacking);

    battle()->m_iToolChoice = 17;
    const engine::Point point(700.0f, 200.0f);
    engine::testing::tap(point);
    EXPECT_EQ(spider->m_iState, CSpiderBase::kOnPath);
    engine::testing::steps(60);
    EXPECT_EQ(spider->m_iState, CSpiderBase::kRoaming);
    EXPECT_EQ(spider->m_ptGuardCentre, point);
    EXPECT_EQ(weaponCalls().size(), 1u);
}
