// A player's way from the title screen through the real stage map to a stage's
// loadout, by taps at the widgets' world places, each screen change stepped past.

#include "StageMapFixture.h"

#include "menus/CLoginMain.h"

namespace stage_map_test {
namespace {

class MenuWalkTest : public StageMapFixture {
protected:
    // Builds the title anew for the profile and steps past its cross-fade.
    static CLoginMain* showTitle(const std::function<void(CPlayer&)>& profile) {
        profile(*player());
        manager()->runScene(E_SCENE_LOGIN, E_TRANSITION_CROSS_FADE);
        engine::testing::advance(kCrossFadeSeconds);
        return dynamic_cast<CLoginMain*>(manager()->getSceneLayer(E_SCENE_LOGIN));
    }
};

TEST_F(MenuWalkTest, AStarredFirstStageLeadsFromStartOverTheMapToTheLoadoutOfTheStagePressed) {
    CLoginMain* title = showTitle([](CPlayer& p) {
        p.setGetPrice(true, false);
        p.setFinishedStars(1, 2, false);
    });
    ASSERT_NE(title, nullptr);
    tapNode(title->m_pStartBtn->getSprite());
    engine::testing::advance(kCrossFadeSeconds);
    CStageSelectMain* map = CStageSelectMain::running();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(manager()->m_iCurrState, E_SCENE_STAGE_SELECT);
    EXPECT_EQ(map->getStageType(), E_STAGE_TYPE_CLASSIC);
    EXPECT_FALSE(manager()->m_bSecondStages);

    const std::size_t mark = audioMark();
    pressStage(map, 2);
    EXPECT_TRUE(map->getShield()->isVisible()) << "the map is held while the stage starts";
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_STAGE_SELECT) << "the wiggle plays first";
    EXPECT_EQ(plays(kClick, mark), 1);

    engine::testing::advance(kWiggleSeconds);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_SKILL_SELECT);
    EXPECT_EQ(manager()->m_uStageNum, 2u);
    EXPECT_FALSE(manager()->m_bOpenEndless);
    EXPECT_FALSE(manager()->m_bSecondStages);
}

}  // namespace
}  // namespace stage_map_test
