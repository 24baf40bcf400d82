// The burn skill: fire lines drawn by injected drags, the lines a new touch
// replaces, the burn's hits on flies standing in the fire, and the burn tutorial
// of stage 1, all through the battle's clock and the touch dispatcher.

#include "../BattleFixture.h"
#include "StillFlies.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CIntroduce.h"
#include "battle/skills/CBurn.h"
#include "battle/skills/CBurnsMg.h"
#include "data/CStaticDB.h"
#include "engine/LabelTTF.h"
#include "engine/ParticleSystem.h"
#include "engine/ResourceMisses.h"
#include "engine/Weak.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/Recorders.h"
#include "frame/CGuide.h"
#include "frame/CStateCenter.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXTip.h"

#include <string>
#include <vector>

namespace {

using battle_test::BattleFixture;
using battle_test::StillFly;
namespace input = engine::testing;

constexpr unsigned kStage = 3;  // no lines before the fight, no tutorial of its own
constexpr unsigned kBurnGuide = 4;
// Tag 0 belongs to the flame under the finger and the laid fire points take the tags from 1 on, so
// point k of a line is the child with tag k + 1. The tests find each flame by this numbering.
constexpr int kFingerFlameTag = 0;
const char* const kBurnSound = "Music/SkillEffect_1.mp3";

// A new profile burns from slot 1; it has seen every tutorial but the burn's.
void burnOnly(CPlayer& player) {
    battle_test::seenEveryTutorial(player);
    // The order matters: seenEveryTutorial marks this one too, so it is set back to unseen
    // afterwards.
    player.setGuideView(kBurnGuide, false, false);
}

// The plays of sound effects recorded from the index on.
std::vector<std::string> playsFrom(std::size_t from) {
    // The recorder's list runs on through the test, so a caller notes its size first and passes
    // that as the start to get just the sounds of one action.
    std::vector<std::string> plays;
    const auto& calls = input::audioCalls();
    for (std::size_t i = from; i < calls.size(); ++i) {
        if (calls[i].name == "playEffect") {
            plays.push_back(calls[i].file);
        }
    }
    return plays;
}

// Flies that stay put, released into the running battle.
std::vector<CFlyBase*> still(const std::vector<StillFly>& flies) {
    // It asks for the running battle instead of a fixture's member, so both the skill tests and
    // the tutorial test can use it, but a battle must have been started first.
    return battle_test::releaseStillFlies(CGameCore::running()->m_pFlyLayer, flies);
}

// The burn is the chosen tool from the start, so each touch on the field draws a line with no icon
// to pick first. The field begins empty, which leaves the test's own flies as the only ones in the
// fire.
class BurnTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_NE(fightBattle({.stage = kStage, .profile = burnOnly}), nullptr);
        ASSERT_EQ(battle()->m_iToolChoice, 1u);
        ASSERT_TRUE(battle()->m_pFlyLayer->m_pFlyArray.empty());
        m_pBurns = battle_test::childrenOf<CBurnsMg>(battle()).at(0);
    }

    // The live lines, oldest first.
    std::vector<CBurn*> lines() const {
        // Built anew at each call in the order of the manager's array, so front() is the line to
        // go next and back() the one just begun. The pointers don't keep their lines alive once
        // the manager drops them.
        std::vector<CBurn*> found;
        for (CSkillEffect* effect : m_pBurns->m_pEffectArray) {
            found.push_back(dynamic_cast<CBurn*>(effect));
        }
        return found;
    }

    CBurnsMg* m_pBurns = nullptr;
};

// One drag: where the finger goes down, the moves, and the fire points laid.
struct DragCase {
    const char* name;
    engine::Point down;
    std::vector<engine::Point> moves;
    std::vector<engine::Point> points;
};

// The slow drag: 60 moves of 5 px to the right of (200, 400).
std::vector<engine::Point> slowDrag() {
    // The moves end at (500, 400), 300 px from the start, and each is shorter than the gap between
    // fire points, so a point falls due at every third move.
    std::vector<engine::Point> moves;
    for (int i = 1; i <= 60; ++i) {
        moves.emplace_back(200.0f + 5.0f * static_cast<float>(i), 400.0f);
    }
    return moves;
}

