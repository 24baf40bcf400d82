/*
 * Plays the shooting field through its opening, stages, spawns, hits, rewards and thefts, and
 * compares counters, labels and the saved profile. ShootField brings a running scene to a quiet
 * tick with its flies hidden; placeFly then lists still flies at chosen points, and a drag fires a
 * silk at them. Stages are reached by writing m_nTick, since the stage is tick / 300 + 1, and
 * chance is steered by queueing draws just before the call or shot that uses them. An empty field
 * gets a new fly in the next frame, so a test places its flies before it steps.
 */
#include "MiniGameFixture.h"

#include "base/GameRandom.h"
#include "engine/BitmapLabel.h"
#include "engine/Log.h"
#include "engine/Slider.h"
#include "engine/testing/Harness.h"
#include "minigames/shoot/CCorpseData.h"
#include "minigames/shoot/CCorpseOtherTool.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using CJQ::CCorpseFly;
using CJQ::CCorpseManager;
using CJQ::stCorpserFlyAppear;
using engine::Point;
using minigame_test::MiniGameFixture;

// A drag from above to below the spider shoots one plain silk straight up from (480, 180).
const Point kAbove(480, 300);
const Point kBelow(480, 200);
// Where a silk shot straight up meets a fly first.
const Point kOnTheShot(480, 260);
// Ticks 152 to 179 of stage 1 roll no row.
constexpr int kQuietTick = 151;
// Draws of the generator as fractions of 2^31.
constexpr long kDrawZero = 0;
// The highest draw, just under the whole range, for a chance that has to miss.
constexpr long kDrawTop = 2147483647;

// Matches the end of the path and counts since the log began, so callers subtract an earlier
// count.
int playsOf(const char* file) {
    int count = 0;
    for (const engine::Audio::Call& call : engine::testing::audioCalls()) {
        if (call.name == "playEffect" && call.file.ends_with(file)) {
            ++count;
        }
    }
    return count;
}

class ShootField : public MiniGameFixture {
protected:
    // Runs the scene past its opening, empties the field and goes to quiet ticks.
    CCorpseManager* enterQuietField(const std::function<void(CPlayer&)>& profile = nullptr) {
        CCorpseManager* game = enterShootGame(profile);
        if (game == nullptr || !playOpening()) {
            return nullptr;
        }
        // Hides the flies the opening spawned. They stay in the list, which is why tests compare
        // list sizes with a count taken beforehand.
        for (CCorpseFly* fly : flies()) {
            fly->setVisible(false);
        }
        // The next firing is then 152, the first of the quiet ticks.
        game->m_nTick = kQuietTick;
        return game;
    }

    // A listed fly of the kind standing still at the point, with the health.
    static CCorpseFly* placeFly(int kind, const Point& at, float hp) {
        gameRandom().queueScripted({kDrawZero});
        // The game's own spawn puts the fly in the field's list; its kind, data, health, scale and
        // place are overwritten below.
        shootGame()->addCorpseFly(shootGame()->m_nTick, true);
        CCorpseFly* fly = flies().back();
        // Without this and the stopped actions the fly would move on from the point set below. It
        // can still steal and turn back, as the theft test shows.
        fly->unscheduleAllSelectors();
        fly->m_pSprite->stopAllActions();
        fly->m_nKind = kind;
        // These are the type's unscaled values. They bring their own health, so the wanted one has
        // to be set after them.
        fly->m_stFly = CJQ::CCorpseData::Instance()->readCorpserTypeDB(kind);
        fly->m_stFly.fHp = hp;
        fly->m_pSprite->setScale(0.7f);
        fly->m_pSprite->setPosition(at);
        return fly;
    }

    // m_nScore holds three times the points, so a kill worth nScore points adds 3 * nScore to it.
    static int plainScore() { return shootGame()->m_nScore / 3; }
    static int nScoreOf(int kind) { return CJQ::CCorpseData::Instance()->readCorpserTypeDB(kind).nScore; }
};

// --- the opening

struct OpeningCase {
    const char* name;
    std::function<void(CPlayer&)> profile;
    // Whether the resume offer, panel 4, must show once the save is read.
    bool offered;
    // Arrows expected on the spider's four buttons after the save read and a declined offer, if
    // there was one.
    std::array<int, 4> filled;
};

