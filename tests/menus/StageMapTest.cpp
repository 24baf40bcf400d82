// The stage map screen: the set it opens on and the new-world tip, the scroll
// lift, the set switch, the endless panel and start, the badge and score under
// the shop, the plain buttons, and a build of every part with no resource miss.

#include "StageMapFixture.h"

#include "engine/ResourceMisses.h"
#include "menus/CContinueUI.h"
#include "menus/CSmallGameLayer.h"

namespace stage_map_test {
namespace {

using StageMapTest = StageMapFixture;

const std::string kNewWorldTip = "恭喜你开启了新的关卡";

// How far the map is lifted from its top.
float liftOf(const CStageSelectMain* map) {
    return map->getScrollView()->getContentOffset().y - map->getScrollView()->minContainerOffset().y;
}

TEST_F(StageMapTest, TheFirstStageWithoutStarsLiftsTheMapByItsStep) {
    struct Case {
        bool secondSet;
        unsigned starred;  // stages 1..starred have stars, the next has none
        float lift;
    };
    const Case cases[] = {{false, 0, 0.0f},     {false, 6, 0.0f},     {false, 7, 440.0f},
                          {false, 19, 1000.0f}, {false, 31, 1550.0f}, {false, 43, 1900.0f},
                          {false, 49, 1900.0f}, {true, 7, 440.0f},    {true, 50, 1900.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << (c.secondSet ? 2 : 1) << ", first without stars "
                                        << c.starred + 1);
        CStageSelectMain* map = enterMap([&c](CPlayer& p) {
            starStages(p, false, CPlayer::kStages, 0);
            starStages(p, true, CPlayer::kStages, 0);
            if (c.secondSet) {
                openSecondSet(p);
            }
            starStages(p, c.secondSet, c.starred);
        });
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->getStageType(), c.secondSet ? E_STAGE_TYPE_SECOND : E_STAGE_TYPE_CLASSIC);
        EXPECT_FLOAT_EQ(liftOf(map), c.lift);
        EXPECT_LE(map->getScrollView()->getContentOffset().y, map->getScrollView()->maxContainerOffset().y);
    }
}

TEST_F(StageMapTest, TheSecondSetOpensTheMapEveryTimeAndItsTipShowsOnceAfterAMoment) {
    CStageSelectMain* map = enterMap(openSecondSet);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getStageType(), E_STAGE_TYPE_SECOND);
    EXPECT_TRUE(player()->isOpenNewWould()) << "stored when the map is built";
    EXPECT_TRUE(screenTips().empty()) << "0.6 s after the map was built";
    engine::testing::advance(0.3);
    EXPECT_EQ(screenTips(), std::vector<std::string>{kNewWorldTip});

    engine::testing::advance(3.5);
    map = enterMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getStageType(), E_STAGE_TYPE_SECOND);
    engine::testing::advance(1.0);
    EXPECT_TRUE(screenTips().empty()) << "once per profile";
}

TEST_F(StageMapTest, TheSetSwitchSlidesUnderTheShieldAndShowsTheOtherSetsStarsAndTab) {
    CStageSelectMain* map = enterMap([](CPlayer& p) {
        openSecondSet(p);
        p.setOpenNewWould(true, false);
    });
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(frameOf(map->getStageTab()), "StageTabSelected.png");
    EXPECT_FALSE(map->getSecondSetMarker()->isVisible());
    EXPECT_EQ(text(map->getStarsLabel()), "0/150");
    const engine::Point viewPlace = map->getScrollView()->getPosition();
    const std::size_t mark = audioMark();

    tapStageTab(map);
    EXPECT_EQ(plays(kClick, mark), 1);
    EXPECT_TRUE(map->getShield()->isVisible());
    EXPECT_TRUE(map->getDimLayer()->isVisible());
    engine::testing::advance(0.1);
    EXPECT_FLOAT_EQ(map->getScrollView()->getPosition().x, viewPlace.x + 350.0f);
    EXPECT_TRUE(manager()->m_bSecondStages) << "the set changes at the middle of the slide";
    engine::testing::advance(0.15);
    EXPECT_FALSE(manager()->m_bSecondStages);
    EXPECT_EQ(text(map->getStarsLabel()), "150/150");
    EXPECT_TRUE(map->getShield()->isVisible());
    engine::testing::advance(0.2);
    EXPECT_FALSE(map->getShield()->isVisible());
    EXPECT_FALSE(map->getDimLayer()->isVisible());
    EXPECT_FLOAT_EQ(map->getScrollView()->getPosition().x, viewPlace.x);
    EXPECT_EQ(frameOf(map->getStageTab()), "NewStageTabSelected.png");
    EXPECT_TRUE(map->getSecondSetMarker()->isVisible());
    engine::testing::advance(0.25);
    EXPECT_FLOAT_EQ(map->getSecondSetMarker()->getScale(), 1.2f) << "the marker pulses from its showing on";

    tapStageTab(map);
    engine::testing::advance(kSlideSeconds + 0.05);
    EXPECT_EQ(map->getStageType(), E_STAGE_TYPE_SECOND);
    EXPECT_EQ(text(map->getStarsLabel()), "0/150") << "right after a set with stars";
    EXPECT_FALSE(map->getSecondSetMarker()->isVisible());
}

