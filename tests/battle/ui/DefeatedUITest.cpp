// The defeat popup: its prices and revives, its first second, giving up and the
// ways out, in real battles driven by touches and the engine's clock.

#include "../BattleFixture.h"
#include "../WaveTestHelpers.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/ui/CDefeatedUI.h"
#include "engine/Create.h"
#include "engine/HostBridge.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "frame/CStateCenter.h"
#include "menus/CAchievementMg.h"
#include "menus/CGetAchievement.h"
#include "menus/CGetAchievementLayer.h"
#include "profile/E_PLAYER_MSG.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"
#include "widgets/CKXTip.h"
#include "widgets/CKXUpdateLayer.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace battle_test {
namespace {

namespace input = engine::testing;

constexpr unsigned kStage = 3;  // one cake, no lines before the fight
// The running wave differs from the best wave and also from 1, the value a defeat leaves behind,
// so a dropped run, a restored run and the record can't be mistaken for one another.
constexpr unsigned kEndlessWave = 7;
constexpr unsigned kBestEndlessWave = 23;
constexpr const char* kDefeatSound = "Music/Defeated.mp3";
// tipShows() compares whole lines, so these tips must match the shown text character for
// character.
constexpr const char* kNoReviveTip = "复活次数已用完";
constexpr const char* kTooFewDiamondsTip = "您的钻石不够";

// The popup's widgets, found in its build order.
struct DefeatParts {
    CKXButton* revive = nullptr;
    CKXButton* cancel = nullptr;
    CKXLabelTTF* price = nullptr;
    // The last of the popup's four layers. While it is visible, in the first second after a
    // defeat, taps don't reach the buttons.
    CKXLayer* delayShield = nullptr;
    // The result sheet. Its percentage says how far it has unrolled, and it is the parent of the
    // menu and retry buttons, the kill labels and the fly head.
    engine::ProgressTimer* sheet = nullptr;
    CKXButton* menu = nullptr;
    CKXButton* retry = nullptr;
    // The kill text, the count and the unit.
    std::vector<CKXLabelTTF*> killLabels;
    engine::Sprite* flyHead = nullptr;
};

// Finds the widgets by type and position among the children, so a change in the popup's build
// order changes what each field means. If the popup's own counts don't match, every pointer stays
// null and killLabels stays empty, which is why tests assert on a part before they use it.
DefeatParts partsOf(CDefeatedUI* popup) {
    DefeatParts parts;
    const std::vector<CKXButton*> buttons = childrenOf<CKXButton>(popup);
    const std::vector<CKXLayer*> layers = childrenOf<CKXLayer>(popup);
    const std::vector<engine::ProgressTimer*> sheets = childrenOf<engine::ProgressTimer>(popup);
    // These counts guard the indexing below. The menu and retry buttons hang under the sheet, so
    // they are not among the two buttons expected here.
    if (buttons.size() != 2 || layers.size() != 4 || sheets.size() != 1) {
        return parts;
    }
    parts.revive = buttons[0];
    parts.cancel = buttons[1];
    const std::vector<CKXLabelTTF*> price = childrenOf<CKXLabelTTF>(parts.revive);
    parts.price = price.empty() ? nullptr : price[0];
    parts.delayShield = layers.back();
    parts.sheet = sheets[0];
    const std::vector<CKXButton*> ways = childrenOf<CKXButton>(parts.sheet);
    if (ways.size() == 2) {
        parts.menu = ways[0];
        parts.retry = ways[1];
    }
    parts.killLabels = childrenOf<CKXLabelTTF>(parts.sheet);
    const std::vector<engine::Sprite*> heads = childrenOf<engine::Sprite>(parts.sheet);
    parts.flyHead = heads.empty() ? nullptr : heads[0];
    return parts;
}

std::string textOf(const CKXLabelTTF* label) {
    return label->getFrontLabel()->getString();
}

// The text colour that a colour scheme gives.
engine::Color3B schemeColour(unsigned scheme) {
    // A throwaway label is coloured by the game's own function and read back, so the tests need no
    // copy of the colour values. The tests expect scheme 1 for a price the player can pay and
    // scheme 2 for one that is too high.
    CKXLabelTTF* sample = CKXLabelTTF::create("0", "ArialRoundedMTBold", 30.0f);
    SetKXLabelTTFColor(sample, scheme);
    return sample->getFrontLabel()->getColor();
}

bool sameColour(const engine::Color3B& a, const engine::Color3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// What the popup, the battle and the profile show at one moment.
struct Moment {
    // MomentProbe::now() fills these fields by position, so both lists must keep the same order.
    // The neighbours diamonds, endlessWave and cakePercent share a type and could change places
    // without a compile error.
    bool popupShown = false;
    bool battleOver = false;
    int revivesLeft = 0;
    unsigned diamonds = 0;
    unsigned endlessWave = 0;
    unsigned cakePercent = 0;
    bool delayShieldShown = false;
};

// A node that notes the moment of each diamond message of the profile and each
// resume message of the battle.
class MomentProbe : public engine::Node {
public:
    static MomentProbe* create() { return engine::create(new MomentProbe()); }
    // The message's argument is ignored. What counts is the state of the popup, battle and profile
    // at the instant the message arrives, in the middle of the revive, which can't be seen once
    // the click handler has returned.
    void onDiamonds(unsigned) { atDiamonds.push_back(now()); }
    void onResume(unsigned) { atResume.push_back(now()); }
    Moment now() const {
        const CGameCore* core = CGameCore::running();
        const CPlayer* player = CPlayer::Instance();
        // Needs a running battle whose popup has the layout partsOf() expects, because the shield
        // is read straight from the result.
        return {core->m_pDefeatedUI->isVisible(),
                core->m_bBattleOver,
                core->m_iReviveCount,
                player->getDiamond(),
                player->getEndlessCount(),
                player->getEndlessCheeseHpRatio(),
                partsOf(core->m_pDefeatedUI).delayShield->isVisible()};
    }
    // One entry is added per message, so the size also tells whether the message came exactly
    // once.
    std::vector<Moment> atDiamonds;
    std::vector<Moment> atResume;

private:
    MomentProbe() = default;
};

// Runs each test in a real fight: fight() prepares the profile and starts it, defeatAndWait()
// loses it and waits until the popup takes clicks, and tapOn() sends touches. Some tests call
// defeated() directly instead, to look at the popup before its first second is over.
class DefeatedUITest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // A fatal assertion in the base SetUp() only leaves that function, so the failure has to
        // be checked here before the manager is used.
        if (HasFatalFailure()) {
            return;
        }
        // Bare layers stand in for the two scenes the popup leads to, so a test can watch the
        // scene change without building the real menus.
        manager()->setSceneCreator(E_SCENE_STAGE_SELECT, []() -> engine::Layer* { return engine::Layer::create(); });
        manager()->setSceneCreator(E_SCENE_SKILL_SELECT, []() -> engine::Layer* { return engine::Layer::create(); });
    }

