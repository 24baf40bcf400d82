// The decoy cake: placed by a tap through the skill bar under the smallest free
// tag, it draws the flies when it is the nearest target (the one placed first on
// a tie); the first bite starts its countdown with the label above it, and in the
// second that reaches 0 it blows up, hitting and knocking back the flies within
// its blast radius. Driven by the battle's clock and injected touches.

#include "OneSkillBattle.h"

#include "battle/CCoreAchieve.h"
#include "battle/skills/CFalseCheese.h"
#include "battle/skills/CFalseCheesesMg.h"
#include "engine/LabelTTF.h"
#include "engine/ResourceMisses.h"
#include "engine/testing/Frames.h"
#include "widgets/CKXLabelTTF.h"

#include <string>
#include <vector>

namespace {

using battle_test::OneSkillBattle;
namespace input = engine::testing;

constexpr unsigned kDecoySkill = 8;
const char* const kBlastSound = "Music/SkillEffect_2.mp3";
// The decoy's cooldown of 15.0 s, and a frame more.
constexpr double kCooldown = 15.0 + 1.0 / 60.0;
// Frames of 1/60 s in one countdown second.
constexpr int kSecondFrames = 60;
// The blast's 8 frames at 1/12 s and its fade of 5.0 s, and a little more.
constexpr double kBlastTime = 8.0 / 12.0 + 5.0 + 0.1;
// The decoy's hit: 1620, which a fly of 5000 hit points survives.
constexpr unsigned kToughHp = 5000;
constexpr unsigned kHitLeft = kToughHp - 1620;

class DecoyTest : public OneSkillBattle {
protected:
    void SetUp() override {
        OneSkillBattle::SetUp();
        ASSERT_FALSE(HasFatalFailure());
    }

    // Starts the fight with the talent tree of the skills' effects at the level.
    void startAtTalent(unsigned level, bool endless = false) {
        ASSERT_TRUE(startWith(kDecoySkill, {.stage = 3, .endless = endless, .profile = [level](CPlayer& player) {
                                                player.setSkillIntensifyLv(2, level, false);
                                            }}));
        m_pDecoys = battle_test::childrenOf<CFalseCheesesMg>(battle()).at(0);
    }

    // Places a decoy by a tap and answers it.
    CFalseCheese* place(const engine::Point& point) const {
        const std::size_t before = m_pDecoys->m_pEffectArray.size();
        input::tap(point);
        if (m_pDecoys->m_pEffectArray.size() != before + 1) {
            return nullptr;
        }
        return static_cast<CFalseCheese*>(m_pDecoys->m_pEffectArray[before]);
    }

    // Steps until the decoy counts down; false after 2 s.
    static bool stepUntilTiming(const CFalseCheese* decoy) {
        for (int frame = 0; frame < 120 && !decoy->m_bIsTiming; ++frame) {
            input::step();
        }
        return decoy->m_bIsTiming;
    }

    static std::string labelText(const CFalseCheese* decoy) {
        return decoy->m_pTimeLabel != nullptr ? decoy->m_pTimeLabel->getFrontLabel()->getString() : "";
    }

    CFalseCheesesMg* m_pDecoys = nullptr;
};

TEST_F(DecoyTest, TagsAreTheSmallestFreeAndTheFirstPlacedWinsATie) {
    startAtTalent(0);
    CFalseCheese* first = place({200, 300});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTag(), 1);
    EXPECT_EQ(plays("Music/SkillEffect_8.mp3"), 1u);
    EXPECT_TRUE(battle()->m_pCoreAchieve->isSkillUsed(kDecoySkill));
    EXPECT_EQ(place({400, 300}), nullptr) << "cooling down";
    input::advance(kCooldown);
    CFalseCheese* second = place({400, 300});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTag(), 2);

    // The fly seeks in its second frame.
    CFlyBase* between = still({{{300, 300}}}).at(0);
    input::steps(2);
    EXPECT_EQ(between->m_ptTarget, first->m_ptPosition) << "as near as the second, placed first";
    EXPECT_EQ(between->m_iCheeseTag, 1);

    // A fly bites the first decoy, which blows up and is purged.
    still({{{210, 300}}});
    ASSERT_TRUE(stepUntilTiming(first));
    input::advance(1.0 + kBlastTime);
    EXPECT_EQ(m_pDecoys->m_pEffectArray.size(), 1u);
    EXPECT_EQ(m_pDecoys->getFalseCheese(1), nullptr);
    input::advance(kCooldown);
    CFalseCheese* third = place({600, 200});
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getTag(), 1) << "the purged decoy's tag comes back";
    EXPECT_EQ(m_pDecoys->getFalseCheese(2), second);
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the decoy's pictures are in the sheets";
}

struct CountDownCase {
    unsigned talent;
    int seconds;
};

