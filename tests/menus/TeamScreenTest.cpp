// The team screen reached from the title, driven by the engine's clock and
// injected taps: its counters, its bombs on the flies and the award they earn.

#include "TitleFixture.h"

#include "battle/skills/CNewBombMg.h"
#include "menus/CGetAchievement.h"
#include "menus/CGetAchievementLayer.h"
#include "widgets/CKXLabelTTF.h"

#include <string>
#include <vector>

namespace menus_test {
namespace {

using frame_test::childrenOf;

constexpr unsigned kMembers = 12;
constexpr unsigned kAllDownAward = 62;

std::vector<std::string> counters(const CGameTeam* screen) {
    std::vector<std::string> texts;
    for (const CKXLabelTTF* label : screen->m_pHpLabels) {
        texts.push_back(label->getFrontLabel()->getString());
    }
    return texts;
}

CKXButton* closeOf(const CGameTeam* screen) {
    return childrenOf<CKXButton>(screen).at(0);
}

class TeamScreenTest : public TitleFixture {
protected:
    // The title without its reward popup, then its team button.
    static CGameTeam* openTeam(const std::function<void(CPlayer&)>& profile = nullptr) {
        CLoginMain* screen = showTitle([&](CPlayer& p) {
            p.setGetPrice(true, false);
            if (profile) {
                profile(p);
            }
        });
        tapAndChange(screen->m_pProducerBtn);
        return team();
    }

    // Member k's fly held still at its place; the others far from it.
    static void holdStill(CGameTeam* screen, unsigned member, const engine::Point& place) {
        for (unsigned k = 1; k <= kMembers; ++k) {
            CFlyTeam* fly = screen->m_pFlyTeamArray[k - 1];
            fly->setSpeedRate(1);
            fly->setPosition(k == member ? place : engine::Point(210.0f, 220.0f + 30.0f * static_cast<float>(k)));
        }
    }

    // Waits for the tool to arm, drops a bomb at the point and waits out its fuse.
    static void bombAt(CGameTeam* screen, const engine::Point& point) {
        input::advance(0.6);
        const std::size_t bombs = screen->m_pBombMg->m_pEffectArray.size();
        input::tap(point);
        ASSERT_EQ(screen->m_pBombMg->m_pEffectArray.size(), bombs + 1);
        input::advance(2.1);
    }
};

TEST_F(TeamScreenTest, ANewProfileShowsTheFullCountersAndTheStoredOnesAfterComingBack) {
    CGameTeam* screen = openTeam();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_TEAM);
    EXPECT_EQ(counters(screen), std::vector<std::string>(kMembers, "999"));
    ASSERT_EQ(screen->m_pFlyTeamArray.size(), kMembers);
    for (unsigned member = 1; member <= kMembers; ++member) {
        const CFlyTeam* fly = screen->m_pFlyTeamArray[member - 1];
        EXPECT_EQ(fly->m_iFlyType, member == 12 ? 13u : member);
        EXPECT_EQ(fly->getZOrder(), 100);
        EXPECT_TRUE(fly->isVisible()) << "started when shown";
    }
    EXPECT_EQ(screen->m_pBombMg->getZOrder(), 101);

    bool killed = false;
    ASSERT_TRUE(screen->m_pFlyTeamArray[3]->damaged(7, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed));
    EXPECT_EQ(counters(screen)[3], "992");
    const std::size_t clicks = clicksPlayed();
    tapAndChange(closeOf(screen));
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_LOGIN);
    EXPECT_EQ(clicksPlayed(), clicks + 1);

    CGameTeam* again = openTeam();
    ASSERT_NE(again, nullptr);
    std::vector<std::string> expected(kMembers, "999");
    expected[3] = "992";
    EXPECT_EQ(counters(again), expected);
}

TEST_F(TeamScreenTest, TheBombThatBringsTheLastMemberDownPopsTheAwardOnceAndLaterHitsPopNothing) {
    constexpr unsigned kLast = 5;
    CGameTeam* screen = openTeam([](CPlayer& p) {
        for (unsigned member = 1; member <= kMembers; ++member) {
            p.setProducerHp(member, member == kLast ? 1 : 0, false);
        }
    });
    ASSERT_NE(screen, nullptr);
    const engine::Point place(480.0f, 400.0f);
    holdStill(screen, kLast, place);

    bombAt(screen, place);
    EXPECT_EQ(player()->getProducerHp(kLast), 0u);
    EXPECT_EQ(counters(screen)[kLast - 1], "0");
    EXPECT_EQ(player()->getAchieveState(kAllDownAward), 1u);
    std::vector<CGetAchievement*> popups = childrenOf<CGetAchievement>(screen->m_pGetAchievementLayer);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->m_iAchieveId, kAllDownAward);

    input::advance(5.0);
    ASSERT_TRUE(childrenOf<CGetAchievement>(screen->m_pGetAchievementLayer).empty());
    bombAt(screen, place);
    EXPECT_EQ(player()->getProducerHp(kLast), 0u) << "no counter goes below 0";
    EXPECT_EQ(counters(screen)[kLast - 1], "0");
    EXPECT_TRUE(childrenOf<CGetAchievement>(screen->m_pGetAchievementLayer).empty());
}

TEST_F(TeamScreenTest, ATapOnCloseLeavesAndDropsNoBomb) {
    CGameTeam* screen = openTeam();
    ASSERT_NE(screen, nullptr);
    input::advance(0.6);
    ASSERT_TRUE(screen->m_pBombMg->m_bArmed);
    tapOn(closeOf(screen));
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_LOGIN);
    EXPECT_TRUE(screen->m_pBombMg->m_pEffectArray.empty());
    EXPECT_TRUE(screen->m_pBombMg->m_bArmed);
}

}  // namespace
}  // namespace menus_test
