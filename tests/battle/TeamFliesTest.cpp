// The team screen's flies and bomb tool on a team screen run through the game
// manager, driven by the engine's clock and injected taps.

#include "../frame/GameStartup.h"

#include "base/GameRandom.h"
#include "battle/flies/CFlyTeam.h"
#include "battle/skills/CNewBomb.h"
#include "battle/skills/CNewBombMg.h"
#include "engine/Audio.h"
#include "engine/ResourceMisses.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/Recorders.h"
#include "menus/CGameTeam.h"

#include <string>
#include <vector>

namespace {

namespace input = engine::testing;

// Members are numbered from 1, so member n sits at index n - 1 of the fly array and of the vectors
// built here.
constexpr unsigned kMembers = 12;
// Hit points that each member and its fly start a test with; the expected values below are this
// number less the damage dealt.
constexpr unsigned kFullHp = 999;
constexpr const char* kBlastSound = "Music/SkillEffect_2.mp3";
// A fly's hit radius: half the 80-pixel frame at scale 0.8.
constexpr float kFlyRadius = 32.0f;
// The bomb's reach plus a fly's radius.
constexpr float kBlastReach = 35.0f + kFlyRadius;

// Compares against the frame the cache holds under that name, so it tells which picture is up at
// this moment, not which animation is running.
bool displays(const engine::Sprite* sprite, const std::string& frame) {
    return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame));
}

// Counts over the whole recorded call log, so a result of 1 means the effect has played once since
// the log began, not since the last step.
std::size_t plays(const std::string& file) {
    std::size_t count = 0;
    for (const engine::Audio::Call& call : input::audioCalls()) {
        count += call.name == "playEffect" && call.file == file ? 1 : 0;
    }
    return count;
}

// The edges count as inside, which matters because a fly put back after a knock stands exactly on
// x 760.
bool insideBox(const engine::Point& point) {
    return point.x >= 200.0f && point.x <= 760.0f && point.y >= 210.0f && point.y <= 600.0f;
}

// Runs the real team screen and keeps two separate counts in view: the hit points on each fly and
// the ones stored for its member in the player's profile. Tests read both, since a hit can change
// one and leave the other at its floor.
class TeamFliesTest : public frame_test::GameStartup {
protected:
    void SetUp() override {
        GameStartup::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the lines below would run on a game that never started.
        ASSERT_FALSE(HasFatalFailure());
        // Seeded before the scene is entered, so the draws made from here on repeat from run to
        // run.
        gameRandom().srand48(1);
        manager()->runScene(E_SCENE_TEAM, E_TRANSITION_NONE);
        ASSERT_NE(team(), nullptr);
        // The starting places are taken before the clock is stepped, while the flies are still
        // hidden and have not begun to wander.
        for (CFlyTeam* fly : team()->m_pFlyTeamArray) {
            EXPECT_FALSE(fly->isVisible()) << "hidden until the screen starts it";
            m_vStarts.push_back(fly->getPosition());
        }
        ASSERT_TRUE(stepUntil([] { return team()->isRunning(); }));
        m_pTool = frame_test::childrenOf<CNewBombMg>(team()).at(0);
    }

    static CGameTeam* team() { return CGameTeam::running(); }
    // Takes the member's number, from 1 to 12; 0 would wrap to a huge index.
    static CFlyTeam* fly(unsigned member) { return team()->m_pFlyTeamArray[member - 1]; }
    static unsigned storedHp(unsigned member) { return player()->getProducerHp(member); }

    // Every fly held where it is put: 1 percent of 64 is 0 pixels a second.
    static void holdStill(const std::vector<engine::Point>& places) {
        // Needs one place for each of the twelve members. The rate stops only the wandering: a
        // blast still pushes a held fly.
        for (unsigned member = 1; member <= kMembers; ++member) {
            fly(member)->setSpeedRate(1);
            fly(member)->setPosition(places[member - 1]);
        }
    }

    // The first twelve places of a column far from the blasts at x 400 to 730.
    static std::vector<engine::Point> farColumn() {
        std::vector<engine::Point> places;
        for (unsigned member = 1; member <= kMembers; ++member) {
            // Member 1 stands at y 250 and member 12 at y 580, all inside the box and at least 190
            // pixels from a blast at x 400.
            places.emplace_back(210.0f, 220.0f + 30.0f * static_cast<float>(member));
        }
        return places;
    }

