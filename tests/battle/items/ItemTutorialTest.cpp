// The tutorials of the magnet and the laser, from the first bite on a cake to
// their end: the pointer at the item button, the item chosen in the tutorial, the
// field touch that uses it, and a use that costs no recharge. Driven by the
// battle's clock and injected touches.

#include "ItemFieldBattle.h"

#include "battle/skills/CLaserGun.h"
#include "battle/skills/CLaserGunMg.h"
#include "frame/CGuide.h"

#include <vector>

namespace {

using battle_test::ItemFieldBattle;
namespace input = engine::testing;

constexpr unsigned kMagnet = 10;
constexpr unsigned kLaser = 12;
// One cake in the field's left half; the tutorial's fly stands on it and bites.
const engine::Point kCakeAt(300, 320);
const std::vector<st_Cheese_DB> kOneCake = {st_Cheese_DB(300, kCakeAt, 0.67f, {})};

class ItemTutorialTest : public ItemFieldBattle {
protected:
    // Starts the fight with the item and its tutorial unseen, and a fly on the
    // cake bites it; false when the tutorial does not open.
    static bool biteWith(unsigned item, unsigned guide) {
        if (!startWithItem(item, kOneCake, [guide](CPlayer& p) { p.setGuideView(guide, false, false); })) {
            return false;
        }
        s_pFly = battle_test::releaseStillFlies(battle()->m_pFlyLayer, {{kCakeAt, 1000}}).at(0);
        // The fly's first bite.
        cake(0)->reduceHp(s_pFly->m_iBite);
        return battle()->m_iGuideId == guide && battle()->m_iGuideStep == 0;
    }

    static CGuide* overlay() { return battle()->m_pGuide; }

    static inline CFlyBase* s_pFly = nullptr;
};

TEST_F(ItemTutorialTest, TheMagnetsTutorialFromTheFirstBiteToTheMagnetsUse) {
    ASSERT_TRUE(biteWith(kMagnet, 10));
    EXPECT_TRUE(overlay()->isVisible());
    EXPECT_TRUE(player()->isGuideView(10)) << "marked seen when it opens";
    EXPECT_EQ(overlay()->m_tTargetPoint, kCakeAt);

    tapButton();
    EXPECT_EQ(battle()->m_iGuideStep, 1u);
    EXPECT_EQ(battle()->m_iToolChoice, kMagnet);
    EXPECT_TRUE(battle()->isActionStop()) << "the tutorial holds the battle";
    EXPECT_EQ(overlay()->getFromPoint(), engine::Point(kCakeAt.x - 150, kCakeAt.y));
    EXPECT_EQ(overlay()->getToPoint(), engine::Point(kCakeAt.x + 150, kCakeAt.y));

    // The touch on the field ends the tutorial and puts a magnet on the fly.
    input::press(kCakeAt);
    EXPECT_EQ(battle()->m_iGuideId, 0u);
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_FALSE(battle()->isActionStop());
    input::step();
    EXPECT_EQ(s_pFly->m_iState, 4u);
    input::release(kCakeAt);
    EXPECT_EQ(s_pFly->m_iState, 5u);

    input::advance(3.0);
    EXPECT_NE(battle()->m_iToolChoice, kMagnet) << "the window has closed";
    EXPECT_EQ(button()->getChargeTicksLeft(), 0u) << "the tutorial's use costs no recharge";
}

TEST_F(ItemTutorialTest, TheLasersTutorialFromTheFirstBiteToTheTapAfterTheShot) {
    ASSERT_TRUE(biteWith(kLaser, 9));
    EXPECT_TRUE(overlay()->isVisible());
    CLaserGunMg* laser = battle_test::childrenOf<CLaserGunMg>(battle()).at(0);

    tapButton();
    EXPECT_EQ(battle()->m_iGuideStep, 1u);
    EXPECT_EQ(battle()->m_iToolChoice, kLaser);
    EXPECT_EQ(overlay()->getFromPoint(), engine::Point(100, kCakeAt.y));
    EXPECT_EQ(overlay()->getToPoint(), engine::Point(860, kCakeAt.y));

    // The swipe's first touch moves the tutorial on and goes on to the laser.
    input::drag({100, 320}, {860, 320}, 4);
    EXPECT_EQ(battle()->m_iGuideStep, 2u);
    EXPECT_EQ(battle_test::childrenOf<CLaserGun>(laser).size(), 1u);
    EXPECT_EQ(s_pFly->m_iState, 5u);
    EXPECT_NE(battle()->m_iToolChoice, kLaser) << "the shot ends the use";
    EXPECT_EQ(button()->getChargeTicksLeft(), 0u) << "the tutorial's use costs no recharge";
    EXPECT_TRUE(overlay()->isVisible());

    input::steps(70);
    input::tap({480, 320});
    EXPECT_EQ(battle()->m_iGuideId, 0u);
    EXPECT_FALSE(overlay()->isVisible());
    EXPECT_TRUE(laser->m_bReady) << "the tap that ends the tutorial reaches no field handler";
}

}  // namespace
