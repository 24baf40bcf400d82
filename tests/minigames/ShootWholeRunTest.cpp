// A whole shooting run played by touches, from the chooser's screen change to
// the result and back to the stage map: a player aims at the first live fly
// every few ticks into stage 2, then stops and lets the flies take the cheeses.

#include "MiniGameFixture.h"
#include "ShootAim.h"

#include "base/GameRandom.h"
#include "data/MiniGameFactors.h"
#include "engine/AutoreleasePool.h"
#include "engine/BitmapLabel.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Weak.h"
#include "minigames/shoot/CCorpseVictoryUI.h"
#include "widgets/CKXButton.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using CJQ::CCorpseManager;
using CJQ::CCorpseVictoryUI;
using minigame_test::MiniGameFixture;

// The player shoots every few ticks up to this tick, then stops.
constexpr int kShootEvery = 5;
// Each shot is held for the full charge.
constexpr int kChargeTicks = 10;
constexpr int kStopShootingAt = 330;
// Frames a run may take before the test gives up: ten minutes of play.
constexpr int kRunFrameCap = 60 * 600;

// A button of the tree below the node whose picture is the frame, or null.
CKXButton* buttonWithFrame(engine::Node* node, const std::string& frame) {
    if (auto* button = dynamic_cast<CKXButton*>(node)) {
        const engine::Sprite* sprite = button->getSprite();
        if (sprite != nullptr && sprite->displayFrame() != nullptr && sprite->displayFrame()->getName() == frame) {
            return button;
        }
    }
    for (engine::Node* child : node->getChildren()) {
        if (CKXButton* found = buttonWithFrame(child, frame)) {
            return found;
        }
    }
    return nullptr;
}

int plain(int stored) {
    return minigame_factors::unmask(stored, minigame_factors::kShootScore);
}

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// What one run leaves behind.
struct RunRecord {
    std::uint64_t draws = 0;
    std::vector<std::string> log;
    std::map<std::string, std::string> stored;
    int stage = 0;
    int score = 0;
    int cakes = 0;
};

class ShootWholeRun : public MiniGameFixture {
protected:
    // Plays one run from the empty screen and returns to it; fails the test where the run goes wrong.
    void playRun(RunRecord& record) {
        const std::uint64_t drawsBefore = gameRandom().drawCount();
        const std::size_t logBefore = engine::loggedLines().size();
        const unsigned cakesBefore = player()->getCake();
        engine::AutoreleasePool::getInstance()->drain();
        const std::size_t liveBefore = engine::Ref::liveCount();

        manager()->runScene(E_SCENE_CORPSE_GAME, E_TRANSITION_CROSS_FADE);
        CCorpseManager* game = shootGame();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(stepUntil([game] { return isShownAlone(game); }));
        ASSERT_TRUE(playOpening());
        ASSERT_NO_FATAL_FAILURE(shootIntoStageTwo(game));
        ASSERT_GT(game->m_nScore, 0) << "some shots scored";
        ASSERT_NO_FATAL_FAILURE(waitForResult(game));

        CCorpseVictoryUI* result = minigame_test::childrenOf<CCorpseVictoryUI>(game).at(0);
        EXPECT_EQ(game->getCheeses(), 0);
        record.stage = game->m_nStage;
        record.score = plain(game->m_nScore);
        record.cakes = result->getRewardCakes();
        ASSERT_NO_FATAL_FAILURE(expectResultAsStored(result, record, cakesBefore));

        std::vector<engine::Weak<engine::Ref>> run = {engine::Weak<engine::Ref>(game),
                                                      engine::Weak<engine::Ref>(result),
                                                      engine::Weak<engine::Ref>(game->getSpider())};
        for (CJQ::CCorpseFly* fly : flies()) {
            run.emplace_back(fly);
        }
        for (int kind = 0; kind < CCorpseManager::kPanelKinds; ++kind) {
            run.emplace_back(game->getPanel(kind));
        }
        ASSERT_NO_FATAL_FAILURE(leaveByMenu(result));
        for (const engine::Weak<engine::Ref>& object : run) {
            EXPECT_FALSE(object) << "an object of the run outlives it";
        }
        EXPECT_EQ(CCorpseManager::m_pThis, nullptr);
        EXPECT_EQ(CJQ::CCorpseSpider::m_pThis, nullptr);
        EXPECT_EQ(engine::Ref::liveCount(), liveBefore) << "no object of the run is alive after the drain";

        record.draws = gameRandom().drawCount() - drawsBefore;
        const std::vector<std::string>& lines = engine::loggedLines();
        record.log.assign(lines.begin() + static_cast<std::ptrdiff_t>(logBefore), lines.end());
        record.stored = m_pStore->persisted;
    }

