// The cutting games' result popup in the real scene 9: record or not, what it
// stores and shows, its timeline and the sparkle's counter, and the awards.

#include "CutFixture.h"

#include "engine/LabelTTF.h"
#include "engine/ProgressTimer.h"
#include "engine/Weak.h"
#include "menus/CGetAchievement.h"
#include "menus/CGetAchievementLayer.h"
#include "minigames/cut/CVNIntroduce.h"
#include "minigames/cut/CVNVictoryUI.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"

#include <string>

namespace cut_popup_test {
namespace {

namespace input = engine::testing;
using CCutVictoryUI::CVNVictoryUI;
using CutGameCore::CVNGameCore;

const char* const kRecordSound = "Music/Victory.mp3";
const char* const kNoRecordSound = "Music/Defeated.mp3";
// The player's profile holds a best score multiplied by this factor, while the popup shows it
// plain: a best of 300 is stored as 2100 and appears as 300.
constexpr unsigned kBestFactor = 7;

std::string textOf(const CKXLabelTTF* label) {
    return label->getFrontLabel()->getString();
}

// Two ways to a finished game: endGame() enters the scene afresh over a chosen best, again() picks
// up the scene that the repeat button has built. Both set the score before setShow(true), because
// the popup settles record, sound and stored best in that call, with no frame stepped in between.
class CutVictoryTest : public CutFixture {
protected:
    // Scene 9 of the mode over a stored best, ended with the score; null on failure.
    static CVNVictoryUI* endGame(int mode, unsigned best, int score) {
        // Put in place before the scene is entered, so that the whole game runs over this best.
        player()->setCutFliesScore(static_cast<unsigned>(mode), best * kBestFactor, true);
        CVNGameCore* core = enterCutGame(mode);
        if (core == nullptr) {
            return nullptr;
        }
        tapOn(core->getIntroduce()->getStartButton());
        core->SetVNValue(CVNGameCore::kScoreValue, score);
        core->getVictoryUI()->setShow(true);
        return core->getVictoryUI();
    }
    // The scene Again built, through Go, ended with the score; null on failure.
    static CVNVictoryUI* again(int score) {
        CVNGameCore* core = cutGame();
        // The rebuilt scene can be tapped only once it is shown alone, so this steps until then.
        // It leaves the stored best as the previous game left it, and a caller that wants a record
        // must pass a higher score.
        if (core == nullptr || !stepUntil([core] { return isShownAlone(core); })) {
            return nullptr;
        }
        tapOn(core->getIntroduce()->getStartButton());
        core->SetVNValue(CVNGameCore::kScoreValue, score);
        core->getVictoryUI()->setShow(true);
        return core->getVictoryUI();
    }
};

// A record needs a score strictly above the best: 300 over 300 and 0 over 0 are none, 1 over 0 is
// one.
TEST_F(CutVictoryTest, AScoreAboveTheStoredBestIsARecord) {
    const struct {
        int mode;
        unsigned best;
        int score;
        bool record;
    } cases[] = {
        {1, 0, 1, true},      {1, 300, 300, false}, {2, 300, 301, true},
        {2, 300, 120, false}, {3, 0, 0, false},     {3, 45, 46, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.best) + " " + std::to_string(c.score));
        // The counts run on from case to case, so each case compares with the values read just
        // before its own popup.
        const long wins = effectsPlayed(kRecordSound);
        const long losses = effectsPlayed(kNoRecordSound);
        CVNVictoryUI* popup = endGame(c.mode, c.best, c.score);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->isRecord(), c.record);
        EXPECT_EQ(effectsPlayed(kRecordSound), wins + (c.record ? 1 : 0));
        EXPECT_EQ(effectsPlayed(kNoRecordSound), losses + (c.record ? 0 : 1));
        EXPECT_EQ(frameOf(popup->getTitle()), c.record ? "Victory_Title.png" : "GameOverScore.png");
        // Without a record the old best must survive: 120 over 300 leaves 300 * 7 = 2100 in the
        // profile, while 301 makes it 2107.
        const unsigned stored = c.record ? static_cast<unsigned>(c.score) : c.best;
        EXPECT_EQ(player()->getCutFliesScore(static_cast<unsigned>(c.mode)), stored * kBestFactor);
        EXPECT_EQ(textOf(popup->getBestLabel()), "最高得分：" + std::to_string(c.best)) << "the best before the game";
        EXPECT_EQ(textOf(popup->getCurrentLabel()), "当前得分：" + std::to_string(c.score));
        // The label exists only for a record; the fatal check keeps the next block from reading
        // through null.
        ASSERT_EQ(popup->getRecordLabel() != nullptr, c.record);
        if (c.record) {
            EXPECT_EQ(textOf(popup->getRecordLabel()), "恭喜您！打破了记录");
        }
        input::advance(3.0);
        EXPECT_FLOAT_EQ(popup->getProgress()->getPercentage(), c.record ? 100.0f : 0.0f);
        // Visibility follows the record and not the stars earned: a score of 1 in mode 1 shows all
        // the star sprites, though it is far below that mode's 8000.
        for (const engine::Sprite* star : popup->getStars()) {
            EXPECT_EQ(star->isVisible(), c.record);
        }
        EXPECT_TRUE(popup->getMenuButton()->isVisible());
        EXPECT_FLOAT_EQ(popup->getRepeatButton()->getScale(), 1.0f) << "popped and settled";
    }
}

