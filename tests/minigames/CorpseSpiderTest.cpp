/*
 * Plays the shooting scene with simulated fingers and checks the spider's aim, shots, buffs,
 * counts and silk upkeep. A test enters the field, may press an arrow-kind button to start a buff,
 * then drags and releases to shoot. The results are read from the state the spider shares: the
 * static silk slots, the buttons with their counts, the buff slots and the harm mode merged from
 * the running buffs. Cooldown, charge and buff time are driven in scene ticks, ten of which take
 * one unit off a buff's time, while flight and web animations are driven in engine steps, sixty to
 * a second.
 */
#include "MiniGameFixture.h"

#include "engine/Action.h"
#include "engine/BitmapLabel.h"
#include "engine/LabelTTF.h"
#include "engine/ProgressTimer.h"
#include "engine/Slider.h"
#include "engine/SpriteFrame.h"
#include "engine/testing/Recorders.h"
#include "minigames/shoot/CCorpseOtherTool.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

using CJQ::CCorpseManager;
using CJQ::CCorpseSpider;
using CJQ::st_Corpse_Harm_Mode;
using CJQ::st_Silk;
using engine::Point;
using minigame_test::MiniGameFixture;

// Where the arrow-kind buttons stand.
const std::array<Point, 4> kButtonAt{Point(280, 80), Point(680, 80), Point(180, 80), Point(780, 80)};
// Ticks from a shot until the next one is accepted. Tests that fire in a row must step this many
// in between, or the next release is swallowed by the cooldown.
constexpr int kGcdTicks = 8;

// Counts plays since the log began, not since the last call, so a test that heard the sound
// earlier has to subtract.
int playsOf(const char* file) {
    int count = 0;
    for (const engine::Audio::Call& call : engine::testing::audioCalls()) {
        if (call.name == "playEffect" && call.file.ends_with(file)) {
            ++count;
        }
    }
    return count;
}

// A release that fires plays this once, even when three silks leave together.
int shotSounds() {
    return playsOf("SkillEffect_16.mp3");
}

std::string frameName(const engine::Sprite* sprite) {
    // A missing sprite or frame gives an empty name, so a comparison fails with a message instead
    // of crashing the test.
    return sprite != nullptr && sprite->displayFrame() != nullptr ? sprite->displayFrame()->getName() : "";
}

// The spider's own sprites that show the frame (the buff icons of a kind).
std::size_t iconsShowing(const CCorpseSpider* spider, const char* frame) {
    std::size_t count = 0;
    for (const engine::Sprite* sprite : minigame_test::childrenOf<engine::Sprite>(spider)) {
        count += frameName(sprite) == frame ? 1 : 0;
    }
    return count;
}

// The merged harm mode's fields, in the order the rules list them.
struct Harm {
    float factor;
    int silkKind;
    int multiShot;
    int harmAdd;
    float reach;
};

// A free function outside the fixture, so it reaches the spider through its static pointer. A
// spider must exist when it is called.
void expectHarm(const Harm& expected) {
    const st_Corpse_Harm_Mode& harm = CCorpseSpider::m_pThis->m_stHarm;
    EXPECT_FLOAT_EQ(harm.fFactor, expected.factor);
    EXPECT_EQ(harm.nSilkKind, expected.silkKind);
    EXPECT_EQ(harm.nMultiShot, expected.multiShot);
    EXPECT_EQ(harm.nHarmAdd, expected.harmAdd);
    EXPECT_FLOAT_EQ(harm.fScale, expected.reach);
}

// The mode with no buff running, which each buff scenario has to come back to at its end.
const Harm kPlainHarm{1.0f, 0, 0, 0, 1.0f};

class CorpseSpiderTest : public MiniGameFixture {
protected:
    // Runs the shooting scene and plays its opening, so the field takes touches
    // and the carry limits are loaded.
    CCorpseManager* enterField(const std::function<void(CPlayer&)>& profile = nullptr) {
        CCorpseManager* game = enterShootGame(profile);
        // Null when either the scene or its opening fails, so one check by the caller covers both.
        return game != nullptr && playOpening() ? game : nullptr;
    }

    // Taps an arrow-kind button; the scene pauses for a second and goes on.
    static void pressKind(int kind) {
        // Only kinds 0 to 3 have a button, and at() throws for others. Tests that look at the
        // pause itself tap the button directly instead of calling this.
        engine::testing::tap(kButtonAt.at(static_cast<std::size_t>(kind)));
        stepTicks(1);
    }

    static int plainCount() { return spider()->m_aButtons[0].nNum; }

    // Steps until no buff of the kind runs.
    static bool waitBuffEnd(int kind) {
        // True at once if the kind was never started, so press its button first. Buffs of other
        // kinds may still be running when this returns.
        return stepUntil([kind] {
            shooFlies();
            for (const CJQ::st_Skill_Buff& buff : spider()->m_aBuffs) {
                // A null icon marks a free slot, so the kind is compared only in slots that are in
                // use.
                if (buff.pIcon != nullptr && buff.nKind == kind) {
                    return false;
                }
            }
            return true;
        });
    }
};

