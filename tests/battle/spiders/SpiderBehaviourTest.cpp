#include "SpiderBattle.h"

#include "base/GameRandom.h"
#include "data/CStaticDB.h"
#include "engine/testing/Input.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace battle_test;

namespace {

constexpr float kDt = 1.0f / 60.0f;
const engine::Point kGuardCentre(480.0f, 320.0f);
// lrand48 values whose fraction is 0.5: a leg to the guard centre.
constexpr long kHalf = 1L << 30;

class SpiderBehaviourTest : public SpiderBattle {
protected:
    // The one big spider of a battle with only slot 1 filled.
    static CSpiderBase* spider() { return bigSpiders().at(0); }
    // How far the spider walks in one frame.
    static float stepLength(const CSpiderBase* s) { return static_cast<float>(s->m_iSpeed) * kDt; }
    static float nan() { return std::numeric_limits<float>::quiet_NaN(); }
};

}  // namespace

// The record's numbers: the interval in tenths divided as a float, the half width
// of the picture at scale 1, the level's scale; followers a third of the cast
// range, (tenths / 10) x 1.2 + kind x 0.1 - 1 seconds, a quarter of the width,
// half the scale and a guard of 180.
TEST_F(SpiderBehaviourTest, TheRecordAndTheLevelSetTheStats) {
    for (const Loadout& loadout : {Loadout{.first = 1, .second = 2, .firstFollowers = 1, .secondFollowers = 1},
                                   Loadout{.first = 3, .second = 4, .firstFollowers = 1, .secondFollowers = 1}}) {
        const unsigned level = loadout.first == 1 ? 0 : 5;
        ASSERT_TRUE(fightBattle({.stage = 3, .profile = [loadout, level](CPlayer& p) {
                                     equip(p, loadout);
                                     p.setSpiderIntensifyLv(loadout.first, level, false);
                                     p.setSpiderIntensifyLv(loadout.second, level, false);
                                 }}));
        const std::vector<CSpiderBase*> spiders = bigSpiders();
        const std::vector<CSpiderSamll*> small = followers();
        ASSERT_EQ(spiders.size(), 2u);
        ASSERT_EQ(small.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            const unsigned kind = spiders[i]->m_iType;
            SCOPED_TRACE("kind " + std::to_string(kind));
            const st_Spider_DB record = player()->getSpiderInfo(kind);
            const float width = spiders[i]->getContentSize().width;
            const float scale = CStaticDB::m_pThis->getSpiderIntensifyScale(kind, level);

            const CSpiderBase* big = spiders[i];
            EXPECT_EQ(big->m_iSpeed, record.moveSpeed);
            EXPECT_EQ(big->m_fAttackScope, static_cast<float>(record.castScope));
            EXPECT_EQ(big->m_fAttackInterval, static_cast<float>(record.coolDown) / 10.0f);
            EXPECT_EQ(big->m_fCooldown, big->m_fAttackInterval) << "the cooldown starts full";
            EXPECT_EQ(big->m_fHalfWidth, width * 0.5f);
            EXPECT_EQ(big->getReach(), static_cast<float>(record.castScope) + width * 0.5f);
            EXPECT_EQ(big->getScale(), scale);
            EXPECT_EQ(big->m_ptGuardCentre, kGuardCentre);
            EXPECT_EQ(big->m_fGuardScope, 150.0f);

            const CSpiderSamll* follower = small[i];
            EXPECT_EQ(follower->m_iType, kind);
            EXPECT_EQ(follower->m_fAttackScope, static_cast<float>(record.castScope) / 3.0f);
            const float interval =
                static_cast<float>(record.coolDown) / 10.0f * 1.2f + static_cast<float>(kind) * 0.1f - 1.0f;
            EXPECT_EQ(follower->m_fAttackInterval, interval);
            EXPECT_EQ(follower->m_fCooldown, interval);
            EXPECT_EQ(follower->m_fHalfWidth, width * 0.25f);
            EXPECT_EQ(follower->getScale(), scale * 0.5f);
            EXPECT_EQ(follower->m_fGuardScope, 180.0f);
        }
        if (loadout.first == 1) {
            EXPECT_FLOAT_EQ(spiders[0]->m_fAttackInterval, 2.8f) << "28 tenths are not cut to 2 seconds";
        }
    }
}

