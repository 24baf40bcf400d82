#include "BattleFixture.h"

#include "battle/CCheeseLayer.h"
#include "battle/S_CHEESE_OUTINFO.h"

#include <ostream>
#include <string>

namespace battle_test {
namespace {

// A kill-all stage with one cake and no lines before the fight.
constexpr unsigned kPlainStage = 3;

// Two places whose distances from the fly round to one float (378.34375) while
// the square of the second is the smaller one.
const engine::Point kFly(480.0f, 320.0f);
const engine::Point kFartherSquare(101.65625f, 320.0f);
const engine::Point kNearerSquare(101.671875f, 323.4375f);

// The order the two cakes are put on the field in.
struct CakeOrder {
    const char* name;
    engine::Point first;
    engine::Point second;
};

void PrintTo(const CakeOrder& order, std::ostream* out) {
    *out << order.name;
}

class CheeseSearchTest : public BattleFixture, public ::testing::WithParamInterface<CakeOrder> {
protected:
    // The battle of a plain stage with the two cakes in place of the stage's.
    static CCheeseLayer* layerWith(const CakeOrder& order) {
        if (fightBattle({.stage = kPlainStage}) == nullptr) {
            return nullptr;
        }
        CCheeseLayer* layer = battle()->m_pCheeseLayer;
        layer->setCheeseInfo({st_Cheese_DB(300, order.first, 0.67f, {}), st_Cheese_DB(300, order.second, 0.67f, {})});
        layer->initCheese();
        return layer;
    }
};

// The distances decide, not their squares: on equal distances the cake put on
// the field first is the target, whichever of the two has the smaller square,
// and the one search of a fly answers as the two queries do. The cakes' radius
// is 40.
TEST_P(CheeseSearchTest, TheEarlierCakeKeepsATieOfDistancesWhoseSquaresDiffer) {
    const CakeOrder& order = GetParam();
    CCheeseLayer* layer = layerWith(order);
    ASSERT_NE(layer, nullptr);
    const float distance = kFly.distance(order.first);
    ASSERT_EQ(distance, kFly.distance(order.second));
    S_CHEESE_OUTINFO nearest;
    ASSERT_TRUE(layer->getRecentCheeseInfo(kFly, &nearest));
    EXPECT_EQ(nearest.m_iTag, 1);
    EXPECT_EQ(nearest.m_tPos, order.first);

    const float touching = distance - 40.0f;
    struct ReachCase {
        float range;
        bool nearby;
    };
    for (const ReachCase c : {ReachCase{50.0f, false}, ReachCase{touching, false}, ReachCase{touching + 0.5f, true}}) {
        SCOPED_TRACE(c.range);
        S_CHEESE_OUTINFO found;
        bool nearby = !c.nearby;
        ASSERT_TRUE(layer->findTarget(kFly, c.range, found, nearby));
        EXPECT_EQ(found.m_iTag, 1);
        EXPECT_EQ(nearby, c.nearby);
        EXPECT_EQ(layer->isNearbyHaveCheese(kFly, c.range, &found), c.nearby);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, CheeseSearchTest,
                         ::testing::Values(CakeOrder{"FartherSquareFirst", kFartherSquare, kNearerSquare},
                                           CakeOrder{"NearerSquareFirst", kNearerSquare, kFartherSquare}),
                         [](const ::testing::TestParamInfo<CakeOrder>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace battle_test
