// The ball lightning: rings of balls thrown by taps through the skill bar, their
// flight of three pixels a frame to the field's edge, the strike on the first fly
// they meet with its hold, a second ball passing a held fly, a dodged strike and a
// kill, driven by the battle's clock and injected touches.

#include "../BattleFixture.h"
#include "StillFlies.h"

#include "battle/CCoreAchieve.h"
#include "battle/skills/CLightning.h"
#include "battle/skills/CLightningMg.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CSkillShow.h"
#include "battle/ui/CSkillUILayer.h"
#include "data/st_Fly_DB.h"
#include "engine/Create.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "engine/testing/Recorders.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using battle_test::BattleFixture;
using battle_test::StillFly;
namespace input = engine::testing;

constexpr unsigned kStage = 3;  // no lines before the fight, no tutorial of its own
constexpr unsigned kLightning = 4;
constexpr unsigned kLightningSlot = 2;
const char* const kThrowSound = "Music/SkillEffect_4.mp3";
const char* const kStrikeSound = "Music/SkillEffect_9.mp3";
// The base damage of a ball.
constexpr unsigned kDamage = 135;

// Burn in slot 1, the lightning at the level in slot 2; every tutorial seen.
auto burnAndLightning(unsigned level) {
    return [level](CPlayer& player) {
        battle_test::seenEveryTutorial(player);
        player.setSkillSlots(2, false);
        player.setSkillLvUp(kLightning, level, false);
        player.setEquipSkill(kLightningSlot, kLightning, false);
    };
}

std::size_t plays(const std::string& file) {
    std::size_t count = 0;
    for (const engine::Audio::Call& call : input::audioCalls()) {
        count += call.name == "playEffect" && call.file == file ? 1 : 0;
    }
    return count;
}

// Whether the last play of the sound was stopped.
bool stopped(const std::string& file) {
    unsigned id = 0;
    bool stop = false;
    for (const engine::Audio::Call& call : input::audioCalls()) {
        if (call.name == "playEffect" && call.file == file) {
            id = call.id;
            stop = false;
        }
        stop = stop || (call.name == "stopEffect" && call.id == id);
    }
    return stop;
}

// A fly whose every hit is refused, as a fly that dodges.
class CDodgingFly : public CFlyBase {
public:
    static CDodgingFly* create(st_Fly_DB* record) { return engine::create(new CDodgingFly(), record); }
    bool damaged(unsigned /*damage*/, E_DAMAGE_TYPE /*dmg*/, E_DEAD_TYPE /*dead*/, bool& /*killed*/) override {
        return false;
    }
};

// The fight with the lightning's icon picked; no stage flies come and no kill
// ends it.
class LightningTest : public BattleFixture {
protected:
    void startFight(unsigned level) {
        ASSERT_NE(fightBattle({.stage = kStage, .profile = burnAndLightning(level)}), nullptr);
        battle()->m_pFlyLayer->m_vFlyGroups.clear();
        battle()->m_pFlyLayer->m_iFlyTotal = 1000;
        m_pBalls = battle_test::childrenOf<CLightningMg>(battle()).at(0);
        input::tap(input::worldCentre(battle()->m_pFightUI->m_pSkillUILayer->getIcon(kLightningSlot)->m_pIcon));
        ASSERT_EQ(battle()->m_iToolChoice, kLightningSlot);
    }

    static std::vector<CFlyBase*> still(const std::vector<StillFly>& flies) {
        return battle_test::releaseStillFlies(battle()->m_pFlyLayer, flies);
    }

    // A dodging fly of the type at the point, in the fly layer's list.
    static CFlyBase* dodger(E_FLY_TYPE type, const engine::Point& at) {
        st_Fly_DB record;
        record.type = type;
        record.hp = 200;
        record.speed = 0;
        record.scale = 0.625f;
        record.appear = st_Appear_Info(6, engine::Rect(at.x, at.y, 0.0f, 0.0f));
        CFlyBase* fly = CDodgingFly::create(&record);
        if (fly == nullptr) {
            return nullptr;
        }
        CFlyLayer* flies = battle()->m_pFlyLayer;
        flies->addChild(fly, 0);
        fly->start();
        flies->m_pFlyArray.pushBack(fly);
        return fly;
    }

    CLightning* ball(std::size_t i) const { return dynamic_cast<CLightning*>(m_pBalls->m_pEffectArray[i]); }

    CCoreAchieve* statistics() const { return battle()->m_pCoreAchieve.get(); }

    CLightningMg* m_pBalls = nullptr;
};

// ------------------------------------------------------------------ the ring

class LightningRingTest : public LightningTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(LightningRingTest, TheLevelPlusTwoBallsLeaveEvenlyOverTheCircleThreePixelsAFrame) {
    const unsigned level = GetParam();
    startFight(level);
    const engine::Point from(480, 320);
    input::tap(from);
    const std::size_t balls = level + 2;
    ASSERT_EQ(m_pBalls->m_pEffectArray.size(), balls);
    EXPECT_EQ(plays(kThrowSound), 1u);
    EXPECT_TRUE(statistics()->isSkillUsed(kLightning));
    EXPECT_TRUE(statistics()->m_bWaveSkillUsed[kLightning - 1]);