// --- a drag from begin to end held some ticks, with a buff started first

struct DragCase {
    const char* name;
    Point begin;
    Point end;
    int heldTicks;
    // Arrow kind whose button is pressed first; 0 for none.
    int buff;
    // Degrees that follow the drag: 0 to the left, 90 downward, 180 to the right.
    float angle;
    // When this is 0 the loop over the silks does not run, so the speed, damage and scale columns
    // of that row are not compared.
    int silks;
    // The plain kind starts with 3 here.
    int plainLeft;
    float speed;
    float damage;
    // Scale of the web on a hit, while the next field is the scale of the silk in flight.
    float splash;
    float scale;
    // Not the button's number: button 2 gives silk kind 3 and button 3 gives silk kind 2.
    int silkKind;
    int sounds;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

class SpiderDrag : public CorpseSpiderTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SpiderDrag, ShootsAsTheAimTheChargeAndTheBuffSay) {
    const DragCase& c = GetParam();
    ASSERT_NE(enterField(), nullptr);
    if (c.buff != 0) {
        pressKind(c.buff);
    }
    const int soundsBefore = shotSounds();

    aimByDrag(c.begin, c.end, c.heldTicks);

    // The aim is set even by drags that shoot nothing.
    EXPECT_FLOAT_EQ(spider()->getAngleValue(), c.angle);
    EXPECT_EQ(plainCount(), c.plainLeft);
    EXPECT_EQ(shotSounds() - soundsBefore, c.sounds);
    const std::vector<st_Silk*> flying = silks();
    ASSERT_EQ(static_cast<int>(flying.size()), c.silks);
    // The field is fresh, so the silks fill the slots from 0 and the loop index must equal the
    // slot index.
    for (std::size_t i = 0; i < flying.size(); ++i) {
        const st_Silk& silk = *flying[i];
        EXPECT_EQ(silk.nIndex, static_cast<int>(i));
        EXPECT_EQ(silk.nSilkKind, c.silkKind);
        EXPECT_NEAR(silk.fSpeed, c.speed, 1e-3);
        EXPECT_NEAR(silk.fHarm, c.damage, 1e-3);
        EXPECT_NEAR(silk.fHitScale, c.splash, 1e-4);
        EXPECT_NEAR(silk.fScale, c.scale, 1e-4);
        EXPECT_FLOAT_EQ(silk.pSprite->getScale(), c.scale);
        // Silk kind 1, from multi-shot, looks like the plain silk. Only kinds 2 and 3 have frames
        // of their own.
        EXPECT_EQ(frameName(silk.pSprite), c.silkKind == 3   ? "CorpseBomb.png"
                                           : c.silkKind == 2 ? "BigSilk.png"
                                                             : "Spider_Skill_4_1_1.png");
        EXPECT_TRUE(silk.bCanHit);
        EXPECT_FALSE(silk.bHit);
        EXPECT_EQ(silk.nSilkLeft, c.plainLeft);
    }
    // The cooldown follows silks that really flew. The rightward drag spends an arrow but starts
    // none.
    EXPECT_EQ(spider()->isGcd(), c.silks > 0);
}

const Point kAbove(480, 300);
// Dragging from kAbove to here goes straight down, which aims at 90 and sends the silk straight
// up.
const Point kBelow(480, 200);

// Charge grows by a tenth per held tick and is full at ten. Speed runs from 120 to 1080, so five
// ticks give 120 + 960 / 2 = 600. Damage is 100 plus the buff's addition, times 1 plus the charge:
// five ticks give 100 * 1.5 = 150, and the wide buff at full charge gives (100 + 30) * 2 = 260.
// Splash goes from 0.5 to 1.25 and scale from 0.5 to 0.75 in the same way.
INSTANTIATE_TEST_SUITE_P(
    Table, SpiderDrag,
    ::testing::Values(
        DragCase{"DownwardAimsAt90", kAbove, kBelow, 0, 0, 90, 1, 2, 120, 100, 0.5f, 0.5f, 0, 1},
        DragCase{"RightwardAimsAt180AndStillUsesAnArrow", kAbove, Point(600, 300), 3, 0, 180, 0, 2, 0, 0, 0, 0, 0, 0},
        DragCase{"LeftwardAimsAt0", kAbove, Point(360, 300), 3, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0},
        DragCase{"DiagonalAimsAt135", Point(480, 400), Point(580, 300), 0, 0, 135, 1, 2, 120, 100, 0.5f, 0.5f, 0, 1},
        DragCase{"FiveTicksChargeHalf", kAbove, kBelow, 5, 0, 90, 1, 2, 600, 150, 0.875f, 0.625f, 0, 1},
        DragCase{"TwentyFiveTicksChargeFully", kAbove, kBelow, 25, 0, 90, 1, 2, 1080, 200, 1.25f, 0.75f, 0, 1},
        DragCase{"EndingOnTheSpiderShootsNothing", kAbove, Point(480, 150), 2, 0, 90, 0, 3, 0, 0, 0, 0, 0, 0},
        DragCase{"MultiShotFiresThreeWithoutArrows", kAbove, kBelow, 0, 1, 90, 3, 3, 120, 120, 0.5f, 0.5f, 1, 1},
        DragCase{"PiercingUsesNoArrow", kAbove, kBelow, 0, 2, 90, 1, 3, 120, 140, 0.5f, 0.5f, 3, 1},
        DragCase{"WideUsesNoArrow", kAbove, kBelow, 10, 3, 90, 1, 3, 1080, 260, 1.25f, 0.75f, 2, 1}),
    [](const ::testing::TestParamInfo<DragCase>& tested) { return std::string(tested.param.name); });

