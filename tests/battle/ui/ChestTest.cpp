#include "../BattleFixture.h"

#include "battle/ui/CFightUI.h"
#include "battle/ui/CMoneyAction.h"
#include "battle/ui/CMoneyActionMg.h"
#include "battle/ui/CTreasureChest.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "widgets/CKXLabelTTF.h"

#include <string>
#include <vector>

namespace battle_test {
namespace {

// Frames of 10 ms; the chest's steps are sampled between its 0.05-s marks.
constexpr double kFrame = 0.01;

class ChestTest : public BattleFixture {
protected:
    // Fights the endless mode at the wave.
    void fightAtWave(unsigned wave) {
        ASSERT_NE(fightBattle({.endless = true, .profile = [wave](CPlayer& p) { p.setEndlessCount(wave, false); }}),
                  nullptr);
        m_pChest = battle()->m_pFightUI->m_pTreasureChest;
        ASSERT_NE(m_pChest, nullptr) << "the endless HUD has the chest";
    }

    std::string label() const { return m_pChest->m_pRewardLabel->getFrontLabel()->getString(); }
    std::string frame() const {
        const engine::SpriteFrame* shown = m_pChest->m_pChestSprite->displayFrame();
        return shown != nullptr ? shown->getName() : "";
    }
    std::size_t coins() const { return childrenOf<CMoneyAction>(m_pChest->m_pMoneyActionMg).size(); }

    // Steps on to the time since the chest opened.
    void stepTo(double seconds) {
        const auto target = static_cast<int>(seconds / kFrame + 0.5);
        engine::testing::steps(target - m_iFrames, kFrame);
        m_iFrames = target;
    }

    CTreasureChest* m_pChest = nullptr;
    int m_iFrames = 0;
};

// The chest holds the endless task's first-clear gold plus 500 a wave after
// the first, read from the profile's wave.
TEST_F(ChestTest, TheClosedChestShowsTheRewardOfTheProfilesWave) {
    fightAtWave(1);
    EXPECT_EQ(frame(), "TreasureChest_Close.png");
    EXPECT_FALSE(m_pChest->m_bOpen);
    EXPECT_EQ(m_pChest->m_pChestNode->getPosition(), engine::Point(650.0f, 540.0f));
    const std::vector<std::pair<unsigned, unsigned>> rewards = {{1, 2000}, {2, 2500}, {3, 3000}, {10, 6500}};
    for (const auto& [wave, gold] : rewards) {
        SCOPED_TRACE(wave);
        player()->setEndlessCount(wave, false);
        m_pChest->readEndlessRewardDB();
        EXPECT_EQ(m_pChest->m_iRewardGold, gold);
        EXPECT_EQ(label(), std::to_string(gold));
    }
}

struct PaymentCase {
    const char* name;
    unsigned reward;
    // The label after each of the five payments; the fifth closes the chest on
    // the next wave's reward.
    std::vector<std::string> labels;
};

void PrintTo(const PaymentCase& c, std::ostream* os) {
    *os << c.name;
}

class ChestPaymentTest : public ChestTest, public ::testing::WithParamInterface<PaymentCase> {};

// A cleared wave: the chest keeps its whole reward until the first payment, so
// the battle can credit it at once; it shakes open in 0.4 s and pays five
// coins at 0.4, 0.6, 0.8, 1.0 and 1.2 s, the fifth paying what is left, and
// closes on the reward of the wave the battle has raised meanwhile. The chest
// itself pays nothing into the profile.
TEST_P(ChestPaymentTest, FiveCoinsEmptyTheChestAndItClosesOnTheNextReward) {
    const PaymentCase& c = GetParam();
    fightAtWave(3);
    m_pChest->closeTreasureChest(c.reward);
    const unsigned gold = player()->getGold();
    m_pChest->openTreasureChest();
    EXPECT_EQ(m_pChest->m_iRewardGold, c.reward) << "the whole reward, before any payment";
    player()->setEndlessCount(4, false);

    const std::vector<std::pair<double, float>> shake = {{0.02, 4.0f}, {0.12, -4.0f}, {0.22, 4.0f}, {0.32, -4.0f}};
    for (const auto& [at, angle] : shake) {
        stepTo(at);
        EXPECT_NEAR(m_pChest->m_pChestSprite->getRotation(), angle, 1e-3) << at;
    }
    EXPECT_EQ(frame(), "TreasureChest_Close.png") << "the chest shows itself open after the shake";
    EXPECT_EQ(label(), std::to_string(c.reward));
    EXPECT_EQ(coins(), 0u);
    stepTo(0.45);
    EXPECT_EQ(frame(), "TreasureChest_Open.png");
    EXPECT_NEAR(m_pChest->m_pChestSprite->getRotation(), 0.0f, 1e-3);

    for (std::size_t payment = 0; payment < c.labels.size(); ++payment) {
        SCOPED_TRACE(payment + 1);
        stepTo(0.5 + 0.2 * static_cast<double>(payment));
        EXPECT_EQ(label(), c.labels[payment]);
        EXPECT_EQ(coins(), payment + 1) << "one coin flies per payment";
    }
    EXPECT_EQ(frame(), "TreasureChest_Close.png");
    EXPECT_FALSE(m_pChest->m_bOpen);
    EXPECT_EQ(m_pChest->m_iRewardGold, 3500u);
    stepTo(2.0);
    EXPECT_EQ(label(), "3500") << "no payment after the fifth";
    EXPECT_EQ(player()->getGold(), gold);
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, ChestPaymentTest,
    ::testing::Values(PaymentCase{"wave3", 3000, {"2400", "1800", "1200", "600", "3500"}},
                      // 2003 / 5 = 400: the fifth coin pays the 403 left.
                      PaymentCase{"notAMultipleOfFive", 2003, {"1603", "1203", "803", "403", "3500"}},
                      PaymentCase{"lessThanFive", 3, {"3", "3", "3", "3", "3500"}}),
    [](const ::testing::TestParamInfo<PaymentCase>& tested) { return std::string(tested.param.name); });

// The chest's coins fly from the chest to the gold counter like any gold.
TEST_F(ChestTest, TheChestsCoinsFlyFromTheChestToTheCounter) {
    fightAtWave(3);
    m_pChest->openTreasureChest();
    stepTo(0.405);
    const std::vector<CMoneyAction*> flying = childrenOf<CMoneyAction>(m_pChest->m_pMoneyActionMg);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying.front()->m_iMoneyType, 1u);
    EXPECT_EQ(flying.front()->m_ptFrom, engine::Point(650.0f, 540.0f));
}

}  // namespace
}  // namespace battle_test
