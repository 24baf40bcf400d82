#include "CutGameFixture.h"

#include <cmath>

namespace {

using CCutFlyLayer::CVNFlyLayer;
using cut_test::CVNFlyModel;
using cut_test::CVNGameCore;

// The wave scheduler from Go, driven frame by frame; a mode-1 clock that
// cannot run out and mode-2 lives that cannot run out keep the waves coming.
class CutScheduler : public cut_test::CutGameFixture {
protected:
    CVNFlyLayer* start(int mode) {
        CVNGameCore* scene = enterCutGame(mode);
        if (scene == nullptr) {
            return nullptr;
        }
        tapGo();
        scene->SetVNValue(CVNGameCore::kSecondsValue, -100000);
        scene->SetVNValue(CVNGameCore::kLivesValue, 100000);
        m_goFrame = engine::Director::getInstance()->getFrameCount();
        return scene->getFlyLayer();
    }
    // The waves made so far, oldest first.
    static std::vector<CVNFlyModel*> waves(const CVNFlyLayer* layer) {
        return frame_test::childrenOf<CVNFlyModel>(layer);
    }
    // Steps until the scheduler has made one more wave; the frames since Go, or -1.
    long nextWave(const CVNFlyLayer* layer) {
        const std::size_t count = waves(layer).size();
        if (!stepUntil([layer, count] { return waves(layer).size() > count; })) {
            return -1;
        }
        return static_cast<long>(engine::Director::getInstance()->getFrameCount() - m_goFrame);
    }

