// The absolute zero: frost fields cast by taps through the skill bar, the slow
// they lay on the flies within their reach over their life and the slow's linger,
// the purge of finished fields, and the frost tutorial's last step, driven by the
// battle's clock and injected touches.

#include "../BattleFixture.h"
#include "StillFlies.h"

#include "battle/BattleData.h"

#include "battle/CCoreAchieve.h"
#include "battle/skills/CFrost.h"
#include "battle/skills/CFrostMg.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CSkillShow.h"
#include "battle/ui/CSkillUILayer.h"
#include "data/CStaticDB.h"
#include "engine/LabelTTF.h"
#include "engine/ParticleSystem.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "engine/testing/Recorders.h"
#include "frame/CGuide.h"
#include "widgets/CKXLabelTTF.h"

#include <string>
#include <vector>

namespace {

using battle_test::BattleFixture;
using battle_test::StillFly;
namespace input = engine::testing;

// Stage, skill id, slot and guide number are separate numbers: the frost is skill 3 but sits in
// slot 2, and the battle's tool choice is compared with the slot.
constexpr unsigned kStage = 3;  // no lines before the fight, no tutorial of its own
constexpr unsigned kFrost = 3;
constexpr unsigned kFrostSlot = 2;
constexpr unsigned kFrostGuide = 3;
const char* const kFrostSound = "Music/SkillEffect_3.mp3";
const engine::Point kSpot(400, 400);
// The speed a slowed fly keeps, and the tints.
constexpr unsigned kSlowed = 60;
const engine::Color3B kFrostTint(0, 245, 255);
const engine::Color3B kPlainTint(255, 255, 255);

// Burn in slot 1, the frost at level 1 in slot 2; every tutorial seen.
void burnAndFrost(CPlayer& player) {
    battle_test::seenEveryTutorial(player);
    player.setSkillSlots(2, false);
    player.setSkillLvUp(kFrost, 1, false);
    player.setEquipSkill(kFrostSlot, kFrost, false);
}

// Only playEffect calls with exactly this file count, so a stop of the same sound or the play of
// another leaves the result alone.
std::size_t plays(const std::string& file) {
    std::size_t count = 0;
    for (const engine::Audio::Call& call : input::audioCalls()) {
        count += call.name == "playEffect" && call.file == file ? 1 : 0;
    }
    return count;
}

// The scale of a still fly of that hit radius (20 at scale 0.625).
float scaleForRadius(unsigned radius) {
    // The inverse of 20 at 0.625: 10 gives 0.3125 and 15 gives 0.46875. The reach test asserts the
    // radius the fly really got before it relies on it.
    return static_cast<float>(radius) / 32.0f;
}

bool isSlowed(const CFlyBase* fly) {
    // Both the speed and the tint must match, so false says only that one of them is missing.
    // Where the slow has to be absent or gone, the tests also ask findSkillEffect or check speed
    // and tint one by one.
    return fly->m_iSpeedRate == kSlowed && fly->getColor() == kFrostTint;
}

// The fight with the frost's icon picked; no stage flies come and no kill ends it.
class FrostTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_NE(fightBattle({.stage = kStage, .profile = burnAndFrost}), nullptr);
        battle()->m_pFlyLayer->m_vFlyGroups.clear();
        battle()->m_pFlyLayer->m_iFlyTotal = 1000;
        m_pFrosts = battle_test::childrenOf<CFrostMg>(battle()).at(0);
        // Comes last because it needs the fight's skill bar; a failed assert in here still marks
        // the setup as failed, and the test body is then not run.
        pickFrost();
    }

    static void pickFrost() {
        // The tap takes the same way as a player's touch, through the icon's place on the screen.
        // The later taps on the field cast whatever is picked, so the choice is asserted first.
        input::tap(input::worldCentre(battle()->m_pFightUI->m_pSkillUILayer->getIcon(kFrostSlot)->m_pIcon));
        ASSERT_EQ(battle()->m_iToolChoice, kFrostSlot);
    }

    static std::vector<CFlyBase*> still(const std::vector<StillFly>& flies) {
        return battle_test::releaseStillFlies(battle()->m_pFlyLayer, flies);
    }

    // Fields stand in the order they were cast, and a purge moves the later ones down: what was
    // field 1 becomes field 0. The index must be below the array's size.
    CFrost* field(std::size_t i) const { return dynamic_cast<CFrost*>(m_pFrosts->m_pEffectArray[i]); }

    CFrostMg* m_pFrosts = nullptr;
};