TEST_F(CorpseSpiderTest, ASilkStartsBesideTheSpiderAndFliesAlongTheAim) {
    ASSERT_NE(enterField(), nullptr);
    aimByDrag(kAbove, kBelow, 0);
    ASSERT_EQ(silks().size(), 1u);
    engine::Sprite* sprite = silks()[0]->pSprite;
    EXPECT_EQ(frameName(sprite), "Spider_Skill_4_1_1.png");
    EXPECT_NEAR(sprite->getPositionX(), 480.0f, 1e-3) << "(160 / 2 - 50) right of the spider, turned by 90";
    // The offset of 30 turned by 90 degrees points upward, so the silk starts at 150 + 30 = 180.
    EXPECT_NEAR(sprite->getPositionY(), 180.0f, 1e-3);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 0.0f);
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.3f));
    EXPECT_NE(sprite->getActionByTag(99), nullptr);
    EXPECT_FLOAT_EQ(spider()->getSprite()->getRotation(), -180.0f);

    // Sixty steps are one second: from 180, an uncharged silk at speed 120 reaches 300.
    engine::testing::steps(60);
    EXPECT_NEAR(sprite->getPositionY(), 300.0f, 1e-2) << "120 px a second straight up";
    EXPECT_NEAR(sprite->getPositionX(), 480.0f, 1e-2);
}