    // The fight of the one-cake stage, or of an endless run at wave 7 with a best
    // wave of 23, with the diamonds.
    static CGameCore* fight(bool endless, unsigned diamonds) {
        // The endless wave and record are written for campaign fights too. The first test relies
        // on this to check that a campaign defeat leaves the saved endless run at wave 7.
        return fightBattle({.stage = kStage, .endless = endless, .profile = [diamonds](CPlayer& p) {
                                seenEveryTutorial(p);
                                p.setDiamond(diamonds, false);
                                p.setEndlessCount(kEndlessWave, false);
                                p.setEndlessCountMax(kBestEndlessWave, false);
                            }});
    }

    // The battle is lost; the popup's first second passes.
    static DefeatParts defeatAndWait(CGameCore* core) {
        core->defeated();
        // The delay shield swallows clicks until this second has passed, so a shorter wait would
        // make the taps that follow do nothing.
        input::advance(1.0);
        return partsOf(core->m_pDefeatedUI);
    }

    // The tap is a touch at the sprite's centre on the screen, so a layer above the button can
    // intercept it, as the delay shield does. Calling the click handler directly would bypass
    // that.
    static void tapOn(const CKXButton* button) { input::tap(input::worldCentre(button->getSprite())); }

    // The visible lines of the screen tip.
    static std::vector<std::string> screenTips() {
        std::vector<std::string> shown;
        for (const engine::LabelTTF* line : childrenOf<engine::LabelTTF>(manager()->getStateCenter()->getScreenTip())) {
            if (line->isVisible()) {
                shown.push_back(line->getString());
            }
        }
        return shown;
    }

