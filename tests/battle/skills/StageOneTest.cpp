// Stage 1 played by touches alone, as a new player plays it: the loading, the
// dialogue, the burn tutorial, then burn lines on the flies until the eleventh
// kill wins the stage. A seed replays the same battle.

#include "../BattleFixture.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/flies/CFlyBase.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/testing/Input.h"
#include "frame/CGuide.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace battle_test {
namespace {

namespace input = engine::testing;

constexpr unsigned kStage = 1;
constexpr long kSeed = 20240611;
constexpr unsigned kBurnGuide = 4;
constexpr std::uint32_t kStateDead = 5;
// A finger follows the tutorial's path in this many moves, a frame apart.
constexpr int kDragMoves = 10;
// The player taps a fly every this many frames.
constexpr int kTapEvery = 15;
// The fight is over well within this many frames.
constexpr int kFightCap = 60 * 180;

// Two decimals fix the text of a point, since these strings end up in the traces that are compared
// between plays.
std::string pointText(const engine::Point& at) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(at.x), static_cast<double>(at.y));
    return text;
}

// What the battle showed, frame by frame, and what the player did.
class StageOneTest : public BattleFixture {
protected:
    // Plays the stage from a new profile; the trace of the play and the game's
    // log and standard output.
    std::vector<std::string> play() {
        // The fixture object outlives a single play, so the trace, the last seen values and the
        // captured log all start empty here; leftovers would make the second trace differ from the
        // first.
        m_trace.clear();
        m_seen = {};
        engine::clearCapturedLines();
        runBattle({.stage = kStage, .seed = kSeed});
        EXPECT_TRUE(stepWatchingUntil([] { return battle() != nullptr && battle()->m_iState >= 2; }));
        // The helpers below dereference the battle without a check, so a play that never reached
        // its dialogue stops here.
        if (::testing::Test::HasFailure()) {
            return m_trace;
        }
        EXPECT_EQ(battle()->m_iState, 2u) << "the stage opens with its dialogue";
        turnTheDialoguePages();
        playTheBurnTutorial();
        burnFliesUntilDecided();
        // The log lines go after all notes, so a search from the front meets the play's own notes
        // first.
        std::vector<std::string> trace = m_trace;
        const std::vector<std::string>& lines = engine::capturedLinesInOrder();
        trace.insert(trace.end(), lines.begin(), lines.end());
        return trace;
    }

    void turnTheDialoguePages() {
        // The cap of 20 taps ends the loop if the dialogue never closes, and the check below then
        // reports it. A wait of 60 frames precedes each tap.
        for (int page = 0; page < 20 && battle()->m_iState == 2; ++page) {
            stepWatching(60);
            note("tap the dialogue");
            input::tap(engine::Point(480.0f, 320.0f));
        }
        EXPECT_EQ(battle()->m_iState, 3u) << "the last tap closes the dialogue and the fight begins";
    }

    void playTheBurnTutorial() {
        CGameCore* core = battle();
        // A failed assertion leaves only this helper; play() still goes on to the fight.
        ASSERT_TRUE(stepWatchingUntil([core] { return core->m_iGuideId == kBurnGuide; }));
        EXPECT_TRUE(core->m_bActionStop) << "the tutorial holds the flies";
        EXPECT_FALSE(core->m_pFlyLayer->m_pFlyArray.empty());
        CFlyBase* first = core->m_pFlyLayer->m_pFlyArray[0];

        followTheFinger();
        EXPECT_EQ(core->m_iGuideStep, 1u) << "a long enough drag";
        EXPECT_TRUE(first->findSkillEffect(1)) << "the line crossed the first fly";
        followTheFinger();
        EXPECT_EQ(core->m_iGuideStep, 2u);

        // The last step wants a tap instead of a drag: the window's origin plus half its size is
        // its centre.
        const engine::Rect& window = core->m_pGuide->getTouchRect();
        note("tap to continue");
        input::tap(window.origin + engine::Point(window.size.width / 2.0f, window.size.height / 2.0f));
        EXPECT_EQ(core->m_iGuideId, 0u);
        EXPECT_FALSE(core->m_bActionStop) << "the flies go on";
        EXPECT_TRUE(player()->isGuideView(kBurnGuide));
    }

