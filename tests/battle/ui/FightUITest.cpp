// The battle HUD: its children, the progress panel's texts and appear bar, the
// spider buttons and the restored tool choices, the edge flash, the pause
// button and the buy dialog's Cancel.

#include "../BattleFixture.h"
#include "../WaveTestHelpers.h"

#include "battle/CCheeseLayer.h"
#include "battle/spiders/CSpiderBase.h"
#include "battle/spiders/CSpiderLayer.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CMoneyActionMg.h"
#include "battle/ui/CPauseUI.h"
#include "battle/ui/CSkillShow.h"
#include "battle/ui/CSkillUILayer.h"
#include "battle/ui/CStageProgressInfo.h"
#include "battle/ui/CWarningAction.h"
#include "engine/Create.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "menus/CBuyTip.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"

#include <string>
#include <utility>
#include <vector>

namespace battle_test {
namespace {

namespace input = engine::testing;

constexpr unsigned kKillAllStage = 3;   // no lines before the fight
constexpr unsigned kHoldOutStage = 13;  // no lines before the fight
constexpr unsigned kKeepStage = 51;
// The selection circle a spider carries.
constexpr int kCircleTag = 100;
const char* const kErrorLine = "error!!!!!!!!!!!!!!!!!!!!!\n!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

std::string text(const CKXLabelTTF* label) {
    return label->getFrontLabel()->getString();
}

// A node that counts the resume messages it hears.
class ResumeProbe : public engine::Node {
public:
    static ResumeProbe* create() { return engine::create(new ResumeProbe()); }
    void onResume(unsigned) { ++resumes; }
    int resumes = 0;

private:
    ResumeProbe() = default;
};

class FightUITest : public BattleFixture {
protected:
    // The HUD of a running fight with the spiders in slots 1 and 2 (0 empty).
    static CFightUI* fightHud(unsigned stage, std::pair<unsigned, unsigned> spiders = {0, 0}) {
        CGameCore* core = fightBattle({.stage = stage, .profile = [spiders](CPlayer& p) {
                                           seenEveryTutorial(p);
                                           p.setEquipSpider(1, spiders.first, false);
                                           p.setEquipSpider(2, spiders.second, false);
                                       }});
        return core != nullptr && core->m_iState == 3 ? core->m_pFightUI : nullptr;
    }

    // A panel of its own in the running battle, beside the HUD's.
    static CStageProgressInfo* ownPanel() {
        CStageProgressInfo* panel = CStageProgressInfo::create();
        battle()->addChild(panel);
        return panel;
    }

    static bool circleShown(unsigned kind) {
        const CSpiderBase* spider = battle()->m_pSpiderLayer->getSpider(kind);
        return spider != nullptr && spider->getChildByTag(kCircleTag)->isVisible();
    }
};

// ------------------------------------------------------------------ children

TEST_F(FightUITest, TheChildrenStandInOrderAndTheSpiderButtonsShowForFilledSlotsOnly) {
    CFightUI* hud = fightHud(kKillAllStage, {0, 3});
    ASSERT_NE(hud, nullptr);
    const std::vector<engine::Node*> children = childrenOf<engine::Node>(hud);
    ASSERT_EQ(children.size(), 11u) << "no item equipped, no chest outside the endless mode";
    auto* pause = dynamic_cast<CKXButton*>(children[0]);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getPosition(), engine::Point(925.0f, 603.0f));
    EXPECT_FLOAT_EQ(pause->getScale(), 1.1f);
    EXPECT_EQ(children[1], hud->m_pStageProgressInfo);
    EXPECT_EQ(children[2], hud->m_pSkillUILayer);
    EXPECT_EQ(children[3], hud->m_pBuyTip);
    EXPECT_EQ(hud->m_pBuyTip->getZOrder(), 16383);
    EXPECT_EQ(hud->m_pBuyTip->getTag(), 1000);
    EXPECT_FALSE(hud->m_pBuyTip->isVisible());
    EXPECT_EQ(children[4]->getPosition(), engine::Point(650.0f, 600.0f)) << "gold icon";
    EXPECT_EQ(children[5], hud->m_pGoldLabel);
    EXPECT_EQ(children[6], hud->m_pWarningAction);
    EXPECT_EQ(children[7], hud->m_pMoneyActionMg);
    EXPECT_EQ(children[8], hud->m_pSelectedRotation);
    EXPECT_FALSE(hud->m_pSelectedRotation->isVisible());
    EXPECT_FLOAT_EQ(hud->m_pSelectedRotation->getScale(), 0.7f);
    EXPECT_EQ(children[9], hud->m_pSpiderBtn1);
    EXPECT_EQ(children[10], hud->m_pSpiderBtn2);