TEST_F(FrostTest, ACastLaysAFieldOfReachSixtyThatSlowsTheFliesItReaches) {
    // Distance from the centre, the fly's hit radius, whether it is slowed.
    struct Reach {
        float distance;
        unsigned radius;
        bool slowed;
    };
    // A fly is reached when its distance is at most 60 plus its own radius, the limit included: 70
    // against 60 + 10 is slowed, 80 against 60 + 15 = 75 is not, 80 against 60 + 20 is.
    const std::vector<Reach> cases = {{70, 10, true}, {80, 15, false}, {80, 20, true}};
    // Each fly on its own side of the field's centre.
    const std::vector<engine::Point> sides = {{1, 0}, {-1, 0}, {0, 1}};
    std::vector<StillFly> wanted;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        wanted.push_back({kSpot + sides[i] * cases[i].distance, 200, scaleForRadius(cases[i].radius)});
    }
    const std::vector<CFlyBase*> flies = still(wanted);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_EQ(flies[i]->m_iRadius, cases[i].radius);
    }

    input::tap(kSpot);
    ASSERT_EQ(m_pFrosts->m_pEffectArray.size(), 1u) << "the touch cast the frost";
    EXPECT_EQ(field(0)->m_iRadius, 60u);
    EXPECT_EQ(field(0)->m_pSprite->getScale(), 0.75f);
    EXPECT_EQ(plays(kFrostSound), 1u);
    EXPECT_TRUE(battle()->m_pCoreAchieve->isSkillUsed(kFrost));
    // The wave's flags are indexed from 0, so skill 3 has flag 2.
    EXPECT_TRUE(battle()->m_pCoreAchieve->m_bWaveSkillUsed[kFrost - 1]);

    input::step();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(isSlowed(flies[i]), cases[i].slowed)
            << "distance " << cases[i].distance << ", radius " << cases[i].radius;
        EXPECT_EQ(flies[i]->findSkillEffect(kFrost), cases[i].slowed);
    }
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the field's frames are in the sheets";
}

TEST_F(FrostTest, TheFieldSlowsForItsFirstNineSecondsAndTheSlowLingersTwoSeconds) {
    CFlyBase* stayer = still({{kSpot}}).at(0);
    input::tap(kSpot);
    CFrost* frost = field(0);
    // From here the clock is counted from the cast: 0.9 s now, then 1.1 s, which brackets the end
    // of the freezing animation at about 1 s and leaves about 9 s of the life of 10 s.
    input::advance(0.9);
    EXPECT_EQ(frost->m_pParticle, nullptr) << "the freezing animation still runs";
    input::advance(0.2);
    ASSERT_NE(frost->m_pParticle, nullptr);
    EXPECT_NEAR(frost->m_pParticle->getDuration(), 9.0f, 0.05f) << "the particle shows for the life left";

    // Brings the clock from 1.1 s to 8.9 s, just before the field stops acting at 9 s.
    input::advance(8.9 - 1.1);
    CFlyBase* early = still({{kSpot + engine::Point(10, 0)}}).at(0);
    input::step();
    EXPECT_TRUE(isSlowed(early)) << "a fly entering at 8.9 s";
    input::advance(0.2);
    // Stands 10 pixels from the centre like the early fly, well within reach, so only the time of
    // entry can make the difference.
    CFlyBase* late = still({{kSpot - engine::Point(10, 0)}}).at(0);
    input::step();
    EXPECT_FALSE(isSlowed(late)) << "a fly entering at 9.1 s";
    EXPECT_FALSE(late->findSkillEffect(kFrost));

    // Takes off the frame stepped after the late fly, leaving the clock just short of the 10 s at
    // which the field ends; the next 0.1 s crosses that.
    input::advance(9.95 - 9.1 - 1.0 / 60.0);
    EXPECT_TRUE(frost->isVisible());
    input::advance(0.1);
    EXPECT_TRUE(m_pFrosts->m_pEffectArray.empty()) << "the field's life ran out at 10.0 s and it was purged";
    input::advance(10.9 - 10.05);
    // The slow is renewed while the field acts, so its 2 s run from about 9 s and not from the
    // cast: still there at 10.9 s, gone at 11.1 s.
    EXPECT_TRUE(isSlowed(stayer)) << "slowed until 2.0 s after the field stopped acting";
    input::advance(0.2);
    EXPECT_FALSE(stayer->findSkillEffect(kFrost));
    EXPECT_EQ(stayer->m_iSpeedRate, 100u);
    EXPECT_EQ(stayer->getColor(), kPlainTint);
    EXPECT_EQ(early->m_iSpeedRate, 100u) << "its linger ended too";
}