    static bool tipShows(const std::string& text) {
        for (const std::string& line : screenTips()) {
            if (line == text) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(DefeatedUITest, RevivesCostOneTwoFourOrTheEndlessPriceThenNoReviveLeftGivesUpAtOnce) {
    struct Case {
        const char* name;
        bool endless;
        std::vector<unsigned> prices;
    };
    for (const Case& c : {Case{"campaign", false, {1, 2, 4}}, Case{"endless, best wave 23", true, {5, 5, 5}}}) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp() once, so each round first tears down the previous
        // battle and then starts with a fresh profile and all revives.
        TearDown();
        SetUp();
        // Enough for all three revives in both cases: the campaign leaves 20 - 1 - 2 - 4 = 13 and
        // the endless mode 20 - 15 = 5. The fourth defeat is therefore refused for want of
        // revives, not of diamonds.
        unsigned diamonds = 20;
        CGameCore* core = fight(c.endless, diamonds);
        ASSERT_NE(core, nullptr);
        ASSERT_EQ(core->m_iState, 3u);
        CDefeatedUI* popup = core->m_pDefeatedUI;
        ASSERT_NE(partsOf(popup).price, nullptr);

        for (const unsigned price : c.prices) {
            const DefeatParts parts = defeatAndWait(core);
            ASSERT_TRUE(popup->isVisible());
            EXPECT_EQ(textOf(parts.price), std::to_string(price));
            if (c.endless) {
                EXPECT_EQ(player()->getEndlessCount(), 1u) << "the defeat dropped the saved run";
            }
            tapOn(parts.revive);
            diamonds -= price;
            EXPECT_EQ(player()->getDiamond(), diamonds);
            EXPECT_FALSE(popup->isVisible());
            EXPECT_FALSE(core->m_bBattleOver);
            if (c.endless) {
                EXPECT_EQ(player()->getEndlessCount(), kEndlessWave) << "the run goes on at its wave";
                EXPECT_EQ(player()->getEndlessCheeseHpRatio(), 100u);
            }
        }
        EXPECT_EQ(core->m_iReviveCount, 0);

        // No waiting here: the tip must show and both buttons must be gone as soon as the defeat
        // is reported, without a click on cancel.
        core->defeated();
        const DefeatParts parts = partsOf(popup);
        EXPECT_TRUE(tipShows(kNoReviveTip));
        EXPECT_FALSE(parts.revive->isVisible());
        EXPECT_FALSE(parts.cancel->isVisible());
        // The sheet unrolls at 125 percent a second (62.5 at 0.5 s, 87.5 at 0.7 s), so it is full
        // after 0.8 s.
        input::advance(0.8);
        EXPECT_FLOAT_EQ(parts.sheet->getPercentage(), 100.0f) << "the result sheet unrolled";
        EXPECT_EQ(player()->getDiamond(), diamonds);
        EXPECT_EQ(player()->getEndlessCount(), c.endless ? 1u : kEndlessWave) << "no run to continue";
    }
}

TEST_F(DefeatedUITest, ExactlyThePriceRevivesOneDiamondShortOpensTheShopAndAPurchaseTurnsThePriceBack) {
    CGameCore* core = fight(false, 1);
    ASSERT_NE(core, nullptr);
    CDefeatedUI* popup = core->m_pDefeatedUI;
    DefeatParts parts = defeatAndWait(core);
    ASSERT_NE(parts.price, nullptr);
    EXPECT_TRUE(sameColour(parts.price->getFrontLabel()->getColor(), schemeColour(1))) << "1 of 1 diamond";
    tapOn(parts.revive);
    EXPECT_EQ(player()->getDiamond(), 0u);
    EXPECT_FALSE(core->m_bBattleOver);

    // The first revive used the only diamond and the second costs 2, so one diamond is exactly one
    // short.
    player()->setDiamond(1, false);
    parts = defeatAndWait(core);
    EXPECT_EQ(textOf(parts.price), "2");
    EXPECT_TRUE(sameColour(parts.price->getFrontLabel()->getColor(), schemeColour(2))) << "1 of 2 diamonds";
    tapOn(parts.revive);
    EXPECT_TRUE(tipShows(kTooFewDiamondsTip));
    CKXUpdateLayer* shop = manager()->getStateCenter()->getShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isVisible()) << "the shortage opens the overlay's shop";
    // The shop is put away before the popup is tapped again. The refused revive must have changed
    // nothing: the popup still shows, the battle is still over, and two of the three revives and
    // the diamond remain.
    shop->setShow(false);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(core->m_bBattleOver);
    EXPECT_EQ(core->m_iReviveCount, 2);
    EXPECT_EQ(player()->getDiamond(), 1u);

    // The host reports a purchase, which raises the balance from 1 to 5. The price stays at 2
    // because no revive was used in between, so the next tap leaves 3.
    engine::HostBridge::deliver("PePayEvent_1", "");
    ASSERT_EQ(player()->getDiamond(), 5u);
    popup->updateDiamondNums();
    EXPECT_TRUE(sameColour(parts.price->getFrontLabel()->getColor(), schemeColour(1))) << "after the shop's close";
    EXPECT_EQ(textOf(parts.price), "2");
    tapOn(parts.revive);
    EXPECT_EQ(player()->getDiamond(), 3u);
    EXPECT_FALSE(core->m_bBattleOver);
}

TEST_F(DefeatedUITest, ShowingPlaysTheDefeatSoundCountsTheKillsAndSwallowsClicksForASecond) {
    CGameCore* core = fight(false, 5);
    ASSERT_NE(core, nullptr);
    CDefeatedUI* popup = core->m_pDefeatedUI;
    const DefeatParts parts = partsOf(popup);
    ASSERT_NE(parts.revive, nullptr);
    // Set before the defeat, because the label is checked right after defeated() with no frame in
    // between.
    core->m_pFlyLayer->m_deadedTotal = 37;
    const std::size_t callsBefore = input::audioCalls().size();

    core->defeated();
    // The audio log keeps growing, so the calls made during defeated() are copied out by the size
    // noted before. Their order matters: stopping all effects after the defeat sound had started
    // would silence it too.
    const std::vector<engine::Audio::Call> shown(input::audioCalls().begin() + static_cast<long>(callsBefore),
                                                 input::audioCalls().end());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].name, "stopAllEffects");
    EXPECT_EQ(shown[1].name, "playEffect");
    EXPECT_EQ(shown[1].file, kDefeatSound);
    EXPECT_FALSE(shown[1].loop);
    EXPECT_EQ(textOf(parts.killLabels.at(1)), "37");
    EXPECT_TRUE(parts.delayShield->isVisible());

    // Halfway through the first second both buttons are tapped. The five diamonds would pay for a
    // revive, so a tap that got through would show in the balance or in the hidden buttons.
    input::advance(0.5);
    tapOn(parts.revive);
    tapOn(parts.cancel);
    EXPECT_TRUE(popup->isVisible()) << "the clicks of the first second are swallowed";
    EXPECT_TRUE(parts.cancel->isVisible());
    EXPECT_EQ(player()->getDiamond(), 5u);
    input::advance(0.5);
    EXPECT_FALSE(parts.delayShield->isVisible());

    tapOn(parts.revive);
    EXPECT_FALSE(popup->isVisible());
    const engine::Audio::Call& last = input::audioCalls().back();
    EXPECT_EQ(last.name, "stopEffect");
    EXPECT_EQ(last.id, shown[1].id) << "hiding stops the defeat sound";
}

