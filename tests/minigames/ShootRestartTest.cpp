// A shooting run saved at a stage change outlives the app: the app is shut down
// and launched again on the same settings file, and the next visit offers the
// run and continues it from the start of its stage.

#include "MiniGameFixture.h"
#include "ShootAim.h"

#include "data/MiniGameFactors.h"
#include "engine/BitmapLabel.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/testing/Harness.h"
#include "frame/AppDelegate.h"
#include "game/GameWiring.h"
#include "minigames/shoot/CCorpseOtherTool.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

namespace {

using CJQ::CCorpseManager;
using engine::Point;
using minigame_test::MiniGameFixture;

constexpr const char* kStageSaveLine = "正在存储 关卡数据....";
// Arrow buttons of the multi-shot and the wide silk.
const Point kMultiShotButton(680, 80);
const Point kWideButton(780, 80);
// A drag from above to below the spider shoots straight up.
const Point kAbove(480, 300);
const Point kBelow(480, 200);
// Shots are held for the full charge, in ticks.
constexpr int kFullCharge = 10;

int linesOf(const std::string& line) {
    int count = 0;
    for (const std::string& logged : engine::loggedLines()) {
        count += logged == line ? 1 : 0;
    }
    return count;
}

// What the profile holds of the saved run.
struct StoredRun {
    unsigned stage = 0;
    unsigned score = 0;
    unsigned cheeses = 0;
    std::array<unsigned, 4> arrows{};
    std::array<unsigned, 4> refills{};
    bool ended = true;
};

StoredRun storedRun() {
    const CPlayer* player = CPlayer::Instance();
    StoredRun run;
    run.stage = player->getCorpseCout();
    run.score = player->getCorpseScore();
    run.cheeses = player->getCorpseCakeNums();
    for (unsigned kind = 1; kind <= 4; ++kind) {
        run.arrows.at(kind - 1) = player->getCorpseArrowNums(kind);
        run.refills.at(kind - 1) = player->getCorpseBuyArrowNums(kind);
    }
    run.ended = player->isCorpseOpenContinue();
    return run;
}

// The game started as a player would, on the settings file of the harness's
// folder instead of a store in memory; the file outlives a shutdown of the app.
class ShootRestart : public MiniGameFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(launchApp()); }

    // A fresh process: the app launched, the title shown, then an empty screen.
    void launchApp() {
        engine::testing::resetAll();
        installGameWiring();
        ASSERT_TRUE(m_harness.launch(new AppDelegate()));
        ASSERT_TRUE(stepUntil([] { return manager()->m_iCurrState > E_SCENE_LOADING; }));
        ASSERT_TRUE(stepUntil([] { return !engine::Director::getInstance()->isInTransition(); }));
        if (engine::Layer* title = manager()->getSceneLayer(E_SCENE_LOGIN)) {
            title->pauseSchedulerAndActions();
        }
        manager()->setSceneCreator(E_SCENE_STAGE_SELECT,
                                   []() -> engine::Layer* { return minigame_test::EmptyScreen::create(); });
        manager()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
        engine::testing::advance(minigame_test::kCrossFadeSeconds);
    }

    // The app's shutdown in the engine's order, the scenes first, then the delegate
    // with the game manager and the profile; then the process ends.
    void shutDownApp() {
        engine::Director::getInstance()->purgeDirector();
        m_harness.destroyDelegate();
        EXPECT_EQ(CGameManager::existingInstance(), nullptr);
        EXPECT_EQ(CPlayer::m_pThis, nullptr);
        engine::testing::resetAll();
    }

    // Hides the live flies near the middle and those carrying a cheese.
    static void shooThieves() {
        shooFlies();
        for (CJQ::CCorpseFly* fly : flies()) {
            if (fly->m_bHasCheese) {
                fly->setVisible(false);
            }
        }
    }

    // Shoots at the first live fly, each fully charged, until a kill has
    // scored; it keeps one plain silk, so the field never runs out.
    static bool shootUntilScored(const CCorpseManager* game) {
        return stepUntil([game] {
            if (spider()->m_aButtons[0].nNum > 1) {
                minigame_test::shootAtFirstLiveFly(kFullCharge);
            }
            return game->m_nScore > 0;
        });
    }

    // One plain silk shot straight up, past no fly.
    static void missOnce() {
        const int plain = spider()->m_aButtons[0].nNum;
        ASSERT_TRUE(stepUntil([] { return !spider()->isGcd(); }));
        engine::testing::press(kAbove);
        engine::testing::move(kBelow);
        ASSERT_TRUE(stepTicksShooing(kFullCharge));
        engine::testing::release(kBelow);
        ASSERT_TRUE(stepTicksShooing(1));
        ASSERT_EQ(spider()->m_aButtons[0].nNum, plain - 1);
    }

    bool hasStoreFile() const {
        return std::filesystem::exists(m_harness.writablePath()) &&
               !std::filesystem::is_empty(m_harness.writablePath());
    }
};