    // Drags along the tutorial finger's path.
    void followTheFinger() {
        // Both ends of the path are read before the press, so the whole drag follows the step that
        // was showing when it began.
        const CGuide* guide = battle()->m_pGuide;
        ASSERT_EQ(guide->m_iGuideType, E_GUIDE_TYPE_DRAG);
        const engine::Point from = guide->getFromPoint();
        const engine::Point to = guide->getToPoint();
        note("drag " + pointText(from) + " to " + pointText(to));
        input::press(from);
        for (int i = 1; i <= kDragMoves; ++i) {
            stepWatching(1);
            // Move i lies i tenths along the path: from x 100 to x 300, the third move is at 160.
            // The casts matter, because integer division would give 0 until the last move.
            input::move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(kDragMoves)));
        }
        input::release(to);
    }

    void burnFliesUntilDecided() {
        CGameCore* core = battle();
        // The tap comes before the step, at frames 0, 15, 30 and so on. Running into the cap
        // leaves the battle undecided and fails the assertion after the loop.
        for (int frame = 0; frame < kFightCap && !core->m_bBattleOver; ++frame) {
            if (frame % kTapEvery == 0) {
                tapTheFirstFly();
            }
            stepWatching(1);
        }
        ASSERT_TRUE(core->m_bBattleOver);
        EXPECT_EQ(core->m_pFlyLayer->m_deadedTotal, 11u);
        EXPECT_GT(core->m_pCoreAchieve->m_iStars, 0u) << "a victory";
    }

    // The first fly that is not dying, in the open field.
    void tapTheFirstFly() {
        const CFlyLayer* flies = battle()->m_pFlyLayer;
        // Array order decides which fly is tapped, and no tap is made when none qualifies. The
        // limits apply to world coordinates, the ones the tap uses: a fly at y 130 is skipped, one
        // at y 131 with x 949 is taken.
        for (std::size_t i = 0; i < flies->m_pFlyArray.size(); ++i) {
            CFlyBase* fly = flies->m_pFlyArray[i];
            const engine::Point at = flies->convertToWorldSpace(fly->getPosition());
            if (fly->m_iState == kStateDead || fly->isRemove() || at.x >= 950.0f || at.y <= 130.0f || at.y >= 560.0f) {
                continue;
            }
            note("tap " + pointText(at));
            input::tap(at);
            return;
        }
    }

    // ------------------------------------------------------------ the trace

    struct Seen {
        // watch() fills these fields by position, so their order must match its initializer.
        std::uint32_t state = 0;
        std::uint32_t guide = 0;
        std::uint32_t guideStep = 0;
        std::uint32_t kills = 0;
        bool over = false;
    };

    void note(const std::string& what) {
        // The frame number is part of the entry, so two traces are equal only if everything
        // happened in the same frames.
        m_trace.push_back("frame " + std::to_string(engine::Director::getInstance()->getFrameCount()) + ": " + what);
    }

    void stepWatching(int frames) {
        // Frames are stepped singly so that watch() samples after each one. A change made by a tap
        // between steps is noted with the next frame.
        for (int i = 0; i < frames; ++i) {
            input::step();
            watch();
        }
    }

    bool stepWatchingUntil(const std::function<bool()>& done) {
        // The condition is tested before the first step, so nothing is stepped if it already
        // holds, and once more after the loop to count a success in the last frame.
        for (int frame = 0; frame < kFightCap && !done(); ++frame) {
            stepWatching(1);
        }
        return done();
    }

    void watch() {
        const CGameCore* core = battle();
        if (core == nullptr) {
            return;
        }
        // The fly layer can still be null while the battle loads; the kills then read as 0.
        Seen now{core->m_iState, core->m_iGuideId, core->m_iGuideStep,
                 core->m_pFlyLayer != nullptr ? core->m_pFlyLayer->m_deadedTotal : 0, core->m_bBattleOver};
        if (now.state != m_seen.state) {
            note("state " + std::to_string(now.state));
        }
        if (now.guide != m_seen.guide || now.guideStep != m_seen.guideStep) {
            note("guide " + std::to_string(now.guide) + " step " + std::to_string(now.guideStep));
        }
        // Only changes are noted, so two kills in one frame give a single entry with the new
        // total. This check must stay ahead of the one for the decision, because the test expects
        // the kills entry directly before it.
        if (now.kills != m_seen.kills) {
            note("kills " + std::to_string(now.kills));
        }
        if (now.over != m_seen.over) {
            note("decided");
        }
        m_seen = now;
    }

    std::vector<std::string> m_trace;
    Seen m_seen;
};

TEST_F(StageOneTest, IsWonByTouchesAloneAndASeedReplaysIt) {
    const std::vector<std::string> first = play();
    ASSERT_FALSE(HasFailure());
    const auto decided = std::find_if(first.begin(), first.end(), [](const std::string& line) {
        return line.find(": decided") != std::string::npos;
    });
    ASSERT_NE(decided, first.end());
    // The text before the colon is the frame, so "frame 2500: decided" must follow "frame 2500:
    // kills 11".
    EXPECT_EQ(*(decided - 1), decided->substr(0, decided->find(':')) + ": kills 11")
        << "the eleventh kill decides the stage in its frame";

    // The framework runs this pair once per test, so it is called by hand to replace the battle
    // between the plays. The framework's own final TearDown then matches this SetUp.
    TearDown();
    SetUp();
    const std::vector<std::string> second = play();
    // Notes and log lines are compared together, so a difference in either breaks the replay.
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace battle_test
