// The fly-centred battle tutorials start only where a touch can answer them:
// a first fly on the screen's border line, beyond it or under one of the HUD's
// buttons keeps the tutorial waiting while the battle goes on, and the tutorial
// starts on the frame the fly stands in the open. While a tutorial holds the
// battle, the pause button opens no popup under it. Driven by the battle's clock
// and injected touches.

#include "BattleFixture.h"
#include "WaveTestHelpers.h"
#include "skills/StillFlies.h"

#include "battle/CFlyLayer.h"
#include "battle/flies/CFlyBase.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CPauseUI.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "frame/CGuide.h"

#include <ostream>

namespace battle_test {
namespace {

namespace input = engine::testing;

constexpr unsigned kKillAllStage = 3;  // no lines before the fight
constexpr unsigned kFrostGuide = 3;
constexpr unsigned kBurn = 1;
constexpr unsigned kFrost = 3;
constexpr unsigned kTimeStop = 11;
constexpr unsigned kGasSpider = 2;
// The frost's icon in slot 2 of the two-icon bar, where its tutorial points.
const engine::Point kFrostIcon(345.0f, 70.0f);
const engine::Point kOpenField(500.0f, 300.0f);

// What the tutorial does with its fly at the place.
enum class Start {
    AtOnce,
    // The fly stays; the tutorial waits until the test moves it into the open.
    OnceMoved,
    // The fly enters the screen by itself, and the tutorial starts once it is in.
    OnceWalkedIn,
};

struct PlaceCase {
    const char* name;
    engine::Point fly;
    Start start;
    // An item and a spider in slot 1 equipped, 0 for none.
    unsigned item = 0;
    unsigned spider = 0;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

// A fight with the burn in slot 1 and the frost in slot 2, every tutorial seen
// but the frost's, and no fly but the test's own.
class TutorialPlaceTest : public BattleFixture {
protected:
    static CGameCore* fightForFrostTutorial(unsigned item = 0, unsigned spider = 0) {
        CGameCore* core = fightBattle({.stage = kKillAllStage, .profile = [item, spider](CPlayer& p) {
                                           seenEveryTutorial(p);
                                           p.setGuideView(kFrostGuide, false, false);
                                           p.setSkillSlots(2, false);
                                           p.setSkillLvUp(kFrost, 1, false);
                                           p.setEquipSkill(1, kBurn, false);
                                           p.setEquipSkill(2, kFrost, false);
                                           p.setEquipSpider(1, spider, false);
                                           if (item != 0) {
                                               p.setEquipItem(item, false);
                                               p.setItemUseNums(item, 1, false);
                                           }
                                       }});
        if (core == nullptr || core->m_iState != 3) {
            return nullptr;
        }
        replaceGroups(core->m_pFlyLayer, {});
        return core;
    }

    static bool tutorialShown() { return battle()->m_pGuide->isVisible() && battle()->m_iGuideId == kFrostGuide; }

    // Whether a touch at the point reaches the field.
    static bool inTheOpen(const engine::Point& p) {
        return p.x > 0.0f && p.x < 960.0f && p.y > 0.0f && p.y < 640.0f && !battle()->m_pFightUI->isOnButton(p);
    }
};

class TutorialPlaceTableTest : public TutorialPlaceTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(TutorialPlaceTableTest, TheTutorialWaitsWithTheBattleGoingOnUntilItsFlyCanBeTouched) {
    const PlaceCase& c = GetParam();
    CGameCore* core = fightForFrostTutorial(c.item, c.spider);
    ASSERT_NE(core, nullptr);
    CFlyBase* fly = releaseStillFlies(core->m_pFlyLayer, {{c.fly}}).at(0);
    input::step();
    ASSERT_EQ(tutorialShown(), c.start == Start::AtOnce);
    if (c.start != Start::AtOnce) {
        EXPECT_FALSE(player()->isGuideView(kFrostGuide)) << "not marked seen before it shows";
        EXPECT_FALSE(core->isActionStop());
    }
    if (c.start == Start::OnceMoved) {
        ASSERT_TRUE(stepCountedSeconds(2)) << "the battle goes on";
        EXPECT_FALSE(tutorialShown());
        fly->setPosition(kOpenField);
        input::step();
    }
    if (c.start == Start::OnceWalkedIn) {
        ASSERT_TRUE(stepUntil([] { return tutorialShown(); }));
    }
    ASSERT_TRUE(tutorialShown());
    EXPECT_TRUE(core->isActionStop());
    const engine::Point target = core->m_pGuide->m_tTargetPoint;
    EXPECT_EQ(target, fly->getPosition());
    EXPECT_TRUE(inTheOpen(target)) << target.x << "," << target.y;
    input::tap(kFrostIcon);
    EXPECT_EQ(core->m_iGuideStep, 1u);
    EXPECT_EQ(core->m_pGuide->getFinger()->getPosition(), target) << "the finger taps where the fly stands";
}

INSTANTIATE_TEST_SUITE_P(
    Places, TutorialPlaceTableTest,
    ::testing::Values(PlaceCase{"OnTheLeftBorderLine", {0.0f, 300.0f}, Start::OnceMoved},
                      PlaceCase{"OnTheBottomBorderLine", {500.0f, 0.0f}, Start::OnceMoved},
                      PlaceCase{"LeftOfTheScreen", {-40.0f, 300.0f}, Start::OnceWalkedIn},
                      PlaceCase{"AboveTheScreen", {480.0f, 960.0f}, Start::OnceWalkedIn},
                      PlaceCase{"UnderThePauseButton", {900.0f, 600.0f}, Start::OnceMoved},
                      PlaceCase{"UnderTheFirstSkillIcon", {240.0f, 80.0f}, Start::OnceMoved},
                      PlaceCase{"UnderTheItemButton", {900.0f, 70.0f}, Start::OnceMoved, kTimeStop},
                      PlaceCase{"UnderASpiderButton", {615.0f, 60.0f}, Start::OnceMoved, 0, kGasSpider},
                      PlaceCase{"WhereNoSpiderButtonShows", {615.0f, 60.0f}, Start::AtOnce},
                      PlaceCase{"InTheOpenField", {500.0f, 300.0f}, Start::AtOnce},
                      PlaceCase{"JustInsideTheCorner", {1.0f, 1.0f}, Start::AtOnce}),
    ::testing::PrintToStringParamName());

TEST_F(TutorialPlaceTest, ThePauseButtonOpensNoPopupWhileATutorialHoldsTheBattle) {
    CGameCore* core = fightForFrostTutorial();
    ASSERT_NE(core, nullptr);
    // The fly stands beside the pause button, so the window of the tutorial's
    // tapping finger reaches over the button's lower corner.
    const engine::Point fly(880.0f, 530.0f);
    releaseStillFlies(core->m_pFlyLayer, {{fly}});
    input::step();
    ASSERT_TRUE(tutorialShown());
    input::tap(kFrostIcon);
    ASSERT_EQ(core->m_iGuideStep, 1u);
    const engine::Point pauseCorner(900.0f, 570.0f);
    ASSERT_TRUE(core->m_pGuide->getTouchRect().containsPoint(pauseCorner));
    ASSERT_TRUE(core->m_pFightUI->isOnButton(pauseCorner));

    input::tap(pauseCorner);
    input::step();
    EXPECT_FALSE(core->m_pPauseUI->isVisible());
    EXPECT_TRUE(tutorialShown());

    // Once the tutorial is over the button works again.
    core->clearGuideData();
    input::tap(pauseCorner);
    EXPECT_TRUE(core->m_pPauseUI->isVisible());
}

}  // namespace
}  // namespace battle_test