TEST_F(StageMapTest, BeforeStageFiftyTheSetTabOnlySaysSoAndTheEndlessPanelStaysLocked) {
    CStageSelectMain* map = enterMap([](CPlayer& p) { starStages(p, false, 49); });
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(frameOf(map->getStageTab()), "NewStageTabSelected_Disable.png");
    EXPECT_FALSE(map->getSecondSetMarker()->isVisible());
    tapStageTab(map);
    EXPECT_EQ(screenTips(), std::vector<std::string>{"完成关卡50后开启"});
    EXPECT_FALSE(map->getShield()->isVisible());
    engine::testing::advance(kSlideSeconds);
    EXPECT_EQ(map->getStageType(), E_STAGE_TYPE_CLASSIC);
    EXPECT_TRUE(map->getEndlessLocked()->isVisible());
    EXPECT_FALSE(reallyVisible(map->getEndlessStartButton()));
}

TEST_F(StageMapTest, TheEndlessPanelShowsTheBestWaveAndAFreshRunGoesToTheLoadoutInEndlessMode) {
    CStageSelectMain* map = enterMap([](CPlayer& p) {
        openSecondSet(p);
        p.setOpenNewWould(true, false);
        p.setEndlessCountMax(23, false);
        p.setEndlessCheeseHpRatio(40, false);
    });
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->getEndlessLocked()->isVisible());
    EXPECT_TRUE(map->getEndlessPanel()->isVisible());
    EXPECT_EQ(text(map->getBestWaveLabel()), "最高波次:23");
    const float turn = map->getRotatingRing()->getRotation();
    engine::testing::advance(0.2);
    EXPECT_FLOAT_EQ(map->getRotatingRing()->getRotation(), turn - 30.0f);

    const std::size_t mark = audioMark();
    tapNode(map->getEndlessStartButton());
    EXPECT_EQ(plays(kClick, mark), 1);
    EXPECT_TRUE(map->getShield()->isVisible());
    EXPECT_FALSE(map->getDimLayer()->isVisible()) << "no dimming";
    engine::testing::advance(kWiggleSeconds);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_SKILL_SELECT);
    EXPECT_TRUE(manager()->m_bOpenEndless);
    EXPECT_EQ(manager()->m_uStageNum, 0u);
    EXPECT_EQ(player()->getEndlessCheeseHpRatio(), 100u);
    EXPECT_FALSE(map->getShield()->isVisible());
}

TEST_F(StageMapTest, WithTheShopOpenTheBadgeAndScoreFollowTheProfileWithinASecond) {
    CStageSelectMain* map = enterMap([](CPlayer& p) {
        p.setAchieveState(3, 2, false);
        p.setGameScore(120, false);
    });
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->getBadge()->isVisible()) << "a collected reward waits for nothing";
    EXPECT_EQ(text(map->getScoreLabel()), "120");
    const std::size_t mark = audioMark();
    tapNode(findByFrame(map, "ShopBtn.png"));
    EXPECT_EQ(plays(kClick, mark), 0) << "the shop button plays no click";
    CKXUpdateLayer* shop = manager()->getStateCenter()->getShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isVisible());

    player()->setAchieveState(5, 1, false);
    player()->setAchieveState(70, 1, false);
    player()->setGameScore(450, false);
    engine::testing::advance(1.05);
    EXPECT_TRUE(map->getBadge()->isVisible());
    EXPECT_EQ(text(map->getBadgeLabel()), "2");
    EXPECT_EQ(text(map->getScoreLabel()), "450");
}

TEST_F(StageMapTest, BackLeadsToTheTitle) {
    CStageSelectMain* map = enterMap();
    ASSERT_NE(map, nullptr);
    const std::size_t mark = audioMark();
    tapNode(findByFrame(map, "StageSelect_Back.png"));
    EXPECT_EQ(plays(kClick, mark), 1);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_LOGIN);
}

TEST_F(StageMapTest, TheMapInBothSetsTheChooserAndTheContinuePopupNeedNoMissingResource) {
    engine::clearResourceMisses();
    CStageSelectMain* map = enterMap([](CPlayer& p) {
        openSecondSet(p);
        p.setEndlessCount(4, false);
    });
    ASSERT_NE(map, nullptr);
    tapStageTab(map);
    engine::testing::advance(kSlideSeconds + 0.1);
    EXPECT_EQ(map->getStageType(), E_STAGE_TYPE_CLASSIC);
    map->getSmallGameLayer()->setShow(true);
    engine::testing::advance(0.5);
    map->getSmallGameLayer()->setShow(false);
    map->getContinueUI()->setShow(true);
    engine::testing::advance(1.5);
    EXPECT_TRUE(engine::resourceMisses().empty())
        << engine::resourceMisses().front().kind << " " << engine::resourceMisses().front().name;
}

}  // namespace
}  // namespace stage_map_test