TEST_F(CorpseSpiderTest, MultiShotSideSilksTakeTheNextSlotsAtFifteenDegrees) {
    ASSERT_NE(enterField(), nullptr);
    pressKind(1);
    aimByDrag(kAbove, kBelow, 0);
    const std::vector<st_Silk*> flying = silks();
    ASSERT_EQ(flying.size(), 3u);
    // The sprite's rotation is 90 minus the flight angle, so the middle silk at 90 degrees stands
    // upright and those at 75 and 105 lean 15 to either side.
    EXPECT_FLOAT_EQ(flying[0]->pSprite->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(flying[1]->pSprite->getRotation(), 15.0f) << "the silk at 75 degrees";
    EXPECT_FLOAT_EQ(flying[2]->pSprite->getRotation(), -15.0f) << "the silk at 105 degrees";
}

TEST_F(CorpseSpiderTest, TwoUsablePetsAddTwentyDamage) {
    ASSERT_NE(enterField([](CPlayer& p) {
                  p.setSpiderCanUse(1, true, true);
                  p.setSpiderCanUse(3, true, true);
              }),
              nullptr);
    // Two kinds raise the damage of an uncharged plain silk from 100 to 120.
    EXPECT_EQ(spider()->getSpiderKinds(), 2);
    aimByDrag(kAbove, kBelow, 0);
    ASSERT_EQ(silks().size(), 1u);
    EXPECT_FLOAT_EQ(silks()[0]->fHarm, 120.0f);
    EXPECT_TRUE(engine::hasLoggedLine("0 本发子弹伤害 120.000000"));
}

TEST_F(CorpseSpiderTest, TheChargeBarCountsTheHeldTicks) {
    ASSERT_NE(enterField(), nullptr);
    engine::Slider* bar = spider()->getStorageBar();
    auto* label = static_cast<engine::LabelTTF*>(bar->getChildByTag(1));
    ASSERT_NE(label, nullptr);
    // The finger stays down while the ticks pass, since the bar charges only during a drag.
    engine::testing::press(kAbove);
    engine::testing::move(kBelow);

    stepTicks(5);
    // Each tick adds 10. The label ends in a space while it is still counting, so "100 " after ten
    // ticks and "100" after the eleventh are two different states.
    EXPECT_EQ(label->getString(), "50 ");
    EXPECT_FLOAT_EQ(bar->getValue(), 50.0f);
    stepTicks(5);
    EXPECT_EQ(label->getString(), "100 ");
    stepTicks(1);
    EXPECT_EQ(label->getString(), "100");
    EXPECT_FLOAT_EQ(bar->getValue(), 100.0f);

    engine::testing::release(kBelow);
    stepTicks(1);
    EXPECT_EQ(label->getString(), "100") << "the bar rests once the drag ends";
}

TEST_F(CorpseSpiderTest, ANewShotComesFromTheEighthTickAfterAShot) {
    // Five plain arrows, so the count of 4 after the refused release proves that only the first
    // shot was paid for.
    ASSERT_NE(enterField([](CPlayer& p) { p.setArrowCarryNums(1, 5, true); }), nullptr);
    aimByDrag(kAbove, kBelow, 0);
    ASSERT_EQ(silks().size(), 1u);
    engine::ProgressTimer* mask = spider()->m_aButtons[2].pGcdMask;

    stepTicks(1);
    EXPECT_NEAR(mask->getPercentage(), 100.0f / 7.0f, 1e-3) << "the masks rise from the first tick";
    // Six more ticks make seven since the shot. The masks rise by a seventh each tick and are full
    // now, yet the cooldown ends only on the next one.
    stepTicks(kGcdTicks - 2);
    EXPECT_FLOAT_EQ(mask->getPercentage(), 100.0f);
    aimByDrag(kAbove, kBelow, 0);
    EXPECT_EQ(silks().size(), 1u) << "the seventh tick still cools down";
    EXPECT_EQ(plainCount(), 4) << "a release in the cooldown uses nothing";

    stepTicks(1);
    EXPECT_FALSE(mask->isVisible());
    EXPECT_FLOAT_EQ(mask->getPercentage(), 0.0f);
    aimByDrag(kAbove, kBelow, 0);
    EXPECT_EQ(silks().size(), 2u) << "the eighth tick ends the cooldown";
    // Two sounds for three releases: the one made during the cooldown was silent.
    EXPECT_EQ(shotSounds(), 2);
}

TEST_F(CorpseSpiderTest, TheHundredAndTwentyFirstSilkTakesSlotZero) {
    // More arrows than there are slots, so the supply does not run out before the slots wrap
    // around.
    ASSERT_NE(enterField([](CPlayer& p) { p.setArrowCarryNums(1, 130, true); }), nullptr);
    ASSERT_EQ(plainCount(), 130);
    for (int shot = 0; shot < CCorpseSpider::kSilkSlots; ++shot) {
        aimByDrag(kAbove, kBelow, 0);
        // Waits out the cooldown after each shot, as otherwise the next drag would fire nothing
        // and the slots would not fill one by one.
        ASSERT_TRUE(stepTicksShooing(kGcdTicks));
    }
    ASSERT_EQ(CCorpseSpider::vtSilkList[0].pSprite, nullptr) << "the first silk left the field long ago";

    aimByDrag(kAbove, kBelow, 0);

    const st_Silk& silk = CCorpseSpider::vtSilkList[0];
    ASSERT_NE(silk.pSprite, nullptr);
    EXPECT_EQ(silk.nIndex, 0);
    // 121 shots from 130 arrows leave 9.
    EXPECT_EQ(silk.nSilkLeft, 130 - 121);
    // At the starting height, so this is a new silk and not the old one still in its slot.
    EXPECT_NEAR(silk.pSprite->getPositionY(), 180.0f, 1e-3);
}

TEST_F(CorpseSpiderTest, ACancelledDragUsesNothingAndTheNextOneShoots) {
    ASSERT_NE(enterField(), nullptr);
    engine::testing::press(kAbove);
    engine::testing::move(kBelow);
    stepTicks(3);
    // The aim was complete and three ticks charged, so only the cancel keeps this drag from
    // shooting. It must also clear the drag, or the next one could not start.
    engine::testing::cancel(kBelow);
    stepTicks(1);

    EXPECT_TRUE(silks().empty());
    EXPECT_EQ(plainCount(), 3);
    EXPECT_EQ(shotSounds(), 0);
    EXPECT_FALSE(spider()->isGcd());

    aimByDrag(kAbove, kBelow, 0);
    EXPECT_EQ(silks().size(), 1u);
    EXPECT_EQ(plainCount(), 2);
}

TEST_F(CorpseSpiderTest, OnlyTheFirstFingerAims) {
    ASSERT_NE(enterField(), nullptr);
    engine::testing::press(kAbove, 0);
    // The second finger makes a whole press, move and release while the first is still down. None
    // of it may shoot or shift the point the first finger aims from.
    engine::testing::press(Point(700, 500), 1);
    engine::testing::move(Point(600, 300), 1);
    engine::testing::release(Point(600, 300), 1);
    EXPECT_TRUE(silks().empty());
    EXPECT_EQ(plainCount(), 3);

    engine::testing::move(kBelow, 0);
    engine::testing::release(kBelow, 0);
    ASSERT_EQ(silks().size(), 1u);
    EXPECT_FLOAT_EQ(spider()->getAngleValue(), 90.0f) << "aimed from the first finger's point";
}

TEST_F(CorpseSpiderTest, TheSpiderAnimationsReplaceOneAnother) {
    ASSERT_NE(enterField(), nullptr);
    engine::Sprite* body = spider()->getSprite();
    // One running action is the rule in each phase. A second one would mean that an animation was
    // started without stopping the last.
    EXPECT_EQ(body->getNumberOfRunningActions(), 1u);
    engine::testing::press(kAbove);
    engine::testing::move(kBelow);
    EXPECT_EQ(body->getNumberOfRunningActions(), 1u) << "the attack replaces the walk";
    engine::testing::release(kBelow);
    EXPECT_EQ(body->getNumberOfRunningActions(), 1u) << "the launch replaces the attack";
    engine::testing::advance(0.5);
    EXPECT_EQ(body->getNumberOfRunningActions(), 1u) << "the walk follows the launch";
    // The walk carries tag 1 and loops without end, which tells it from the launch that runs out
    // by itself.
    EXPECT_TRUE(body->getActionByTag(1)->isInfinite());
}

// --- the arrow-kind buttons and their buffs

TEST_F(CorpseSpiderTest, AKindButtonUsesAnArrowStartsItsBuffAndPausesTheFieldForASecond) {
    CCorpseManager* game = enterField();
    ASSERT_NE(game, nullptr);
    const int clicksBefore = playsOf("Click.mp3");
    // Pressed on the button but released out on the field, to show that the press decides which
    // button acts.
    engine::testing::press(kButtonAt[1]);
    engine::testing::release(Point(600, 300));

    const CJQ::st_Skill_Botton& button = spider()->m_aButtons[1];
    EXPECT_EQ(button.nNum, 0) << "a release off the button acts too";
    EXPECT_EQ(button.pNumLabel->getString(), "0");
    EXPECT_TRUE(button.pSelected->isVisible());
    EXPECT_FALSE(spider()->m_aButtons[0].pSelected->isVisible());
    EXPECT_TRUE(button.pSelected->getParent()->getChildByTag(1)->isVisible()) << "the plus mark of an empty kind";
    // The first buff takes slot 0. Slots sit 70 apart in x, so slot 1 has its icon at 237.
    const CJQ::st_Skill_Buff& buff = spider()->m_aBuffs[0];
    ASSERT_NE(buff.pIcon, nullptr);
    EXPECT_EQ(buff.nKind, 1);
    EXPECT_EQ(buff.nTime, 15);
    EXPECT_EQ(buff.pIcon->getPosition(), Point(167, 202));
    EXPECT_EQ(buff.pLabel->getString(), "15");
    EXPECT_TRUE(game->isSchedulerPaused());
    EXPECT_EQ(playsOf("Click.mp3"), clicksBefore) << "the arrow-kind buttons play no click";

    // The two advances stop on either side of the one-second pause: 0.95 is still inside, 1.05 is
    // past it.
    engine::testing::advance(0.95);
    EXPECT_TRUE(game->isSchedulerPaused());
    engine::testing::advance(0.1);
    EXPECT_FALSE(game->isSchedulerPaused());

    // The only arrow of this kind is spent, so the second tap leads to the refill panel and buff
    // slot 1 stays empty.
    engine::testing::tap(kButtonAt[1]);
    EXPECT_TRUE(isPanelShown(1)) << "an empty kind asks for its refill and starts nothing";
    EXPECT_TRUE(game->isSchedulerPaused());
    EXPECT_EQ(spider()->m_aBuffs[1].pIcon, nullptr);
}

TEST_F(CorpseSpiderTest, TheResumeAfterAKindButtonWaitsWhileAPanelIsShown) {
    CCorpseManager* game = enterField();
    ASSERT_NE(game, nullptr);
    engine::testing::tap(kButtonAt[2]);
    // Opened during the button's one-second pause. When that second is over the field has to stay
    // paused, because the panel now needs it.
    game->updataPanelDB(3);
    engine::testing::advance(1.5);
    EXPECT_TRUE(game->isSchedulerPaused()) << "behind a confirm panel";
    // Declining the panel is what lets the field run again.
    tapPanel(3, false);
    ASSERT_FALSE(game->isSchedulerPaused());

    // The same wait again, this time with the shop opened during the pause.
    engine::testing::tap(kButtonAt[3]);
    game->GotoShop(nullptr);
    engine::testing::advance(1.5);
    EXPECT_TRUE(game->isSchedulerPaused()) << "behind the arrow shop";
}

TEST_F(CorpseSpiderTest, APlainTapOnAnEmptyPlainKindShowsItsPlusMarkOnly) {
    CCorpseManager* game = enterField([](CPlayer& p) { p.setArrowCarryNums(1, 3, true); });
    ASSERT_NE(game, nullptr);
    // Uses up all three plain arrows, with a full cooldown after each so that no release is
    // refused.
    for (int shot = 0; shot < 3; ++shot) {
        aimByDrag(kAbove, kBelow, 0);
        stepTicks(kGcdTicks);
    }
    ASSERT_EQ(plainCount(), 0);
    engine::testing::tap(kButtonAt[0]);
    EXPECT_TRUE(spider()->m_aButtons[0].pSelected->getParent()->getChildByTag(1)->isVisible());
    EXPECT_FALSE(game->isSchedulerPaused());
    spider()->setAddSignVisable(0);
    EXPECT_FALSE(spider()->m_aButtons[0].pSelected->getParent()->getChildByTag(1)->isVisible());

    aimByDrag(kAbove, kBelow, 0);
    // The three silks are the earlier shots still in flight. The fourth drag added none.
    EXPECT_EQ(silks().size(), 3u) << "no plain silk and no buff: nothing flies";
}

// One step of a buff scenario: press a kind's button, or wait until a kind's
// buff has ended; then the merged mode.
struct BuffStep {
    // A kind from 0 to 3, or -1 when the step waits instead. Exactly one of press and waitEnd is
    // set in a step.
    int press;
    int waitEnd;
    Harm harm;
};

struct BuffCase {
    const char* name;
    std::vector<BuffStep> steps;
};

void PrintTo(const BuffCase& c, std::ostream* os) {
    *os << c.name;
}

class SpiderBuffs : public CorpseSpiderTest, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(SpiderBuffs, MergeTakesTheLargerFieldsAndRemovalMergesTheRestAgain) {
    ASSERT_NE(enterField(), nullptr);
    for (const BuffStep& step : GetParam().steps) {
        // The unused field is -1, so the larger of the two is the kind this step is about.
        SCOPED_TRACE(::testing::Message()
                     << (step.press >= 0 ? "press " : "end ") << std::max(step.press, step.waitEnd));
        if (step.press >= 0) {
            pressKind(step.press);
            // Spaces the presses out so that the buffs end in the order they began. A buff lasts
            // 150 ticks, so even after two such gaps the first one is still running when the third
            // starts.
            stepTicksShooing(40);
        } else {
            ASSERT_TRUE(waitBuffEnd(step.waitEnd));
        }
        expectHarm(step.harm);
    }
}

// Merging takes the larger value of each field on its own. This one with kWide gives silk kind 2,
// multi-shot 1, addition 30 and reach 1.2, a mix that neither buff has alone.
const Harm kMulti{1.0f, 1, 1, 20, 1.0f};
const Harm kPierce{1.0f, 3, 0, 40, 1.0f};
const Harm kWide{1.0f, 2, 0, 30, 1.2f};

// When a buff ends the mode cannot simply be reduced, because a maximum does not tell who supplied
// it. In the last scenario multi-shot ends first and only its own field falls to 0, while the kind
// and addition of piercing and the reach of wide stay.
INSTANTIATE_TEST_SUITE_P(
    Table, SpiderBuffs,
    ::testing::Values(BuffCase{"MultiShot", {{1, -1, kMulti}, {-1, 1, kPlainHarm}}},
                      BuffCase{"Piercing", {{2, -1, kPierce}, {-1, 2, kPlainHarm}}},
                      BuffCase{"WideReachesFurtherUntilItEnds", {{3, -1, kWide}, {-1, 3, kPlainHarm}}},
                      BuffCase{"WideEndingUnderMultiShotLeavesMultiShot",
                               {{3, -1, kWide}, {1, -1, {1.0f, 2, 1, 30, 1.2f}}, {-1, 3, kMulti}, {-1, 1, kPlainHarm}}},
                      BuffCase{"MultiShotEndingUnderWideLeavesWide",
                               {{1, -1, kMulti}, {3, -1, {1.0f, 2, 1, 30, 1.2f}}, {-1, 1, kWide}, {-1, 3, kPlainHarm}}},
                      BuffCase{
                          "MultiShotEndingUnderPiercingLeavesPiercing",
                          {{1, -1, kMulti}, {2, -1, {1.0f, 3, 1, 40, 1.0f}}, {-1, 1, kPierce}, {-1, 2, kPlainHarm}}},
                      BuffCase{"AllThree",
                               {{1, -1, kMulti},
                                {2, -1, {1.0f, 3, 1, 40, 1.0f}},
                                {3, -1, {1.0f, 3, 1, 40, 1.2f}},
                                {-1, 1, {1.0f, 3, 0, 40, 1.2f}},
                                {-1, 2, kWide},
                                {-1, 3, kPlainHarm}}}),
    [](const ::testing::TestParamInfo<BuffCase>& tested) { return std::string(tested.param.name); });

TEST_F(CorpseSpiderTest, ABuffOfARunningKindRestartsAtItsFullTime) {
    // The player's arrow kinds count from 1 and the buttons from 0, so kind 2 here is button 1.
    // Two arrows are needed for two presses.
    ASSERT_NE(enterField([](CPlayer& p) { p.setArrowCarryNums(2, 2, true); }), nullptr);
    engine::testing::tap(kButtonAt[1]);
    ASSERT_EQ(spider()->m_aBuffs[0].nTime, 15);
    // Fifty ticks take 5 off the time, so a restart to 15 can be told from a buff that merely went
    // on.
    stepTicks(50);
    ASSERT_EQ(spider()->m_aBuffs[0].nTime, 10);

    engine::testing::tap(kButtonAt[1]);

    EXPECT_EQ(spider()->m_aBuffs[0].nTime, 15);
    EXPECT_EQ(spider()->m_aBuffs[0].pLabel->getString(), "15");
    EXPECT_EQ(spider()->m_aBuffs[1].pIcon, nullptr) << "one slot per kind";
    // A restart must take the old icon off the spider as well as replace the slot's pointer, or
    // two icons would be on show.
    EXPECT_EQ(iconsShowing(spider(), "Icon_Corpse_2.png"), 1u) << "the old icon is gone";
}

TEST_F(CorpseSpiderTest, AnEndedBuffFreesItsSlotAndItsMarks) {
    ASSERT_NE(enterField(), nullptr);
    pressKind(2);
    pressKind(3);
    ASSERT_EQ(spider()->m_aBuffs[1].pIcon->getPosition(), Point(237, 202));
    // Kind 2 was started first and so ends first, leaving slot 0 free while slot 1 is still in
    // use.
    ASSERT_TRUE(waitBuffEnd(2));

    EXPECT_EQ(spider()->m_aBuffs[0].pIcon, nullptr);
    // A freed slot has a null icon and -1 for both kind and time.
    EXPECT_EQ(spider()->m_aBuffs[0].nKind, -1);
    EXPECT_EQ(spider()->m_aBuffs[0].nTime, -1);
    EXPECT_FALSE(spider()->m_aButtons[2].pSelected->isVisible());
    EXPECT_TRUE(spider()->m_aButtons[3].pSelected->isVisible());
    EXPECT_TRUE(spider()->m_aButtons[0].pSelected->isVisible()) << "an empty slot shows the plain kind's mark";
    // A new buff fills the gap in slot 0 and does not go behind the running one in slot 1.
    pressKind(1);
    EXPECT_EQ(spider()->m_aBuffs[0].nKind, 1) << "the first free slot";
}

// --- counts and carry limits

struct LimitCase {
    // Limits as the player data holds them before the scene loads, plain kind first.
    std::array<unsigned, 4> stored;
    std::array<int, 4> limits;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << "stored " << c.stored[0] << ", " << c.stored[1] << ", " << c.stored[2] << ", " << c.stored[3];
}

class SpiderLimits : public CorpseSpiderTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SpiderLimits, StoredLimitsAreRepairedFilledAndSavedBack) {
    const LimitCase& c = GetParam();
    ASSERT_NE(enterField([&c](CPlayer& p) {
                  for (unsigned kind = 1; kind <= 4; ++kind) {
                      // Player kinds run from 1 to 4 while the array starts at 0, hence the shift
                      // by one.
                      p.setArrowCarryNums(kind, c.stored[kind - 1], true);
                  }
              }),
              nullptr);
    for (std::size_t kind = 0; kind < 4; ++kind) {
        const CJQ::st_Skill_Botton& button = spider()->m_aButtons[kind];
        EXPECT_EQ(button.nMax, c.limits[kind]) << "kind " << kind;
        EXPECT_EQ(button.nNum, c.limits[kind]);
        EXPECT_EQ(button.pMaxLabel->getString(), std::string("/").append(std::to_string(c.limits[kind])));
        EXPECT_EQ(button.pNumLabel->getString(), std::to_string(c.limits[kind]));
        // The repaired limit has to reach the player data too, not only the buttons.
        EXPECT_EQ(player()->getArrowCarryNums(static_cast<unsigned>(kind + 1)), static_cast<unsigned>(c.limits[kind]));
    }
    // The spider keeps the plain count and limit in fields of its own, which must agree with
    // button 0.
    EXPECT_EQ(spider()->getSilkMax(), c.limits[0]);
    EXPECT_EQ(spider()->getSilkNum(), c.limits[0]);
}