    std::uint64_t m_goFrame = 0;
};

TEST_F(CutScheduler, ClockWavesSpeedUpEverySeventhWave) {
    CVNFlyLayer* layer = start(1);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(waves(layer).size(), 1u);
    EXPECT_EQ(layer->getCurrentModel()->getLevel(), 0);
    const long frames[] = {180, 360, 540, 720, 900, 1080, 1260};
    for (int call = 1; call <= 7; ++call) {
        EXPECT_EQ(nextWave(layer), frames[call - 1]) << "call " << call;
        EXPECT_EQ(layer->getCurrentModel()->getLevel(), call < 7 ? 0 : 1) << "call " << call;
    }
    for (int call = 8; call <= 13; ++call) {
        nextWave(layer);
    }
    EXPECT_NEAR(layer->getSummedIntervals(), 38.3f, 1e-3);
    while (layer->getSpeedUps() < 11) {
        ASSERT_GE(nextWave(layer), 0);
    }
    EXPECT_NEAR(layer->getInterval(), 1.9f, 1e-4);
    const long first = nextWave(layer);
    const long second = nextWave(layer);
    EXPECT_EQ(second - first, 120) << "a 2.0-s period after the last speed-up";
    for (int call = 0; call < 10; ++call) {
        nextWave(layer);
    }
    EXPECT_EQ(layer->getSpeedUps(), 11);
    EXPECT_EQ(layer->getCurrentModel()->getLevel(), 11);
}

TEST_F(CutScheduler, ThrowsEndAtATwoPointOneSecondPeriod) {
    CVNFlyLayer* layer = start(2);
    ASSERT_NE(layer, nullptr);
    while (layer->getSpeedUps() < 7) {
        ASSERT_GE(nextWave(layer), 0);
    }
    EXPECT_NEAR(layer->getInterval(), 1.95f, 1e-4);
    // The shortest step between two thrown waves (boss waves and the gaps at the boss checks aside).
    const auto nextThrow = [this, layer] {
        const CVNFlyModel* current = layer->getCurrentModel();
        const bool made = stepUntil([layer, current] { return layer->getCurrentModel() != current; });
        return made ? static_cast<long>(engine::Director::getInstance()->getFrameCount() - m_goFrame) : -1L;
    };
    long previous = nextThrow();
    long shortest = 1L << 30;
    for (int call = 0; call < 20; ++call) {
        const long next = nextThrow();
        ASSERT_GE(next, 0);
        shortest = std::min(shortest, next - previous);
        previous = next;
    }
    EXPECT_EQ(shortest, 126) << "a 2.1-s period after the last speed-up";
    EXPECT_EQ(layer->getSpeedUps(), 7);
    EXPECT_NEAR(layer->getInterval(), 1.95f, 1e-4);
}

TEST_F(CutScheduler, ThrowsStopNearTheBossCheckAndItCallsABoss) {
    CVNFlyLayer* layer = start(2);
    ASSERT_NE(layer, nullptr);
    // Waves at 3 s steps; two speed-ups (after four and after five more waves) cut the interval to 2.7 s.
    while (layer->getSpeedUps() < 2) {
        ASSERT_GE(nextWave(layer), 0);
    }
    EXPECT_NEAR(layer->getInterval(), 2.7f, 1e-4);
    const std::size_t made = waves(layer).size();
    CVNGameCore* scene = cutGame();
    quietField();
    layer->resumeSchedulerAndActions();
    engine::Sprite* boss = placeEnemy(9, {480, 320}, 320);
    stroke(380, 580, 320);
    ASSERT_EQ(scene->getBossHits(), 1);
    // The call at 29.85 s brings the sum to 28.95, past 30 - 2.7: no wave, but the counters reset.
    ASSERT_TRUE(stepUntil([scene] { return scene->getBossHits() == 0; }));
    EXPECT_EQ(engine::Director::getInstance()->getFrameCount() - m_goFrame, 1791u);
    EXPECT_EQ(waves(layer).size(), made);
    EXPECT_NEAR(layer->getSummedIntervals(), 28.95f, 1e-3);
    boss->removeFromParent();

    // The boss check at 30 s: a draw of 6 modulo 11 calls the boss and holds the waves for 4.5 s.
    gameRandom().queueScripted({17});
    engine::testing::steps(9);
    ASSERT_EQ(waves(layer).size(), made + 1);
    EXPECT_EQ(waves(layer).back()->getAdded(), 1);
    EXPECT_FLOAT_EQ(layer->getSummedIntervals(), 0.0f);
    EXPECT_NE(layer->getCurrentModel(), waves(layer).back()) << "the boss wave is not the newest";
    // The restart at 34.5 s, then the first wave one interval (2.7 s) later.
    EXPECT_EQ(nextWave(layer), 1800 + 270 + 162);
}

TEST_F(CutScheduler, OnASharedFrameARestartedWaveTimerComesAfterTheBossCheck) {
    CVNFlyLayer* layer = start(2);
    ASSERT_NE(layer, nullptr);
    while (layer->getSpeedUps() < 2) {
        ASSERT_GE(nextWave(layer), 0);
    }
    const std::uint64_t frame = engine::Director::getInstance()->getFrameCount() - m_goFrame;
    ASSERT_LT(frame, 1638u);
    engine::testing::steps(static_cast<int>(1638 - frame));
    // Restarted now with 2.7 s, the wave timer is due at 30 s with the boss check.
    layer->RedTime(0.0f);
    const float summed = layer->getSummedIntervals();
    const std::size_t made = waves(layer).size();
    engine::testing::steps(161);
    ASSERT_EQ(waves(layer).size(), made);
    ASSERT_FLOAT_EQ(layer->getSummedIntervals(), summed);
    gameRandom().queueScripted({0});
    engine::testing::step();
    EXPECT_NEAR(layer->getSummedIntervals(), 2.7f, 1e-4) << "the sum was back at 0 when the wave timer asked";
    EXPECT_EQ(waves(layer).size(), made + 1);
}

TEST_F(CutScheduler, EachCardRoundCountsAsASpeedUp) {
    CVNGameCore* scene = enterCutGame(3);
    ASSERT_NE(scene, nullptr);
    tapGo();
    CVNFlyLayer* layer = scene->getFlyLayer();
    EXPECT_EQ(layer->getSpeedUps(), 1);
    EXPECT_EQ(layer->getCurrentModel()->getLevel(), 0);
    scene->StartGame(0.0f);
    EXPECT_EQ(layer->getSpeedUps(), 2);
    EXPECT_EQ(layer->getCurrentModel()->getLevel(), 1);
    engine::testing::advance(10.0);
    EXPECT_EQ(waves(layer).size(), 2u) << "no wave timer in the finding game";
}

}  // namespace
