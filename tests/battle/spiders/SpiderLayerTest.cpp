/*
 * Runs a real battle and checks how the spider layer builds its children, shows selection circles,
 * releases flies and turns touches into paths. The first test stops while the battle is still
 * loading; the others begin from a fight already under way and read the layer right after a call
 * or touch. Spiders are picked by index, so the tests rely on child order: a big spider comes
 * first, directly followed by its followers, slot 1 before slot 2. Where no frame runs between
 * action and check, the result comes from that action alone.
 */
#include "SpiderBattle.h"

#include "../FieldTouchProbe.h"

#include "battle/spiders/CSpiderPoison.h"
#include "engine/MotionStreak.h"
#include "engine/Texture2D.h"
#include "engine/testing/Input.h"

#include <string>
#include <vector>

using namespace battle_test;

namespace {

const engine::Point kHidden(300.0f, 320.0f);

class SpiderLayerTest : public SpiderBattle {};

// The selection circle of a spider, or null.
engine::Node* circleOf(CSpiderBase* spider) {
    // Followers carry no such child, so callers compare with null or ask a big spider before using
    // the result.
    return spider->getChildByTag(100);
}

}  // namespace

// Slot 1, its followers, then slot 2 and its follower, hidden at (300, 320)
// until the fight; the fight shows and starts them all, and each follower finds
// the big spider of its kind.
TEST_F(SpiderLayerTest, SlotsAndFollowersComeInOrderHiddenUntilTheFight) {
    const Loadout loadout{.first = 3, .second = 1, .firstFollowers = 2, .secondFollowers = 1};
    // The battle is loaded by hand because startWith only returns once the fight has begun, too
    // late to see the spiders hidden.
    runBattle({.stage = 3, .profile = [loadout](CPlayer& p) { equip(p, loadout); }});
    // battle() can still be null in the first frames, so it is tested before the load step is
    // read.
    ASSERT_TRUE(stepUntil([] { return battle() != nullptr && battle()->m_iLoadStep > 14; }));
    ASSERT_NE(layer(), nullptr);

    const std::vector<CSpiderBase*> children = childrenOf<CSpiderBase>(layer());
    ASSERT_EQ(children.size(), 5u);
    // Both arrays run parallel to the children: index 0 is the kind 3 spider with followers 1 and
    // 2, index 3 the kind 1 spider with follower 4.
    const unsigned kinds[] = {3, 3, 3, 1, 1};
    const bool follower[] = {false, true, true, false, true};
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        EXPECT_EQ(children[i]->m_iType, kinds[i]);
        EXPECT_EQ(dynamic_cast<CSpiderSamll*>(children[i]) != nullptr, follower[i]);
        EXPECT_FALSE(children[i]->isVisible());
        EXPECT_EQ(children[i]->getPosition(), kHidden);
        EXPECT_EQ(circleOf(children[i]) != nullptr, !follower[i]);
    }
    EXPECT_NE(dynamic_cast<CSpiderPoison*>(children[0]), nullptr);
    ASSERT_NE(circleOf(children[0]), nullptr);
    EXPECT_FALSE(circleOf(children[0])->isVisible());
    EXPECT_EQ(circleOf(children[0])->getPosition(), engine::Point(125.0f, 120.0f));
    EXPECT_EQ(circleOf(children[3])->getPosition(), engine::Point(105.0f, 105.0f));

    EXPECT_EQ(layer()->getSpider(3), children[0]);
    EXPECT_EQ(layer()->getSpider(1), children[3]);
    EXPECT_EQ(layer()->getSpider(2), nullptr);

    ASSERT_TRUE(stepToState(2));
    ASSERT_TRUE(tapThroughDialogue());
    // The position check below needs a frame of the running fight, since movement happens in the
    // frame update.
    engine::testing::step();
    EXPECT_TRUE(layer()->isVisible());
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        EXPECT_TRUE(children[i]->isVisible());
        EXPECT_NE(children[i]->getPosition(), kHidden) << "it roams";
    }
    EXPECT_EQ(dynamic_cast<CSpiderSamll*>(children[1])->m_pMother.get(), children[0]);
    EXPECT_EQ(dynamic_cast<CSpiderSamll*>(children[4])->m_pMother.get(), children[3]);

    layer()->setSpiderArrow(children[3], true);
    // A null spider must be accepted and must leave the circle just shown as it is.
    layer()->setSpiderArrow(nullptr, true);
    EXPECT_TRUE(circleOf(children[3])->isVisible());
    EXPECT_FALSE(circleOf(children[0])->isVisible());
    layer()->setSpiderArrow(children[3], false);
    EXPECT_FALSE(circleOf(children[3])->isVisible());
}