// The plain limit is raised to at least 3 and the others to at least 1, so 2, 0, 2, 3 becomes 3,
// 1, 2, 3. The stored row 1, 4, 4, 4 becomes 3, 1, 1, 1, although the last row keeps its 4, so a 4
// is not out of range by itself.
INSTANTIATE_TEST_SUITE_P(Table, SpiderLimits,
                         ::testing::Values(LimitCase{{3, 1, 1, 1}, {3, 1, 1, 1}}, LimitCase{{1, 4, 4, 4}, {3, 1, 1, 1}},
                                           LimitCase{{0, 0, 0, 0}, {3, 1, 1, 1}}, LimitCase{{2, 0, 2, 3}, {3, 1, 2, 3}},
                                           LimitCase{{5, 2, 3, 4}, {5, 2, 3, 4}}));

TEST_F(CorpseSpiderTest, CountsStayWithinTheirLimits) {
    ASSERT_NE(enterField(), nullptr);
    CCorpseSpider* s = spider();
    EXPECT_TRUE(s->chgSilkNum(5));
    EXPECT_EQ(s->getSilkNum(), 3) << "capped at the limit";
    // The result is false here because the change leaves no silk, where the call before left some.
    EXPECT_FALSE(s->chgSilkNum(-3));
    EXPECT_EQ(s->m_aButtons[0].pNumLabel->getString(), "0");

    // From -2, adding 1 must give 1 and not -1: the count is lifted to 0 before the addition.
    s->m_aButtons[2].nNum = -2;
    s->setItemNumAdd(2, 1);
    EXPECT_EQ(s->m_aButtons[2].nNum, 1) << "a negative count counts as 0";
    s->setItemNumAdd(2, 1);
    EXPECT_EQ(s->m_aButtons[2].nNum, 2);
    EXPECT_EQ(s->m_aButtons[2].pNumLabel->getString(), "2");
    // Button 0 was emptied above, so a mirror that was not updated would still read 0 here.
    s->setItemNumAdd(0, 3);
    EXPECT_EQ(s->getSilkNum(), 3) << "the plain mirror follows button 0";
}