    input::step();
    for (std::size_t i = 0; i < balls; ++i) {
        const double angle = static_cast<double>(i + 1) * 2.0 * std::numbers::pi / static_cast<double>(balls);
        const engine::Point moved = ball(i)->m_pBall->getPosition() - from;
        EXPECT_NEAR(moved.x, 3.0 * std::cos(angle), 1e-4) << "ball " << i;
        EXPECT_NEAR(moved.y, 3.0 * std::sin(angle), 1e-4) << "ball " << i;
    }
    EXPECT_EQ(ball(balls - 1)->m_pBall->getPosition(), from + engine::Point(3, 0)) << "the last along +x";
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the ball's frames are in the sheets";
}

INSTANTIATE_TEST_SUITE_P(Levels, LightningRingTest, ::testing::Values(1u, 6u),
                         [](const ::testing::TestParamInfo<unsigned>& level) {
                             return "level" + std::to_string(level.param);
                         });

TEST_F(LightningTest, ABallIsOverAtTheFieldsEdgeAndCountsNothing) {
    startFight(1);
    // The +x ball is 10 pixels from the edge: 960 is still in the field, 961 not.
    input::tap({950, 320});
    const engine::Weak<CLightning> east(ball(2));
    input::steps(3);
    ASSERT_NE(east.get(), nullptr);
    EXPECT_FALSE(east->m_bIsOver);
    EXPECT_EQ(east->m_pBall->getPosition(), engine::Point(959, 320));
    input::step();
    EXPECT_EQ(east.get(), nullptr) << "over at x 961 and purged in the same frame";
    EXPECT_EQ(m_pBalls->m_pEffectArray.size(), 2u);
    EXPECT_EQ(statistics()->getSkillEffectNums(kLightning), 0u);
}

TEST_F(LightningTest, TheFirstBallStrikesAndHoldsTheFlyTheSecondPassesAndHoldsItLonger) {
    startFight(1);
    CFlyBase* fly = still({{{300, 300}}}).at(0);
    ASSERT_EQ(fly->m_iRadius, 20u);
    input::tap({200, 300});
    CLightning* first = ball(2);
    const engine::Weak<CLightning> struck(first);
    // The test square's front reaches the fly's box (left edge 280) at x 265.
    input::steps(21);
    EXPECT_EQ(fly->m_iHp, 200u);
    input::step();
    EXPECT_EQ(fly->m_iHp, 200u - kDamage) << "struck at x 266";
    EXPECT_FALSE(first->m_pBall->isVisible());
    EXPECT_EQ(first->m_pMarker->getPosition(), engine::Point(266, 300));
    EXPECT_TRUE(stopped(kThrowSound));
    EXPECT_EQ(plays(kStrikeSound), 1u);
    input::step();
    EXPECT_TRUE(fly->m_bControled);
    EXPECT_EQ(fly->m_iState, 2u) << "held";
    EXPECT_NE(fly->m_pLightning, nullptr) << "electrified";

    // A second ring: its +x ball reaches the fly 15 frames later (x 266) and
    // passes through it for 19 frames (up to x 320).
    m_pBalls->_showCell({221, 300});
    CLightning* second = ball(5);
    input::steps(15 + 19);
    EXPECT_EQ(fly->m_iHp, 200u - kDamage) << "the second ball did not strike";
    EXPECT_TRUE(second->m_pBall->isVisible());
    EXPECT_GT(second->m_pBall->getPositionX(), 320.0f) << "it flew on past the fly";
    input::advance(1.0 - 0.1);
    EXPECT_TRUE(fly->m_bControled) << "its pass set the hold back to 1.0 s";
    input::advance(0.2);
    EXPECT_FALSE(fly->m_bControled);
    EXPECT_EQ(fly->m_pLightning, nullptr);
    EXPECT_EQ(fly->m_iState, 1u) << "flying again";

    EXPECT_EQ(struck.get(), nullptr) << "its blast of about 1.28 s is over and it was purged";
}

TEST_F(LightningTest, AKillCountsForTheSkillAndADodgeTakesTheHoldBackOnlyFromANinja) {
    startFight(1);
    // A kill, straight ahead on +x.
    CFlyBase* prey = still({{{300, 320}, kDamage}}).at(0);
    // Dodging flies on the ring's other two lines (120 and 240 degrees).
    const engine::Point from(200, 320);
    const float dx = -50.0f;
    const float dy = 50.0f * std::sqrt(3.0f);
    CFlyBase* ninja = dodger(E_FLY_NINJA, from + engine::Point(dx, dy));
    CFlyBase* rage = dodger(E_FLY_RAGE_NINJA, from + engine::Point(dx, -dy));
    ASSERT_NE(ninja, nullptr);
    ASSERT_NE(rage, nullptr);
    input::tap(from);
    input::advance(1.0);
    input::step();

    EXPECT_EQ(prey->m_iState, 5u);
    EXPECT_FALSE(prey->findSkillEffect(kLightning));
    EXPECT_EQ(statistics()->getSkillEffectNums(kLightning), 1u);

    for (CFlyBase* fly : {ninja, rage}) {
        EXPECT_EQ(fly->m_iHp, 200u);
    }
    EXPECT_FALSE(ninja->findSkillEffect(kLightning)) << "the ninja's dodge took the hold back";
    EXPECT_FALSE(ninja->m_bControled);
    EXPECT_EQ(ninja->m_pLightning, nullptr);
    EXPECT_TRUE(rage->m_bControled) << "only type 6 takes it back";
    EXPECT_NE(rage->m_pLightning, nullptr);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(ball(i)->m_pBall->isVisible()) << "every ball struck, ball " << i;
    }
}

}  // namespace