// Stars at 1.0 s, the sparkle at 2.0 s for three stars only, turning every
// 1.2 s from the program's counter, which the next popup goes on from.
TEST_F(CutVictoryTest, TheTimelineWithTwoAndWithThreeStars) {
    // In mode 3, 800 lies between 700 and 1000 and so earns two stars, and over a best of 0 it is
    // a record, without which no star would show.
    CVNVictoryUI* popup = endGame(3, 0, 800);
    ASSERT_NE(popup, nullptr);
    // The steps add up to 0.9, 1.1, 2.1 and 3.6 s, placing the checks just before and just after
    // the stars appear, just after the sparkle's time, and after the flights.
    input::advance(0.9);
    EXPECT_FALSE(popup->getStars()[0]->isVisible());
    input::advance(0.2);
    EXPECT_EQ(cutGame()->getStars(), 2);
    for (const engine::Sprite* star : popup->getStars()) {
        EXPECT_TRUE(star->isVisible());
    }
    EXPECT_EQ(popup->getStars()[1]->getPosition(), engine::Point(-72, 95)) << "still waiting to fly";
    input::advance(1.0);
    EXPECT_FALSE(popup->getSparkle()->isVisible()) << "two stars: no sparkle";
    input::advance(1.5);
    EXPECT_EQ(popup->getStars()[0]->getPosition(), engine::Point(8, 250));
    EXPECT_EQ(popup->getStars()[2]->getPosition(), engine::Point(88, 230));

    // A weak pointer doesn't keep the popup alive, so it turns null when the old scene goes. From
    // the tap on, the raw popup pointer is stale until again() replaces it.
    engine::Weak<CVNVictoryUI> first(popup);
    tapOn(popup->getRepeatButton());
    EXPECT_EQ(first.get(), nullptr) << "the same scene is built anew";
    // The first game stored 800, so 1001 is a new record and also passes the 1000 needed for three
    // stars.
    popup = again(1001);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isRecord());
    input::advance(1.9);
    EXPECT_FALSE(popup->getSparkle()->isVisible());
    input::advance(0.2);
    EXPECT_EQ(cutGame()->getStars(), 3);
    EXPECT_TRUE(popup->getSparkle()->isVisible());
    EXPECT_FLOAT_EQ(popup->getSparkle()->getRotation(), 0.0f);
    // Each check falls 0.1 s after a turn. The angle goes to 360 before it starts again at 120.
    // The first value holds only if sparkles shown earlier in the same process have left the
    // counter at a multiple of three turns.
    for (const float turn : {120.0f, 240.0f, 360.0f, 120.0f, 240.0f}) {
        input::advance(CVNVictoryUI::kSparkleTurnTime);
        EXPECT_FLOAT_EQ(popup->getSparkle()->getRotation(), turn);
    }

    tapOn(popup->getRepeatButton());
    popup = again(1002);
    ASSERT_NE(popup, nullptr);
    // One turn into this popup. Five turns were made before, so this is the sixth, 360 degrees; a
    // counter that began anew would give 120.
    input::advance(2.1 + CVNVictoryUI::kSparkleTurnTime);
    EXPECT_FLOAT_EQ(popup->getSparkle()->getRotation(), 360.0f) << "the counter goes on";
}

TEST_F(CutVictoryTest, ANewBestPopsItsAwardInTheSamePopupAndMenuLeaves) {
    CVNVictoryUI* popup = endGame(1, 0, 5000);
    ASSERT_NE(popup, nullptr);
    // Read with no frame stepped since setShow(true), so the award must be judged within that
    // call, as the popup opens.
    EXPECT_EQ(player()->getAchieveState(69), 1u) << "the judge saw the new best";
    const CGetAchievementLayer* awards = cutGame()->getAchievementLayer();
    EXPECT_EQ(childrenOf<CGetAchievement>(awards).size(), 1u);

    const long clicks = effectsPlayed("Music/Click.mp3");
    // Gives the menu button time to come up before it is tapped.
    input::advance(2.5);
    tapOn(popup->getMenuButton());
    EXPECT_EQ(effectsPlayed("Music/Click.mp3"), clicks + 1);
    // The popup isn't touched after the tap, since leaving may take its scene away; the manager's
    // state tells where the game went.
    EXPECT_EQ(manager()->m_iCurrState, E_SCENE_STAGE_SELECT);
}

}  // namespace
}  // namespace cut_popup_test
