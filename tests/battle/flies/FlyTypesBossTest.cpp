// The boss: its looks by hit points, its skill every 10 s with the defence-up
// of the other flies, its death, and its indicator around a time stop.

#include "FlyTypesFixture.h"

#include "battle/CCoreAchieve.h"
#include "battle/flies/CFlyBoss.h"

#include <ostream>
#include <vector>

namespace battle_test {
namespace {

using engine::Point;

const Point kFarCake(100.0f, 600.0f);
const Point kField(480.0f, 320.0f);
// Tag of the cover child that a fly wears while it has the boss's defence; it is looked up by this
// number.
constexpr int kCoverTag = -100;
// 10 s of 0.125-s frames.
constexpr int kSkillFrames = 80;

// With 1000 hit points the marks at 70 and 20 percent fall on the whole numbers 700 and 200, so
// cases can sit exactly on a mark or one point beside it.
st_Fly_DB bossRecord() {
    st_Fly_DB record = typedRecordAt(E_FLY_BOSS, kField);
    record.hp = 1000;
    record.target = Point(700.0f, 400.0f);
    return record;
}

// A skill may sound with a different one of the three files each time. Their sum counts the skills
// fired without depending on which was picked.
std::size_t skillSounds() {
    return plays("Music/Boss_Skill_1.mp3") + plays("Music/Boss_Skill_2.mp3") + plays("Music/Boss_Skill_3.mp3");
}

// A boss of 1000 hit points at these hit points starts a new leg: the draws of
// its flying look after the leg's, and the variant they give.
struct VariantCase {
    const char* name;
    unsigned hp;
    // Empty where the look is fixed. Above 700 an odd draw gives variant 1 and an even one 2.
    // Between the marks a multiple of 3 gives variant 2 (6), other draws give 3 (4 and 5).
    std::vector<long> lookDraws;
    unsigned variant;
};

void PrintTo(const VariantCase& c, std::ostream* out) {
    *out << c.name;
}

class BossVariantTest : public FlyTypesFixture, public ::testing::WithParamInterface<VariantCase> {};

// setFlying is called directly and no frame is stepped, so the draws counted are those of one new
// leg and its look.
TEST_P(BossVariantTest, TheMarksAt70And20PercentPickTheFlyingLook) {
    const VariantCase& look = GetParam();
    placeCakes({cakeAt(kFarCake)});
    CFlyBoss* boss = addTyped<CFlyBoss>(bossRecord());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->m_iHpMark70, 700u);
    EXPECT_EQ(boss->m_iHpMark20, 200u);
    // Changed after creation, so the marks stay those of the full 1000 points and only the current
    // health moves across them.
    boss->m_iHp = look.hp;

    std::vector<long> scripted = {99, drawForFraction(0.5), drawForCase(0, 5)};  // no bend, h, angle
    scripted.insert(scripted.end(), look.lookDraws.begin(), look.lookDraws.end());
    gameRandom().queueScripted(scripted);
    const auto before = draws();
    // Takes the three leg draws first and then the look's. Exactly on a mark the look is variant
    // 1, and below 200 it is 4, both without a draw, so the count is 3 there and 4 elsewhere.
    boss->setFlying();

    EXPECT_EQ(draws() - before, scripted.size()) << "a look at a mark or below 20 percent draws nothing";
    EXPECT_EQ(boss->m_iAnimType, look.variant);
    EXPECT_NE(boss->getActionByTag(1), nullptr) << "the variant's loop runs";
}

INSTANTIATE_TEST_SUITE_P(Fly, BossVariantTest,
                         ::testing::Values(VariantCase{"fullOddDraw", 1000, {7}, 1},
                                           VariantCase{"aboveTheMarkEvenDraw", 701, {8}, 2},
                                           VariantCase{"at70", 700, {}, 1},
                                           VariantCase{"justBelow70TwoInThree", 699, {4}, 3},
                                           VariantCase{"justBelow70OneInThree", 699, {6}, 2},
                                           VariantCase{"justAbove20", 201, {5}, 3}, VariantCase{"at20", 200, {}, 1},
                                           VariantCase{"below20", 199, {}, 4}, VariantCase{"one", 1, {}, 4}));

class BossTest : public FlyTypesFixture {
protected:
    void SetUp() override {
        FlyTypesFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function. Without this check the
        // set-up would go on with a battle that may not exist.
        ASSERT_FALSE(HasFatalFailure());
        placeCakes({cakeAt(kFarCake)});
        // Listed like the other two, so the boss is itself in the list its skill goes through.
        // Otherwise the check that it does not cover itself would prove nothing.
        m_pBoss = addTyped<CFlyBoss>(bossRecord(), true);
        ASSERT_NE(m_pBoss, nullptr);
        // A stuck fly and a stuck boss: live, listed, and never flying, so the
        // second boss never fires a skill of its own.
        m_pFly = addTyped<CFlyBase>(flyRecordAt(Point(300.0f, 200.0f)), true);
        m_pOtherBoss = addTyped<CFlyBoss>(typedRecordAt(E_FLY_BOSS, Point(600.0f, 250.0f)), true);
        ASSERT_NE(m_pFly, nullptr);
        ASSERT_NE(m_pOtherBoss, nullptr);
        m_pFly->setStick();
        m_pOtherBoss->setStick();
    }

