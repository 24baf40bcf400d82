/*
 * Starts single waves of the cut game and checks what they put on the field and how it moves.
 * makeWave sets the mode, level, summed seconds and scripted random draws before GameStart,
 * because the wave is laid out from them. The enemies land in the shared vector
 * CutGameCore::g_EmenyVect, which the tests read through enemies() and empty where an older wave
 * would disturb indexes or counts. After that the test clock moves the wave at 60 frames a second.
 * Mode 1 gives formations, mode 2 throws and the boss, and mode 3 card rounds.
 */
#include "CutGameFixture.h"

#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "minigames/cut/CVNStaticDB.h"
#include "widgets/CKXLabelTTF.h"

#include <cmath>
#include <set>

namespace {

using cut_test::CVNFlyModel;
using cut_test::kHalf;

// Waves made on their own, with the mode, level and summed intervals a
// scheduler would give them, added to the running screen and driven by the clock.
class CutWave : public cut_test::CutGameFixture {
protected:
    void SetUp() override {
        CutGameFixture::SetUp();
        // The vector is static and outlives a test, so enemies left in it would shift the
        // positions that the tests index.
        CutGameCore::g_EmenyVect.clear();
    }
    // Empties the vector while the game still stands, in the reverse order of SetUp.
    void TearDown() override {
        CutGameCore::g_EmenyVect.clear();
        CutGameFixture::TearDown();
    }

    // The draws are taken in the order they are queued, so a list must follow the order in which
    // the wave asks for them. An empty list is for tests that hold whatever is drawn. The model
    // joins the layer last, already laid out, and the layer then keeps it until removeFromParent.
    CVNFlyModel* makeWave(int mode, int level, float summed, const std::vector<long>& draws) {
        manager()->m_iCutGameMode = mode;
        CVNFlyModel* model = CVNFlyModel::create();
        model->setLevel(level);
        model->setSummedSeconds(summed);
        gameRandom().queueScripted(draws);
        model->GameStart();
        manager()->getSceneLayer(E_SCENE_STAGE_SELECT)->addChild(model);
        return model;
    }

    // Copies raw pointers in vector order, so index 0 is position 1 of the only wave. They hold no
    // reference: a sprite stays usable after it has left the vector because it is still a child of
    // its wave.
    static std::vector<engine::Sprite*> enemies() {
        std::vector<engine::Sprite*> found;
        for (const auto& entry : CutGameCore::g_EmenyVect) {
            found.push_back(entry.get());
        }
        return found;
    }

    static std::string frameName(const engine::Sprite* sprite) {
        return sprite->displayFrame() != nullptr ? sprite->displayFrame()->getName() : "";
    }