TEST_F(ShootRestart, ARunSavedAtStageThreeResumesAfterTheAppIsLaunchedAgain) {
    CCorpseManager* game = enterShootGame();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(playOpening());
    ASSERT_TRUE(shootUntilScored(game));
    ASSERT_NO_FATAL_FAILURE(missOnce());
    engine::testing::tap(kMultiShotButton);
    engine::testing::tap(kWideButton);
    // Flies take one cheese, then the field is kept clear up to stage 3.
    ASSERT_TRUE(stepUntil([game] { return game->getCheeses() < 3; }));
    ASSERT_EQ(game->getCheeses(), 2);
    ASSERT_TRUE(stepUntil([game] {
        shooThieves();
        return game->m_nTick >= 600;
    }));
    ASSERT_EQ(game->getCheeses(), 2);
    ASSERT_EQ(game->m_nStage, 3);
    const StoredRun saved = storedRun();
    EXPECT_EQ(saved.stage, 3u);
    EXPECT_EQ(saved.cheeses, 2u);
    EXPECT_EQ(saved.score, static_cast<unsigned>(game->m_nScore));
    EXPECT_FALSE(saved.ended);
    EXPECT_EQ(saved.arrows[0], static_cast<unsigned>(spider()->m_aButtons[0].nMax - 1)) << "one silk missed";
    EXPECT_EQ(saved.arrows[1], static_cast<unsigned>(spider()->m_aButtons[1].nMax - 1));
    EXPECT_EQ(saved.arrows[3], static_cast<unsigned>(spider()->m_aButtons[3].nMax - 1));

    shutDownApp();
    ASSERT_TRUE(hasStoreFile());
    ASSERT_NO_FATAL_FAILURE(launchApp());
    ASSERT_EQ(CCorpseManager::m_pThis, nullptr);

    game = enterShootGame();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(passAimHint());
    ASSERT_TRUE(isPanelShown(4));
    EXPECT_EQ(game->getPanel(4)->m_pQuestion->getString(), "上次记录为第03波 ");
    tapPanel(4, true);
    EXPECT_FALSE(isPanelShown(4));
    EXPECT_EQ(game->m_nTick, 600);
    EXPECT_EQ(game->m_nStage, 3);
    EXPECT_EQ(game->m_nScore, static_cast<int>(saved.score));
    EXPECT_EQ(game->m_pScoreLabel->getString(),
              std::to_string(minigame_factors::unmask(static_cast<int>(saved.score), minigame_factors::kShootScore)));
    EXPECT_EQ(game->getCheeses(), 2);
    for (int lane = 0; lane < 3; ++lane) {
        EXPECT_EQ(game->isCheeseHere(lane), lane < 2) << "lane " << lane;
        EXPECT_EQ(game->getCheese(lane)->isVisible(), lane < 2) << "lane " << lane;
    }
    for (std::size_t kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(spider()->m_aButtons.at(kind).nNum, static_cast<int>(saved.arrows.at(kind))) << "kind " << kind;
        EXPECT_EQ(game->getRefills().at(kind), std::max(1, static_cast<int>(saved.refills.at(kind))))
            << "kind " << kind;
    }

    const int savesBefore = linesOf(kStageSaveLine);
    ASSERT_TRUE(stepTicks(1));
    EXPECT_EQ(game->m_nTick, 601);
    EXPECT_TRUE(isShopShown());
    EXPECT_EQ(game->m_pStageBanner->getString(), "STAGE 3");
    EXPECT_EQ(linesOf(kStageSaveLine), savesBefore + 1) << "the resumed stage is saved again";
    const StoredRun again = storedRun();
    EXPECT_EQ(again.stage, 3u);
    EXPECT_EQ(again.score, saved.score);
    EXPECT_EQ(again.cheeses, 2u);
    EXPECT_FALSE(again.ended);
}

}  // namespace
