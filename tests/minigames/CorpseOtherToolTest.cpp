/*
 * Taps confirm panels at fixed points on the screen and checks what each one calls, which text it
 * shows and whether it stays open. A PanelOwner is registered as the callback target and appends
 * the name of each call to a string, so order is tested along with content. The owner's answer
 * field is what the panel's judge gets back, and it must be set before the tap. Panels made
 * through showPanel are also kept in a list, because the fixture holds their creation reference
 * and gives it back in TearDown.
 */
#include "MiniGameFixture.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Scene.h"
#include "engine/testing/Recorders.h"
#include "minigames/shoot/CCorpseOtherTool.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using CJQ::CCorpseOtherTool;
using CJQ::stExplainPanel;
using minigame_test::MiniGameFixture;

// Where the fingers go, in world space: the board spans (280, 220) to (680, 420).
const engine::Point kOk(584.0f, 273.0f);
// Same height as kOk, so only x tells the two buttons apart.
const engine::Point kCancel(400.0f, 273.0f);
// On the board but above the button row at y 273, so it hits the panel and no button.
const engine::Point kBoard(480.0f, 390.0f);
const engine::Point kOutside(100.0f, 600.0f);

// An owner of panels that answers the judge as told and writes down every call.
class PanelOwner : public engine::Node {
public:
    static PanelOwner* create() { return engine::create(new PanelOwner()); }

    // Notes the call before answering, so "judge" stands ahead of whatever the answer sets off.
    int judge(CCorpseOtherTool* panel) {
        note("judge", panel);
        return answer;
    }
    void end0(CCorpseOtherTool* panel) { note("end0", panel); }
    void end1(CCorpseOtherTool* panel) { note("end1", panel); }
    void end2(CCorpseOtherTool* panel) { note("end2", panel); }
    void back0(CCorpseOtherTool* panel) { note("back0", panel); }

    // Registers every slot the panel offers.
    void hookAll(CCorpseOtherTool* panel) {
        // The panel asks judge slot 1. Of the end slots, 0 runs on cancel, 1 on success and 2 on
        // closing, and judge-back slot 0 runs after a failure.
        panel->registerJudgeEvent(1, this, &PanelOwner::judge);
        panel->registerEndEvent(0, this, &PanelOwner::end0);
        panel->registerEndEvent(1, this, &PanelOwner::end1);
        panel->registerEndEvent(2, this, &PanelOwner::end2);
        panel->registerJudgeBackEvent(0, this, &PanelOwner::back0);
    }

    // Zero leaves a judged panel as it is: no end call, no new text, still open.
    int answer = 0;
    std::string calls;
    // One entry per call, in the order of calls. Clearing calls does not clear this list.
    std::vector<int> kinds;

private:
    void note(const char* call, CCorpseOtherTool* panel) {
        calls += calls.empty() ? call : std::string(",") + call;
        kinds.push_back(panel->getType());
    }
};

void copyText(char* to, std::size_t size, const char* text) {
    // strncpy fills the rest with zeros when the text is shorter than size - 1. It does not touch
    // the last byte, so a longer text relies on that byte being zero already.
    std::strncpy(to, text, size - 1);
}

// Each text is a different word, so reading a label back tells which field the panel took it from.
// The fixed type 3 is what the owner later finds in kinds.
stExplainPanel describe(bool judge, bool buttons, bool closeOutside, int cost = 0) {
    stExplainPanel panel;
    panel.nType = 3;
    panel.bJudge = judge;
    panel.bButtons = buttons;
    panel.bCloseOutside = closeOutside;
    panel.nCost = cost;
    copyText(panel.szQuestion, sizeof panel.szQuestion, "question");
    copyText(panel.szSuccess, sizeof panel.szSuccess, "success");
    copyText(panel.szFail, sizeof panel.szFail, "fail");
    copyText(panel.szOther, sizeof panel.szOther, "other");
    copyText(panel.szInfo, sizeof panel.szInfo, "info");
    return panel;
}

// Counts over the whole audio log, so a test compares the values before and after its tap.
int clicks() {
    int count = 0;
    for (const engine::Audio::Call& call : engine::testing::audioCalls()) {
        if (call.name == "playEffect" && call.file.ends_with("Click.mp3")) {
            ++count;
        }
    }
    return count;
}

class CorpseOtherTool : public MiniGameFixture {
protected:
    void TearDown() override {
        // Gives back the creation reference of each panel. A panel already removed from the scene
        // lives until here, which lets a test read it after it has closed.
        for (CCorpseOtherTool* panel : m_vPanels) {
            panel->release();
        }
        MiniGameFixture::TearDown();
    }