TEST_F(DefeatedUITest, AReviveChecksPricesRestoresTheRunHidesAndPaysBeforeTheBattleGoesOn) {
    CGameCore* core = fight(true, 5);
    ASSERT_NE(core, nullptr);
    MomentProbe* probe = MomentProbe::create();
    core->addChild(probe);
    player()->registerMsgFunction(E_PLAYER_MSG_DIAMOND, probe, &MomentProbe::onDiamonds);
    manager()->registerMsgFunction(E_GAME_MSG_RESUME, probe, &MomentProbe::onResume);
    core->defeated();
    ASSERT_EQ(player()->getEndlessCount(), 1u);

    // The handler is called directly because a tap would still be swallowed. With no time passing,
    // the shield is still up, so the probe can show that the revive itself removes it, after the
    // resume message.
    core->m_pDefeatedUI->OnReviveClicked(nullptr);

    ASSERT_EQ(probe->atDiamonds.size(), 1u);
    const Moment paying = probe->atDiamonds[0];
    EXPECT_FALSE(paying.popupShown) << "hidden before the payment";
    EXPECT_EQ(paying.endlessWave, kEndlessWave) << "the run restored before the payment";
    EXPECT_EQ(paying.cakePercent, 100u);
    EXPECT_TRUE(paying.battleOver) << "paid before the revive";
    // The revive count falls from 3 to 2 between the payment and the resume message.
    EXPECT_EQ(paying.revivesLeft, 3);
    ASSERT_EQ(probe->atResume.size(), 1u);
    const Moment reviving = probe->atResume[0];
    EXPECT_EQ(reviving.diamonds, 0u) << "paid before the revive";
    EXPECT_EQ(reviving.revivesLeft, 2);
    EXPECT_TRUE(reviving.delayShieldShown) << "the shield goes last";
    EXPECT_FALSE(probe->now().delayShieldShown);
}