    EXPECT_FALSE(hud->m_pSpiderBtn1->isVisible()) << "slot 1 is empty";
    EXPECT_TRUE(hud->m_pSpiderBtn2->isVisible());
    EXPECT_EQ(hud->m_pSpiderBtn2->getPosition(), engine::Point(710.0f, 60.0f));
    EXPECT_FLOAT_EQ(hud->m_pSpiderBtn2->getScale(), 0.6f);
    EXPECT_EQ(hud->m_pSpiderBtn2->getSprite()->displayFrame()->getName(), "Icon_Spider_3.png");

    input::tap(engine::Point(615.0f, 60.0f));
    EXPECT_NE(battle()->m_iToolChoice, 17u) << "the hidden button takes no touch";
}

// ------------------------------------------------------------------ texts

struct ClockCase {
    unsigned limit;
    unsigned seconds;
    const char* shown;
};

TEST_F(FightUITest, TheHoldOutCounterShowsTheTimeLeftNeverBelowZero) {
    ASSERT_NE(fightHud(kHoldOutStage), nullptr);
    CStageProgressInfo* panel = ownPanel();
    for (const ClockCase& c : std::vector<ClockCase>{{125, 0, "2:05"},
                                                     {60, 0, "1:00"},
                                                     {9, 0, "0:09"},
                                                     {0, 0, "0:00"},
                                                     {600, 0, "10:00"},
                                                     {70, 0, "1:10"},
                                                     {60, 55, "0:05"},
                                                     {60, 61, "0:00"}}) {
        panel->m_iProgressTotal = c.limit;
        panel->setFinishedProgress(c.seconds);
        EXPECT_EQ(text(panel->m_pProgressLabel), c.shown) << c.limit << " - " << c.seconds;
    }
}

TEST_F(FightUITest, TheCounterFollowsTheTaskKind) {
    struct Case {
        unsigned stage;
        const char* icon;
        float iconScale;
    };
    for (const Case& c : std::vector<Case>{{kKillAllStage, "FlyHead.png", 0.9f},
                                           {kHoldOutStage, "StageProgressClock.png", 0.7f},
                                           {kKeepStage, "GameCheese.png", 0.3f}}) {
        CFightUI* hud = fightHud(c.stage);
        ASSERT_NE(hud, nullptr) << c.stage;
        CStageProgressInfo* panel = hud->m_pStageProgressInfo;
        const st_Stage_DB& stage = battle()->m_stStage;
        EXPECT_EQ(text(panel->m_pStageNumLabel), std::to_string(c.stage));
        EXPECT_EQ(panel->m_pTaskIcon->displayFrame()->getName(), c.icon);
        EXPECT_FLOAT_EQ(panel->m_pTaskIcon->getScale(), c.iconScale);
        EXPECT_EQ(panel->m_iAppearTotal, stage.flyTotal);
        // The counter at the start, the progress given, and the counter then.
        std::string start = "0/" + std::to_string(stage.flyTotal);
        unsigned progress = 3;
        std::string later = "3/" + std::to_string(stage.flyTotal);
        if (stage.task.kind == 3) {
            const unsigned limit = stage.task.target;
            start = std::to_string(limit / 60) + (limit % 60 <= 9 ? ":0" : ":") + std::to_string(limit % 60);
            progress = limit;
            later = "0:00";
        } else if (stage.task.kind == 5) {
            const std::string keep = std::to_string(stage.task.keep);
            start = keep + "/" + std::to_string(battle()->m_pCheeseLayer->m_iLiveCheeseNums);
            progress = 7;
            later = keep + "/7";
        }
        EXPECT_EQ(text(panel->m_pProgressLabel), start) << c.stage;
        panel->setFinishedProgress(progress);
        EXPECT_EQ(text(panel->m_pProgressLabel), later) << c.stage;
    }
}

TEST_F(FightUITest, TheGoldCounterIsFilledWhenTheHudShowsInTheMillionsFormAboveASixDigitSum) {
    for (const auto& [gold, shown] :
         std::vector<std::pair<unsigned, const char*>>{{999999, "999999"}, {1000000, "1.00m"}, {2500000, "2.50m"}}) {
        CGameCore* core = fightBattle({.stage = kKillAllStage, .profile = [gold = gold](CPlayer& p) {
                                           seenEveryTutorial(p);
                                           p.setGold(gold, false);
                                       }});
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(text(core->m_pFightUI->m_pGoldLabel), shown) << gold;
    }
}

// ------------------------------------------------------------------ appear bar

TEST_F(FightUITest, TheAppearBarMovesAtThirtyPercentASecondWithTheMarker) {
    ASSERT_NE(fightHud(kKillAllStage), nullptr);
    struct Case {
        unsigned total;
        unsigned shown;
        unsigned percent;
        float seconds;
    };
    // Each row goes on from the previous one's percent.
    const std::vector<Case> cases = {
        {100, 40, 40, 40.0f / 30.0f},
        {100, 100, 100, 2.0f},
        {100, 130, 100, 0.0f},  // gold flies are shown but not in the total
        {0, 5, 0, 100.0f / 30.0f},
        {3, 1, 34, 34.0f / 30.0f},
        {10, 3, 31, 0.1f},  // 0.3 in single precision is a little above
        {20, 11, 55, 0.8f},
    };
    CStageProgressInfo* panel = ownPanel();
    input::advance(0.1);
    for (const Case& c : cases) {
        const unsigned from = panel->m_iShownPercent;
        panel->m_iAppearTotal = c.total;
        panel->setFlyAppear(c.shown);
        EXPECT_EQ(panel->m_iShownPercent, c.percent) << c.shown << "/" << c.total;
        const float markerX = 300.0f - static_cast<float>(c.percent) * 1.96f;
        if (c.seconds == 0.0f) {
            EXPECT_EQ(panel->m_pProgressBar->getNumberOfRunningActions(), 0u) << "nothing to move";
            continue;
        }
        if (c.seconds > 0.2f) {
            input::advance(c.seconds - 0.1f, 0.01);
            EXPECT_NE(panel->m_pProgressBar->getPercentage(), static_cast<float>(c.percent)) << "still moving " << from;
        }
        input::advance(0.15, 0.01);
        EXPECT_FLOAT_EQ(panel->m_pProgressBar->getPercentage(), static_cast<float>(c.percent)) << c.shown;
        EXPECT_NEAR(panel->m_pFlyHead->getPositionX(), markerX, 1e-3f) << c.shown;
        EXPECT_FLOAT_EQ(panel->m_pFlyHead->getPositionY(), 22.0f);
    }
}

TEST_F(FightUITest, TheEntranceRisesInTheMiddleAndSettlesAtTheTopLeft) {
    CGameCore* core = loadBattle({.stage = kKillAllStage, .profile = seenEveryTutorial});
    ASSERT_NE(core, nullptr);
    CStageProgressInfo* panel = core->m_pFightUI->m_pStageProgressInfo;
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), engine::Point(480.0f, 320.0f));
    input::advance(0.5, 0.01);
    EXPECT_NEAR(panel->getScale(), 1.3f, 1e-3f);
    input::advance(0.5, 0.01);
    EXPECT_EQ(panel->getPosition(), engine::Point(480.0f, 320.0f)) << "the pause";
    input::advance(1.05, 0.01);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_EQ(panel->getPosition(), engine::Point(170.0f, 570.0f));
}