    // A panel of the description in the running scene, hooked to the owner and shown.
    CCorpseOtherTool* showPanel(stExplainPanel description) {
        CCorpseOtherTool* panel = CCorpseOtherTool::createPanel(description);
        if (panel == nullptr) {
            return nullptr;
        }
        // Listed before anything else is done with it, so TearDown releases it even if the test
        // stops early.
        m_vPanels.push_back(panel);
        engine::Director::getInstance()->getRunningScene()->addChild(panel, 100);
        m_pOwner->hookAll(panel);
        // createPanel leaves the panel hidden, so without this call there is nothing to tap.
        panel->setShow(true);
        return panel;
    }

    PanelOwner* m_pOwner = nullptr;
    std::vector<CCorpseOtherTool*> m_vPanels;

    void SetUp() override {
        MiniGameFixture::SetUp();
        m_pOwner = PanelOwner::create();
        engine::Director::getInstance()->getRunningScene()->addChild(m_pOwner);
    }
};

// One finger on one panel: what the panel says, calls and shows afterwards.
struct PanelCase {
    const char* name;
    bool judge;
    bool buttons;
    bool closeOutside;
    // What the judge returns. It has no effect in rows without a judge.
    int answer;
    engine::Point tap;
    const char* calls;
    bool visible;
    const char* label;
    // 1 while OK still has to ask the judge, and -1 when OK succeeds directly, either because
    // there is no judge or because it has already answered 1.
    int okState;
    int clicks;
};

// With answer 1, OK calls judge and then end1, the label turns to "success", the state drops from
// 1 to -1 and the panel stays open. With -1 the success call is followed by end2 and the panel
// closes with its question and state unchanged. An answer of 5 closes it too, but without end2.
const PanelCase kCases[] = {
    {"OkWithoutJudgeSucceedsAndCloses", false, true, false, 0, kOk, "end1,end2", false, "question", -1, 1},
    {"CancelCancelsAndCloses", false, true, false, 0, kCancel, "end0,end2", false, "question", -1, 1},
    {"CancelOfAJudgedPanel", true, true, false, 1, kCancel, "end0,end2", false, "question", 1, 1},
    {"AnswerOneSucceedsAndStaysOpen", true, true, false, 1, kOk, "judge,end1", true, "success", -1, 1},
    {"AnswerTwoFailsAndCallsBack", true, true, false, 2, kOk, "judge,back0", true, "fail", 1, 1},
    {"AnswerThreeShowsTheOtherText", true, true, false, 3, kOk, "judge", true, "other", 1, 1},
    {"AnswerZeroChangesNothing", true, true, false, 0, kOk, "judge", true, "question", 1, 1},
    {"AnswerMinusOneSucceedsAndCloses", true, true, false, -1, kOk, "judge,end1,end2", false, "question", 1, 1},
    {"AnyOtherAnswerClosesSilently", true, true, false, 5, kOk, "judge", false, "question", 1, 1},
    {"TheBoardKeepsAClosingPanelOpen", false, false, true, 0, kBoard, "", true, "question", -1, 0},
    {"OutsideClosesAClosingPanel", false, false, true, 0, kOutside, "end2", false, "question", -1, 0},
    {"OutsideOfAButtonPanelIsEatenByItsShield", false, true, false, 0, kOutside, "", true, "question", -1, 0},
    {"OutsideOfAPanelWithButtonsThatClosesOutside", true, true, true, 1, kOutside, "end2", false, "question", 1, 0},
};

TEST_F(CorpseOtherTool, AnswersATapAsItsDescriptionAndItsJudgeSay) {
    for (const PanelCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // All rows share one owner, so calls left from the previous row would be counted in this
        // one.
        m_pOwner->calls.clear();
        m_pOwner->answer = c.answer;
        CCorpseOtherTool* panel = showPanel(describe(c.judge, c.buttons, c.closeOutside));
        ASSERT_NE(panel, nullptr);
        const int clicksBefore = clicks();

        engine::testing::tap(c.tap);

        EXPECT_EQ(m_pOwner->calls, c.calls);
        EXPECT_EQ(panel->isVisible(), c.visible);
        EXPECT_EQ(panel->m_pQuestion->getString(), c.label);
        EXPECT_EQ(panel->getOkState(), c.okState);
        EXPECT_EQ(clicks() - clicksBefore, c.clicks);
        // Hidden and detached so that the next row's tap meets only its own panel. The object
        // itself survives through the reference in m_vPanels.
        panel->setShow(false);
        panel->removeFromParent();
        engine::testing::step();
    }
}

