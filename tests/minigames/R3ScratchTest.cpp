/*
 * Checks that a field emptied late in a run gets its next fly at the running stage.
 */
#include "MiniGameFixture.h"

namespace {
using minigame_test::MiniGameFixture;
class R3Scratch : public MiniGameFixture {};
TEST_F(R3Scratch, EmptyFieldKeepsStage) {
    CJQ::CCorpseManager* game = enterShootGame();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(playOpening());
    for (CJQ::CCorpseFly* fly : flies()) fly->setVisible(false);
    // 1505 / 300 + 1 is stage 6, five ticks past its start.
    game->m_nTick = 1505;
    ASSERT_TRUE(stepTicks(1));
    EXPECT_EQ(game->m_nStage, 6);
    for (CJQ::CCorpseFly* fly : flies()) fly->setVisible(false);
    engine::testing::step();
    EXPECT_EQ(game->m_nStage, 6);
    EXPECT_EQ(flies().back()->m_stAppear.nStage, 6);
}
}