// Seventeen points 15 apart, from (200, 400) to (440, 400).
std::vector<engine::Point> seventeenPoints() {
    // Seventeen points have 16 gaps between them, 16 x 15 = 240 px, so the last one lies 60 px
    // before the slow drag's end.
    std::vector<engine::Point> points;
    for (int i = 0; i < 17; ++i) {
        points.emplace_back(200.0f + 15.0f * static_cast<float>(i), 400.0f);
    }
    return points;
}

// The second case moves by (24, 32), which is 40 px long. Steps of 15 px along it are (9, 12),
// giving (309, 412) and (318, 424), and the 10 px left over lay nothing. The 260 px jump is longer
// than a line may be, so it lays no points at all, not even those that would fit, and the line
// stays finished when the finger comes back.
TEST_F(BurnTest, ADragLaysFirePointsFifteenApartUpToTheLineLength) {
    const std::vector<DragCase> cases = {
        {"a tap lays one point", {300, 400}, {}, {{300, 400}}},
        {"40 px in one move lays 0, 15 and 30", {300, 400}, {{324, 432}}, {{300, 400}, {309, 412}, {318, 424}}},
        {"a 260-px jump ends the line, coming back lays nothing", {300, 400}, {{560, 400}, {320, 400}}, {{300, 400}}},
        {"a slow 300-px drag lays 17", {200, 400}, slowDrag(), seventeenPoints()},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t sounds = input::audioCalls().size();
        input::press(c.down);
        // The cases share one battle, so lines of earlier cases may still be alive. The press has
        // just added this case's line at the end.
        CBurn* line = lines().back();
        auto* finger = dynamic_cast<engine::ParticleSystem*>(line->getChildByTag(kFingerFlameTag));
        ASSERT_NE(finger, nullptr);
        EXPECT_EQ(finger->getFile(), "Particle/fire_s.plist");
        for (const engine::Point& p : c.moves) {
            input::move(p);
        }
        // The finger lifts where its last move ended, so the release itself adds no distance to
        // the drag.
        input::release(c.moves.empty() ? c.down : c.moves.back());

        EXPECT_EQ(line->getChildByTag(kFingerFlameTag), nullptr) << "the finger flame goes with the finger";
        ASSERT_EQ(line->m_vPoints.size(), c.points.size());
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            EXPECT_NEAR(line->m_vPoints[k].x, c.points[k].x, 1e-3) << k;
            EXPECT_NEAR(line->m_vPoints[k].y, c.points[k].y, 1e-3) << k;
            auto* fire = dynamic_cast<engine::ParticleSystem*>(line->getChildByTag(static_cast<int>(k + 1)));
            ASSERT_NE(fire, nullptr) << k;
            EXPECT_EQ(fire->getFile(), "Particle/fire.plist");
            EXPECT_EQ(fire->getPosition(), line->m_vPoints[k]);
        }
        // One sound for the whole line, however many points it has.
        EXPECT_EQ(playsFrom(sounds), std::vector<std::string>{kBurnSound});
    }
    EXPECT_TRUE(engine::resourceMisses().empty());
}

TEST_F(BurnTest, ASecondFingerBeginsANewLineAndTheFirstFingerDrawsNoMore) {
    input::press({200, 400}, 0);
    // 30 px lay three points, at 0, 15 and 30 px. The same finger's later move of 30 px would lay
    // two more if its line were still open, so a count that stays at 3 proves it closed.
    input::move({230, 400}, 0);
    CBurn* first = lines().at(0);
    input::press({500, 400}, 1);
    ASSERT_EQ(lines().size(), 2u);
    CBurn* second = lines().at(1);
    EXPECT_EQ(first->getChildByTag(kFingerFlameTag), nullptr) << "the first line is complete";

    input::move({260, 400}, 0);
    input::move({530, 400}, 1);
    EXPECT_EQ(first->m_vPoints.size(), 3u);
    EXPECT_EQ(second->m_vPoints.size(), 3u);
    // The lift of the first finger must leave the second line alone, so its finger flame is
    // checked while the second finger is still down.
    input::release({260, 400}, 0);
    EXPECT_NE(second->getChildByTag(kFingerFlameTag), nullptr) << "the second finger is still down";
    input::release({530, 400}, 1);
    EXPECT_EQ(second->getChildByTag(kFingerFlameTag), nullptr);
}