// A fly leaving the battle is dropped by every spider and follower aiming at it.
TEST_F(SpiderLayerTest, ALeavingFlyIsDroppedBySpidersAndFollowers) {
    ASSERT_TRUE(startWith({.first = 1, .second = 2, .firstFollowers = 1, .secondFollowers = 1}));
    CFlyBase* fly = parkFly(engine::Point(600.0f, 200.0f));
    CFlyBase* other = parkFly(engine::Point(200.0f, 200.0f));
    ASSERT_NE(other, nullptr);
    const std::vector<CSpiderBase*> all = childrenOf<CSpiderBase>(layer());
    ASSERT_EQ(all.size(), 4u);
    for (CSpiderBase* spider : all) {
        // Target and state are set directly and no frame is stepped, so only unlockFly can have
        // changed them below.
        spider->m_pTarget = fly;
        spider->m_iState = CSpiderBase::kChasing;
    }
    // The last child, slot 2's follower, aims elsewhere and shows that the release compares
    // targets instead of clearing them all.
    all[3]->m_pTarget = other;

    layer()->unlockFly(fly);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(all[i]->m_pTarget.get(), nullptr) << i;
        EXPECT_EQ(all[i]->m_iState, CSpiderBase::kRoaming) << i;
    }
    EXPECT_EQ(all[3]->m_pTarget.get(), other) << "another fly stays locked";
    EXPECT_EQ(all[3]->m_iState, CSpiderBase::kChasing);
}

// Tool choice 17 draws for slot 1 and 18 for slot 2 (also when both hold the
// same kind, which getSpider answers with slot 1); an empty slot takes the touch
// and hands nothing over; any other tool leaves the touch to others.
TEST_F(SpiderLayerTest, TheToolChoicePicksTheSlotThatGetsThePath) {
    struct Case {
        const char* name;
        Loadout loadout;
        unsigned tool;
        int pathOwner;  // index among the big spiders, -1 none
        // Whether the layer keeps the touch from the probe; true for an empty slot too, although
        // no spider gets a path.
        bool taken;
    };
    const Case cases[] = {
        {"slot 1", {.first = 1, .second = 1}, 17, 0, true},
        {"slot 2 of the same kind", {.first = 1, .second = 1}, 18, 1, true},
        {"empty slot 2", {.first = 1}, 18, -1, true},
        {"no tool", {.first = 1, .second = 1}, 0, -1, false},
        {"an item", {.first = 1, .second = 1}, 9, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startWith(c.loadout));
        FieldTouchProbe* probe = FieldTouchProbe::create();
        probe->setTouchPriority(2);
        battle()->addChild(probe, 40);
        const std::vector<CSpiderBase*> spiders = bigSpiders();
        if (c.loadout.second != 0) {
            // Both slots hold kind 1 here, so a lookup by kind could never reach slot 2; the
            // second case passes only if the path goes by slot.
            EXPECT_EQ(layer()->getSpider(1), spiders[0]);
        }
        battle()->m_iToolChoice = c.tool;

        const engine::Point at(200.0f, 420.0f);
        engine::testing::tap(at);
        EXPECT_EQ(probe->touches, c.taken ? 0 : 1);
        for (std::size_t i = 0; i < spiders.size(); ++i) {
            // An owner of -1 matches no index, so every spider is then expected to have no path.
            const bool owner = static_cast<int>(i) == c.pathOwner;
            EXPECT_EQ(spiders[i]->m_iState == CSpiderBase::kOnPath, owner) << i;
            // Checked before any frame runs, because the spider takes the point out of m_vPath
            // when it starts walking to it.
            EXPECT_EQ(spiders[i]->m_vPath, owner ? std::vector<engine::Point>{at} : std::vector<engine::Point>{}) << i;
        }
        EXPECT_EQ(battle()->m_iToolChoice, c.tool) << "the tool stays chosen";
    }
}

