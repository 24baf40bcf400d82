// The upgrade popup of both kinds and the talent rows it serves, on the skill
// loadout (the talent kind) and as the item loadout puts the pet kind on screen.

#include "SkillSelectFixture.h"

#include "menus/CIntensifyTip.h"
#include "menus/CSkillIntensifyCeil.h"
#include "widgets/CKXEffectButton.h"
#include "widgets/CKXJumpButton.h"

namespace skill_select_test {
namespace {

namespace input = engine::testing;

// The talent rows' upgrade buttons on the talent tab.
const engine::Point kFirstTalentUpgrade(861.0f, 506.0f);
// On the popup's panel, beside its button.
const engine::Point kBesideTheButton(400.0f, 400.0f);

// Enters the skill loadout with chosen talent levels and gold, opens the upgrade popup through a
// talent row or by a direct call to the screen, and checks what a tap on its button buys. Row and
// popup show the same player's state, so a purchase changes level, gold and score, and the next
// opening shows the next price. The pet kind is created by its test and added to the same screen,
// with setType choosing the pet before each show. Each opening is followed by the spring time, so
// that taps meet the popup at rest.
class IntensifyTipTest : public SkillSelectFixture {
protected:
    // Talent 1 gets the given level. Talent 2 is fixed at 54, one below the top level of 55, so a
    // single purchase is enough to reach the top.
    static CSkillSelectMain* enterTalents(unsigned talentLevel, unsigned gold) {
        return enterLoadout([talentLevel, gold](CPlayer& p) {
            seasoned(p, CPlayer::kStages);
            bar(p, 4, {1});
            p.setSkillIntensifyLv(1, talentLevel, false);
            p.setSkillIntensifyLv(2, 54, false);
            p.setGold(gold, false);
        });
    }
    // Finds the row by the talent it carries and not by its position; nullptr means that no row
    // has it.
    static CSkillIntensifyCeil* talentRow(const CSkillSelectMain* screen, unsigned talent) {
        for (CSkillIntensifyCeil* row : frame_test::childrenOf<CSkillIntensifyCeil>(screen->getTalentLayer())) {
            if (row->getTalent() == talent) {
                return row;
            }
        }
        return nullptr;
    }
    // Collects the visible icons in slot order. An empty result stands for a level without a rank,
    // such as 0.
    static std::vector<std::string> rankFrames(const CSkillIntensifyCeil* row) {
        std::vector<std::string> frames;
        for (unsigned i = 0; i < CSkillIntensifyCeil::kRankIcons; ++i) {
            if (row->getRankIcon(i)->isVisible()) {
                frames.push_back(frameOf(row->getRankIcon(i)));
            }
        }
        return frames;
    }
    // Opens the talent tab and the popup of talent 1 through its row's button.
    static CIntensifyTip* openFirstTalent(CSkillSelectMain* screen) {
        // The tab has to be chosen first, so that the row's button is on screen when it is tapped.
        tapTab(screen->getTalentTab());
        input::tap(engine::testing::worldCentre(talentRow(screen, 1)->getUpgradeButton()->getInnerButton()));
        input::advance(kSpringSeconds);
        return screen->getTalentPopup();
    }
};

TEST_F(IntensifyTipTest, RowsAndPopupShowTheNextLevelsPriceUntilTheTopLevel) {
    struct Case {
        unsigned level;
        const char* price;
        std::vector<std::string> ranks;
    };
    const std::string sun = "Sun.png";
    // Each price is 1500 times the level being bought: at level 6 it is 1500 * 7 = 10500, and at
    // level 54 it is 1500 * 55 = 82500. The null price marks level 55, the top, where nothing is
    // left to buy.
    for (const Case& c :
         {Case{0, "1500", {}}, Case{1, "3000", {"Star.png"}}, Case{6, "10500", {"Moon.png"}},
          Case{54, "82500", {sun, sun, sun, sun, "Moon.png"}}, Case{55, nullptr, {sun, sun, sun, sun, sun}}}) {
        SCOPED_TRACE(c.level);
        CSkillSelectMain* screen = enterTalents(c.level, 0);
        ASSERT_NE(screen, nullptr);
        const CSkillIntensifyCeil* row = talentRow(screen, 1);
        EXPECT_EQ(rankFrames(row), c.ranks);
        EXPECT_EQ(row->getMaxSign()->isVisible(), c.price == nullptr);
        if (c.price == nullptr) {
            EXPECT_FALSE(row->getUpgradeButton()->isVisible());
            // The row's button is hidden at the top level, so the popup cannot be opened through
            // it and the remaining checks do not apply.
            continue;
        }
        EXPECT_EQ(text(row->getPrice()), c.price);
        CIntensifyTip* popup = openFirstTalent(screen);
        ASSERT_TRUE(popup->isVisible());
        EXPECT_EQ(text(popup->getPrice()), c.price);
        // The button jumps only when the price can be paid: not here with 0 gold, but in the next
        // test with exactly 1500.
        EXPECT_FALSE(popup->getLvUpButton()->isJump()) << "no gold";
    }
    CSkillSelectMain* screen = enterTalents(0, 0);
    // Talent 2 has a rate of its own: going from 54 to 55 costs 55 * 1000 = 55000.
    EXPECT_EQ(text(talentRow(screen, 2)->getPrice()), "55000");
}

TEST_F(IntensifyTipTest, OneTapBuysOneLevelAndClosesThePopup) {
    // Exactly the first price, so having just enough has to count as enough and leaves 0 gold.
    CSkillSelectMain* screen = enterTalents(0, 1500);
    ASSERT_NE(screen, nullptr);
    CIntensifyTip* popup = openFirstTalent(screen);
    EXPECT_TRUE(popup->getLvUpButton()->isJump());
    const std::size_t mark = audioMark();
    input::tap(engine::testing::worldCentre(popup->getLvUpButton()->getInnerButton()));
    EXPECT_EQ(player()->getSkillIntensifyLv(1), 1u);
    EXPECT_EQ(player()->getGold(), 0u);
    EXPECT_EQ(player()->getGameScore(), 10u);
    EXPECT_EQ(plays(kUpgradeSound, mark), 1);
    EXPECT_TRUE(tipShown("强化成功"));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(rankFrames(talentRow(screen, 1)), std::vector<std::string>{"Star.png"});
    EXPECT_FALSE(screen->getNewMark()->isVisible()) << "a talent has been upgraded";
    // The purchase closed the popup, so it is opened again from the row. The same popup object now
    // shows the price of level 2, 1500 * 2 = 3000.
    input::tap(kFirstTalentUpgrade);
    input::advance(kSpringSeconds);
    EXPECT_EQ(text(popup->getPrice()), "3000");

    // No gold is left, so this tap buys nothing: the level stays at 1, the shop opens and the
    // popup closes.
    input::tap(engine::testing::worldCentre(popup->getLvUpButton()->getInnerButton()));
    EXPECT_TRUE(shopShown()) << "too little gold";
    EXPECT_TRUE(tipShown("您的金币不足"));
    EXPECT_EQ(player()->getSkillIntensifyLv(1), 1u);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(IntensifyTipTest, AtTheTopLevelTheButtonDoesNothingAndThePopupStaysOpen) {
    CSkillSelectMain* screen = enterTalents(0, 100000);
    ASSERT_NE(screen, nullptr);
    screen->openSkillIntensify(2);
    input::advance(kSpringSeconds);
    CIntensifyTip* popup = screen->getTalentPopup();
    EXPECT_EQ(text(popup->getPrice()), "55000");
    // Pays 55000 of the 100000 gold and brings talent 2 from 54 to the top.
    input::tap(engine::testing::worldCentre(popup->getLvUpButton()->getInnerButton()));
    EXPECT_EQ(player()->getSkillIntensifyLv(2), 55u);
    // The direct call opens the popup even at the top level.
    screen->openSkillIntensify(2);
    input::advance(kSpringSeconds);
    // 45000 gold remain after the first purchase. The amount is noted to show that the second tap
    // takes nothing.
    const unsigned gold = player()->getGold();
    input::tap(engine::testing::worldCentre(popup->getLvUpButton()->getInnerButton()));
    EXPECT_EQ(player()->getSkillIntensifyLv(2), 55u);
    EXPECT_EQ(player()->getGold(), gold);
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(IntensifyTipTest, ATouchBesideTheButtonKeepsThePopupAndOneOutsideClosesIt) {
    CSkillSelectMain* screen = enterTalents(0, 100000);
    ASSERT_NE(screen, nullptr);
    CIntensifyTip* popup = openFirstTalent(screen);
    input::tap(kBesideTheButton);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(player()->getSkillIntensifyLv(1), 0u);
    input::tap(engine::Point(60.0f, 600.0f));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(player()->getSkillIntensifyLv(1), 0u);
}

TEST_F(IntensifyTipTest, DuringTheLevelUpTutorialTheTalentPopupTakesNoTouch) {
    CSkillSelectMain* screen = enterLoadout([](CPlayer& p) {
        seasoned(p, CPlayer::kStages);
        // Guide 5 is set to not viewed, and the assertion on the guide id below confirms that the
        // screen is really running it.
        p.setGuideView(5, false, false);
        bar(p, 4, {1});
    });
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getGuideId(), 5u);
    screen->openSkillIntensify(1);
    input::advance(kSpringSeconds);
    // The same point closes the popup in the test above; during the guide it has to have no
    // effect.
    input::tap(engine::Point(60.0f, 600.0f));
    EXPECT_TRUE(screen->getTalentPopup()->isVisible());
}

TEST_F(IntensifyTipTest, ThePetKindSellsLevelsOfABoughtPetForCakes) {
    CSkillSelectMain* screen = enterTalents(0, 0);
    ASSERT_NE(screen, nullptr);
    CIntensifyTip* popup = CIntensifyTip::create(CIntensifyTip::kKindPet);
    ASSERT_NE(popup, nullptr);
    popup->setShow(false);
    screen->addChild(popup, 16383);
    struct Case {
        const char* name;
        bool bought;
        unsigned level;
        unsigned cakes;
        unsigned levelAfter;
        unsigned cakesAfter;
    };
    // The price is 140 times the level being bought. From level 0 it takes 140 of 1000 cakes and
    // leaves 860; at level 3 it is 560, more than the 100 cakes there. At level 30 the 10000 cakes
    // would be plenty, so it is the top level that stops the purchase.
    for (const Case& c :
         {Case{"not bought", false, 0, 1000, 0, 1000}, Case{"level 0", true, 0, 1000, 1, 860},
          Case{"at the pet's top level", true, 30, 10000, 30, 10000}, Case{"too few cakes", true, 3, 100, 3, 100}}) {
        SCOPED_TRACE(c.name);
        player()->setSpiderCanUse(4, c.bought, false);
        player()->setSpiderIntensifyLv(4, c.level, false);
        player()->setCake(c.cakes, false);
        // Reset for each case, so the score read below is this case's gain alone.
        player()->setGameScore(0, false);
        // Called after the player's values are written, so that the popup shows this case's price.
        popup->setType(4);
        popup->setShow(true);
        input::advance(kSpringSeconds);
        // The price is shown even when nothing can be bought: at the top level 30 it reads 140 *
        // 31 = 4340.
        EXPECT_EQ(text(popup->getPrice()), std::to_string(140 * (c.level + 1)));
        input::tap(engine::testing::worldCentre(popup->getLvUpButton()->getInnerButton()));
        EXPECT_EQ(player()->getSpiderIntensifyLv(4), c.levelAfter);
        EXPECT_EQ(player()->getCake(), c.cakesAfter);
        EXPECT_EQ(player()->getGameScore(), c.levelAfter > c.level ? 20u : 0u);
        // Closes the popup in case the tap left it open, so each case begins with a fresh opening.
        popup->setShow(false);
    }
}

}  // namespace
}  // namespace skill_select_test
