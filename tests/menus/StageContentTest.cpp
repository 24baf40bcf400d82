// The stage map's content: which stages are reachable and what they show in
// both sets, the glow and the pulse, a stage start and the second set's gates,
// pressed on the content's buttons.

#include "StageMapFixture.h"

#include "menus/CBuyTip.h"

namespace stage_map_test {
namespace {

using StageContentTest = StageMapFixture;

// The numbers come back in rising order, so one comparison with a list catches a missing stage as
// well as one that is reachable by mistake.
std::vector<unsigned> enabledStages(const CStageViewContent* content) {
    std::vector<unsigned> enabled;
    for (unsigned stage = 1; stage <= CStageViewContent::kStages; ++stage) {
        if (content->stageButton(stage)->isStateEnabled()) {
            enabled.push_back(stage);
        }
    }
    return enabled;
}

unsigned shownDots(const CStageViewContent* content) {
    unsigned shown = 0;
    for (unsigned stage = 1; stage <= CStageViewContent::kStages; ++stage) {
        for (const engine::Sprite* dot : content->pathDots(stage)) {
            shown += dot->isVisible() ? 1 : 0;
        }
    }
    return shown;
}

// The stage the glow stands under, 0 when it is hidden.
unsigned gloryStage(const CStageViewContent* content) {
    const engine::Sprite* glory = content->gloryEffect();
    if (!glory->isVisible()) {
        return 0;
    }
    for (unsigned stage = 1; stage <= CStageViewContent::kStages; ++stage) {
        const engine::Point& place = content->stageButton(stage)->getPosition();
        // The glow shares its button's x and stands 42 units lower, compared without tolerance. A
        // visible glow that is off every button's place falls through to 0, the same as a hidden
        // one.
        if (glory->getPosition().x == place.x && glory->getPosition().y == place.y - 42.0f) {
            return stage;
        }
    }
    return 0;
}

std::vector<unsigned> markedStages(const CStageViewContent* content) {
    std::vector<unsigned> marked;
    for (unsigned stage = 1; stage <= CStageViewContent::kStages; ++stage) {
        if (content->secondSetMark(stage)->isVisible()) {
            marked.push_back(stage);
        }
    }
    return marked;
}

TEST_F(StageContentTest, AFreshMapShowsOnlyStageOneReachableWithTheGlowOnItAndNothingFinished) {
    CStageSelectMain* map = enterMap();
    ASSERT_NE(map, nullptr);
    const CStageViewContent* content = map->getContent();
    EXPECT_EQ(content->getContentSize().width, 680.0f);
    EXPECT_EQ(content->getContentSize().height, 4 * 640.0f);
    EXPECT_EQ(enabledStages(content), std::vector<unsigned>{1});
    EXPECT_EQ(shownDots(content), 0u);
    EXPECT_EQ(gloryStage(content), 1u);
    EXPECT_TRUE(markedStages(content).empty());
    for (unsigned stage = 1; stage <= CStageViewContent::kStages; ++stage) {
        EXPECT_FALSE(content->starRow(stage)->isVisible()) << stage;
    }
    EXPECT_EQ(content->numberLabel(50)->getString(), "50");
    EXPECT_FALSE(manager()->m_bSecondStages);
    // 150 is three stars on each of the 50 stages.
    EXPECT_EQ(text(map->getStarsLabel()), "0/150");
    EXPECT_TRUE(map->getEndlessLocked()->isVisible());
    EXPECT_FALSE(map->getEndlessPanel()->isVisible());
}

// A stage after the first is reachable when the one before it has stars; its own stars do not
// help. With {2, 0, 3} stage 2 opens through stage 1 and stage 4 through stage 3, while stage 3
// stays shut although it has three stars. The glow goes to the first stage without stars, here
// stage 2.
TEST_F(StageContentTest, ClassicStarsShowTheirRowAndDotsAndOpenTheNextStageOnly) {
    struct Case {
        const char* name;
        std::vector<unsigned> stars;  // stages 1.. in order
        std::vector<unsigned> enabled;
        unsigned dots;
        unsigned glory;
    };
    // Stage 50 is left without stars, because a star there opens the second set and the map would
    // no longer show the classic frames checked below.
    std::vector<unsigned> allButLast(49, 2);
    std::vector<unsigned> enabledAll;
    for (unsigned stage = 1; stage <= 50; ++stage) {
        enabledAll.push_back(stage);
    }
    const Case cases[] = {
        {"two finished", {3, 1}, {1, 2, 3}, 6, 3},
        {"stars after a gap open only the stage after them", {2, 0, 3}, {1, 2, 4}, 3 + 4, 2},
        {"1 to 49: the glow moves to stage 50", allButLast, enabledAll, 125, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStageSelectMain* map = enterMap([&c](CPlayer& p) {
            for (unsigned stage = 1; stage <= CPlayer::kStages; ++stage) {
                // Every stage is written, with 0 past the end of the list, so that no stars of an
                // earlier case stay in the profile.
                p.setFinishedStars(stage, stage <= c.stars.size() ? c.stars[stage - 1] : 0, false);
            }
        });
        ASSERT_NE(map, nullptr);
        const CStageViewContent* content = map->getContent();
        EXPECT_EQ(enabledStages(content), c.enabled);
        EXPECT_EQ(shownDots(content), c.dots);
        EXPECT_EQ(gloryStage(content), c.glory);
        EXPECT_EQ(frameOf(content->starRow(1)), "StageSelect_Stars_" + std::to_string(c.stars[0]) + ".png");
        EXPECT_TRUE(content->starRow(1)->isVisible());
    }
}

TEST_F(StageContentTest, ASecondSetMapMarksTheReachableStagesNumbersThemFrom51AndPulsesTheNextOne) {
    // The sets get different star counts, three on the classic stages and two on the second set's
    // first two, so the frame of a star row tells which set the map shows: Stars_2 now and Stars_3
    // after the switch.
    CStageSelectMain* map = enterMap([](CPlayer& p) {
        openSecondSet(p);
        starStages(p, true, 2, 2);
    });
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getStageType(), E_STAGE_TYPE_SECOND);
    const CStageViewContent* content = map->getContent();
    EXPECT_TRUE(manager()->m_bSecondStages);
    EXPECT_EQ(enabledStages(content), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(markedStages(content), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_EQ(frameOf(content->stageButton(1)), "NewStageSelect_StageStartBack.png");
    EXPECT_EQ(frameOf(content->starRow(2)), "NewStageSelect_Stars_2.png");
    EXPECT_EQ(content->numberLabel(1)->getString(), "51");
    EXPECT_EQ(content->numberLabel(50)->getString(), "100");
    EXPECT_EQ(content->stageButton(2)->getPosition().y, 2352.0f) << "the second set's own places";
    // The second set shows no glow; its next stage stands out by the pulse of its mark and number.
    EXPECT_EQ(gloryStage(content), 0u);

    engine::testing::advance(0.1);
    EXPECT_GT(content->secondSetMark(3)->getScale(), 1.0f) << "the next stage pulses";
    EXPECT_GT(content->numberLabel(3)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(content->secondSetMark(2)->getScale(), 1.0f);

    engine::testing::advance(0.2);
    tapStageTab(map);
    engine::testing::advance(kSlideSeconds + 0.1);
    ASSERT_EQ(map->getStageType(), E_STAGE_TYPE_CLASSIC);
    EXPECT_FALSE(manager()->m_bSecondStages);
    EXPECT_TRUE(markedStages(content).empty());
    EXPECT_EQ(frameOf(content->stageButton(1)), "StageSelect_StageStart.png");
    EXPECT_EQ(frameOf(content->starRow(2)), "StageSelect_Stars_3.png");
    EXPECT_EQ(content->numberLabel(1)->getString(), "1");
    // The wait would let a pulse that still ran change the scale again, so a scale of 1 afterwards
    // shows that the switch both reset the nodes and ended the pulse.
    engine::testing::advance(0.5);
    EXPECT_FLOAT_EQ(content->secondSetMark(3)->getScale(), 1.0f) << "the pulse stopped at rest";
    EXPECT_FLOAT_EQ(content->numberLabel(3)->getScale(), 1.0f);
    // With all 50 classic stages starred there is no next stage, and the glow stays on the last
    // one.
    EXPECT_EQ(gloryStage(content), 50u);
}

// The pulse needs a finished stage in the second set. Here the classic stars open the set but it
// has none of its own, so stage 1 is reachable and both it and stage 2 keep their size.
TEST_F(StageContentTest, AnUnfinishedSecondSetPulsesNothing) {
    CStageSelectMain* map = enterMap(openSecondSet);
    ASSERT_NE(map, nullptr);
    engine::testing::advance(0.4);
    const CStageViewContent* content = map->getContent();
    EXPECT_EQ(enabledStages(content), std::vector<unsigned>{1});
    for (unsigned stage = 1; stage <= 2; ++stage) {
        EXPECT_FLOAT_EQ(content->secondSetMark(stage)->getScale(), 1.0f) << stage;
        EXPECT_FLOAT_EQ(content->numberLabel(stage)->getScale(), 1.0f) << stage;
    }
}

TEST_F(StageContentTest, APressOnAStageLightsItsPairAndAfterTheWiggleAsksForTheLoadoutWithTheStage) {
    // Stars on stage 1 serve twice: they make its star row visible for the press, and they make
    // stage 2 reachable, so that the later taps on it are not stopped by a disabled button.
    CStageSelectMain* map = enterMap([](CPlayer& p) { p.setFinishedStars(1, 2, false); });
    ASSERT_NE(map, nullptr);
    const CStageViewContent* content = map->getContent();
    const std::size_t mark = audioMark();

    scrollToStage(map, 1);
    // The centre is taken after the scroll, because scrolling moves the row on the screen.
    const engine::Point row = engine::testing::worldCentre(content->starRow(1));
    engine::testing::press(row);
    EXPECT_TRUE(content->starRow(1)->isLayerHighed());
    EXPECT_TRUE(content->stageButton(1)->isLayerHighed()) << "the button lights with its star row";
    engine::testing::release(row);
    EXPECT_FALSE(content->stageButton(1)->isLayerHighed());
    EXPECT_EQ(manager()->m_uStageNum, 1u) << "the star row starts its stage";
    EXPECT_TRUE(map->getShield()->isVisible());
    EXPECT_TRUE(map->getDimLayer()->isVisible());
    EXPECT_EQ(plays(kClick, mark), 1);
    // The shield takes the presses while the stage starts.
    tapNode(content->stageButton(2));
    EXPECT_EQ(manager()->m_uStageNum, 1u);

    engine::testing::advance(kWiggleSeconds);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_SKILL_SELECT);
    EXPECT_FALSE(map->getShield()->isVisible());
    EXPECT_FALSE(manager()->m_bOpenEndless);

    // No profile function is passed: the stars on stage 1 carry over from the first entry and keep
    // stage 2 reachable, without stars of its own.
    CStageSelectMain* again = enterMap();
    ASSERT_NE(again, nullptr);
    pressStage(again, 2);
    engine::testing::advance(kWiggleSeconds);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_SKILL_SELECT);
    EXPECT_EQ(manager()->m_uStageNum, 2u);
}

// A press on the first stage of a block meets its gate. Enough stars open the gate and the same
// press starts the stage; otherwise the buy tip appears and nothing starts.
TEST_F(StageContentTest, AClosedGateOpensForGoodAtItsStarsAndOtherwiseOffersItselfForSale) {
    struct Case {
        const char* name;
        std::function<void(CPlayer&)> profile;
        unsigned stage;
        unsigned gate;
        bool opens;
        const char* firstLine;
        const char* secondLine;
    };
    // Three stars on stages 1 to 39 and the rest on stage 40; stage 50 starred
    // after a gap, so the second set is open and the total counts to stage 40.
    const auto classicStars = [](unsigned total) {
        return [total](CPlayer& p) {
            starStages(p, false, 39);
            // Stages 1 to 39 hold 117 stars, and stage 40 takes what is left: 2 for a total of
            // 119, 3 for 120. A total below 117 would wrap around, as the numbers are unsigned.
            p.setFinishedStars(40, total - 117, false);
            p.setFinishedStars(CPlayer::kStages, 1, false);
        };
    };
    // Three stars on stages 1 to 10, none on 11, three on 12 to 20: 30 counted.
    const auto gapBeforeEleven = [](CPlayer& p) {
        openSecondSet(p);
        // All stars together make 57, which would reach the 55 of gate 3, so this case fails if
        // the counting goes on past the gap.
        starStages(p, true, 20);
        p.setNewStageFinishedStars(11, 0, false);
    };
    // Two stars on stages 1 to 10: 20 of the 25 that gate 2 needs.
    const auto twoStarsToTen = [](CPlayer& p) {
        openSecondSet(p);
        starStages(p, true, 10, 2);
    };
    // The first line names the stages that count and the stars they need, the second the price in
    // diamonds, which equals the gate's number: gate 3 asks for 55 stars on stages 51 to 70, or 3
    // diamonds.
    const Case cases[] = {
        {"gate 1 at 119 classic stars", classicStars(119), 1, 1, false, "蓝色关卡达到120星开启该关卡",
         "您可以支付1个钻石开启该关卡"},
        {"gate 2 short of its stars", twoStarsToTen, 11, 2, false, "关卡51-60达到25星开启该关卡",
         "您可以支付2个钻石开启该关卡"},
        {"gate 1 at 120 classic stars", classicStars(120), 1, 1, true, "", ""},
        {"gate 3 counts up to the first stage without stars", gapBeforeEleven, 21, 3, false,
         "关卡51-70达到55星开启该关卡", "您可以支付3个钻石开启该关卡"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStageSelectMain* map = enterMap(c.profile);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->getStageType(), E_STAGE_TYPE_SECOND);
        pressStage(map, c.stage);
        EXPECT_EQ(player()->isOpenStage(c.gate), c.opens);
        EXPECT_EQ(map->getBuyTip()->isVisible(), !c.opens);
        EXPECT_EQ(map->getShield()->isVisible(), c.opens);
        if (!c.opens) {
            EXPECT_EQ(text(dynamic_cast<CKXLabelTTF*>(map->getBuyTip()->getChildByTag(CBuyTip::kTagMainLabel))),
                      c.firstLine);
            EXPECT_EQ(text(dynamic_cast<CKXLabelTTF*>(map->getBuyTip()->getChildByTag(CBuyTip::kTagFirstPriceLabel))),
                      c.secondLine);
            continue;
        }
        engine::testing::advance(kWiggleSeconds);
        EXPECT_EQ(manager()->m_iCurrState, E_SCENE_SKILL_SELECT);
        // The game counts the second set from 51, so the map's stage 1 is handed over as 51.
        EXPECT_EQ(manager()->m_uStageNum, 50u + c.stage);
    }
}

TEST_F(StageContentTest, ABoughtGateNeedsItsExactPriceAndOpensWithoutStartingItsStage) {
    struct Case {
        unsigned diamonds;
        bool opens;
    };
    // Gate 3 costs 3 diamonds: a player with 3 opens it and has 0 left, one with 2 is refused and
    // keeps them.
    for (const Case c : {Case{3, true}, Case{2, false}}) {
        SCOPED_TRACE(c.diamonds);
        CStageSelectMain* map = enterMap([&c](CPlayer& p) {
            openSecondSet(p);
            // One star on each of 20 stages gives 20, short of the 55 that gate 3 asks, so the
            // diamonds alone decide. Stage 20 has its star, which makes stage 21 reachable.
            starStages(p, true, 20, 1);
            p.setOpenNewWould(true, false);
            p.setDiamond(c.diamonds, false);
            p.setOpenStage(2, true, false);
            // The first pass buys this gate and the profile carries over, so the second pass needs
            // it closed again.
            p.setOpenStage(3, false, false);
        });
        ASSERT_NE(map, nullptr);
        pressStage(map, 21);
        ASSERT_TRUE(map->getBuyTip()->isVisible());
        engine::testing::advance(kPopSeconds);
        // Marked after the press on the stage, so the one click counted below is that of the tip's
        // button.
        const std::size_t mark = audioMark();
        tapNode(map->getBuyTip()->getChildByTag(CBuyTip::kTagOKButton));

        EXPECT_FALSE(map->getBuyTip()->isVisible());
        EXPECT_EQ(player()->isOpenStage(3), c.opens);
        EXPECT_EQ(player()->getDiamond(), c.opens ? 0u : c.diamonds);
        EXPECT_EQ(plays(kClick, mark), 1);
        EXPECT_EQ(plays(kOpenedSound, mark), c.opens ? 1 : 0);
        EXPECT_EQ(screenTips(), std::vector<std::string>{c.opens ? "开启新关卡成功" : "您的钻石不足,无法开启关卡"});
        // A full wiggle is waited out, since a stage start changes the screen at its end and not
        // at the press.
        engine::testing::advance(kWiggleSeconds);
        EXPECT_EQ(manager()->m_iCurrState, E_SCENE_STAGE_SELECT) << "no stage starts";

        // The second press tells the two outcomes apart: a bought gate lets the stage start, and a
        // closed one holds it back again.
        pressStage(map, 21);
        engine::testing::advance(kWiggleSeconds);
        EXPECT_EQ(manager()->m_iCurrState, c.opens ? E_SCENE_SKILL_SELECT : E_SCENE_STAGE_SELECT)
            << "the next press passes a bought gate";
    }
}

}  // namespace
}  // namespace stage_map_test