// The path keeps the start and every point more than 40 px from the last one
// kept; the trail reaches from the spider to the finger and a new drawing touch
// replaces it; a cancelled touch hands nothing over.
TEST_F(SpiderLayerTest, ThePathKeepsPointsMoreThanFortyApartAndTheTrailFollows) {
    ASSERT_TRUE(startWith({.first = 4}));
    CSpiderBase* spider = bigSpiders().at(0);
    // Speed 0 keeps the spider in place, so the trail's first point can be compared with its
    // position exactly.
    holdStill(spider, engine::Point(700.0f, 300.0f));
    battle()->m_iToolChoice = 17;

    const engine::Point start(100.0f, 400.0f);
    engine::testing::press(start);
    std::vector<engine::MotionStreak*> trails = childrenOf<engine::MotionStreak>(layer());
    ASSERT_EQ(trails.size(), 1u);
    ASSERT_FALSE(trails[0]->getPoints().empty());
    EXPECT_EQ(trails[0]->getPoints().front(), spider->getPosition());
    EXPECT_EQ(trails[0]->getPosition(), start);
    EXPECT_EQ(trails[0]->getFadeTime(), 2.0f);
    EXPECT_EQ(trails[0]->getStroke(), 3.0f);
    ASSERT_NE(trails[0]->getTexture(), nullptr);
    EXPECT_EQ(trails[0]->getTexture()->getContentSize(), engine::Size(10.0f, 10.0f));
    // Distances count from the last kept point, not the last move: 30 is dropped, 60 is kept, 90
    // is only 30 past 60 and dropped, 110 is 50 past 60 and kept.
    for (const float dx : {30.0f, 60.0f, 90.0f, 110.0f}) {
        engine::testing::move(start + engine::Point(dx, 0.0f));
    }
    EXPECT_EQ(trails[0]->getPosition(), start + engine::Point(110.0f, 0.0f));
    // The finger lifts where it last moved, 0 px from the last kept point, so 110 must not appear
    // twice.
    engine::testing::release(start + engine::Point(110.0f, 0.0f));
    const std::vector<engine::Point> kept = {start, start + engine::Point(60.0f, 0.0f),
                                             start + engine::Point(110.0f, 0.0f)};
    EXPECT_EQ(spider->m_vPath, kept);
    EXPECT_EQ(spider->m_iState, CSpiderBase::kOnPath);
    EXPECT_EQ(spider->m_ptGuardCentre, kept.back());

    engine::testing::press(engine::Point(500.0f, 500.0f));
    engine::testing::move(engine::Point(600.0f, 500.0f));
    engine::testing::cancel(engine::Point(600.0f, 500.0f));
    engine::testing::step();
    // Fetched again because the second press replaced the trail, and the old pointer must not be
    // used any more.
    trails = childrenOf<engine::MotionStreak>(layer());
    ASSERT_EQ(trails.size(), 1u) << "the earlier trail is gone";
    EXPECT_EQ(trails[0]->getPosition(), engine::Point(600.0f, 500.0f));
    // The cancelled drag covered 100 px, so handing it over would have moved the guard centre to
    // (600, 500).
    EXPECT_EQ(spider->m_ptGuardCentre, kept.back()) << "a cancelled touch hands nothing over";
}