// Makes the test framework print the case's name instead of the raw bytes of the struct.
void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.name;
}

class ShootOpening : public ShootField, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(ShootOpening, HintThenSaveReadThenShopAndNothingMovesUnderAModal) {
    const OpeningCase& c = GetParam();
    CCorpseManager* game = enterShootGame(c.profile);
    ASSERT_NE(game, nullptr);
    // The cross-fade lasts several tick intervals, so a count still at 1 shows that the hint
    // halted the field at the first firing.
    EXPECT_EQ(game->m_nTick, 1);
    EXPECT_TRUE(isPanelShown(5)) << "the aiming hint at the first firing";
    EXPECT_EQ(game->getPanel(5)->m_pQuestion->getString(), "控制蜘蛛瞄准，放开射击！");
    // The flag is true while no run is stored. It is already false in the case that stored one,
    // hence the second half.
    EXPECT_TRUE(player()->isCorpseOpenContinue() || c.offered);
    CCorpseFly* first = flies().at(0);
    const Point flyAt = first->m_pSprite->getPosition();
    engine::testing::advance(1.0);
    EXPECT_EQ(game->m_nTick, 1);
    EXPECT_EQ(first->m_pSprite->getPosition(), flyAt) << "nothing moves while a modal shows";

    ASSERT_TRUE(passAimHint());
    EXPECT_FALSE(player()->isCorpseOpenContinue()) << "a run is under way";
    EXPECT_EQ(isPanelShown(4), c.offered);
    if (c.offered) {
        EXPECT_EQ(game->getPanel(4)->m_pQuestion->getString(), "上次记录为第05波 ");
        // Cancel. The opening goes on to the shop as if nothing had been stored.
        tapPanel(4, false);
        EXPECT_EQ(player()->getCorpseCout(), 1u) << "a declined offer stores stage 1";
    }
    for (std::size_t kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(spider()->m_aButtons[kind].nNum, c.filled[kind]) << "kind " << kind;
    }
    // The save read is the second firing and the shop belongs to the third, so it must not be up
    // yet.
    EXPECT_FALSE(isShopShown());
    ASSERT_TRUE(stepUntil([] { return isShopShown(); }));
    EXPECT_EQ(game->m_nTick, 3);
    EXPECT_TRUE(game->isSchedulerPaused());
    ASSERT_TRUE(passArrowShop());
    EXPECT_TRUE(stepTicks(5)) << "play starts once the shop is closed";
}