    // Aims at the first live fly every few ticks, keeping one plain silk, until the stop tick.
    void shootIntoStageTwo(const CCorpseManager* game) {
        int nextShot = game->m_nTick;
        ASSERT_TRUE(stepUntil([game, &nextShot] {
            if (game->m_nTick >= nextShot && spider()->m_aButtons[0].nNum > 1 &&
                minigame_test::shootAtFirstLiveFly(kChargeTicks)) {
                nextShot = game->m_nTick + kShootEvery;
            }
            return game->m_nTick >= kStopShootingAt;
        }));
        EXPECT_EQ(game->m_nStage, 2);
    }

    // Lets the flies take the cheeses until the result shows.
    void waitForResult(const CCorpseManager* game) {
        for (int frame = 0; frame < kRunFrameCap && minigame_test::childrenOf<CCorpseVictoryUI>(game).empty();
             ++frame) {
            ASSERT_FALSE(isPanelShown(0)) << "the run keeps a plain silk";
            engine::testing::step();
        }
        ASSERT_EQ(minigame_test::childrenOf<CCorpseVictoryUI>(game).size(), 1u);
        EXPECT_TRUE(game->isEnded());
    }

    // The popup's figures are the profile's: stage, best, score and the cakes credited.
    static void expectResultAsStored(const CCorpseVictoryUI* result, const RunRecord& record, unsigned cakesBefore) {
        const CPlayer* profile = player();
        EXPECT_TRUE(profile->isCorpseOpenContinue()) << "the run has ended";
        EXPECT_EQ(profile->getCorpseCout(), static_cast<unsigned>(record.stage));
        EXPECT_EQ(plain(static_cast<int>(profile->getCorpseScore())), record.score);
        EXPECT_EQ(result->getRowValues()[0]->getString(), twoDigits(static_cast<int>(profile->getCorpseCout())));
        EXPECT_EQ(result->getRowValues()[1]->getString(),
                  twoDigits(plain(static_cast<int>(profile->getCutFliesScore(4)))));
        EXPECT_EQ(result->getRowValues()[2]->getString(),
                  twoDigits(plain(static_cast<int>(profile->getCorpseScore()))));
        EXPECT_EQ(profile->getCake(), cakesBefore + static_cast<unsigned>(record.cakes))
            << "the cakes shown are the cakes the profile gained";
    }

    // Taps Menu on the result once it has shown, and steps through the screen change and the drain.
    static void leaveByMenu(CCorpseVictoryUI* result) {
        engine::testing::advance(1.5);
        CKXButton* menu = buttonWithFrame(result, "Menu.png");
        ASSERT_NE(menu, nullptr);
        engine::testing::tap(engine::testing::worldCentre(menu->getSprite()));
        engine::testing::advance(minigame_test::kCrossFadeSeconds);
        ASSERT_EQ(manager()->m_iCurrState, E_SCENE_STAGE_SELECT);
        ASSERT_TRUE(isShownAlone(manager()->getSceneLayer(E_SCENE_STAGE_SELECT)));
        engine::AutoreleasePool::getInstance()->drain();
    }
};

TEST_F(ShootWholeRun, ASeededRunPlaysTheSameTwiceAndLeavesNothingBehind) {
    RunRecord first;
    ASSERT_NO_FATAL_FAILURE(playRun(first));
    EXPECT_GE(first.stage, 2);
    EXPECT_GT(first.draws, 0u);

    // The same start-up on a new store, with the same clock.
    MiniGameFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    RunRecord second;
    ASSERT_NO_FATAL_FAILURE(playRun(second));
    EXPECT_EQ(second.draws, first.draws);
    EXPECT_EQ(second.log, first.log);
    EXPECT_EQ(second.stored, first.stored);
    EXPECT_EQ(second.stage, first.stage);
    EXPECT_EQ(second.score, first.score);
    EXPECT_EQ(second.cakes, first.cakes);
}

}  // namespace