// From (300, 320) with both draws 0 the leg leads to (330, 170), the corner of
// the guard square, and is walked for distance / speed seconds; the frame after
// the time runs out draws the next leg, wherever the spider stands.
TEST_F(SpiderBehaviourTest, ARoamingLegIsDrawnInTheGuardSquareAndWalkedForItsTime) {
    ASSERT_TRUE(startWith({.first = 1}));
    CSpiderBase* s = spider();
    const engine::Point from(300.0f, 320.0f);
    const engine::Point corner(330.0f, 170.0f);
    s->setPosition(from);
    s->m_fRoamTime = 0.0f;
    s->m_fCooldown = kForever;
    const float speed = static_cast<float>(s->m_iSpeed);
    ASSERT_GT(speed, 0.0f);

    const auto draws = gameRandom().drawCount();
    gameRandom().queueScripted({0, 0});
    engine::testing::step();
    EXPECT_EQ(gameRandom().drawCount() - draws, 2u);
    EXPECT_EQ(s->m_ptRoamTarget, corner);
    const float length = from.distance(corner);
    EXPECT_FLOAT_EQ(s->m_fRoamTime, length / speed - kDt);
    const engine::Point direction = (corner - from) / length;
    EXPECT_NEAR(s->getPositionX(), from.x + direction.x * stepLength(s), 1e-3);
    EXPECT_NEAR(s->getPositionY(), from.y + direction.y * stepLength(s), 1e-3);
    EXPECT_NEAR(s->getRotation(), std::atan2(-direction.x, -direction.y) * 180.0 / 3.1415926, 1e-3);

    int frames = 1;
    while (s->m_fRoamTime > 0.0f && frames < 1000) {
        engine::testing::step();
        ++frames;
    }
    EXPECT_EQ(frames, static_cast<int>(std::ceil(length / speed / kDt)));
    EXPECT_LE(s->getPosition().distance(corner), stepLength(s) + 1e-3f) << "no arrival test";
    gameRandom().queueScripted({kHalf, kHalf});
    engine::testing::step();
    EXPECT_EQ(s->m_ptRoamTarget, kGuardCentre);
}