    // Steps until the tool has armed, then drops a bomb at the point.
    void dropBomb(const engine::Point& point) {
        input::advance(0.6);
        // Bombs dropped earlier may still be in the list, so the check is for one more than
        // before. A failed ASSERT here leaves only this helper, and the calling test goes on.
        const std::size_t before = m_pTool->m_pEffectArray.size();
        input::tap(point);
        ASSERT_EQ(m_pTool->m_pEffectArray.size(), before + 1);
    }

    std::vector<engine::Point> m_vStarts;
    // Found among the team screen's children at the end of SetUp; the fixture does not delete it.
    CNewBombMg* m_pTool = nullptr;
};

TEST_F(TeamFliesTest, EachMembersFlyIsOfItsTypeTheTwelfthDrawnAndHitAsTypeThirteen) {
    for (unsigned member = 1; member <= kMembers; ++member) {
        SCOPED_TRACE(member);
        const unsigned type = member == 12 ? 13 : member;
        const engine::Point start = m_vStarts[member - 1];
        EXPECT_EQ(fly(member)->m_iFlyType, type);
        EXPECT_TRUE(start.x >= 200.0f && start.x <= 760.0f && start.y >= 210.0f && start.y <= 640.0f);
        // Member k's fly takes k at once, so each member shows whose fly was hit.
        bool killed = false;
        EXPECT_TRUE(fly(member)->damaged(member, E_DAMAGE_FIRE, E_DEAD_ASHES, killed));
        EXPECT_FALSE(killed);
    }
    input::step();
    for (unsigned member = 1; member <= kMembers; ++member) {
        SCOPED_TRACE(member);
        const unsigned type = member == 12 ? 13 : member;
        // Member 7's fly took 7, so both its own count and the stored one must read 992; a hit
        // booked to the wrong member would show in two places.
        EXPECT_EQ(storedHp(member), kFullHp - member);
        EXPECT_EQ(fly(member)->m_iHp, kFullHp - member);
        EXPECT_TRUE(displays(fly(member), "Fly_Byhit_Burn_" + std::to_string(type) + ".png"));
    }
    input::advance(0.25);
    EXPECT_TRUE(fly(12)->m_bHitOver);
    EXPECT_EQ(fly(12)->m_iState, 1u) << "flying again after the hit";
    EXPECT_TRUE(engine::resourceMisses().empty());
}