TEST_F(DefeatedUITest, GivingUpDropsTheRunWritesAndJudgesTheBattleThenUnrollsTheSheet) {
    CGameCore* core = fight(true, 0);
    ASSERT_NE(core, nullptr);
    // With 99 kills in the profile, the battle's single kill makes 100. The achievement is met
    // only if the kills are written before the judging.
    player()->setKillFlyCount(99, false);
    core->m_pCoreAchieve->addKillNums(1, 1);
    core->m_pFlyLayer->m_deadedTotal = 1;
    const DefeatParts parts = defeatAndWait(core);
    ASSERT_NE(parts.sheet, nullptr);
    ASSERT_EQ(parts.killLabels.size(), 3u);
    // The defeat has already reset the saved run, so a wave and a damaged cake are written back.
    // Otherwise the checks after the tap would pass even if giving up reset nothing.
    player()->setEndlessCount(kEndlessWave, false);
    player()->setEndlessCheeseHpRatio(40, false);

    tapOn(parts.cancel);
    EXPECT_EQ(player()->getEndlessCount(), 1u);
    EXPECT_EQ(player()->getEndlessCheeseHpRatio(), 100u);
    EXPECT_FALSE(parts.revive->isVisible());
    EXPECT_FALSE(parts.cancel->isVisible());
    EXPECT_EQ(player()->getKillFlyCount(), 100u) << "the battle was written into the profile";
    const std::vector<unsigned> met = CAchievementMg::Instance()->getNewAchieves();
    ASSERT_FALSE(met.empty());
    EXPECT_EQ(met[0], 5u) << "judged after the kills were written";
    EXPECT_EQ(childrenOf<CGetAchievement>(core->m_pGetAchievementLayer).size(), std::min<std::size_t>(met.size(), 6))
        << "with the award popups";

    struct Step {
        double at;
        float percent;
        bool text;
        bool count;
        bool buttons;
    };
    double now = 0.0;
    // Times count from the tap on cancel, so each round advances only by the difference to the
    // previous one. The tolerance of 2 points equals 0.016 s of unrolling, about one frame at 60
    // frames a second.
    for (const Step& s : {Step{0.5, 62.5f, false, false, false}, Step{0.7, 87.5f, true, false, false},
                          Step{0.9, 100.0f, true, true, false}, Step{1.1, 100.0f, true, true, true}}) {
        SCOPED_TRACE(s.at);
        input::advance(s.at - now);
        now = s.at;
        EXPECT_NEAR(parts.sheet->getPercentage(), s.percent, 2.0f);
        EXPECT_EQ(parts.killLabels[0]->isVisible(), s.text);
        EXPECT_EQ(parts.killLabels[1]->isVisible(), s.count);
        EXPECT_EQ(parts.killLabels[2]->isVisible(), s.count);
        EXPECT_EQ(parts.flyHead->isVisible(), s.count);
        EXPECT_EQ(parts.menu->isVisible(), s.buttons);
        EXPECT_EQ(parts.retry->isVisible(), s.buttons);
    }
    EXPECT_EQ(textOf(parts.killLabels[1]), "1");
    EXPECT_GT(parts.menu->getScale(), 1.0f) << "the buttons pop in";
    input::advance(0.7);
    EXPECT_FLOAT_EQ(parts.menu->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(parts.retry->getScale(), 1.0f);
}

TEST_F(DefeatedUITest, MenuLeavesForTheStageMapOutOfTheEndlessModeRetryForTheSkillLoadout) {
    struct Case {
        const char* name;
        bool endless;
        bool menu;
        std::int32_t scene;
        bool endlessAfter;
    };
    for (const Case& c : {Case{"campaign menu", false, true, E_SCENE_STAGE_SELECT, false},
                          Case{"campaign retry", false, false, E_SCENE_SKILL_SELECT, false},
                          Case{"endless menu", true, true, E_SCENE_STAGE_SELECT, false},
                          Case{"endless retry", true, false, E_SCENE_SKILL_SELECT, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        CGameCore* core = fight(c.endless, 0);
        ASSERT_NE(core, nullptr);
        CDefeatedUI* popup = core->m_pDefeatedUI;
        const DefeatParts parts = defeatAndWait(core);
        tapOn(parts.cancel);
        // The menu and retry buttons appear by 1.1 s after giving up, so they can be tapped by
        // now.
        input::advance(1.6);
        const std::size_t callsBefore = input::audioCalls().size();

        tapOn(c.menu ? parts.menu : parts.retry);
        EXPECT_FALSE(popup->isVisible());
        ASSERT_GT(input::audioCalls().size(), callsBefore);
        // Hiding the popup stops the defeat sound, and this must be the first audio call after the
        // tap, ahead of anything the scene change may play.
        EXPECT_EQ(input::audioCalls()[callsBefore].name, "stopEffect");
        EXPECT_EQ(manager()->m_bOpenEndless, c.endlessAfter);
        // The scene change takes some frames, so the test steps until the new scene's layer exists
        // and the battle is gone.
        EXPECT_TRUE(stepUntil([&c] { return manager()->getSceneLayer(c.scene) != nullptr && battle() == nullptr; }));
        if (!c.endless) {
            EXPECT_EQ(manager()->m_uStageNum, kStage) << "a retry plays the same stage";
        }
    }
}

}  // namespace
}  // namespace battle_test