    // Steps until the boss has fired its first skill; false if that takes more than 10 s and a frame.
    bool untilFirstSkill() {
        // At most 81 frames, 10.125 s: the ten seconds of the countdown and one frame of slack.
        return framesUntil([this] { return m_pBoss->m_bSkillUsed; }, kSkillFrames + 1);
    }

    CFlyBoss* m_pBoss = nullptr;
    CFlyBase* m_pFly = nullptr;
    CFlyBoss* m_pOtherBoss = nullptr;
};

// The first skill a fly meets gives it 20 and each later one adds 5, up to 50. The other boss,
// present from the start, goes 20, 25, 30, while the late fly gets its 20 from the second skill.
TEST_F(BossTest, EachSkillRaisesTheDefenceOfEveryOtherLiveFlyUpTo50) {
    EXPECT_EQ(plays("Music/Boss_Appear.mp3"), 2u) << "each boss plays its arrival";
    // This is 78 frames, 9.75 s, just short of the first skill.
    frames(kSkillFrames - 2);
    EXPECT_FALSE(m_pBoss->m_bSkillUsed) << "the first skill waits 10 s";
    ASSERT_TRUE(untilFirstSkill());
    EXPECT_EQ(skillSounds(), 1u);
    EXPECT_EQ(m_pFly->m_iDefense, 20u);
    EXPECT_EQ(m_pOtherBoss->m_iDefense, 20u) << "another boss is covered too";
    EXPECT_EQ(m_pBoss->m_iDefense, 0u) << "never the boss itself";
    EXPECT_NE(m_pFly->getChildByTag(kCoverTag), nullptr);

    CFlyBase* late = addTyped<CFlyBase>(flyRecordAt(Point(700.0f, 500.0f)), true);
    ASSERT_NE(late, nullptr);
    // Stuck like the others, so it stays in place and live until the next skill.
    late->setStick();
    EXPECT_EQ(late->m_iDefense, 0u) << "a fly that came after the skill has none";
    frames(kSkillFrames);
    EXPECT_EQ(skillSounds(), 2u);
    EXPECT_EQ(m_pFly->m_iDefense, 25u);
    EXPECT_EQ(late->m_iDefense, 20u);

    // Puts the fly at the limit by hand instead of waiting for six more skills; another 5 would
    // show as 55.
    m_pFly->m_iDefense = 50;
    frames(kSkillFrames);
    EXPECT_EQ(skillSounds(), 3u);
    EXPECT_EQ(m_pFly->m_iDefense, 50u) << "50 percent is the most";
    EXPECT_EQ(m_pOtherBoss->m_iDefense, 30u);
}

TEST_F(BossTest, TheSkillClockRunsThroughATimeStopThatAlsoHoldsTheIndicator) {
    ASSERT_NE(m_pBoss->m_pIndicator, nullptr);
    EXPECT_TRUE(m_pBoss->m_pIndicator->isVisible());
    // Five seconds in, halfway to the skill. The stop that follows lasts 81 frames, so the ten
    // seconds run out while time stands.
    frames(40);
    m_pCore->setTimeStop(true);
    // One frame under the stop comes before the height is read, so the value is taken from an
    // indicator already held.
    frame();
    const float heldAt = m_pBoss->m_pIndicator->getPositionY();
    frames(kSkillFrames);
    EXPECT_FALSE(m_pBoss->m_bSkillUsed) << "no skill while time stands";
    EXPECT_EQ(m_pBoss->m_pIndicator->getPositionY(), heldAt) << "the bob stops with the time";

    m_pCore->setTimeStop(false);
    frame();
    EXPECT_TRUE(m_pBoss->m_bSkillUsed) << "the countdown ran on: the skill fires at the first flying frame";
    // The bob needs a little time to leave the height it was held at, so the check waits two
    // frames after the first running one.
    frames(2);
    EXPECT_NE(m_pBoss->m_pIndicator->getPositionY(), heldAt) << "the bob starts again";
}

// The skill comes first, so both other flies carry a defence of 20 when the boss dies. The plain
// fly loses it together with the cover, the second boss does not.
TEST_F(BossTest, ADeathAfterASkillTakesTheDefenceFromEveryFlyButBosses) {
    ASSERT_TRUE(untilFirstSkill());
    bool killed = false;
    // Well above the boss's 1000 points, so one hit kills it.
    ASSERT_TRUE(m_pBoss->damaged(5000, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    engine::Sprite* indicator = m_pBoss->m_pIndicator;
    frame();
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_EQ(m_pFly->m_iDefense, 0u);
    EXPECT_EQ(m_pFly->getChildByTag(kCoverTag), nullptr) << "the cover goes with the defence";
    EXPECT_EQ(m_pOtherBoss->m_iDefense, 20u) << "another boss keeps its cover";
    EXPECT_FALSE(m_pCore->m_pCoreAchieve->m_bSkillBeforeBoss);
    // The death sound is checked a few frames later and must have been played just once by then.
    frames(3);
    EXPECT_EQ(plays("Music/Boss_Dead.mp3"), 1u);
}

TEST_F(BossTest, ABossKilledBeforeItsFirstSkillIsRecorded) {
    // One second, far from the ten that the first skill needs.
    frames(8);
    bool killed = false;
    ASSERT_TRUE(m_pBoss->damaged(5000, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    frame();
    EXPECT_TRUE(m_pCore->m_pCoreAchieve->m_bSkillBeforeBoss);
    EXPECT_EQ(skillSounds(), 0u);
}

// An endless battle with every tutorial seen, for the profile's boss flag.
class EndlessBossTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        BattleSetup setup;
        setup.endless = true;
        setup.profile = [](CPlayer& profile) {
            for (unsigned guide = 1; guide <= CPlayer::kGuides; ++guide) {
                profile.setGuideView(guide, true, false);
            }
        };
        ASSERT_NE(fightBattle(setup), nullptr);
        battle()->m_pFlyLayer->m_vFlyGroups.clear();
    }
};

TEST_F(EndlessBossTest, ABossKilledBeforeItsFirstSkillIsRecordedInTheProfileToo) {
    // The flag must start unset, or the check at the end would pass without the kill having done
    // anything.
    ASSERT_FALSE(player()->isSkillBeforeKillBoss());
    st_Fly_DB record = bossRecord();
    CFlyBoss* boss = CFlyBoss::create(&record);
    ASSERT_NE(boss, nullptr);
    // Added and started by hand in the order that addTyped uses, as that helper belongs to the
    // other fixture: child first, then start.
    battle()->m_pFlyLayer->addChild(boss, 0);
    boss->start();
    engine::testing::step(kExactFrame);
    bool killed = false;
    ASSERT_TRUE(boss->damaged(5000, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    engine::testing::step(kExactFrame);
    EXPECT_TRUE(battle()->m_pCoreAchieve->m_bSkillBeforeBoss);
    EXPECT_TRUE(player()->isSkillBeforeKillBoss());
}

// No frame is stepped, so the state read is the one setLightning leaves: still 1, flying, and not
// the 2 of a stuck fly.
TEST_F(BossTest, LightningCoversTheBossWithoutStickingIt) {
    m_pBoss->setLightning();
    EXPECT_NE(m_pBoss->m_pLightning, nullptr);
    EXPECT_EQ(m_pBoss->m_iState, 1u);
    // Kept to compare addresses: the second call must leave the same sprite in place instead of
    // putting another over it.
    engine::Sprite* overlay = m_pBoss->m_pLightning;
    m_pBoss->setLightning();
    EXPECT_EQ(m_pBoss->m_pLightning, overlay) << "one overlay at a time";
}

}  // namespace
}  // namespace battle_test