// The countdown by the talent level: above 19 two seconds, above 39 three.
TEST_F(DecoyTest, TheLabelCountsTheSecondsDownAndTheBlastComesInTheTickThatReaches0) {
    for (const CountDownCase& c : {CountDownCase{19, 1}, CountDownCase{20, 2}, CountDownCase{40, 3}}) {
        SCOPED_TRACE(c.talent);
        startAtTalent(c.talent);
        const engine::Point at(300, 300);
        CFalseCheese* decoy = place(at);
        ASSERT_NE(decoy, nullptr);
        EXPECT_TRUE(decoy->m_bIsLive);
        EXPECT_EQ(decoy->m_pTimeLabel, nullptr) << "no countdown before the first bite";
        CFlyBase* biter = still({{at + engine::Point(10, 0), kToughHp}}).at(0);
        ASSERT_TRUE(stepUntilTiming(decoy));
        EXPECT_EQ(biter->m_iState, 3u) << "eating the decoy";
        EXPECT_EQ(labelText(decoy), std::to_string(c.seconds));

        for (int left = c.seconds - 1; left >= 1; --left) {
            input::steps(kSecondFrames);
            EXPECT_EQ(labelText(decoy), std::to_string(left));
        }
        input::steps(kSecondFrames - 1);
        EXPECT_TRUE(decoy->m_bIsLive);
        EXPECT_EQ(biter->m_iHp, kToughHp) << "a frame before the last tick";
        const std::size_t blasts = plays(kBlastSound);
        input::step();
        EXPECT_FALSE(decoy->m_bIsLive);
        EXPECT_EQ(plays(kBlastSound), blasts + 1);
        EXPECT_EQ(biter->m_iHp, kHitLeft);
        EXPECT_TRUE(biter->m_bFlicking);
    }
}

TEST_F(DecoyTest, TheBlastHitsEveryFlyInReachButKnocksBackOnlyThoseFreeToMove) {
    startAtTalent(0);
    const engine::Point at(300, 300);
    CFalseCheese* decoy = place(at);
    ASSERT_NE(decoy, nullptr);
    // Reach 25 plus the still flies' hit radius 20.
    const std::vector<CFlyBase*> flies = still({{at + engine::Point(10, 0), kToughHp},
                                                {at + engine::Point(0, 30), kToughHp},
                                                {at + engine::Point(-30, 0), kToughHp},
                                                {at + engine::Point(0, -46), kToughHp}});
    flies[1]->m_iFlyType = E_FLY_BOSS;
    input::step();
    flies[2]->setStick();
    ASSERT_TRUE(stepUntilTiming(decoy));
    input::steps(kSecondFrames);
    ASSERT_FALSE(decoy->m_bIsLive);

    EXPECT_EQ(flies[0]->m_iHp, kHitLeft);
    EXPECT_TRUE(flies[0]->m_bFlicking);
    EXPECT_EQ(flies[1]->m_iHp, kHitLeft) << "the boss too";
    EXPECT_EQ(flies[2]->m_iHp, kHitLeft) << "a stuck fly takes the hit";
    EXPECT_FALSE(flies[2]->m_bFlicking) << "but is not knocked back";
    EXPECT_EQ(flies[2]->getPosition(), at + engine::Point(-30, 0));
    EXPECT_EQ(flies[3]->m_iHp, kToughHp) << "46 from the blast";
    EXPECT_EQ(battle()->m_pCoreAchieve->getSkillEffectNums(kDecoySkill), 0u) << "the blast counts nothing";
}

struct SetOffCase {
    const char* name;
    bool endless;
    unsigned expectedMax;
};

// The endless victory sets off every intact decoy; only the endless mode keeps
// the count.
TEST_F(DecoyTest, SettingOffAllDecoysStartsEveryCountdownOnce) {
    for (const SetOffCase& c : {SetOffCase{"campaign", false, 0}, SetOffCase{"endless", true, 3}}) {
        SCOPED_TRACE(c.name);
        startAtTalent(20, c.endless);
        std::vector<CFalseCheese*> decoys;
        for (const engine::Point& at : {engine::Point(200, 200), engine::Point(400, 200), engine::Point(600, 200)}) {
            decoys.push_back(place(at));
            ASSERT_NE(decoys.back(), nullptr);
            input::advance(kCooldown);
        }
        decoys[0]->timing();
        input::steps(kSecondFrames);
        ASSERT_EQ(decoys[0]->m_fCountDown, 1.0f);

        m_pDecoys->alseCheeseAllBomb();
        EXPECT_EQ(battle()->m_pCoreAchieve->m_iFalseCheeseMax, c.expectedMax);
        EXPECT_TRUE(decoys[1]->m_bIsTiming);
        EXPECT_TRUE(decoys[2]->m_bIsTiming);
        EXPECT_EQ(labelText(decoys[1]), "2");
        input::steps(kSecondFrames);
        EXPECT_FALSE(decoys[0]->m_bIsLive) << "its countdown went on as it was";
        EXPECT_TRUE(decoys[1]->m_bIsLive);
        input::steps(kSecondFrames);
        EXPECT_FALSE(decoys[2]->m_bIsLive);
    }
}

}  // namespace
