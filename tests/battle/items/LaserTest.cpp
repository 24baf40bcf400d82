// The laser: chosen on the item button, a swipe across the field fires a beam
// along the swipe's line from where it enters the field, killing the flies in its
// band or its beam's box; every touch that reaches the ready manager re-arms it
// for 1.0 s. Driven by the battle's clock and injected touches.

#include "ItemFieldBattle.h"

#include "battle/skills/CBurnsMg.h"
#include "battle/skills/CLaserGun.h"
#include "battle/skills/CLaserGunMg.h"
#include "battle/ui/CSkillShow.h"
#include "battle/ui/CSkillUILayer.h"
#include "engine/ResourceMisses.h"

#include <cmath>
#include <vector>

namespace {

using battle_test::ItemFieldBattle;
using battle_test::StillFly;
namespace input = engine::testing;

constexpr unsigned kLaser = 12;
const char* const kLaserSound = "Music/SkillEffect_12.mp3";

// A swipe and where its beam enters the field.
struct Swipe {
    engine::Point start;
    engine::Point end;
    engine::Point entry;
};

const Swipe kSwipes[] = {
    // Horizontal, left to right and right to left.
    {{100, 300}, {500, 300}, {0, 300}},
    {{500, 300}, {100, 300}, {960, 300}},
    // Rising slope to the right: the left edge, or the bottom below it.
    {{500, 250}, {600, 300}, {0, 0}},
    {{400, 100}, {500, 200}, {300, 0}},
    // Rising slope to the left: the right edge, or the top above it.
    {{600, 300}, {500, 250}, {960, 480}},
    {{500, 200}, {400, 100}, {940, 640}},
    // Falling slope to the right: the top beyond the left edge, or the left edge.
    {{400, 500}, {500, 400}, {260, 640}},
    {{100, 300}, {200, 250}, {0, 350}},
    // Falling slope to the left: the bottom, or the right edge beyond it.
    {{500, 400}, {400, 500}, {900, 0}},
    {{800, 200}, {700, 250}, {960, 120}},
    // No horizontal movement: the vertical line, from the top going down.
    {{300, 500}, {300, 200}, {300, 640}},
    {{300, 200}, {300, 500}, {300, 0}},
};

// The unit vector a node's x axis points along at the clockwise rotation.
engine::Point pointing(float degrees) {
    const double radians = -static_cast<double>(degrees) * 3.14159265358979 / 180.0;
    return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

class LaserTest : public ItemFieldBattle {
protected:
    void SetUp() override {
        ItemFieldBattle::SetUp();
        ASSERT_TRUE(startWithItem(kLaser));
        m_pLaser = battle_test::childrenOf<CLaserGunMg>(battle()).at(0);
        m_iChoiceBefore = battle()->m_iToolChoice;
        tapButton();
        ASSERT_EQ(battle()->m_iToolChoice, kLaser);
        // The tap on the button reached no field handler, so the laser is ready.
        ASSERT_TRUE(m_pLaser->m_bReady);
    }

    std::vector<CLaserGun*> shots() const { return battle_test::childrenOf<CLaserGun>(m_pLaser); }

    CLaserGunMg* m_pLaser = nullptr;
    std::uint32_t m_iChoiceBefore = 0;
};

TEST_F(LaserTest, ASwipeDrawsTheBeamFromWhereItsLineEntersTheField) {
    for (const Swipe& swipe : kSwipes) {
        CLaserGun* shot = CLaserGun::create();
        m_pLaser->addChild(shot);
        ASSERT_TRUE(shot->start(swipe.start, swipe.end));
        EXPECT_NEAR(shot->m_pBeam->getPositionX(), swipe.entry.x, 1e-3) << swipe.start.x << "," << swipe.start.y;
        EXPECT_NEAR(shot->m_pBeam->getPositionY(), swipe.entry.y, 1e-3) << swipe.start.x << "," << swipe.start.y;
        // The beam points the way the swipe went.
        const engine::Point way = (swipe.end - swipe.start) * (1.0f / swipe.end.distance(swipe.start));
        const engine::Point beam = pointing(shot->m_pBeam->getRotation());
        EXPECT_NEAR(beam.x, way.x, 1e-5) << swipe.start.x << "," << swipe.start.y;
        EXPECT_NEAR(beam.y, way.y, 1e-5) << swipe.start.x << "," << swipe.start.y;
        EXPECT_EQ(shot->m_pBeamBox->getPosition(), shot->m_pBeam->getPosition());
        EXPECT_EQ(shot->m_pBeamBox->getRotation(), shot->m_pBeam->getRotation());
    }
}

TEST_F(LaserTest, TheBandKillsStrictlyWithin150PxOfTheLineAnywhereOnTheField) {
    // The swipe's line is y = 300; the beam's box spans y 270 to 330.
    const std::vector<CFlyBase*> flies = still({{{900, 449}, 1000},
                                                {{900, 450}, 1000},
                                                {{500, 151}, 1000},
                                                {{500, 150}, 1000},
                                                {{500, 300}, 5000, 0.625f, E_FLY_BOSS}});
    input::drag({100, 300}, {200, 300}, 2);
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(plays(kLaserSound), 1u);
    EXPECT_EQ(flies[0]->m_iState, 5u) << "far beyond the swipe's end";
    EXPECT_EQ(flies[1]->m_iState, 1u) << "on the band's edge";
    EXPECT_EQ(flies[2]->m_iState, 5u);
    EXPECT_EQ(flies[3]->m_iState, 1u);
    EXPECT_EQ(flies[1]->m_iHp, 1000u) << "a fly outside the beam only shows a hit";
    EXPECT_EQ(flies[4]->m_iHp, 5000u) << "a boss is neither killed nor hit";
    EXPECT_NE(flies[4]->m_iState, 5u);
    EXPECT_EQ(statistics()->m_iBombKillMax, 2u);
    EXPECT_EQ(statistics()->getSkillEffectNums(kLaser), 2u);
    EXPECT_TRUE(player()->isGuideView(9));
}

TEST_F(LaserTest, TheBeamsBoxKillsAFlyFarFromADiagonalLine) {
    // Line y = x from (0, 0): the box of the turned 1000 x 60 beam reaches x and y
    // 693; (600, 150) lies 450 px below the line inside it, (720, 150) outside.
    const std::vector<CFlyBase*> flies = still({{{600, 150}}, {{720, 150}}});
    input::drag({100, 100}, {200, 200}, 2);
    EXPECT_EQ(flies[0]->m_iState, 5u);
    EXPECT_EQ(flies[1]->m_iState, 1u);
}

TEST_F(LaserTest, AVerticalSwipeKillsOnlyInsideItsBox) {
    const std::vector<CFlyBase*> flies = still({{{310, 100}}, {{400, 300}}});
    input::drag({300, 500}, {300, 200}, 2);
    EXPECT_EQ(flies[0]->m_iState, 5u);
    EXPECT_EQ(flies[1]->m_iState, 1u) << "no band around a vertical line";
}

TEST_F(LaserTest, TheShotEndsTheUseAtOnceAndTheBeamEmptiesItsShotLater) {
    input::drag({100, 300}, {500, 300}, 2);
    EXPECT_EQ(battle()->m_iToolChoice, m_iChoiceBefore);
    EXPECT_TRUE(button()->isCharging()) << "the recharge starts at the shot";
    CLaserGun* shot = shots().at(0);
    input::advance(0.95);
    EXPECT_NE(shot->m_pSpread, nullptr) << "the glow after 0.9 s";
    input::advance(22.0 / 12.0 + 1.0 - 0.95 + 0.05);
    EXPECT_FALSE(shot->isVisible());
    EXPECT_TRUE(shot->getChildren().empty());
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the beam's frames and glow are in the resources";
}

TEST_F(LaserTest, ATouchThatNeverMovesFiresNothingYetCostsTheRearm) {
    input::tap({480, 320});
    EXPECT_TRUE(shots().empty());
    EXPECT_EQ(battle()->m_iToolChoice, kLaser) << "the item stays chosen";
    EXPECT_FALSE(button()->isCharging()) << "and charged";
    input::steps(30);
    input::drag({100, 300}, {500, 300}, 2);
    EXPECT_TRUE(shots().empty()) << "refused within 1.0 s of the last touch";
    input::steps(31);
    input::drag({100, 300}, {500, 300}, 2);
    EXPECT_EQ(shots().size(), 1u);
}

TEST_F(LaserTest, ASkillCastAlsoCostsTheRearmAndAnotherToolIsRefused) {
    // The skill's icon takes the tool back from the laser; its cast on the field
    // passes the laser manager first.
    input::tap(input::worldCentre(battle()->m_pFightUI->m_pSkillUILayer->getIcon(1)->m_pIcon));
    ASSERT_EQ(battle()->m_iToolChoice, 1u);
    const std::size_t lines = battle_test::childrenOf<CBurnsMg>(battle()).at(0)->m_pEffectArray.size();
    input::drag({100, 100}, {300, 100}, 2);
    EXPECT_TRUE(shots().empty());
    EXPECT_GT(battle_test::childrenOf<CBurnsMg>(battle()).at(0)->m_pEffectArray.size(), lines);
    EXPECT_FALSE(m_pLaser->m_bReady);

    tapButton();
    ASSERT_EQ(battle()->m_iToolChoice, kLaser);
    input::drag({100, 300}, {500, 300}, 2);
    EXPECT_TRUE(shots().empty()) << "within 1.0 s of the cast";
}

}  // namespace
