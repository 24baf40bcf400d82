// The battle's loading screen: what it shows, the order of its random draws and
// the touches it eats, driven through the battle scene as the game runs it.

#include "BattleFixture.h"
#include "FieldTouchProbe.h"

#include "battle/CLoading.h"
#include "data/CStaticDB.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "widgets/CKXLabelTTF.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using battle_test::BattleFixture;
using battle_test::BattleSetup;
using battle_test::FieldTouchProbe;
namespace input = engine::testing;

st_Stage_DB stageRecord(unsigned stage) {
    st_Stage_DB record;
    CStaticDB::m_pThis->readStageDB(record, static_cast<unsigned char>(stage));
    return record;
}

// The first campaign stage of the task kind.
unsigned firstStageOfKind(int kind) {
    for (unsigned stage = 1; stage <= 100; ++stage) {
        if (stageRecord(stage).task.kind == kind) {
            return stage;
        }
    }
    return 0;
}

// The texts of the screen's labels, in the order they were added.
std::vector<std::string> labelTexts(const CLoading* loading) {
    std::vector<std::string> texts;
    for (const CKXLabelTTF* label : battle_test::childrenOf<CKXLabelTTF>(loading)) {
        texts.push_back(label->getFrontLabel()->getString());
    }
    return texts;
}

unsigned tipCount() {
    unsigned count = 0;
    while (!CStaticDB::m_pThis->getLoadingRandDialog(count).empty()) {
        ++count;
    }
    return count;
}

class LoadingLayerTest : public BattleFixture {
protected:
    // Runs the battle and the frame in which its scene enters.
    static CLoading* enterLoading(const BattleSetup& setup) {
        CGameCore* core = runBattle(setup);
        if (core == nullptr) {
            return nullptr;
        }
        input::step();
        return core->m_pLoading;
    }
};

// The draws at battle creation come in a fixed order: the tip while the screen
// is made, the endless layout, then the fly's kind and pose when it enters.
struct DrawCase {
    const char* name;
    bool endless;
    std::vector<long> drawn;
    long tip;
    long layout;
    const char* flyFrame;
    float flyScale;
    std::uint64_t draws;
};

void PrintTo(const DrawCase& tested, std::ostream* out) {
    *out << tested.name;
}

class LoadingDrawTest : public LoadingLayerTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(LoadingDrawTest, DrawsInTheFixedOrder) {
    const DrawCase& tested = GetParam();
    std::uint64_t before = 0;
    BattleSetup setup{.stage = 1, .endless = tested.endless, .profile = [&](CPlayer&) {
                          before = gameRandom().drawCount();
                          gameRandom().queueScripted(tested.drawn);
                      }};
    CLoading* loading = enterLoading(setup);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(gameRandom().drawCount() - before, tested.draws);

    const std::vector<std::string> texts = labelTexts(loading);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], CStaticDB::m_pThis->getLoadingRandDialog(static_cast<unsigned>(tested.tip % tipCount())));
    if (tested.endless) {
        EXPECT_EQ(battle()->m_iEndlessLayout, static_cast<std::uint32_t>(tested.layout));
    }
    engine::Sprite* fly = loading->getFlySprite();
    EXPECT_EQ(fly->displayFrame(), engine::SpriteFrameCache::getInstance()->spriteFrameByName(tested.flyFrame));
    EXPECT_FLOAT_EQ(fly->getScaleX(), tested.flyScale);
    EXPECT_EQ(fly->getNumberOfRunningActions(), 1u) << "the fly flaps for ever";
}

INSTANTIATE_TEST_SUITE_P(
    Battle, LoadingDrawTest,
    ::testing::Values(DrawCase{"campaign", false, {7, 13, 8, 3}, 7, -1, "Fly_Fly_5_1_1.png", 1.0f, 3},
                      DrawCase{"endlessBoss", true, {50, 13, 8, 3}, 50, 13, "Fly_Fly_9_2_1.png", 0.5f, 4}),
    [](const ::testing::TestParamInfo<DrawCase>& tested) { return std::string(tested.param.name); });

// Only a keep-cakes stage tells how many cakes must survive.
class LoadingCakeLineTest : public LoadingLayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoadingCakeLineTest, ShowsTheCakesToKeepOnlyInKeepCakesStages) {
    const int kind = GetParam();
    const unsigned stage = firstStageOfKind(kind);
    ASSERT_NE(stage, 0u);
    CLoading* loading = enterLoading(BattleSetup{.stage = stage});
    ASSERT_NE(loading, nullptr);

    const std::vector<std::string> texts = labelTexts(loading);
    const std::string line = "提示：保护" + std::to_string(stageRecord(stage).task.keep) + "个以上的蛋糕不被苍蝇吃掉";
    const bool shown = std::find(texts.begin(), texts.end(), line) != texts.end();
    EXPECT_EQ(shown, kind == 5) << "stage " << stage;
    EXPECT_EQ(texts.size(), kind == 5 ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(TaskKinds, LoadingCakeLineTest, ::testing::Values(1, 3, 5));

TEST_F(LoadingLayerTest, EatsEveryTouchWhileShown) {
    CLoading* loading = enterLoading(BattleSetup{.stage = 1});
    ASSERT_NE(loading, nullptr);
    auto* field = FieldTouchProbe::create();
    battle()->addChild(field);
    // Touches are dropped while the cross-fade into the battle runs.
    input::advance(0.6);

    for (const engine::Point& at : {engine::Point(0, 0), engine::Point(480, 320), engine::Point(959, 639)}) {
        input::tap(at);
    }
    EXPECT_EQ(field->touches, 0);

    // With no tool chosen no skill manager claims the tap the loading screen lets through.
    battle()->m_iToolChoice = 0;
    loading->setVisible(false);
    input::tap(engine::Point(480, 320));
    EXPECT_EQ(field->touches, 1);
}

// The letters wobble one after another, 0.2 s apart, for 0.8 s each, and the
// wave starts again every 2.0 s.
TEST_F(LoadingLayerTest, LettersWobbleInAWave) {
    CLoading* loading = enterLoading(BattleSetup{.stage = 1});
    ASSERT_NE(loading, nullptr);
    const struct {
        int frames;
        std::vector<std::size_t> moving;
    } moments[] = {{18, {0, 1}}, {66, {2, 3, 4, 5}}, {126, {0, 7, 8, 9}}};

    int stepped = 0;
    for (const auto& moment : moments) {
        input::steps(moment.frames - stepped);
        stepped = moment.frames;
        std::vector<std::size_t> moving;
        for (std::size_t i = 0; i < CLoading::kLetterCount; ++i) {
            if (loading->getLetter(i)->getNumberOfRunningActions() > 0) {
                moving.push_back(i);
            }
        }
        EXPECT_EQ(moving, moment.moving) << "after " << moment.frames << " frames";
    }
}

}  // namespace
