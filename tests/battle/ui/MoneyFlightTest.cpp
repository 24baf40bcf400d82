#include "../BattleFixture.h"

#include "battle/ui/CFightUI.h"
#include "battle/ui/CMoneyAction.h"
#include "battle/ui/CMoneyActionMg.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/testing/Recorders.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace battle_test {
namespace {

// A kill-all stage with no lines before the fight.
constexpr unsigned kPlainStage = 3;
// Frames of 10 ms make the arrival frames whole numbers.
constexpr double kFrame = 0.01;
const engine::Point kGoldIcon(650.0f, 600.0f);

class MoneyFlightTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_NE(fightBattle({.stage = kPlainStage}), nullptr);
        m_pHud = battle()->m_pFightUI;
        ASSERT_NE(m_pHud->m_pMoneyActionMg, nullptr);
    }

    std::vector<CMoneyAction*> flights() const { return childrenOf<CMoneyAction>(m_pHud->m_pMoneyActionMg); }
    std::string counter() const { return m_pHud->m_pGoldLabel->getFrontLabel()->getString(); }
    static void stepFrames(int frames) { engine::testing::steps(frames, kFrame); }

    // Whether the last sound effect played has the file name, in any folder.
    static bool lastSoundIs(const std::string& name) {
        const auto& calls = engine::testing::audioCalls();
        for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
            if (call->name == "playEffect") {
                return call->file.ends_with("/" + name) || call->file == name;
            }
        }
        return false;
    }

    CFightUI* m_pHud = nullptr;
};

// The sparks of a flight, in the order they were made.
std::vector<engine::Sprite*> sparksOf(const CMoneyAction* flight) {
    std::vector<engine::Sprite*> sparks = childrenOf<engine::Sprite>(flight);
    sparks.erase(sparks.begin());
    return sparks;
}

// ------------------------------------------------------------------ flight

struct FlightCase {
    const char* name;
    unsigned kind;
    engine::Point from;
    const char* frame;
    // 10-ms frames until the icon reaches the gold icon: distance / speed.
    int arrivalFrames;
    const char* sound;
};

void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

class MoneyFlightKindTest : public MoneyFlightTest, public ::testing::WithParamInterface<FlightCase> {};

// A flight shows its kind's icon, reaches the gold icon after distance / speed
// and only then rewrites the counter with the profile's gold, pulses it, bursts
// into sparks and plays its sound; it goes once the sparks have faded.
TEST_P(MoneyFlightKindTest, TheCounterCatchesUpOnlyWhenTheIconArrives) {
    const FlightCase& c = GetParam();
    player()->setGold(4321, false);
    const std::string before = counter();
    ASSERT_NE(before, ShowOverflowData(4321));
    m_pHud->addMoney(c.kind, c.from);
    ASSERT_EQ(flights().size(), 1u);
    CMoneyAction* flight = flights().front();
    EXPECT_EQ(flight->getPosition(), c.from);
    ASSERT_NE(flight->m_pMoneySprite->displayFrame(), nullptr);
    EXPECT_EQ(flight->m_pMoneySprite->displayFrame()->getName(), c.frame);

    stepFrames(c.arrivalFrames - 1);
    EXPECT_TRUE(flight->m_pMoneySprite->isVisible()) << "still in the air";
    EXPECT_EQ(counter(), before) << "the counter lags while the icon flies";
    EXPECT_FALSE(lastSoundIs(c.sound));

    stepFrames(1);
    EXPECT_NEAR(flight->getPositionX(), kGoldIcon.x, 1e-3);
    EXPECT_NEAR(flight->getPositionY(), kGoldIcon.y, 1e-3);
    EXPECT_FALSE(flight->m_pMoneySprite->isVisible());
    EXPECT_EQ(counter(), ShowOverflowData(4321));
    EXPECT_TRUE(lastSoundIs(c.sound));
    const std::size_t sparks = sparksOf(flight).size();
    EXPECT_GE(sparks, 6u);
    EXPECT_LE(sparks, 8u);

    stepFrames(10);
    EXPECT_NEAR(m_pHud->m_pGoldLabel->getScale(), 1.3f, 1e-3) << "the pulse peaks after 0.1 s";
    stepFrames(10);
    EXPECT_NEAR(m_pHud->m_pGoldLabel->getScale(), 1.0f, 1e-3);

    stepFrames(300);
    EXPECT_TRUE(flights().empty()) << "a spent flight removes itself";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MoneyFlightKindTest,
    ::testing::Values(
        // 327.6 px at 550 px/s: 0.596 s.
        FlightCase{"goldFromTheField", 1, engine::Point(480.0f, 320.0f), "Gold.png", 60, "GetMoney.mp3"},
        // 60 px at 500 px/s.
        FlightCase{"cakeFromTheChest", 2, engine::Point(650.0f, 540.0f), "Cheese.png", 12, "GetCake.mp3"},
        // 300 px at 300 px/s.
        FlightCase{"diamond", 3, engine::Point(650.0f, 300.0f), "Diamond.png", 100, "GetDiamond.mp3"}),
    [](const ::testing::TestParamInfo<FlightCase>& tested) { return std::string(tested.param.name); });