TEST_F(FrostTest, APurgeRemovesTheFieldsOverThenWaitsForTheNextCast) {
    input::tap(kSpot);
    input::advance(5.1);  // the cooldown of 5.0 s
    input::tap(kSpot + engine::Point(300, 0));
    ASSERT_EQ(m_pFrosts->m_pEffectArray.size(), 2u);
    // A weak reference, because the manager drops this field later in the test and a plain pointer
    // could not be asked whether it is gone.
    const engine::Weak<CFrost> second(field(1));

    // The clock reaches 10.1 s: the first field is past its 10 s, the second is only 5 s old.
    input::advance(10.0 - 5.1 + 0.1);
    ASSERT_EQ(m_pFrosts->m_pEffectArray.size(), 1u) << "the first field was purged at its end";
    EXPECT_EQ(m_pFrosts->m_pEffectArray[0], second.get());
    // The second field is now about 10.2 s old, over and hidden, yet it stays in the array because
    // no purge is running.
    input::advance(5.2);
    ASSERT_NE(second.get(), nullptr) << "the purge switched itself off";
    EXPECT_TRUE(second->m_bIsOver);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(m_pFrosts->m_pEffectArray.size(), 1u);

    input::tap(kSpot);
    input::step();
    EXPECT_EQ(second.get(), nullptr) << "the next cast purged it";
    // The one field left is the new one; the size alone would not show the exchange, hence the
    // check of the weak reference before it.
    EXPECT_EQ(m_pFrosts->m_pEffectArray.size(), 1u);
}

// ------------------------------------------------------------------ tutorial

class FrostTutorialTest : public BattleFixture {};

TEST_F(FrostTutorialTest, TheCastOnTheFlyPointsAtTheFirstIconWhoseTapEndsTheTutorialAndPicksIt) {
    CGameCore* core = fightBattle({.stage = kStage, .profile = [](CPlayer& player) {
                                       burnAndFrost(player);
                                       // Must follow burnAndFrost, which marks every tutorial as
                                       // seen; this opens the frost's again, and only that one.
                                       player.setGuideView(kFrostGuide, false, false);
                                   }});
    ASSERT_NE(core, nullptr);
    core->m_pFlyLayer->m_vFlyGroups.clear();
    const engine::Point at(500, 300);
    CFlyBase* fly = battle_test::releaseStillFlies(core->m_pFlyLayer, {{at}}).at(0);
    input::step();
    ASSERT_EQ(core->m_iGuideId, kFrostGuide);
    CFrostMg* frosts = battle_test::childrenOf<CFrostMg>(core).at(0);

    input::tap(input::worldCentre(core->m_pFightUI->m_pSkillUILayer->getIcon(kFrostSlot)->m_pIcon));
    ASSERT_EQ(core->m_iToolChoice, kFrostSlot);
    ASSERT_EQ(core->m_iGuideStep, 1u);
    input::tap(at);
    ASSERT_EQ(frosts->m_pEffectArray.size(), 1u) << "the tap on the fly casts the frost there";
    EXPECT_EQ(core->m_iGuideStep, 2u);
    CGuide* guide = core->m_pGuide;
    EXPECT_EQ(guide->m_iGuideType, E_GUIDE_TYPE_INDICATOR);
    EXPECT_EQ(guide->getFromPoint(), engine::Point(235, 70));
    // A square of 95 centred on the indicated point, so half of it, 47.5, is taken off each
    // coordinate.
    EXPECT_EQ(guide->getTouchRect(), engine::Rect(235 - 47.5f, 70 - 47.5f, 95, 95));
    std::vector<std::string> lines;
    GetStaticDB()->readGuideDB(lines, kFrostGuide);
    // The lines are indexed from 0 like the guide's steps, so step 2 shows the third line.
    EXPECT_EQ(guide->getTextLabel()->getFrontLabel()->getString(), lines.at(2));

    input::step();
    EXPECT_TRUE(isSlowed(fly)) << "the field acts under the tutorial's hold";
    // One tap has to do two things: end the guide and still reach the skill bar beneath, where it
    // changes the choice from slot 2 to slot 1. The unchanged field count shows that it cast
    // nothing.
    input::tap({235, 70});
    EXPECT_EQ(core->m_iGuideId, 0u);
    EXPECT_FALSE(guide->isVisible());
    EXPECT_EQ(core->m_iToolChoice, 1u) << "the tap went on to the bar, which picked the first icon";
    EXPECT_EQ(frosts->m_pEffectArray.size(), 1u);
}

}  // namespace