void storeRunAtStage5(CPlayer& p) {
    // False marks a run under way, which is what brings up the resume offer; the stage in that
    // offer comes from setCorpseCout.
    p.setCorpseOpenContinue(false, true);
    p.setCorpseCout(5, true);
    p.setCorpseCakeNums(2, true);
    p.setCorpseArrowNums(1, 2, true);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ShootOpening,
                         ::testing::Values(OpeningCase{"NewProfile", nullptr, false, {3, 1, 1, 1}},
                                           OpeningCase{"CarryLimitsNeverStored",
                                                       [](CPlayer& p) {
                                                           // Every carry number is stored as 1, yet the buttons
                                                           // must fill as for a new profile, the first one to
                                                           // 3.
                                                           for (unsigned kind = 1; kind <= 4; ++kind) {
                                                               p.setArrowCarryNums(kind, 1, true);
                                                           }
                                                       },
                                                       false,
                                                       {3, 1, 1, 1}},
                                           OpeningCase{"RunToResumeAtStage5", &storeRunAtStage5, true, {3, 1, 1, 1}}),
                         [](const ::testing::TestParamInfo<OpeningCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(ShootField, AnAcceptedOfferStillShowsTheArrowShopAndAnnouncesTheStage) {
    CCorpseManager* game = enterShootGame(&storeRunAtStage5);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(passAimHint());
    ASSERT_TRUE(isPanelShown(4));
    tapPanel(4, true);
    // Stage 5 starts at (5 - 1) * 300 = 1200 ticks, which at 0.1 s each are the 120 seconds
    // checked next.
    EXPECT_EQ(game->m_nTick, 1200);
    EXPECT_EQ(game->getSeconds(), 120);
    EXPECT_FALSE(isPanelShown(4));
    // The jump to 1200 skips the third firing, where a new run meets the shop, so the first firing
    // after the resume has to show it.
    ASSERT_TRUE(stepTicks(1));
    EXPECT_TRUE(isShopShown()) << "the resumed run passes the arrow shop";
    EXPECT_EQ(game->m_pStageBanner->getString(), "STAGE 5");
    EXPECT_EQ(player()->getCorpseCout(), 5u) << "the stage is saved again";
}

// --- stages and spawns

TEST_F(ShootField, TickThreeHundredStartsStageTwoWithTheBannerAndASave) {
    CCorpseManager* game = enterQuietField();
    ASSERT_NE(game, nullptr);
    // One firing gives 299, the last tick of stage 1, and the next gives 300, so the two halves of
    // the test stand on either side of the change.
    game->m_nTick = 298;
    ASSERT_TRUE(stepTicks(1));
    EXPECT_EQ(game->m_nStage, 1);
    EXPECT_EQ(game->m_pStageBanner->getString(), "") << "stage 1 is never announced";
    EXPECT_EQ(player()->getCorpseCout(), 1u);
    EXPECT_FLOAT_EQ(game->m_pStageSlider->getValue(), 299.0f);
    // Taken just before the change of stage, so that growth of the store's write log can be put
    // down to the autosave.
    const std::size_t writes = engine::testing::storeSets().size();

    ASSERT_TRUE(stepTicks(1));
    EXPECT_EQ(game->m_nStage, 2);
    EXPECT_EQ(game->m_pStageBanner->getString(), "STAGE 2");
    // Read in the frame the tick arrives, before the banner has had time to shrink.
    EXPECT_FLOAT_EQ(game->m_pStageBanner->getScale(), 1.5f);
    EXPECT_EQ(game->m_pStageBanner->getPosition(), Point(480, 420));
    EXPECT_EQ(player()->getCorpseCout(), 2u) << "the autosave";
    EXPECT_GT(engine::testing::storeSets().size(), writes);
    EXPECT_EQ(game->m_pStageLabel->getString(), "2");
    EXPECT_FLOAT_EQ(game->m_pStageSlider->getValue(), 1.0f) << "tick mod 300 on the slider's 1 to 300";
    engine::testing::advance(2.6);
    EXPECT_FLOAT_EQ(game->m_pStageBanner->getScale(), 0.0f) << "the banner shrinks away";
}

TEST_F(ShootField, AFailedRollEndsTheScanAndEachSpawnLogsItsHealth) {
    CCorpseManager* game = enterQuietField();
    ASSERT_NE(game, nullptr);
    const std::size_t before = flies().size();
    // Row 1 always spawns (three draws of its fly follow its roll); row 2's roll fails.
    gameRandom().queueScripted({kDrawZero, kDrawZero, kDrawZero, kDrawZero, 1500000000L, kDrawZero});
    // Row 1 and its fly take four draws and row 2 takes one, 1500000000 of 2^31 or about 0.70,
    // which makes five. The sixth scripted draw must stay unused.
    const std::uint64_t draws = gameRandom().drawCount();
    // Drops the lines of earlier spawns, so a match can come only from the call below.
    engine::clearCapturedLines();
    // The tick is passed in and need not be the field's own, which stands at 151. False has the
    // rows rolled; true, as in placeFly, asks for a fly outright.
    game->addCorpseFly(150, false);
    EXPECT_EQ(gameRandom().drawCount() - draws, 5u) << "row 3 is not rolled";
    ASSERT_EQ(flies().size(), before + 1);
    EXPECT_EQ(flies().back()->m_nKind, 1);
    // The log is searched for the health as a whole number, with the fraction cut off.
    const int hp = static_cast<int>(flies().back()->m_stFly.fHp);
    EXPECT_TRUE(engine::hasLoggedLine(std::to_string(hp)));
    gameRandom().queueScripted({});
}

TEST_F(ShootField, RowsScaleWithTheStageUpToTwelveSteps) {
    struct Case {
        int rowStage;
        int kind;
        int stage;
        float hp;
        float speed;
    };
    ASSERT_NE(runShootGame(), nullptr) << "the scene builds the tables";
    const std::vector<stCorpserFlyAppear>& rows = CJQ::CCorpseData::Instance()->getAppearRows();
    // Finds the first row of a stage and kind. A missing row fails the test but returns an empty
    // row, so the remaining checks still run.
    const auto rowOf = [&rows](int stage, int kind) {
        for (const stCorpserFlyAppear& row : rows) {
            if (row.nStage == stage && row.nKind == kind) {
                return row;
            }
        }
        ADD_FAILURE() << "no row " << stage << "/" << kind;
        return stCorpserFlyAppear{};
    };
    const CJQ::stOtherData other = CJQ::CCorpseData::Instance()->readOtherData();
    const Case cases[] = {{2, 2, 2, 73.5f, 153.0f}, {10, 9, 10, 465.40f, 125.48f}};
    for (const Case& c : cases) {
        const stCorpserFlyAppear scaled = CCorpseManager::scaleRow(rowOf(c.rowStage, c.kind), c.stage, other);
        EXPECT_NEAR(scaled.stFly.fHp, c.hp, 0.01f) << "stage " << c.stage;
        EXPECT_NEAR(scaled.stFly.fSpeed, c.speed, 0.01f) << "stage " << c.stage;
    }
    const stCorpserFlyAppear row = rowOf(10, 9);
    // Health must still grow from stage 38 to 39, while 40 and 90 have to equal stage 12 in full.
    // A plain cap at stage 12 would fail this line.
    EXPECT_GT(CCorpseManager::scaleRow(row, 39, other).stFly.fHp, CCorpseManager::scaleRow(row, 38, other).stFly.fHp);
    EXPECT_EQ(CCorpseManager::scaleRow(row, 40, other), CCorpseManager::scaleRow(row, 12, other));
    EXPECT_EQ(CCorpseManager::scaleRow(row, 90, other), CCorpseManager::scaleRow(row, 12, other));
}

TEST_F(ShootField, StageElevenSpawnsFromStageTensRowsScaledForEleven) {
    CCorpseManager* game = enterQuietField();
    ASSERT_NE(game, nullptr);
    gameRandom().queueScripted({kDrawZero});
    // 3000 / 300 + 1 is stage 11. The call below passes tick 0, which would be stage 1, to show
    // which of the two decides.
    game->m_nTick = 3000;
    game->addCorpseFly(0, true);
    EXPECT_EQ(game->m_nStage, 11) << "the empty field's spawn takes the run's stage, not tick 0's";
    const CCorpseFly* fly = flies().back();
    // Scaling for stage 11 starts from a row of stage 10.
    EXPECT_EQ(fly->m_stAppear.nStage, 10);
    const stCorpserFlyAppear scaled =
        CCorpseManager::scaleRow(fly->m_stAppear, 11, CJQ::CCorpseData::Instance()->readOtherData());
    stCorpserFlyAppear unscaled = fly->m_stAppear;
    // Puts the type's table values back into the row, so the expected health is scaled once from
    // them, whatever the fly's own row holds by now.
    unscaled.stFly = CJQ::CCorpseData::Instance()->readCorpserTypeDB(fly->m_nKind);
    EXPECT_FLOAT_EQ(fly->m_stFly.fHp,
                    CCorpseManager::scaleRow(unscaled, 11, CJQ::CCorpseData::Instance()->readOtherData()).stFly.fHp);
    EXPECT_GT(scaled.stFly.fHp, 0.0f);
}

TEST_F(ShootField, AnEmptyFieldGetsAFlyInTheNextFrame) {
    CCorpseManager* game = enterQuietField();
    ASSERT_NE(game, nullptr);
    const std::size_t before = flies().size();
    // A single frame is far shorter than a tick, so the fly comes from the check for an empty
    // field and not from a rolled row.
    engine::testing::step();
    ASSERT_EQ(flies().size(), before + 1);
    EXPECT_TRUE(flies().back()->isVisible());
    EXPECT_EQ(flies().back()->m_stAppear.nStage, 1);
    engine::testing::step();
    EXPECT_EQ(flies().size(), before + 1) << "one fly while one is live";
}

// --- the judge: silks fired by real drags

struct SplashCase {
    const char* name;
    // Arrow kind of a buff started before the shot; 0 for plain silk.
    int buff;
    // Places of further flies near the one the silk meets first.
    std::vector<Point> others;
    // Counts the fly hit directly as well as those killed by the splash.
    int kills;
    int bonus;
    // Empty when no bonus is paid.
    const char* label;
};

void PrintTo(const SplashCase& c, std::ostream* os) {
    *os << c.name;
}

class ShootSplash : public ShootField, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(ShootSplash, AKillSplashesAroundTheSilkAndOnlyAPlainSilkPaysTheBonus) {
    const SplashCase& c = GetParam();
    ASSERT_NE(enterQuietField(), nullptr);
    std::vector<CCorpseFly*> placed{placeFly(1, kOnTheShot, 50.0f)};
    for (const Point& at : c.others) {
        placed.push_back(placeFly(1, at, 50.0f));
    }
    // A listed fly without health, lying on the silk's path ten units before the live one. It must
    // neither stop the silk nor add to the score.
    CCorpseFly* fallen = placeFly(1, Point(480, 250), 0.0f);
    if (c.buff != 0) {
        // Started before the drag, so the silk is already of that kind when it is fired.
        spider()->addBuff(c.buff);
    }
    aimByDrag(kAbove, kBelow, 0);
    // Stopping in the frame of the kill matters for the last check, which compares the label with
    // the silk's present place.
    ASSERT_TRUE(stepUntil([&placed] { return placed[0]->m_stFly.fHp <= 0.0f; }, 1.0 / 60.0));
    int dead = 0;
    // The fly that was dead from the start is not in this list, so it cannot raise the count.
    for (const CCorpseFly* fly : placed) {
        dead += fly->m_stFly.fHp <= 0.0f ? 1 : 0;
    }
    EXPECT_EQ(dead, c.kills);
    EXPECT_EQ(plainScore(), c.kills * nScoreOf(1) + c.bonus);
    EXPECT_EQ(shootGame()->m_pPerfectLabel->getString(), c.label);
    EXPECT_FLOAT_EQ(fallen->m_stFly.fHp, 0.0f) << "a dead fly is never hurt or paid again";
    if (c.bonus != 0) {
        EXPECT_EQ(shootGame()->m_pPerfectLabel->getPosition(), silks()[0]->pSprite->getPosition() - Point(43, 25));
    }
}

// The extra flies stand 18 to the side and 8 below the point of the hit, about 20 away, so a silk
// going straight up reaches them by its splash. The last case repeats the first layout with a
// buff, so only the kind of silk differs.
INSTANTIATE_TEST_SUITE_P(
    Table, ShootSplash,
    ::testing::Values(SplashCase{"PlainTwoBySplashIsHolyShit", 0, {{462, 252}, {498, 252}}, 3, 135, "HolyShit+135"},
                      SplashCase{"PlainOneBySplashIsPerfect", 0, {{462, 252}}, 2, 60, "Perfect+60"},
                      SplashCase{"PlainAloneHasNoBonus", 0, {}, 1, 0, ""},
                      SplashCase{"WideSilkHasNoBonus", 3, {{462, 252}, {498, 252}}, 3, 0, ""}),
    [](const ::testing::TestParamInfo<SplashCase>& tested) { return std::string(tested.param.name); });

struct RewardCase {
    const char* name;
    int kind;
    // Scripted just before the shot, as the draw that the kill's reward uses.
    long draw;
    // Plain arrows left after the shot, the returned arrow and the reward.
    int plainAfter;
    int cakes;
    // Money sounds expected within a second of the kill.
    int moneySounds;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class ShootReward : public ShootField, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ShootReward, AKillPaysScoreGoldAndItsKindsReward) {
    const RewardCase& c = GetParam();
    CCorpseManager* game = enterQuietField();
    ASSERT_NE(game, nullptr);
    CCorpseFly* fly = placeFly(c.kind, kOnTheShot, 50.0f);
    // Three plain arrows become one. The shot takes it and the hit gives it back, leaving 1; kind
    // 5 adds another, leaving 2.
    spider()->chgSilkNum(-2);
    // Gold and cakes are compared by difference, so the profile's starting amounts do not matter.
    const unsigned gold = player()->getGold();
    const unsigned cakes = player()->getCake();
    const int sounds = playsOf("GetMoney.mp3");
    gameRandom().queueScripted({c.draw});
    aimByDrag(kAbove, kBelow, 0);
    ASSERT_TRUE(stepUntil([fly] { return fly->m_stFly.fHp <= 0.0f; }));
    gameRandom().queueScripted({});

    // A lone kill earns no bonus, so the score is the kind's own.
    EXPECT_EQ(plainScore(), nScoreOf(c.kind));
    EXPECT_EQ(player()->getGold(),
              gold + static_cast<unsigned>(CJQ::CCorpseData::Instance()->readCorpserTypeDB(c.kind).nGold));
    EXPECT_EQ(spider()->m_aButtons[0].nNum, c.plainAfter) << "a plain hit gives its arrow back";
    EXPECT_EQ(game->m_pArrowRewardIcon->isVisible(), c.kind == 5);
    // The profile has every cake at the moment of the kill; the sounds counted below come after.
    EXPECT_EQ(player()->getCake(), cakes + static_cast<unsigned>(c.cakes));
    EXPECT_EQ(game->m_nCakesWon, c.cakes);
    EXPECT_EQ(game->m_pCakeRewardIcon->isVisible(), c.cakes == 1);
    std::vector<int> heard;
    for (int tenth = 0; tenth < 11; ++tenth) {
        // Sampled before each advance, so the first entry is the moment of the kill and the
        // eleventh is one second later. Ten cakes must therefore read 0 to 10.
        heard.push_back(playsOf("GetMoney.mp3") - sounds);
        engine::testing::advance(0.1);
    }
    EXPECT_EQ(heard.back(), c.moneySounds);
    if (c.cakes == 10) {
        EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "one cake every 0.1 s";
    }
}

// For kind 7 the zero draw falls inside the one-in-ten chance and the top draw outside it.
INSTANTIATE_TEST_SUITE_P(Table, ShootReward,
                         ::testing::Values(RewardCase{"KindFiveGivesAnArrow", 5, kDrawTop, 2, 0, 0},
                                           RewardCase{"KindSevenOneInTenGivesTenCakes", 7, kDrawZero, 1, 10, 10},
                                           RewardCase{"KindSevenOtherwiseOneCake", 7, kDrawTop, 1, 1, 1},
                                           RewardCase{"KindNinePaysItsGold", 9, kDrawTop, 1, 0, 0}),
                         [](const ::testing::TestParamInfo<RewardCase>& tested) {
                             return std::string(tested.param.name);
                         });

// --- theft and the cheese's return

TEST_F(ShootField, ATheftTurnsTheFlyBackAndAKillReturnsTheCheeseToTheFirstEmptyLane) {
    CCorpseManager* game = enterQuietField();
    ASSERT_NE(game, nullptr);
    CCorpseFly* first = placeFly(1, game->getCheeseHome(0), 500.0f);
    CCorpseFly* second = placeFly(1, game->getCheeseHome(1), 50.0f);
    std::vector<CCorpseFly*> keepers;
    // Kinds that pass a cheese without taking it. They share lane 2, so its cheese must still be
    // there after the step.
    for (const int kind : {5, 7, 8}) {
        keepers.push_back(placeFly(kind, game->getCheeseHome(2), 500.0f));
    }
    engine::testing::step();
    for (CCorpseFly* thief : {first, second}) {
        EXPECT_TRUE(thief->m_bBack);
        EXPECT_TRUE(thief->m_bHasCheese);
    }
    EXPECT_FALSE(game->isCheeseHere(0));
    EXPECT_FALSE(game->isCheeseHere(1));
    EXPECT_FALSE(game->getCheese(1)->isVisible());
    for (CCorpseFly* keeper : keepers) {
        EXPECT_FALSE(keeper->m_bBack) << "kind " << keeper->m_nKind << " never turns back";
        keeper->setVisible(false);
    }
    EXPECT_TRUE(game->isCheeseHere(2));

    // The first thief vanishes with its cheese, so lanes 0 and 1 are both empty when the second
    // one dies. The cheese taken from lane 1 then has to come back to lane 0.
    first->setVisible(false);
    // A thief that has turned back is already flying off; its move has to end before it can be put
    // in the silk's way.
    second->m_pSprite->stopAllActions();
    second->m_pSprite->setPosition(kOnTheShot);
    aimByDrag(kAbove, kBelow, 0);
    ASSERT_TRUE(stepUntil([second] { return second->m_stFly.fHp <= 0.0f; }));
    EXPECT_FALSE(second->m_bHasCheese);
    EXPECT_TRUE(game->isCheeseHere(0)) << "lane 0 gets the cheese back first";
    EXPECT_FALSE(game->isCheeseHere(1));
    engine::Sprite* cheese = game->getCheese(0);
    EXPECT_TRUE(cheese->isVisible());

    // The cheese already counts as present in lane 0 but is still flying there, so this fly
    // arrives in between.
    CCorpseFly* late = placeFly(1, game->getCheeseHome(0), 500.0f);
    engine::testing::step();
    EXPECT_TRUE(late->m_bBack) << "a fly at an empty-handed home still turns back";
    EXPECT_FALSE(late->m_bHasCheese) << "a cheese on its way home cannot be taken";
    // Long enough for the cheese to finish its flight home.
    engine::testing::advance(1.1);
    EXPECT_EQ(cheese->getPosition(), game->getCheeseHome(0));
}

TEST_F(ShootField, AFallingDeadFlyTakesNoCheeseAndDoesNotTurn) {
    CCorpseManager* game = enterQuietField();
    ASSERT_NE(game, nullptr);
    // A live fly keeps the field from counting as empty, so no replacement is spawned while the
    // dead one falls.
    CCorpseFly* keep = placeFly(1, Point(700, 600), 500.0f);
    CCorpseFly* dead = placeFly(1, Point(50, 560), 0.0f);
    // Starts the fall; the health of 0 given above does not do so by itself.
    dead->setDead();
    // Either the fly or its sprite may be the one that is hidden at the end of the fall.
    ASSERT_TRUE(stepUntil([dead] { return !dead->isVisible() || !dead->m_pSprite->isVisible(); }));
    EXPECT_FALSE(dead->m_bBack);
    EXPECT_FALSE(dead->m_bHasCheese);
    for (int lane = 0; lane < 3; ++lane) {
        EXPECT_TRUE(game->isCheeseHere(lane));
        EXPECT_TRUE(game->getCheese(lane)->isVisible());
    }
    EXPECT_TRUE(keep->isVisible());
}

TEST_F(ShootField, ASkeweredCarrierCarriedPastTheEdgeCostsNoCheese) {
    CCorpseManager* game = enterQuietField();
    ASSERT_NE(game, nullptr);
    // With 1 health left the carrier dies from the first hit, after the step below has let it take
    // the cheese.
    CCorpseFly* carrier = placeFly(1, game->getCheeseHome(2), 1.0f);
    engine::testing::step();
    ASSERT_TRUE(carrier->m_bHasCheese);
    carrier->m_pSprite->stopAllActions();
    // 0.9659 and 0.2588 are the cosine and sine of 15 degrees, so the carrier sits 150 units from
    // (480, 150) along the aim.
    carrier->m_pSprite->setPosition(Point(480 + 150 * 0.9659f, 150 + 150 * 0.2588f));
    spider()->addBuff(2);
    // An aim of 15 degrees, to the right.
    aimByDrag(Point(680, 203.6f), Point(580, 176.8f), 0);
    ASSERT_TRUE(stepUntil([carrier] { return carrier->m_stFly.fHp <= 0.0f; }));
    EXPECT_FALSE(carrier->m_bHasCheese);
    // Waits on the sprite's position and not on visibility, because shooFlies may hide the carrier
    // too while it is left of 700.
    ASSERT_TRUE(stepUntil([carrier] {
        shooFlies();
        return carrier->m_pSprite->getPositionX() > 1020.0f;
    }));
    // One more frame lets the field deal with a fly beyond the edge before the cheeses are
    // counted.
    engine::testing::step();
    EXPECT_EQ(game->getCheeses(), 3);
}

}  // namespace