// A step that would leave the field is not made: the spider stays (clamped into
// the field only when it stood outside), draws a new leg at once and makes no
// attack decision in that frame, although a fly is in reach and the cooldown is
// out; the next step inside the field attacks.
TEST_F(SpiderBehaviourTest, AStepOutOfTheFieldIsRefusedWithANewLegAndNoAttack) {
    struct Case {
        const char* name;
        engine::Point at;
        engine::Point leg;
        engine::Point stays;
    };
    const Case cases[] = {
        {"at the right edge", {959.5f, 320.0f}, {1000.0f, 320.0f}, {959.5f, 320.0f}},
        {"outside, as after a path", {970.0f, -5.0f}, {1000.0f, -10.0f}, {959.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startWith({.first = 1}));
        CSpiderBase* s = spider();
        CFlyBase* fly = parkFly(c.stays + engine::Point(-30.0f, 30.0f));
        ASSERT_NE(fly, nullptr);
        fly->pauseSchedulerAndActions();
        s->setPosition(c.at);
        s->m_ptRoamTarget = c.leg;
        s->m_fRoamTime = 5.0f;
        s->m_fCooldown = 0.0f;

        const auto draws = gameRandom().drawCount();
        gameRandom().queueScripted({0, 0});
        engine::testing::step();
        EXPECT_EQ(gameRandom().drawCount() - draws, 2u);
        EXPECT_EQ(s->getPosition(), c.stays);
        EXPECT_EQ(s->m_ptRoamTarget, engine::Point(330.0f, 170.0f));
        EXPECT_FLOAT_EQ(s->m_fRoamTime, c.stays.distance(s->m_ptRoamTarget) / static_cast<float>(s->m_iSpeed));
        EXPECT_EQ(s->m_iState, CSpiderBase::kRoaming);

        engine::testing::step();
        EXPECT_EQ(s->m_iState, CSpiderBase::kAttacking);
        EXPECT_EQ(s->m_pTarget.get(), fly);
    }
}

// A fly parked in the reach of a spider that stands still is bitten once per
// attack interval: the cooldown runs during the attack animation, so the
// animation does not stretch the rhythm.
TEST_F(SpiderBehaviourTest, AFlyInReachIsBittenOncePerInterval) {
    ASSERT_TRUE(startWith({.first = 1}));
    CSpiderBase* s = spider();
    const engine::Point at(400.0f, 300.0f);
    holdStill(s, at);
    s->m_fCooldown = s->m_fAttackInterval;
    CFlyBase* fly = parkFly(at + engine::Point(50.0f, 0.0f));
    ASSERT_NE(fly, nullptr);

    std::vector<int> fired;
    for (int frame = 1; frame <= 600; ++frame) {
        const std::size_t before = weaponCalls().size();
        engine::testing::step();
        if (weaponCalls().size() > before) {
            fired.push_back(frame);
        }
    }
    const float intervalFrames = s->m_fAttackInterval * 60.0f;
    const float animationFrames = 10.0f * 0.0462963f * 60.0f;
    ASSERT_EQ(fired.size(), 3u) << "2.8-s interval over 10 s";
    EXPECT_NEAR(fired[0], intervalFrames + animationFrames, 2.0);
    EXPECT_NEAR(fired[1] - fired[0], intervalFrames, 1.0);
    EXPECT_NEAR(fired[2] - fired[1], intervalFrames, 1.0);
    for (const WeaponCall& call : weaponCalls()) {
        EXPECT_EQ(call.tag, 18u);
        EXPECT_EQ(call.fly, fly);
        EXPECT_EQ(call.from, at);
        EXPECT_EQ(call.strength, 100u);
    }
}

// A fly in the guard area but out of reach is chased; the chase ends only at the
// fly: its death, its removal by the fly layer or its end without notice sends
// the spider back to roaming without a bite, and reaching it attacks as soon as
// the fly's edge is in reach.
TEST_F(SpiderBehaviourTest, AChaseEndsAtTheFlyItsDeathOrItsRemoval) {
    enum class End { Reached, Killed, Removed, Gone };
    struct Case {
        const char* name;
        End end;
    };
    for (const Case& c : {Case{"reached", End::Reached}, Case{"killed", End::Killed}, Case{"removed", End::Removed},
                          Case{"gone without notice", End::Gone}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startWith({.first = 1}));
        CSpiderBase* s = spider();
        s->setPosition(300.0f, 320.0f);
        s->m_ptRoamTarget = engine::Point(300.0f, 300.0f);
        s->m_fRoamTime = 10.0f;
        s->m_fCooldown = 0.0f;
        CFlyBase* fly = parkFly(engine::Point(480.0f, 420.0f));
        ASSERT_NE(fly, nullptr);
        ASSERT_GT(s->getPosition().distance(fly->getPosition()), s->getReach() + 20.0f);

        engine::testing::step();
        ASSERT_EQ(s->m_iState, CSpiderBase::kChasing);
        ASSERT_EQ(s->m_pTarget.get(), fly);
        const float start = s->getPosition().distance(fly->getPosition());
        engine::testing::steps(30);
        EXPECT_NEAR(s->getPosition().distance(fly->getPosition()), start - 30.0f * stepLength(s), 0.1);

        if (c.end == End::Reached) {
            ASSERT_TRUE(stepUntil([s] { return s->m_iState == CSpiderBase::kAttacking; }));
            const float gap = s->getPosition().distance(fly->getPosition());
            EXPECT_GT(gap, s->getReach()) << "a roaming spider would not have attacked yet";
            EXPECT_LE(gap, s->getReach() + static_cast<float>(fly->m_iRadius));
            ASSERT_TRUE(stepUntil([] { return !weaponCalls().empty(); }));
            EXPECT_EQ(weaponCalls()[0].fly, fly);
            continue;
        }
        switch (c.end) {
        case End::Killed: ASSERT_TRUE(killFly(fly)); break;
        case End::Removed: fly->m_bRemove = true; break;
        default:
            battle()->m_pFlyLayer->m_pFlyArray.eraseObject(fly);
            fly->removeFromParentAndCleanup(true);
            break;
        }
        engine::testing::step();
        EXPECT_EQ(s->m_iState, CSpiderBase::kRoaming);
        EXPECT_EQ(s->m_pTarget.get(), nullptr);
        engine::testing::steps(60);
        EXPECT_TRUE(weaponCalls().empty());
        EXPECT_NE(s->m_iState, CSpiderBase::kChasing);
    }
}

// A tap hands over a path of one point: the spider walks to it for distance /
// speed seconds and then roams around it.
TEST_F(SpiderBehaviourTest, AOnePointPathIsWalkedForItsTimeThenRoamedAround) {
    ASSERT_TRUE(startWith({.first = 1}));
    CSpiderBase* s = spider();
    s->setPosition(300.0f, 320.0f);
    s->m_fRoamTime = 0.0f;
    s->m_fCooldown = kForever;
    battle()->m_iToolChoice = 17;
    const engine::Point point(600.0f, 320.0f);
    engine::testing::tap(point);
    ASSERT_EQ(s->m_iState, CSpiderBase::kOnPath);
    EXPECT_EQ(s->m_ptGuardCentre, point);

    engine::testing::step();
    EXPECT_EQ(s->m_ptPathTarget, point);
    EXPECT_TRUE(s->m_vPath.empty());
    const float walk = 300.0f / static_cast<float>(s->m_iSpeed);
    EXPECT_FLOAT_EQ(s->m_fPathTime, walk - kDt);
    EXPECT_FLOAT_EQ(s->getPositionX(), 300.0f + stepLength(s));

    int frames = 1;
    while (s->m_iState == CSpiderBase::kOnPath && frames < 1000) {
        engine::testing::step();
        ++frames;
    }
    EXPECT_NEAR(frames, std::ceil(walk / kDt) + 1, 1.0) << "walked for the time, then a frame finds no point";
    EXPECT_LE(s->getPosition().distance(point), stepLength(s) + 1e-3f);
    engine::testing::step();
    EXPECT_LE(std::fabs(s->m_ptRoamTarget.x - point.x), 150.0f);
    EXPECT_LE(std::fabs(s->m_ptRoamTarget.y - point.y), 150.0f);
}

// A new path while one is walked replaces the points left; the spider makes one
// more step toward the point it was heading for, then walks the new path.
TEST_F(SpiderBehaviourTest, ANewPathReplacesTheOneBeingWalkedAfterOneMoreStep) {
    ASSERT_TRUE(startWith({.first = 1}));
    CSpiderBase* s = spider();
    s->setPosition(300.0f, 320.0f);
    s->m_fCooldown = kForever;
    battle()->m_iToolChoice = 17;
    const engine::Point first(300.0f, 600.0f);
    engine::testing::drag(first, first + engine::Point(100.0f, 0.0f), 2);
    engine::testing::steps(60);
    ASSERT_EQ(s->m_ptPathTarget, first);
    const engine::Point second(600.0f, 320.0f);
    engine::testing::tap(second);
    EXPECT_EQ(s->m_vPath, std::vector<engine::Point>{second});
    EXPECT_EQ(s->m_ptGuardCentre, second);

    const engine::Point before = s->getPosition();
    engine::testing::step();
    EXPECT_EQ(s->getPositionX(), before.x) << "still toward the first point";
    EXPECT_NEAR(s->getPositionY(), before.y + stepLength(s), 1e-3);
    EXPECT_TRUE(s->m_vPath == std::vector<engine::Point>{second});
    engine::testing::step();
    EXPECT_EQ(s->m_ptPathTarget, second);
    EXPECT_GT(s->getPositionX(), before.x);
    EXPECT_TRUE(s->m_vPath.empty());
}

// A follower farther than 180 from its big spider takes the big spider's guard
// centre, runs to it and roams again once closer than half its speed.
TEST_F(SpiderBehaviourTest, AStrayFollowerRunsBackToItsBigSpider) {
    ASSERT_TRUE(startWith({.first = 1, .firstFollowers = 1}));
    CSpiderBase* mother = spider();
    holdStill(mother, kGuardCentre);
    mother->m_ptGuardCentre = engine::Point(400.0f, 300.0f);
    CSpiderSamll* follower = followers().at(0);
    follower->setPosition(480.0f, 520.0f);
    follower->m_ptRoamTarget = engine::Point(480.0f, 600.0f);
    follower->m_fRoamTime = 10.0f;
    follower->m_fCooldown = kForever;

    engine::testing::step();
    EXPECT_EQ(follower->m_pMother.get(), mother);
    ASSERT_EQ(follower->m_iState, CSpiderBase::kReturning);
    EXPECT_EQ(follower->m_ptGuardCentre, mother->m_ptGuardCentre);

    ASSERT_TRUE(stepUntil([follower] { return follower->m_iState != CSpiderBase::kReturning; }));
    EXPECT_EQ(follower->m_iState, CSpiderBase::kRoaming);
    const float near = static_cast<float>(follower->m_iSpeed / 2);
    const float gap = follower->getPosition().distance(mother->getPosition());
    EXPECT_LT(gap, near);
    EXPECT_GE(gap, near - stepLength(follower) - 1e-3f);
    follower->m_fRoamTime = 0.0f;
    engine::testing::step();
    EXPECT_LE(std::fabs(follower->m_ptRoamTarget.x - 400.0f), 180.0f);
    EXPECT_LE(std::fabs(follower->m_ptRoamTarget.y - 300.0f), 180.0f);
}

// A position that is not finite goes back to the last finite one, else to the
// field's centre, and the frame does nothing else.
TEST_F(SpiderBehaviourTest, APositionThatIsNotFiniteIsRepairedAndTheFrameEnds) {
    ASSERT_TRUE(startWith({.first = 2, .firstFollowers = 1}));
    struct Case {
        const char* name;
        engine::Point last;
        engine::Point repaired;
    };
    const Case cases[] = {
        {"last finite position", {200.0f, 250.0f}, {200.0f, 250.0f}},
        {"none known", {nan(), 10.0f}, kGuardCentre},
    };
    for (CSpiderBase* s : childrenOf<CSpiderBase>(layer())) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (dynamic_cast<CSpiderSamll*>(s) != nullptr ? ", follower" : ""));
            s->setPosition(nan(), 100.0f);
            s->m_ptLastValidPos = c.last;
            s->m_fCooldown = 1.0f;
            s->m_fRoamTime = 2.0f;
            engine::testing::step();
            EXPECT_EQ(s->getPosition(), c.repaired);
            EXPECT_EQ(s->m_fCooldown, 1.0f);
            EXPECT_EQ(s->m_fRoamTime, 2.0f);
            engine::testing::step();
            EXPECT_LT(s->m_fCooldown, 1.0f) << "the next frame runs";
        }
    }
}