// ------------------------------------------------------------------ spiders

TEST_F(FightUITest, ASpiderButtonChoosesItsSlotAndAGiveUpDropsIt) {
    CFightUI* hud = fightHud(kKillAllStage, {1, 3});
    ASSERT_NE(hud, nullptr);
    CGameCore* core = battle();
    ASSERT_NE(core->m_pSpiderLayer, nullptr);
    struct Click {
        CKXButton* button;
        unsigned choice;
        engine::Point ring;
        bool firstCircle;
    };
    for (const Click& c : std::vector<Click>{{hud->m_pSpiderBtn1, 17, {615.0f, 60.0f}, true},
                                             {hud->m_pSpiderBtn2, 18, {710.0f, 60.0f}, false}}) {
        input::tap(input::worldCentre(c.button->getSprite()));
        EXPECT_EQ(core->m_iToolChoice, c.choice);
        EXPECT_FLOAT_EQ(hud->m_pSpiderBtn1->getScale(), c.firstCircle ? 0.9f : 0.6f);
        EXPECT_FLOAT_EQ(hud->m_pSpiderBtn2->getScale(), c.firstCircle ? 0.6f : 0.9f);
        EXPECT_EQ(circleShown(1), c.firstCircle);
        EXPECT_EQ(circleShown(3), !c.firstCircle);
        EXPECT_EQ(hud->m_pSelectedRotation->getPosition(), c.ring);
        EXPECT_TRUE(hud->m_pSelectedRotation->isVisible());
        EXPECT_EQ(hud->m_pSelectedRotation->getNumberOfRunningActions(), 1u) << "one turn at a time";
    }
    const float angle = hud->m_pSelectedRotation->getRotation();
    input::advance(0.5, 0.01);
    EXPECT_NEAR(hud->m_pSelectedRotation->getRotation() - angle, -50.0f, 1.0f) << "100 degrees a second";

    hud->setGiveUpChoose();
    EXPECT_FLOAT_EQ(hud->m_pSpiderBtn1->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(hud->m_pSpiderBtn2->getScale(), 0.6f);
    EXPECT_FALSE(circleShown(1));
    EXPECT_FALSE(circleShown(3));
    EXPECT_FALSE(hud->m_pSelectedRotation->isVisible());
    EXPECT_EQ(core->m_iToolChoice, 18u) << "the caller sets its own choice";
}

TEST_F(FightUITest, ARestoredToolChoiceReachesTheSkillBarOrASpiderButtonOrIsLogged) {
    CFightUI* hud = fightHud(kKillAllStage, {1, 3});
    ASSERT_NE(hud, nullptr);
    CGameCore* core = battle();
    ASSERT_NE(hud->m_pSkillUILayer->getIcon(1), nullptr);
    struct Case {
        unsigned tag;
        unsigned choice;  // after the call
        bool skillRing;
        float button1;
        float button2;
        bool logged;
    };
    // Each row starts from a used item as the tool and nothing chosen.
    for (const Case& c : std::vector<Case>{{1, 1, true, 0.6f, 0.6f, false},
                                           {9, 1, true, 0.6f, 0.6f, false},
                                           {11, 1, true, 0.6f, 0.6f, false},
                                           {12, 1, true, 0.6f, 0.6f, false},
                                           {17, 17, false, 0.9f, 0.6f, false},
                                           {18, 18, false, 0.6f, 0.9f, false},
                                           {0, 11, false, 0.6f, 0.6f, true},
                                           {10, 11, false, 0.6f, 0.6f, true},
                                           {13, 11, false, 0.6f, 0.6f, true},
                                           {19, 11, false, 0.6f, 0.6f, true}}) {
        hud->m_pSkillUILayer->setGiveUpChoose();
        hud->setGiveUpChoose();
        core->m_iToolChoice = 11;
        engine::clearCapturedLines();
        hud->setChooseIconTag(c.tag);
        EXPECT_EQ(core->m_iToolChoice, c.choice) << c.tag;
        EXPECT_EQ(hud->m_pSkillUILayer->getIcon(1)->m_pSelectedRing->isVisible(), c.skillRing) << c.tag;
        EXPECT_FLOAT_EQ(hud->m_pSpiderBtn1->getScale(), c.button1) << c.tag;
        EXPECT_FLOAT_EQ(hud->m_pSpiderBtn2->getScale(), c.button2) << c.tag;
        EXPECT_EQ(hud->m_pSelectedRotation->isVisible(), c.button1 > 0.6f || c.button2 > 0.6f) << c.tag;
        EXPECT_FALSE(circleShown(1)) << "the arrows stay as they are";
        const std::vector<std::string>& lines = engine::loggedLines();
        EXPECT_EQ(!lines.empty() && lines.back() == kErrorLine, c.logged) << c.tag;
    }
}

// ------------------------------------------------------------------ flash, pause, buy dialog

TEST_F(FightUITest, EveryBiteRestartsTheFourEdgeFades) {
    CFightUI* hud = fightHud(kKillAllStage);
    ASSERT_NE(hud, nullptr);
    CWarningAction* flash = hud->m_pWarningAction;
    const std::vector<engine::Sprite*> edges = {flash->m_pTopWarning, flash->m_pBottomWarning, flash->m_pRightWarning,
                                                flash->m_pLeftWarning};
    for (engine::Sprite* edge : edges) {
        EXPECT_EQ(edge->getOpacity(), 0);
    }
    EXPECT_TRUE(flash->m_pBottomWarning->isFlipY());
    EXPECT_TRUE(flash->m_pLeftWarning->isFlipX());
    hud->flashWarning();
    input::advance(0.3, 0.01);
    for (engine::Sprite* edge : edges) {
        EXPECT_LT(edge->getOpacity(), 128);
    }
    hud->flashWarning();
    for (engine::Sprite* edge : edges) {
        EXPECT_EQ(edge->getOpacity(), 255);
        EXPECT_EQ(edge->getNumberOfRunningActions(), 1u) << "one fade";
    }
    input::advance(0.3, 0.01);
    for (engine::Sprite* edge : edges) {
        EXPECT_GT(edge->getOpacity(), 64) << "the first fade no longer pulls it down";
    }
    input::advance(0.25, 0.01);
    for (engine::Sprite* edge : edges) {
        EXPECT_EQ(edge->getOpacity(), 0);
    }
}

TEST_F(FightUITest, BitesInOneFrameFlashLikeOneBite) {
    CFightUI* hud = fightHud(kKillAllStage);
    ASSERT_NE(hud, nullptr);
    CWarningAction* flash = hud->m_pWarningAction;
    const std::vector<engine::Sprite*> edges = {flash->m_pTopWarning, flash->m_pBottomWarning, flash->m_pRightWarning,
                                                flash->m_pLeftWarning};
    hud->flashWarning();
    input::advance(0.3, 0.01);
    hud->flashWarning();
    flash->m_pTopWarning->stopAllActions();
    hud->flashWarning();
    hud->flashWarning();
    for (engine::Sprite* edge : edges) {
        EXPECT_EQ(edge->getOpacity(), 255);
        EXPECT_EQ(edge->getNumberOfRunningActions(), 1u) << "one fade, the stopped edge's started again";
    }
    input::advance(0.25, 0.01);
    const std::uint8_t halfway = flash->m_pTopWarning->getOpacity();
    EXPECT_GT(halfway, 64);
    EXPECT_LT(halfway, 192);
    for (engine::Sprite* edge : edges) {
        EXPECT_EQ(edge->getOpacity(), halfway) << "every edge fades from the same start";
    }
    input::advance(0.3, 0.01);
    for (engine::Sprite* edge : edges) {
        EXPECT_EQ(edge->getOpacity(), 0);
    }
}

TEST_F(FightUITest, ThePauseButtonShowsThePausePopup) {
    CFightUI* hud = fightHud(kKillAllStage);
    ASSERT_NE(hud, nullptr);
    input::tap(engine::Point(925.0f, 603.0f));
    EXPECT_TRUE(battle()->m_pPauseUI->isVisible());
}

TEST_F(FightUITest, TheBuyDialogsCancelResumesTheBattleAndHidesIt) {
    CFightUI* hud = fightHud(kKillAllStage);
    ASSERT_NE(hud, nullptr);
    ResumeProbe* probe = ResumeProbe::create();
    battle()->addChild(probe);
    manager()->registerMsgFunction(E_GAME_MSG_RESUME, probe, &ResumeProbe::onResume);
    hud->m_pBuyTip->setShow(true);
    input::advance(0.5);
    auto* cancel = dynamic_cast<CKXButton*>(hud->m_pBuyTip->getChildByTag(CBuyTip::kTagCancelButton));
    ASSERT_NE(cancel, nullptr);
    input::tap(input::worldCentre(cancel->getSprite()));
    EXPECT_EQ(probe->resumes, 1);
    EXPECT_FALSE(hud->m_pBuyTip->isVisible());
}

}  // namespace
}  // namespace battle_test
