// The magnet: chosen on the item button, a field touch opens the use's window of
// 3.0 s and puts down a magnet under the finger that catches and carries flies
// and kills them when it lets go, driven by the battle's clock and injected touches.

#include "ItemFieldBattle.h"

#include "battle/skills/CElectromagneticBurst.h"
#include "battle/skills/CElectromagneticBurstMg.h"
#include "engine/ProgressTimer.h"
#include "engine/ResourceMisses.h"

#include <vector>

namespace {

using battle_test::ItemFieldBattle;
using battle_test::StillFly;
namespace input = engine::testing;

constexpr unsigned kMagnet = 10;
const char* const kReleaseSound = "Music/Bomb.mp3";
// Frames of 1/60 s in the use's window of 3.0 s.
constexpr int kWindowFrames = 180;

// Each test starts with the magnet already chosen and nothing yet put down, so its first touch on
// the field opens the 3.0 s window and starts the count of 180 frames that the tests work with.
class MagnetTest : public ItemFieldBattle {
protected:
    void SetUp() override {
        ItemFieldBattle::SetUp();
        // View 10 is marked unseen here so that the tests can watch a release turn it to seen.
        ASSERT_TRUE(startWithItem(kMagnet, kFarCake, [](CPlayer& p) { p.setGuideView(10, false, false); }));
        m_pMagnets = battle_test::childrenOf<CElectromagneticBurstMg>(battle()).at(0);
        // Read before the button is tapped, because the tap overwrites the tool choice with the
        // magnet and the value to be restored at the window's end would be lost.
        m_iChoiceBefore = battle()->m_iToolChoice;
        tapButton();
        ASSERT_EQ(battle()->m_iToolChoice, kMagnet);
    }

    // The list is gathered afresh from the manager's children at each call, so a magnet that has
    // left its parent drops out of the next result. Don't keep a result across frames to count
    // live magnets.
    std::vector<CElectromagneticBurst*> magnets() const {
        return battle_test::childrenOf<CElectromagneticBurst>(m_pMagnets);
    }