// Pause (1, 2) and time stop (3, 4) are two stops: the spider runs only while
// neither holds, and each stop drops its target.
TEST_F(SpiderBehaviourTest, PauseAndTimeStopAreTwoStops) {
    ASSERT_TRUE(startWith({.first = 3, .firstFollowers = 1}));
    struct Case {
        const char* name;
        std::vector<std::uint16_t> messages;
        bool stopped;
    };
    const Case cases[] = {
        {"pause, resume", {1, 2}, false},
        {"time stop, off", {3, 4}, false},
        {"a time stop ending under a pause", {1, 3, 4}, true},
        {"a resume under a time stop", {3, 1, 2}, true},
        {"both lifted", {3, 1, 4, 2}, false},
    };
    CFlyBase* fly = parkFly(engine::Point(100.0f, 600.0f));
    ASSERT_NE(fly, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CSpiderBase* s : childrenOf<CSpiderBase>(layer())) {
            s->m_pTarget = fly;
            s->m_iState = CSpiderBase::kChasing;
            s->m_iSpeed = 0;
        }
        post(c.messages.front());
        for (CSpiderBase* s : childrenOf<CSpiderBase>(layer())) {
            EXPECT_EQ(s->m_pTarget.get(), nullptr);
        }
        for (std::size_t i = 1; i < c.messages.size(); ++i) {
            post(c.messages[i]);
        }
        for (CSpiderBase* s : childrenOf<CSpiderBase>(layer())) {
            s->m_fCooldown = 1.0f;
            engine::testing::step();
            EXPECT_EQ(s->isSchedulerPaused(), c.stopped);
            EXPECT_EQ(s->m_fCooldown < 1.0f, !c.stopped);
        }
        post(2);
        post(4);
    }
}