// --- silk upkeep and hits

TEST_F(CorpseSpiderTest, TheLastPlainSilkLeavingTheFieldMissesAndRaisesTheOutOfSilkFlag) {
    ASSERT_NE(enterField([](CPlayer& p) { p.setArrowCarryNums(1, 3, true); }), nullptr);
    for (int shot = 0; shot < 3; ++shot) {
        aimByDrag(kAbove, kBelow, 0);
        stepTicks(kGcdTicks);
    }
    ASSERT_EQ(plainCount(), 0);
    // A weak pointer turns null when the sprite is destroyed, so the end of the test can prove
    // that it is really gone and not just dropped from its slot.
    engine::Weak<engine::Sprite> last(CCorpseSpider::vtSilkList[2].pSprite);
    // Silks leave in the order they were fired, so slot 0 empties first while the other two are
    // still on their way.
    ASSERT_TRUE(stepUntil([] { return CCorpseSpider::vtSilkList[0].pSprite == nullptr; }));
    EXPECT_TRUE(spider()->getMissLabel()->isVisible());
    EXPECT_FALSE(spider()->m_bNoSilk) << "plain silks are still flying";

    ASSERT_TRUE(stepUntil([] { return silks().empty(); }));
    // The flag needs both: no plain arrow left to shoot and no silk left in the air that could
    // still hit.
    EXPECT_TRUE(spider()->m_bNoSilk);
    EXPECT_FALSE(last) << "a silk off the field is taken off the spider";
}