TEST_F(BurnTest, TheThirdLineRemovesTheFirstWithItsFire) {
    const engine::Point first(200, 400);
    const engine::Point second(480, 400);
    input::tap(first);
    // A weak pointer follows the line without keeping it alive, so the test can see the moment it
    // is destroyed. A plain pointer would dangle after the step below.
    engine::Weak<CBurn> oldest = lines().at(0);
    input::tap(second);
    CBurn* middle = lines().at(1);
    input::tap({700, 400});

    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines().front(), middle);
    ASSERT_NE(oldest.get(), nullptr) << "kept by the frame's autorelease pool until the frame ends";
    EXPECT_EQ(oldest->getParent(), nullptr);
    EXPECT_EQ(oldest->getChildByTag(1), nullptr) << "its fire points went with it";
    input::step();
    EXPECT_EQ(oldest.get(), nullptr);

    // The flies are put in after the third tap, so any hit comes from the lines then alive. In 1.5
    // s the kept line hits twice, at the first contact and a second later, 200 - 2 x 5 = 190.
    const std::vector<CFlyBase*> flies = still({{first}, {second}});
    input::advance(1.5);
    EXPECT_EQ(flies[0]->m_iHp, 200u) << "the removed line burns no more";
    EXPECT_EQ(flies[1]->m_iHp, 190u) << "the kept line burns once a second";
}

TEST_F(BurnTest, AFlyInTwoLinesIsBurntOnceASecondAlsoAfterTheFlamesDiedDown) {
    const engine::Point spot(480, 400);
    CFlyBase* fly = still({{spot}}).at(0);
    // Both taps put one fire point on the fly's spot, so it stands in two lines at once. If each
    // line kept its own count, the first frame would take 10 hit points and not 5.
    input::tap(spot);
    input::tap(spot);
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_FALSE(player()->isGuideView(kBurnGuide));

    input::step();
    EXPECT_EQ(fly->m_iHp, 195u) << "one hit of 5 for both lines";
    EXPECT_TRUE(player()->isGuideView(kBurnGuide)) << "the first contact marks the burn tutorial seen";
    // This makes 170 frames. The hits come at the start and then about every 60 frames, so three
    // have fallen, 200 - 15 = 185. By frame 290 two more follow, which leaves 175, with the next
    // due near frame 300.
    input::steps(169);
    EXPECT_EQ(fly->m_iHp, 185u) << "three hits in 170 frames";

    input::steps(120);
    EXPECT_EQ(lines()[0]->getChildByTag(1), nullptr) << "the flames have died down";
    EXPECT_EQ(fly->m_iHp, 175u) << "five hits in 290 frames";
}

TEST_F(BurnTest, AKillByFireCountsForTheBurn) {
    // Five hit points are exactly one burn hit, so the first contact kills.
    CFlyBase* fly = still({{{480, 400}, 5}}).at(0);
    input::tap({480, 400});
    input::step();
    EXPECT_EQ(fly->m_iState, 5u);
    EXPECT_EQ(battle()->m_pCoreAchieve->getSkillEffectNums(1), 1u);
    EXPECT_TRUE(battle()->m_pCoreAchieve->isSkillUsed(1));
    // The wave's record counts from zero, so the burn, skill 1, is entry 0.
    EXPECT_TRUE(battle()->m_pCoreAchieve->m_bWaveSkillUsed[0]);
}

// ------------------------------------------------------------------ tutorial

class BurnTutorialTest : public BattleFixture {
protected:
    static std::string guideLine(std::size_t line) {
        std::vector<std::string> lines;
        CStaticDB::m_pThis->readGuideDB(lines, kBurnGuide);
        // A line number past the end gives an empty string instead of reading outside the list.
        return line < lines.size() ? lines[line] : std::string();
    }

    static std::string shownText(const CGuide* guide) { return guide->getTextLabel()->getFrontLabel()->getString(); }