TEST_F(TeamFliesTest, NineHundredNinetyNineHitsLeaveTheFlyAtZeroStillFlyingAndTakingHits) {
    bool killed = false;
    // 999 hits of 1 bring both counts to exactly 0 without passing it.
    for (unsigned hit = 0; hit < kFullHp; ++hit) {
        ASSERT_TRUE(fly(1)->damaged(1, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    }
    EXPECT_EQ(fly(1)->m_iHp, 0u);
    EXPECT_EQ(storedHp(1), 0u);
    // With unsigned counts, one more point off 0 would wrap to a huge number, so both must stop at
    // 0.
    EXPECT_TRUE(fly(1)->damaged(1, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed)) << "a fly at 0 still takes hits";
    EXPECT_EQ(fly(1)->m_iHp, 0u);
    EXPECT_EQ(storedHp(1), 0u) << "a member at 0 stays at 0";
    EXPECT_FALSE(killed);

    input::advance(1.0);
    const engine::Point before = fly(1)->getPosition();
    input::advance(1.0);
    EXPECT_EQ(fly(1)->m_iState, 1u);
    EXPECT_TRUE(fly(1)->isVisible());
    EXPECT_NE(fly(1)->getPosition(), before) << "it flies on";
}

TEST_F(TeamFliesTest, AHitLargerThanTheMembersHitPointsLeavesTheMemberAtZero) {
    ASSERT_TRUE(player()->setProducerHp(2, 3, false));
    bool killed = false;
    // The fly still has its 999 and drops to 994, while its member has only 3 to lose and stops at
    // 0 instead of going below.
    ASSERT_TRUE(fly(2)->damaged(5, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    EXPECT_EQ(storedHp(2), 0u);
    EXPECT_EQ(fly(2)->m_iHp, kFullHp - 5);
    // The defence softens the hit on the fly and on its member alike.
    fly(3)->m_iDefense = 20;
    // Of the 10 points 8 land, 20 percent less, so both counts end at 991.
    ASSERT_TRUE(fly(3)->damaged(10, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    EXPECT_EQ(fly(3)->m_iHp, kFullHp - 8);
    EXPECT_EQ(storedHp(3), kFullHp - 8);
}

TEST_F(TeamFliesTest, SetHpStoresWhatItIsGivenForMembersOneToTwelveOnly) {
    // The numbers just outside the range on both sides and one far beyond it; the loop below shows
    // that no member's value was touched by them.
    for (const unsigned outside : {0u, 13u, 1000u}) {
        team()->setHp(outside, 5);
    }
    for (unsigned member = 1; member <= kMembers; ++member) {
        EXPECT_EQ(storedHp(member), kFullHp) << member;
    }
    // 1234 is above the starting 999 and is stored as given, so setHp applies no upper limit
    // there.
    team()->setHp(1, 1234);
    team()->setHp(12, 0);
    EXPECT_EQ(storedHp(1), 1234u);
    EXPECT_EQ(storedHp(12), 0u);
}

TEST_F(TeamFliesTest, OneBombPerTickOfTheRearmTimerTheFirstAfterSixTenthsOfASecond) {
    const engine::Point point(480.0f, 320.0f);
    // 35 frames of 1/60 s make 0.583 s; the 36th reaches 0.6 s and arms the tool.
    input::steps(35);
    input::tap(point);
    EXPECT_TRUE(m_pTool->m_pEffectArray.empty()) << "a frame before 0.6 s";
    input::step();
    input::tap(point);
    input::tap(point);
    EXPECT_EQ(m_pTool->m_pEffectArray.size(), 1u) << "the second tap of the period is not taken";
    input::steps(35);
    input::tap(point);
    EXPECT_EQ(m_pTool->m_pEffectArray.size(), 1u);
    input::step();
    input::tap(point);
    // Only 1.2 s have passed, less than the 2-s fuse, so the first bomb is still in the list
    // beside the second.
    EXPECT_EQ(m_pTool->m_pEffectArray.size(), 2u) << "the next tick arms again";
}

TEST_F(TeamFliesTest, TheBlastTakesOneOffEveryFlyWithinReachAndOffItsMemberAboveZero) {
    const engine::Point centre(400.0f, 400.0f);
    std::vector<engine::Point> places = farColumn();
    // The three flies stand 0, 67 and 68 pixels from the centre, the middle one exactly on the
    // limit.
    places[0] = centre;
    places[1] = centre + engine::Point(kBlastReach, 0.0f);
    places[2] = centre + engine::Point(kBlastReach + 1.0f, 0.0f);
    holdStill(places);
    // Only the stored value goes to 0; the fly keeps 999, so the blast can lower the one and not
    // the other.
    ASSERT_TRUE(player()->setProducerHp(2, 0, false));
    dropBomb(centre);

    // Stops one frame short of the 2-s fuse; the two steps that follow carry the clock past it.
    input::advance(2.0 - 1.0 / 60.0);
    EXPECT_EQ(fly(1)->m_iHp, kFullHp) << "the fuse is still burning";
    input::steps(2);
    EXPECT_EQ(plays(kBlastSound), 1u);
    EXPECT_EQ(fly(1)->m_iHp, kFullHp - 1);
    EXPECT_EQ(fly(2)->m_iHp, kFullHp - 1) << "at the edge of the reach";
    EXPECT_EQ(fly(3)->m_iHp, kFullHp) << "beyond the reach";
    EXPECT_EQ(storedHp(1), kFullHp - 1);
    EXPECT_EQ(storedHp(2), 0u) << "a member at 0 loses nothing more";
    EXPECT_EQ(storedHp(3), kFullHp);
    EXPECT_TRUE(fly(2)->m_bFlicking) << "knocked back all the same";
    EXPECT_FALSE(fly(3)->m_bFlicking);
    for (unsigned member = 4; member <= kMembers; ++member) {
        EXPECT_EQ(fly(member)->m_iHp, kFullHp) << member;
    }

    // The blast's 13 frames at 1/12 s and its 5-s fade, then the purge.
    input::advance(13.0 / 12.0 + 5.0 + 0.1);
    // The tool's list and its child nodes are checked apart, since an effect could leave one and
    // linger in the other.
    EXPECT_TRUE(m_pTool->m_pEffectArray.empty());
    EXPECT_TRUE(m_pTool->getChildren().empty());
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the pumpkins and the blast are in the sheets";
}

TEST_F(TeamFliesTest, AFlyKnockedOutOfTheBoxIsPutOnItsEdgeAtItsFirstStepAfterwards) {
    std::vector<engine::Point> places = farColumn();
    places[0] = engine::Point(750.0f, 400.0f);
    holdStill(places);
    // The fly at x 750 is 10 pixels inside the right edge. The push is 20 x 47 / 67, about 14.03,
    // which takes it to 764.03, beyond the edge at 760.
    dropBomb(engine::Point(730.0f, 400.0f));
    input::advance(2.0 + 0.2);
    // 20 pixels from the centre: pushed by 20 x (67 - 20) / 67.
    EXPECT_NEAR(fly(1)->getPositionX(), 750.0f + 20.0f * (kBlastReach - 20.0f) / kBlastReach, 1e-3);
    // The push has ended its travel but the knocked state still holds, so the target read next is
    // the one from before the fly is put back.
    ASSERT_TRUE(fly(1)->m_bFlicking);
    const engine::Point target = fly(1)->m_ptTarget;
    ASSERT_TRUE(stepUntil([] { return !fly(1)->m_bFlicking; }));
    EXPECT_EQ(fly(1)->getPosition(), engine::Point(760.0f, 400.0f));
    EXPECT_NE(fly(1)->m_ptTarget, target) << "a new target";
}

TEST_F(TeamFliesTest, TheFliesWanderInsideTheBox) {
    // Starting places are accepted up to y 640 while the box ends at 600, so the check begins
    // after the flies have had a second to move.
    input::advance(1.0);
    std::vector<float> paths(kMembers, 0.0f);
    for (int frame = 0; frame < 60 * 30; ++frame) {
        std::vector<engine::Point> last;
        for (CFlyTeam* teamFly : team()->m_pFlyTeamArray) {
            last.push_back(teamFly->getPosition());
        }
        input::step();
        for (unsigned i = 0; i < kMembers; ++i) {
            CFlyTeam* teamFly = team()->m_pFlyTeamArray[i];
            ASSERT_TRUE(insideBox(teamFly->getPosition())) << teamFly->m_iFlyType << " at frame " << frame;
            ASSERT_EQ(teamFly->m_iState, 1u);
            // Adds up the distance of each frame, so turning back does not shorten the path: 30 s
            // must give more than 1536 pixels and at most 1921.
            paths[i] += teamFly->getPosition().distance(last[i]);
        }
    }
    for (unsigned i = 0; i < kMembers; ++i) {
        // 64 pixels a second, less the steps given up at the box's edges.
        EXPECT_GT(paths[i], 64.0f * 30.0f * 0.8f) << "fly " << i + 1;
        EXPECT_LE(paths[i], 64.0f * 30.0f + 1.0f) << "fly " << i + 1;
    }
}

TEST_F(TeamFliesTest, AFlyHeadingAboveTheBoxStopsAtItsTopAndDrawsANewTarget) {
    CFlyTeam* heading = fly(1);
    // Half a pixel below the top edge: a frame at 64 pixels a second is about 1.07 pixels and
    // would end near y 600.57, outside the box.
    heading->setPosition(480.0f, 599.5f);
    heading->m_ptTarget = engine::Point(480.0f, 630.0f);
    heading->m_ptDest = engine::Point(480.0f, 700.0f);
    heading->m_fLegTime = 1.0f;
    input::step();
    EXPECT_EQ(heading->getPosition(), engine::Point(480.0f, 599.5f)) << "the step out of the box is not taken";
    EXPECT_NE(heading->m_ptTarget, engine::Point(480.0f, 630.0f));
    input::advance(1.0);
    EXPECT_TRUE(insideBox(heading->getPosition()));
}

}  // namespace