    CElectromagneticBurstMg* m_pMagnets = nullptr;
    // The tool choice before the item was chosen.
    std::uint32_t m_iChoiceBefore = 0;
};

TEST_F(MagnetTest, TheWindowEndsTheUseOnceAtThreeSecondsWhateverTheMagnetsInIt) {
    input::tap({100, 500});
    EXPECT_TRUE(m_pMagnets->m_bWindowOn);
    EXPECT_TRUE(m_pMagnets->m_pWindowBar->isVisible());
    EXPECT_FLOAT_EQ(m_pMagnets->m_pWindowBar->getPercentage(), 99.0f);
    input::steps(90);
    input::tap({300, 500});
    EXPECT_EQ(magnets().size(), 2u) << "a second magnet inside the window";

    // The second tap came after 90 frames and 89 more make 179, one short of the window's 180. The
    // single step that follows closes it, which shows that the second magnet did not lengthen the
    // window.
    input::steps(kWindowFrames - 91);
    EXPECT_EQ(battle()->m_iToolChoice, kMagnet) << "a frame before 3.0 s";
    input::step();
    EXPECT_FALSE(m_pMagnets->m_bWindowOn);
    EXPECT_FALSE(m_pMagnets->m_pWindowBar->isVisible());
    EXPECT_EQ(battle()->m_iToolChoice, m_iChoiceBefore) << "the tool choice held before the item";
    EXPECT_TRUE(button()->isCharging());
    // The reading is taken as the recharge begins. The second magnet went down 1.5 s into the
    // window, so 3.0 s of its own would run out 1.5 s after the window's end, inside the 2.0 s
    // advanced next.
    const std::uint32_t full = button()->getChargeTicksLeft();

    input::advance(2.0);
    EXPECT_LT(button()->getChargeTicksLeft(), full) << "the second magnet did not end the use again";
    const std::size_t left = magnets().size();
    input::tap({500, 500});
    EXPECT_EQ(magnets().size(), left) << "touches are refused once the tool is back";
}

// The first fly stands exactly 50 px from the finger, so the limit of 30 + 20 is inclusive, while
// the second stands 51 px away. The boss lies right under the finger, so distance can't be what
// spares it.
TEST_F(MagnetTest, AMagnetCatchesLiveFliesInReachCarriesThemAndKillsThemAtTheLift) {
    // Reach 30 plus the fly's radius 20; bosses are never caught.
    const std::vector<CFlyBase*> flies = still({{{350, 300}}, {{300, 351}}, {{300, 300}, 5000, 0.625f, E_FLY_BOSS}});
    input::press({300, 300});
    input::step();
    EXPECT_EQ(flies[0]->m_iState, 4u);
    EXPECT_NE(flies[0]->m_pLightning, nullptr) << "electrified when caught";
    EXPECT_NE(flies[1]->m_iState, 4u) << "one pixel beyond the reach";
    EXPECT_NE(flies[2]->m_iState, 4u);
    // The offset is read back rather than fixed, and the follow check below adds it to the
    // finger's position. Its range also shows that the fly is pulled in, as it was caught 50 px to
    // the right.
    const engine::Point offset = flies[0]->m_ptPasteOffset;
    EXPECT_GE(offset.x, -30.0f);
    EXPECT_LE(offset.x, 29.0f);

    input::move({400, 200});
    input::steps(3);
    EXPECT_EQ(flies[0]->getPosition(), engine::Point(400, 200) + offset) << "the fly follows the finger";

    // No frame is stepped between the lift and the checks, so the kill, the sound and the records
    // must all come from handling the release itself.
    input::release({400, 200});
    EXPECT_EQ(flies[0]->m_iState, 5u);
    EXPECT_EQ(flies[0]->m_iHp, 0u);
    EXPECT_NE(flies[2]->m_iState, 5u);
    EXPECT_EQ(plays(kReleaseSound), 1u);
    EXPECT_TRUE(player()->isGuideView(10));
    // The grenade's test reads its best kill count from this same field, so a change to it touches
    // both weapons.
    EXPECT_EQ(statistics()->m_iBombKillMax, 1u);
    EXPECT_EQ(statistics()->getSkillEffectNums(kMagnet), 1u);

    input::advance(5.1);
    EXPECT_TRUE(magnets().empty()) << "the magnet fades out and leaves";
    EXPECT_EQ(flies[0]->m_iDeathCount, 1u) << "the kill's hit reaction ended and paid once";
    EXPECT_TRUE(engine::resourceMisses().empty()) << "the magnet's frames are in the sheets";
}

TEST_F(MagnetTest, AMagnetCatchesAndKillsDuringATimeStop) {
    const std::vector<CFlyBase*> flies = still({{{300, 300}}});
    battle()->setTimeStop(true);
    input::press({300, 300});
    input::step();
    EXPECT_EQ(flies[0]->m_iState, 4u);
    input::release({300, 300});
    EXPECT_EQ(flies[0]->m_iState, 5u);
}

// The sound and the tutorial mark come with a release even when nothing was caught; just the two
// kill figures stay at zero.
TEST_F(MagnetTest, AReleaseWithNoFlyWritesNoRecord) {
    input::tap({500, 400});
    EXPECT_EQ(plays(kReleaseSound), 1u);
    EXPECT_TRUE(player()->isGuideView(10));
    EXPECT_EQ(statistics()->m_iBombKillMax, 0u);
    EXPECT_EQ(statistics()->getSkillEffectNums(kMagnet), 0u);
}

TEST_F(MagnetTest, AFingerHeldStillCatchesFliesThatComeIntoReachAndTheWindowsEndReleasesIt) {
    input::press({600, 300});
    input::advance(1.0);
    // The fly appears about 14 px from a finger that sends no further move, so the catch has to
    // come from the frame's own check and not from a touch event.
    const std::vector<CFlyBase*> flies = still({{{610, 310}}});
    input::step();
    EXPECT_EQ(flies[0]->m_iState, 4u);
    // 60 frames for the first second, 1 for the catch and 118 here make 179, so the fly is still
    // held. The next step is frame 180.
    input::steps(kWindowFrames - 62);
    EXPECT_EQ(flies[0]->m_iState, 4u);
    input::step();
    EXPECT_EQ(flies[0]->m_iState, 5u) << "the window's end releases the magnet under the finger";
    EXPECT_EQ(battle()->m_iToolChoice, m_iChoiceBefore);
    input::release({600, 300});
    EXPECT_EQ(plays(kReleaseSound), 1u) << "the lift releases nothing more";
}

TEST_F(MagnetTest, EachFingerMovesAndLiftsItsOwnMagnet) {
    input::press({200, 200}, 1);
    input::press({700, 200}, 2);
    ASSERT_EQ(magnets().size(), 2u);
    CElectromagneticBurst* first = magnets()[0];
    CElectromagneticBurst* second = magnets()[1];
    input::move({250, 250}, 1);
    EXPECT_EQ(first->m_ptNow, engine::Point(250, 250));
    EXPECT_EQ(second->m_ptNow, engine::Point(700, 200));
    // The fingers lift in the opposite order to their presses, so a release that went by age
    // instead of touch id would end the wrong magnet.
    input::release({700, 200}, 2);
    EXPECT_TRUE(second->m_bReleased);
    EXPECT_FALSE(first->m_bReleased);
    input::release({250, 250}, 1);
    EXPECT_TRUE(first->m_bReleased);
}

}  // namespace