// Every arrival writes the profile's gold of that moment, so a coin that left
// first but lands last shows the latest gold.
TEST_F(MoneyFlightTest, EachArrivalShowsTheProfilesGoldOfThatMoment) {
    player()->setGold(1000, false);
    m_pHud->addMoney(1, engine::Point(480.0f, 320.0f));
    m_pHud->addMoney(1, engine::Point(650.0f, 540.0f));
    player()->setGold(1500, false);
    stepFrames(11);
    EXPECT_EQ(counter(), ShowOverflowData(1500)) << "the near coin landed";
    player()->setGold(2000, false);
    stepFrames(40);
    EXPECT_EQ(counter(), ShowOverflowData(1500)) << "the far coin is still in the air";
    stepFrames(10);
    EXPECT_EQ(counter(), ShowOverflowData(2000));
}

// ------------------------------------------------------------------ sparks

struct SparkDraws {
    long dx, dxSign, dy, dySign, time;
    engine::Point throwBy;
    float seconds;
};

// Sparks drawn from scripted values: their number first, then for each one
// |dx|, its sign, |dy|, its sign and its time, nothing else. Each spark moves
// and fades with a sine ease-out over its time, then goes.
TEST_F(MoneyFlightTest, TheSparksDrawTheirNumberThenEachOffsetAndTime) {
    const std::vector<SparkDraws> table = {
        {0, 0, 59, 1, 0, {30.0f, -89.0f}, 1.0f},    // time (0 + 2) x 0.5
        {59, 2, 0, 3, 1, {-89.0f, 30.0f}, 1.0f},    // (1 + 2) x 0.5 = 1.5, cut to 1
        {60, 4, 45, 6, 2, {-30.0f, 75.0f}, 2.0f},   // |dx| wraps: 60 % 60 + 30
        {1, 9, 2, 8, 3, {31.0f, -32.0f}, 2.0f},     // a sign draw of 2 % 3 negates
        {10, 9, 20, 10, 4, {40.0f, -50.0f}, 3.0f},  // (4 + 2) x 0.5
        {29, 12, 30, 15, 5, {59.0f, 60.0f}, 3.0f},  // 3.5 cut to 3
    };
    std::vector<long> draws = {3};  // 3 % 3 + 6 = six sparks
    for (const SparkDraws& spark : table) {
        draws.insert(draws.end(), {spark.dx, spark.dxSign, spark.dy, spark.dySign, spark.time});
    }
    m_pHud->addMoney(1, engine::Point(650.0f, 540.0f));  // 60 px at 550 px/s: arrives in frame 11
    CMoneyAction* flight = flights().front();
    stepFrames(10);
    ASSERT_TRUE(flight->m_pMoneySprite->isVisible());
    gameRandom().queueScripted(draws);
    const std::uint64_t before = gameRandom().drawCount();
    stepFrames(1);
    ASSERT_FALSE(flight->m_pMoneySprite->isVisible());
    EXPECT_EQ(gameRandom().drawCount() - before, draws.size()) << "nothing else drew in the arrival frame";

    stepFrames(50);
    const std::vector<engine::Sprite*> sparks = sparksOf(flight);
    ASSERT_EQ(sparks.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        const float eased = std::sin(0.5f / table[i].seconds * std::numbers::pi_v<float> / 2.0f);
        EXPECT_NEAR(sparks[i]->getPositionX(), table[i].throwBy.x * eased, 1e-3);
        EXPECT_NEAR(sparks[i]->getPositionY(), table[i].throwBy.y * eased, 1e-3);
        EXPECT_NEAR(sparks[i]->getOpacity(), 255.0f * (1.0f - eased), 1.0f);
    }
    stepFrames(51);
    EXPECT_EQ(sparksOf(flight).size(), 4u) << "the 1-s sparks are gone";
    stepFrames(100);
    EXPECT_EQ(sparksOf(flight).size(), 2u) << "the 2-s sparks are gone";
    stepFrames(98);
    EXPECT_EQ(flights().size(), 1u) << "the flight waits for its last spark";
    stepFrames(2);
    EXPECT_TRUE(flights().empty());
}

// The HUD's counter shows the profile's gold when the fight begins.
TEST_F(MoneyFlightTest, TheCounterShowsTheProfilesGoldWhenTheHudIsShown) {
    EXPECT_EQ(counter(), ShowOverflowData(player()->getGold()));
    EXPECT_EQ(m_pHud->m_pTreasureChest, nullptr) << "no chest in a campaign battle";
}

}  // namespace
}  // namespace battle_test