TEST_F(CorpseOtherTool, AfterASuccessTheNextOkSucceedsAgainAndCloses) {
    m_pOwner->answer = 1;
    CCorpseOtherTool* panel = showPanel(describe(true, true, false));
    ASSERT_NE(panel, nullptr);

    // The first OK gets answer 1 and sets the state to -1. The second OK then skips the judge,
    // runs end1 again and closes through end2.
    engine::testing::tap(kOk);
    engine::testing::tap(kOk);

    EXPECT_EQ(m_pOwner->calls, "judge,end1,end1,end2");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(m_pOwner->kinds, std::vector<int>(4, 3)) << "every callback gets the panel, which hands back its kind";
}

TEST_F(CorpseOtherTool, ShowingResetsTheOkStateButNotTheLabels) {
    m_pOwner->answer = 1;
    CCorpseOtherTool* panel = showPanel(describe(true, true, false));
    ASSERT_NE(panel, nullptr);
    engine::testing::tap(kOk);
    // Cancelling closes the panel while its label still reads "success", which is the leftover
    // that the next show must keep.
    engine::testing::tap(kCancel);
    ASSERT_FALSE(panel->isVisible());

    panel->setShow(true);
    EXPECT_EQ(panel->getOkState(), 1);
    EXPECT_EQ(panel->m_pQuestion->getString(), "success");
    panel->resetPanel();
    EXPECT_EQ(panel->m_pQuestion->getString(), "question");

    m_pOwner->calls.clear();
    engine::testing::tap(kOk);
    EXPECT_EQ(m_pOwner->calls, "judge,end1") << "a shown panel asks its judge again";
}

TEST_F(CorpseOtherTool, ARegistrationMakesItsTargetTheTargetOfEverySlot) {
    CCorpseOtherTool* panel = showPanel(describe(true, true, false));
    ASSERT_NE(panel, nullptr);
    PanelOwner* second = PanelOwner::create();
    engine::Director::getInstance()->getRunningScene()->addChild(second);
    second->answer = -1;

    // Slot 2 holds no judge, yet the call still moves the panel's single target to the second
    // owner. The methods registered by the first owner then run on the second, whose answer of -1
    // succeeds and closes.
    panel->registerJudgeEvent(2, second, &PanelOwner::judge);
    engine::testing::tap(kOk);

    EXPECT_EQ(m_pOwner->calls, "");
    EXPECT_EQ(second->calls, "judge,end1,end2")
        << "slot 2 of the judges is ignored; the first owner's slots call the second";
}

TEST_F(CorpseOtherTool, AnyOtherEndSlotIsSlotTwoAndAnEmptySlotIsSkipped) {
    CCorpseOtherTool* panel = showPanel(describe(false, true, false));
    ASSERT_NE(panel, nullptr);
    // Emptied before slot 7 is registered. As 7 lands in slot 2, the reverse order would wipe the
    // new callback.
    panel->UnRegisterEndEvent(2);
    panel->UnRegisterEndEvent(1);
    panel->registerEndEvent(7, m_pOwner, &PanelOwner::back0);

    engine::testing::tap(kOk);

    EXPECT_EQ(m_pOwner->calls, "back0");
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(CorpseOtherTool, TheCostLineShowsOnlyACost) {
    CCorpseOtherTool* free = showPanel(describe(false, true, false, 0));
    CCorpseOtherTool* paid = showPanel(describe(false, true, false, 2));
    ASSERT_NE(free, nullptr);
    ASSERT_NE(paid, nullptr);

    EXPECT_FALSE(free->m_pCost->isVisible());
    EXPECT_FALSE(free->m_pQuestion->getParent()->getChildByTag(9)->isVisible()) << "the diamond icon";
    EXPECT_TRUE(paid->m_pCost->isVisible());
    EXPECT_TRUE(paid->m_pQuestion->getParent()->getChildByTag(9)->isVisible());
    EXPECT_EQ(paid->m_pCost->getString(), "花费2个");
    EXPECT_EQ(paid->m_pInfo->getString(), "info");
}

TEST_F(CorpseOtherTool, ThePanelIsBuiltHiddenAndTheLastOneIsRemembered) {
    stExplainPanel description = describe(false, true, false);
    // Made without showPanel, so TearDown does not know this panel and the test has to release it
    // itself.
    CCorpseOtherTool* panel = CCorpseOtherTool::createPanel(description);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(CCorpseOtherTool::m_pThis, panel);
    EXPECT_EQ(panel->getReferenceCount(), 1u) << "one reference, the owner's";

    // Gives a pending autorelease the chance to take effect before the count is read again.
    engine::testing::step();
    ASSERT_EQ(panel->getReferenceCount(), 1u) << "nothing autoreleased it";
    panel->release();
    EXPECT_EQ(CCorpseOtherTool::m_pThis, nullptr);
}

}  // namespace