TEST_F(CorpseSpiderTest, AHitSilkShowsItsWebAndIsThenTakenAway) {
    ASSERT_NE(enterField(), nullptr);
    // Ten held ticks give full charge, where the splash scale of 1.25 differs from the flight
    // scale of 0.75. The later check can then tell which one the web took.
    aimByDrag(kAbove, kBelow, 10);
    ASSERT_EQ(silks().size(), 1u);
    // A reference to the slot, not to the sprite. The slot outlives the sprite, so it can still be
    // read after the removal.
    st_Silk& silk = *silks()[0];
    engine::Weak<engine::Sprite> sprite(silk.pSprite);
    // A short flight first, so that the point where it stops is not simply the starting point.
    engine::testing::steps(6);
    const Point stopped = sprite->getPosition();

    spider()->yesHit(silk);
    spider()->setSilkWeb(silk);

    EXPECT_FALSE(silk.bCanHit);
    EXPECT_TRUE(silk.bHit) << "a hit silk is spent";
    EXPECT_EQ(frameName(sprite.get()), "Spider_Skill_4_1_7.png");
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.25f) << "the splash scale";
    engine::testing::steps(6);
    EXPECT_EQ(sprite->getPosition(), stopped) << "the flight stops where it hit";
    EXPECT_TRUE(sprite->isVisible());
    // Eighteen steps after the hit, 0.3 seconds, the web is over and the sprite is gone. The
    // cleared pointer and hit mark leave the slot empty for a later shot.
    engine::testing::steps(12);
    EXPECT_FALSE(sprite) << "the spent sprite is removed after its web";
    EXPECT_EQ(silk.pSprite, nullptr);
    EXPECT_FALSE(silk.bHit);
}

TEST_F(CorpseSpiderTest, AHitSilkCanHitAgainAfterThreeTenths) {
    ASSERT_NE(enterField(), nullptr);
    aimByDrag(kAbove, kBelow, 0);
    ASSERT_EQ(silks().size(), 1u);
    st_Silk& silk = *silks()[0];

    // Only the hit is reported and no web is set, so the silk stays in play and its hit lock can
    // be seen to run out.
    spider()->yesHit(silk);
    EXPECT_FALSE(silk.bCanHit);
    // The checks at 0.25 and 0.35 seconds enclose the 0.3 at which the silk may hit again.
    engine::testing::advance(0.25);
    EXPECT_FALSE(silk.bCanHit);
    engine::testing::advance(0.1);
    EXPECT_TRUE(silk.bCanHit);
}

}  // namespace