    // The visible lines of the screen tip.
    static std::vector<std::string> screenTips() {
        std::vector<std::string> shown;
        const CKXTip* tip = manager()->getStateCenter()->getScreenTip();
        // Labels that are hidden stay children of the tip, so they are passed over and an empty
        // result means that no line is showing.
        for (const engine::LabelTTF* label : battle_test::childrenOf<engine::LabelTTF>(tip)) {
            if (label->isVisible()) {
                shown.push_back(label->getString());
            }
        }
        return shown;
    }
};

// The tutorial moves through three steps: a drag of enough length, then a drag of any length, then
// a tap to close. Every drag is also a real one that draws fire, so the test follows the guide's
// state and the burn lines side by side.
TEST_F(BurnTutorialTest, AShortDragAsksForALongerOneALongDragBringsTheSecondDragThenATapEndsIt) {
    CGameCore* core = fightBattle({.stage = 1, .profile = burnOnly});
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->m_iState, 3u);
    // The fight opens with a dialogue in this stage. The fly is released once its box is gone, so
    // the tutorial starts on a field the test controls.
    ASSERT_TRUE(stepUntil([core] { return !core->m_pIntroduce->isVisible(); })) << "the dialogue box leaves";
    ASSERT_TRUE(core->m_pFlyLayer->m_pFlyArray.empty());
    const engine::Point fly(500, 300);
    still({{fly}});
    input::step();
    CGuide* guide = core->m_pGuide;
    ASSERT_EQ(core->m_iGuideId, kBurnGuide);
    ASSERT_EQ(core->m_iGuideStep, 0u);
    CBurnsMg* burns = battle_test::childrenOf<CBurnsMg>(core).at(0);
    ASSERT_TRUE(burns->m_pEffectArray.empty()) << "the dialogue's taps drew nothing";

    // The finger goes from y 420 to y 330, 90 px, and the step stays at 0. The next drag covers
    // 100 px and passes, so the limit lies above 90 and takes in 100 itself.
    input::drag({300, 420}, {300, 330}, 3);
    EXPECT_EQ(core->m_iGuideStep, 0u) << "90 px is too short";
    EXPECT_EQ(screenTips(), std::vector<std::string>{"画长点吧，有效面积更广的哦。"});

    input::drag({300, 450}, {300, 350}, 4);
    EXPECT_EQ(core->m_iGuideStep, 1u) << "100 px is long enough";
    EXPECT_EQ(guide->m_iGuideType, E_GUIDE_TYPE_DRAG);
    EXPECT_EQ(guide->getFinger()->getPosition(), engine::Point(400, 410));
    EXPECT_EQ(guide->m_iMoveSpeed, 100u);
    EXPECT_EQ(guide->getTouchRect(), engine::Rect(0, 150, 960, 380));
    EXPECT_EQ(guide->m_pfnCallback, nullptr);
    EXPECT_EQ(shownText(guide), guideLine(1));
    // The one line showing is left from the short drag, so a second tip would make the count 2.
    EXPECT_EQ(screenTips().size(), 1u) << "no tip for a long drag";

    // Just 10 px, far less than the first step asked for, is enough here.
    input::drag({400, 410}, {400, 400}, 1);
    EXPECT_EQ(core->m_iGuideStep, 2u) << "any drag in the second step";
    EXPECT_EQ(guide->m_iGuideType, E_GUIDE_TYPE_CONTINUE);
    EXPECT_EQ(guide->m_iMoveSpeed, 80u);
    EXPECT_EQ(guide->getTouchRect(), engine::Rect(0, 0, 960, 640));
    EXPECT_EQ(guide->m_pCallTarget, burns);
    EXPECT_EQ(shownText(guide), guideLine(2));
    ASSERT_EQ(burns->m_pEffectArray.size(), 2u) << "every drag drew a line, the third replaced the first";
    // The array is already at its two lines, so its size would not betray a line drawn by the
    // closing tap. A new line would take over the last place, which is why the pointer is kept and
    // compared.
    const CSkillEffect* newest = burns->m_pEffectArray[1];

    input::tap({100, 600});
    EXPECT_FALSE(guide->isVisible());
    EXPECT_EQ(core->m_iGuideId, 0u);
    EXPECT_FALSE(core->isActionStop());
    EXPECT_EQ(burns->m_pEffectArray[1], newest) << "the tap that ends the tutorial is the guide's";
}

}  // namespace