    // The tolerance of a thousandth absorbs float rounding in the moves and still catches a wrong
    // row or column.
    static void expectAt(const engine::Node* node, const engine::Point& at, const std::string& what) {
        EXPECT_NEAR(node->getPositionX(), at.x, 1e-3) << what;
        EXPECT_NEAR(node->getPositionY(), at.y, 1e-3) << what;
    }
};

// Draws of a level-0 mode-1 wave: two pumpkin picks at positions 2 and 3, the
// formation, the side, then kind 1 for every fly (and pumpkin frame 1 from 90 s).
std::vector<long> formationDraws(int formationDraw, int side, int positions, bool kindedPumpkins) {
    // The first 0 asks for two picks at level 0. Draws count from 0, so 1 and 2 pick positions 2
    // and 3, and side 4 is drawn as 3.
    std::vector<long> draws = {0, formationDraw, 1, 2, side - 1};
    // The loop runs over positions from 1 to one below the given number, so 9 stands for eight
    // enemies.
    for (int i = 1; i < positions; ++i) {
        // Before 90 s a pumpkin takes no draw, and an extra one here would shift the kinds after
        // it. Position 10 is also a pumpkin in the longer waves but needs no branch: the callers
        // start those at 100 s or later, where its frame takes one draw just as a fly's kind does.
        if (i == 2 || i == 3) {
            if (kindedPumpkins) {
                draws.push_back(0);
            }
            continue;
        }
        draws.push_back(0);
    }
    return draws;
}

TEST_F(CutWave, FormationsPlaceEachPositionOnItsLeg) {
    // Positions of one formation and axis travel the same distance. In formation 0 from side 1,
    // position 1 goes from -50 to 380 and position 8 from -150 to 280, both 430. In formation 1
    // later positions come from the facing edge: for side 4, position 1 goes from 690 down to 420
    // and position 6 from -50 up to 220.
    struct Case {
        int formation;
        int side;
        float summed;
        int positions;
        int position;
        engine::Point start;
        engine::Point end;
    };
    const Case cases[] = {
        {0, 1, 0.0f, 9, 1, {-50, 512}, {380, 512}},     {0, 1, 0.0f, 9, 8, {-150, 128}, {280, 128}},
        {0, 2, 0.0f, 9, 5, {1110, 512}, {680, 512}},    {1, 4, 0.0f, 9, 1, {192, 690}, {192, 420}},
        {1, 4, 0.0f, 9, 6, {384, -50}, {384, 220}},     {1, 2, 0.0f, 9, 7, {-50, 256}, {380, 256}},
        {2, 3, 60.0f, 9, 4, {768, -50}, {768, 320}},    {2, 3, 100.0f, 13, 9, {192, -250}, {192, 120}},
        {2, 4, 100.0f, 13, 12, {768, 890}, {768, 520}}, {3, 2, 100.0f, 17, 13, {1110, 512}, {660, 512}},
        {5, 3, 130.0f, 17, 16, {768, 790}, {768, 500}}, {4, 1, 120.0f, 17, 10, {1010, 384}, {560, 384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("formation " + std::to_string(c.formation) + " side " + std::to_string(c.side) + " position " +
                     std::to_string(c.position));
        CutGameCore::g_EmenyVect.clear();
        // From 120 s the draw chooses among the later formations, counted from 4, so formation 5
        // is scripted as draw 1.
        const int formationDraw = c.summed >= 120.0f ? c.formation - 4 : c.formation;
        CVNFlyModel* model =
            makeWave(1, 0, c.summed, formationDraws(formationDraw, c.side, c.positions, c.summed >= 90));
        const std::vector<engine::Sprite*> field = enemies();
        ASSERT_EQ(field.size(), static_cast<std::size_t>(c.positions - 1));
        // Nine positions give 8 enemies less 2 pumpkins, so 6 flies. Thirteen give 12 less 3, so
        // 9, since position 10 is a pumpkin too.
        EXPECT_EQ(model->getFlies(), c.positions - (c.positions > 10 ? 4 : 3)) << "picks 2 and 3, and 10 when there";
        engine::Sprite* enemy = field[static_cast<std::size_t>(c.position - 1)];
        expectAt(enemy, c.start, "start");
        // By 1.7 s the leg is done, while a level-0 wave gets away only at about 2.0 s, so the
        // enemies are still on the field.
        engine::testing::advance(1.7);
        expectAt(enemy, c.end, "end");
        model->removeFromParent();
    }
}

TEST_F(CutWave, RowCoordinatesFollowTheSideAndSwapForTheFourthSide) {
    // Side 4 columns: x by member; a row from side 2 runs on y by member.
    makeWave(1, 0, 0.0f, formationDraws(0, 4, 9, false));
    const std::vector<engine::Sprite*> field = enemies();
    ASSERT_EQ(field.size(), 8u);
    const float xs[] = {192, 384, 576, 768};
    // Members stand 192 apart. The vector holds the four of group 1 first and then the four of
    // group 2, which start 100 further out.
    for (std::size_t i = 0; i < 4; ++i) {
        expectAt(field[i], {xs[i], 690}, "group 1 member " + std::to_string(i + 1));
        expectAt(field[i + 4], {xs[i], 790}, "group 2 member " + std::to_string(i + 1));
    }
}

TEST_F(CutWave, PumpkinKindsAndPicksChangeAtNinetySeconds) {
    // Picks 2 and 3 (0-based draws 1 and 2), a repeated pick falling together with them.
    CVNFlyModel* early = makeWave(1, 0, 89.0f, {1, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0});
    // Here the first draw of 1 asks for three picks. After the formation draw, 1, 2 and 1 become
    // 2, 3 and 2, and the four unused entries hold 10.
    EXPECT_EQ(early->getPumpkinPicks(), (std::array<int, 7>{2, 3, 2, 10, 10, 10, 10}));
    std::vector<engine::Sprite*> field = enemies();
    ASSERT_EQ(field.size(), 8u);
    // Before 90 s the pumpkin is of kind 15 with frame 6, with no draw spent on it.
    EXPECT_EQ(field[1]->getTag(), 15);
    EXPECT_EQ(frameName(field[1]), "Skill_2_0_6.png");
    EXPECT_EQ(field[0]->getTag(), 1);
    // Eight enemies less two pumpkins: the repeated pick of position 2 counts once.
    EXPECT_EQ(early->getFlies(), 6);
    EXPECT_EQ(early->getAdded(), 8);

    CutGameCore::g_EmenyVect.clear();
    // From 90 s a pumpkin draws its frame v and is of kind v + 9.
    // Level 9: four picks (2, 3, 6, 6).
    makeWave(1, 9, 90.0f, {0, 0, 1, 2, 5, 5, 0, 2, 3, 5, 0, 0, 0, 0, 0});
    // After the four picks and the side, the draws 2, 3, 5, 0, 0, 0 go to positions 1 to 6.
    // Position 1 is a fly of kind 3. Position 2 has v = 4 and so kind 13, position 3 has v = 6 and
    // kind 15, and position 6 has v = 1 and kind 10.
    field = enemies();
    ASSERT_EQ(field.size(), 8u);
    EXPECT_EQ(field[0]->getTag(), 3);
    EXPECT_EQ(field[1]->getTag(), 13);
    EXPECT_EQ(frameName(field[1]), "Skill_2_0_4.png");
    EXPECT_EQ(field[2]->getTag(), 15);
    EXPECT_EQ(field[5]->getTag(), 10);
    EXPECT_EQ(frameName(field[5]), "Skill_2_0_1.png");

    CutGameCore::g_EmenyVect.clear();
    // Twelve enemies with two picks (1 and 2): the picks not drawn still hold 10.
    CVNFlyModel* wide = makeWave(1, 0, 100.0f, {0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    field = enemies();
    ASSERT_EQ(field.size(), 12u);
    std::vector<int> kinds;
    for (const engine::Sprite* enemy : field) {
        kinds.push_back(enemy->getTag());
    }
    // The tenth enemy is a pumpkin although it was not picked, because unused picks hold 10 and
    // this wave is long enough to have that position. That leaves 12 - 3 = 9 flies.
    EXPECT_EQ(kinds, (std::vector<int>{10, 10, 1, 1, 1, 1, 1, 1, 1, 10, 1, 1}));
    EXPECT_EQ(wide->getFlies(), 9);
}

TEST_F(CutWave, LevelsShortenTheFlightAndAnEscapedWaveReleasesTheData) {
    // A level takes 0.18 s off the 2.0 s flight up to level 3: level 2 gives 2.0 - 0.36 = 1.64 and
    // level 3 gives 1.46, where levels 4 and 9 stay too.
    struct Case {
        int level;
        double seconds;
    };
    for (const Case c : {Case{0, 2.0}, Case{2, 1.64}, Case{3, 1.46}, Case{4, 1.46}, Case{9, 1.46}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        CutGameCore::g_EmenyVect.clear();
        CVNFlyModel* model = makeWave(1, c.level, 0.0f, {});
        ASSERT_NE(CutStaticDB::CVNStaticDB::m_pThis, nullptr);
        engine::testing::advance(c.seconds - 2.0 / 60.0);
        EXPECT_EQ(CutGameCore::g_EmenyVect.size(), 8u) << "all still on their way";
        // Three frames span the end of the flight even where it falls between frames: 1.64 s is
        // 98.4 frames.
        engine::testing::steps(3);
        EXPECT_EQ(model->getGone(), 0) << "counted again from 0 once every enemy got away";
        EXPECT_TRUE(CutGameCore::g_EmenyVect.empty());
        EXPECT_EQ(CutStaticDB::CVNStaticDB::m_pThis, nullptr) << "every enemy got away: the data is released";
        // Enemies that got away are hidden but remain children of the wave until it is removed.
        for (engine::Node* enemy : model->getChildren()) {
            EXPECT_FALSE(enemy->isVisible());
        }
        const int millis = model->getMillis();
        engine::testing::steps(2);
        EXPECT_EQ(model->getMillis(), millis) << "the wave stops updating";
        model->removeFromParent();
    }
}

TEST_F(CutWave, ThrowsRiseOnTheirCurveAndTurnTwice) {
    // The curve is a cubic with control points c1 and c2. With unit draws of 0.5, c1 lies halfway
    // from x0 to x1 and c2 halfway from c1 to x1: for 300 and 580 that is 440, then 510. A pumpkin
    // flies for 2.1 s, a fly of kind 3 for 1.9 s.
    struct Case {
        long x0Draw;
        int kind;
        float x0;
        float x1;
        float c1;
        float c2;
        double seconds;
    };
    // Unit draws of 0.5 for u, u1 and u2; height 600; no start delay.
    const Case cases[] = {
        {200, 3, 300, 580, 440, 510, 1.9},
        {600, 3, 700, 230, 465, 347.5f, 1.9},
        {200, 15, 300, 580, 440, 510, 2.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x0 " + std::to_string(c.x0) + " kind " + std::to_string(c.kind));
        CutGameCore::g_EmenyVect.clear();
        // Count 2, the first chance a pumpkin at 1 for kind 15, else none.
        const bool pumpkin = c.kind == 15;
        // The order matters: count, first chance, the pumpkin's kind if the chance hit, second
        // chance, then the first enemy's own values. A fly's kind comes only after both chances,
        // so the two cases put their extra draw in different places.
        std::vector<long> draws = {0, pumpkin ? 9 : 0};
        if (pumpkin) {
            draws.push_back(0);
        }
        draws.push_back(0);
        if (!pumpkin) {
            draws.push_back(c.kind - 1);
        }
        // A draw of 200 gives x0 = 300, and 70 gives the height 600. The list ends with the first
        // enemy; the second takes unscripted draws, so only the front one is checked.
        for (long d : {c.x0Draw, kHalf, 70L, kHalf, kHalf, 0L}) {
            draws.push_back(d);
        }
        CVNFlyModel* model = makeWave(2, 0, 0.0f, draws);
        engine::Sprite* enemy = enemies().front();
        EXPECT_EQ(enemy->getTag(), c.kind);
        expectAt(enemy, {c.x0, -128}, "start");
        // The sprite carries its height as its user value, as the boss does.
        EXPECT_EQ(enemy->getUserInt(), 600);
        // Half the flight in frames, 57 for 1.9 s. Rounding guards against a product just below
        // the whole number.
        const int half = static_cast<int>(std::lround(c.seconds * 30.0));
        engine::testing::steps(half);
        // At half time a cubic curve weighs its points 1/8, 3/8, 3/8 and 1/8. Both ends lie at y =
        // -128, which gives -32, and both control points at the height, which gives 0.75 x 600, so
        // y is 418.
        const float x = 0.125f * c.x0 + 0.375f * c.c1 + 0.375f * c.c2 + 0.125f * c.x1;
        EXPECT_NEAR(enemy->getPositionX(), x, 0.05);
        EXPECT_NEAR(enemy->getPositionY(), -32.0f + 0.75f * 600.0f, 0.05);
        EXPECT_NEAR(enemy->getRotation(), 360.0f, 0.05);
        // Stops one frame short of the end to show that the enemy counts as gone neither early nor
        // late.
        engine::testing::steps(half - 1);
        EXPECT_EQ(model->getGone(), 0);
        engine::testing::step();
        expectAt(enemy, {c.x1, -128}, "end");
        EXPECT_FLOAT_EQ(enemy->getRotation(), 720.0f);
        EXPECT_FALSE(enemy->isVisible());
        model->removeFromParent();
    }
}

TEST_F(CutWave, ThrowCountsFollowTheLevel) {
    for (int level : {0, 4, 5, 7}) {
        CutGameCore::g_EmenyVect.clear();
        std::set<int> counts;
        // The count is level / 5 in whole numbers plus 2, 3 or 4, so levels 0 and 4 share one
        // range and 5 and 7 the next. Three different results in the set also show that no two
        // draws gave the same count.
        for (long draw : {0L, 1L, 2L}) {
            CutGameCore::g_EmenyVect.clear();
            CVNFlyModel* model = makeWave(2, level, 0.0f, {draw, 0, 0});
            counts.insert(model->getAdded());
            model->removeFromParent();
        }
        EXPECT_EQ(counts, (std::set<int>{level / 5 + 2, level / 5 + 3, level / 5 + 4})) << "level " << level;
    }
}

TEST_F(CutWave, TheBossCrossesInFourSeconds) {
    manager()->m_iCutGameMode = 2;
    CVNFlyModel* model = CVNFlyModel::create();
    // The boss wave is started directly, without GameStart and its draws, so makeWave cannot be
    // used here. The crossing covers 1160 points in 4 s.
    model->InitModel2_2();
    manager()->getSceneLayer(E_SCENE_STAGE_SELECT)->addChild(model);
    engine::Sprite* boss = enemies().front();
    EXPECT_EQ(boss->getTag(), 9);
    EXPECT_FLOAT_EQ(boss->getScale(), 1.5f);
    EXPECT_EQ(boss->getUserInt(), 320);
    expectAt(boss, {-50, 320}, "start");
    engine::testing::advance(4.0);
    expectAt(boss, {1110, 320}, "end");
    EXPECT_FALSE(boss->isVisible());
    EXPECT_TRUE(CutGameCore::g_EmenyVect.empty()) << "got away";
}

// --- card rounds

TEST_F(CutWave, CardRoundsLayTurnAndShuffle) {
    // The step time is the step delay less 100 ms: 1000 ms gives 0.9 s. With three cards the delay
    // is 1000 ms less 30 for each level, so level 10 has 700. Up to level 2 in this table the
    // sought fly shows from the start; from level 3 it stays hidden until the shuffling is over.
    struct Case {
        int level;
        std::size_t cards;
        float spacing;
        int steps;
        int stepDelay;
        float stepTime;
        bool soughtShown;
    };
    const Case cases[] = {
        {0, 3, 300, 3, 1000, 0.9f, true},  {2, 3, 300, 3, 940, 0.84f, true},   {3, 3, 300, 3, 910, 0.81f, false},
        {10, 3, 300, 5, 700, 0.6f, false}, {21, 4, 200, 8, 970, 0.87f, false}, {41, 4, 200, 13, 400, 0.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        CutGameCore::g_EmenyVect.clear();
        // Sought card 2, base 8 (four cards: 9).
        CVNFlyModel* model = makeWave(3, c.level, 0.0f, {1, 4});
        const int base = c.cards == 3 ? 8 : 9;
        ASSERT_EQ(model->getCards().size(), c.cards);
        EXPECT_EQ(CutGameCore::g_EmenyVect.size(), c.cards + 1);
        for (std::size_t i = 0; i < c.cards; ++i) {
            engine::Sprite* card = model->getCards()[i];
            // Kinds run down from base - 1, so three cards are 7, 6 and 5. Card 2 is then base -
            // 2, the sought kind.
            EXPECT_EQ(card->getTag(), base - static_cast<int>(i) - 1);
            EXPECT_FLOAT_EQ(card->getScale(), 1.1f);
            expectAt(card, {180 + c.spacing * static_cast<float>(i), 400}, "card " + std::to_string(i + 1));
        }
        engine::Sprite* sought = model->getSoughtFly();
        // The sought fly is added after the cards, which is why the vector holds one more than
        // there are cards.
        EXPECT_EQ(CutGameCore::g_EmenyVect.back().get(), sought);
        EXPECT_EQ(sought->getTag(), base - 2);
        EXPECT_EQ(sought->isVisible(), c.soughtShown);
        EXPECT_EQ(model->getQuestionLabel()->isVisible(), c.soughtShown);
        expectAt(sought, {428, 250}, "sought fly");

        // Frame 90 is 1.5 s and frame 120 is 2.0 s. The checks stop one frame before each to pin
        // the exact moment.
        engine::testing::steps(89);
        EXPECT_EQ(frameName(model->getCards()[0]), "Fly_Fly_" + std::to_string(base - 1) + "_1_1.png");
        engine::testing::step();
        EXPECT_EQ(frameName(model->getCards()[0]), "mask_card.png") << "turned at 1.5 s";
        engine::testing::steps(29);
        EXPECT_EQ(model->getStepsDone(), 0);
        engine::testing::step();
        EXPECT_EQ(model->getStepsDone(), 1) << "the first step at 2.0 s";
        EXPECT_FLOAT_EQ(model->getCards()[0]->getScaleX(), -1.0f);
        EXPECT_NEAR(model->getStepTime(), c.stepTime, 1e-5);
        // The new step delay can be read only one frame after the step itself, so it is checked
        // after another frame.
        engine::testing::step();
        EXPECT_EQ(model->getStepDelay(), c.stepDelay);
        ASSERT_TRUE(stepUntil([model] { return model->getEndTime() > 0; }));
        EXPECT_EQ(model->getStepsDone(), c.steps);
        EXPECT_TRUE(model->getSoughtFly()->isVisible());
        EXPECT_TRUE(model->getQuestionLabel()->isVisible());
        // Slots change as soon as a step begins while the cards still travel, so the two agree
        // only once the shuffle has ended.
        for (std::size_t i = 0; i < c.cards; ++i) {
            expectAt(model->getCards()[i], model->getSlots()[i], "card " + std::to_string(i + 1) + " at its slot");
        }
        std::set<float> xs;
        for (engine::Sprite* card : model->getCards()) {
            xs.insert(card->getPositionX());
        }
        EXPECT_EQ(xs.size(), c.cards) << "every card stands at a place of its own";
        model->removeFromParent();
    }
}

TEST_F(CutWave, EachStepLogsTheLevelAndFromLevel36MovesThreeCards) {
    for (int level : {21, 36}) {
        SCOPED_TRACE("level " + std::to_string(level));
        CutGameCore::g_EmenyVect.clear();
        CVNFlyModel* model = makeWave(3, level, 0.0f, {});
        engine::testing::advance(2.0);
        ASSERT_EQ(model->getStepsDone(), 1);
        int moved = 0;
        for (std::size_t i = 0; i < model->getCards().size(); ++i) {
            // At the first step the slots are already dealt anew and the cards have not moved yet,
            // so a difference in x marks a card that was given another place.
            moved += model->getSlots()[i].x != model->getCards()[i]->getPositionX() ? 1 : 0;
        }
        EXPECT_EQ(moved, level < 36 ? 2 : 3);
        EXPECT_TRUE(engine::hasLoggedLine(std::to_string(level)));
        model->removeFromParent();
    }
}

TEST_F(CutWave, MiddleCardsSlideOrDipByTheirDraw) {
    struct Case {
        int level;
        long slideDraw;
        float middleY;
    };
    // Level 10 (0.6-s steps): slots 1 and 2 swap; the middle card slides on a
    // draw above 6 and dips under the line otherwise; the first card hops over.
    for (const Case c : {Case{10, 6, 400.0f}, Case{10, 5, 300.0f}}) {
        SCOPED_TRACE("slide draw " + std::to_string(c.slideDraw));
        CutGameCore::g_EmenyVect.clear();
        // The draws are the sought card, the base, the two slots to swap and the slide draw. A
        // scripted 6 counts as 7, above 6, and slides; a scripted 5 counts as 6 and dips.
        CVNFlyModel* model = makeWave(3, c.level, 0.0f, {0, 0, 0, 1, c.slideDraw});
        ASSERT_TRUE(stepUntil([model] { return model->getStepsDone() == 1; }));
        // 18 frames are 0.3 s, half of the 0.6-s step, where the hop peaks at 500 and the dip is
        // lowest at 300.
        engine::testing::steps(18);
        EXPECT_NEAR(model->getCards()[1]->getPositionY(), c.middleY, 1e-2);
        EXPECT_NEAR(model->getCards()[0]->getPositionY(), 500.0f, 1e-2);
        EXPECT_NEAR(model->getCards()[2]->getPositionY(), 400.0f, 1e-2) << "a card at its slot waits";
        model->removeFromParent();
    }
}

TEST_F(CutWave, TheFirstStepOfTheFirstLevelsNeverSlides) {
    // Level 1: a slide draw is not taken at the first step, so the next draws pick the next slots.
    CutGameCore::g_EmenyVect.clear();
    CVNFlyModel* model = makeWave(3, 1, 0.0f, {0, 0, 0, 1, 9});
    ASSERT_TRUE(stepUntil([model] { return model->getStepsDone() == 1; }));
    // The scripted 9 would mean a slide if it were taken as the slide draw. 26 frames fall near
    // the middle of this step but not exactly on it, so the check asks for a clear dip and no
    // exact height.
    engine::testing::steps(26);
    EXPECT_LT(model->getCards()[1]->getPositionY(), 350.0f) << "the middle card dips";
}

TEST_F(CutWave, EndModelEmptiesTheWholeVector) {
    CVNFlyModel* first = makeWave(1, 0, 0.0f, {});
    CVNFlyModel* second = makeWave(1, 0, 0.0f, {});
    ASSERT_EQ(CutGameCore::g_EmenyVect.size(), static_cast<std::size_t>(first->getAdded() + second->getAdded()));
    // Ending one wave clears the entries of the other as well, since the vector is shared, but
    // removes only its own children.
    second->EndModel();
    EXPECT_TRUE(CutGameCore::g_EmenyVect.empty());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_GT(first->getChildrenCount(), 0u);
}

}  // namespace
