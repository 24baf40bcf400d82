/*
 * Plays whole games of the three modes from the chooser to the result and checks what each leaves
 * behind. playGame ties the game clock to the director, enters the mode, taps Go, then lets a
 * player function act before each frame until the result shows, and gathers an Outcome. Playing
 * twice from the same clock shows that a seeded game repeats. The last test stops within a game to
 * check that the shared data comes back after a wave has released it.
 */
#include "CutGameFixture.h"

#include "data/MiniGameFactors.h"
#include "engine/ResourceMisses.h"
#include "minigames/cut/CVNStaticDB.h"
#include "widgets/CKXLabelTTF.h"

namespace {

using cut_test::CVNGameCore;

// Where every run's clock starts, so that two runs reseed alike.
constexpr double kRunClock = 1700000500.0;
// Frames a whole game may take at most.
constexpr int kMostFrames = 60 * 400;

// What a finished game leaves.
struct Outcome {
    // Score, stars, seconds and lives come from the scene, best from the player's stored record,
    // and frames counts the steps taken after Go.
    int score = 0;
    int stars = 0;
    int seconds = 0;
    int lives = 0;
    unsigned best = 0;
    int frames = 0;

    bool operator==(const Outcome&) const = default;
};

// Whole seeded games from the chooser's runScene through Go to the result.
class CutWholeGame : public cut_test::CutGameFixture {
protected:
    // Plays one game of the mode, the player acting before every frame.
    Outcome playGame(int mode, const std::function<void(CVNGameCore*, int)>& act) {
        // The director's time keeps running between games. Taking it off here makes the game clock
        // read kRunClock at the start of each game, however long the earlier one lasted.
        gameClock().tieToDirector(kRunClock - engine::Director::getInstance()->getTotalTime());
        CVNGameCore* scene = enterCutGame(mode);
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr) {
            return {};
        }
        tapGo();
        Outcome outcome;
        // The frame limit, 24000 or 400 s, ends the loop for a game that never finishes; the check
        // after it then reports the failure.
        while (!resultShown() && outcome.frames < kMostFrames) {
            act(scene, outcome.frames);
            engine::testing::step();
            ++outcome.frames;
        }
        EXPECT_TRUE(resultShown()) << "mode " << mode << " ends";
        // The message after << is evaluated only when the check fails, so front() is not reached
        // on an empty list.
        EXPECT_TRUE(engine::resourceMisses().empty()) << engine::resourceMisses().front().name;
        outcome.score = scene->getScore();
        outcome.stars = scene->getStars();
        outcome.seconds = scene->getSeconds();
        outcome.lives = scene->getLives();
        outcome.best = player()->getCutFliesScore(static_cast<unsigned>(mode));
        return outcome;
    }

    // Plays the mode twice from the same clock; the two games are alike.
    Outcome playTwice(int mode, const std::function<void(CVNGameCore*, int)>& act) {
        // The act must keep no state between games, because nothing resets it before the second
        // one.
        const Outcome first = playGame(mode, act);
        const Outcome second = playGame(mode, act);
        EXPECT_EQ(first.score, second.score);
        EXPECT_EQ(first.seconds, second.seconds);
        EXPECT_EQ(first.frames, second.frames);
        EXPECT_EQ(first.best, second.best);
        return first;
    }

    // A short dense stroke across the first uncut fly on the field, once a second.
    static void strokeFlies(int frame) {
        // Acts on frames 59, 119 and so on, so the first stroke comes after a second of play.
        if (frame % 60 != 59) {
            return;
        }
        for (const auto& entry : CutGameCore::g_EmenyVect) {
            const engine::Sprite* enemy = entry.get();
            // Kinds 1 to 8 are flies. The test leaves out 0, which marks a cut fly, the boss at 9
            // and the pumpkins from 10.
            if (enemy == nullptr || enemy->getTag() < 1 || enemy->getTag() > 8) {
                continue;
            }
            const engine::Point at = engine::testing::worldCentre(enemy);
            // The margins leave room for the 30 points of stroke on either side of the fly.
            if (at.x < 60 || at.x > 900 || at.y < 60 || at.y > 560) {
                continue;
            }
            stroke(at.x - 30, at.x + 30, at.y, 12);
            return;
        }
    }
};

TEST_F(CutWholeGame, TheClockGameEndsAtZeroAndStoresItsBest) {
    const Outcome outcome = playTwice(1, [](CVNGameCore*, int frame) { strokeFlies(frame); });
    EXPECT_GT(outcome.score, 0);
    EXPECT_GE(outcome.seconds, CVNGameCore::kClockSeconds);
    EXPECT_EQ(cutGame()->getClockLabel()->getFrontLabel()->getString(), "00:00");
    EXPECT_EQ(outcome.best, static_cast<unsigned>(outcome.score * minigame_factors::kCutBestScore));
    // The limits themselves belong to the lower grade: a score of exactly 10000 gives two stars.
    EXPECT_EQ(outcome.stars, outcome.score > 10000 ? 3 : outcome.score > 8000 ? 2 : 1);
}

TEST_F(CutWholeGame, ThrowsWithNoCutEndAfterThreeEscapes) {
    const Outcome outcome = playTwice(2, [](CVNGameCore*, int) {});
    EXPECT_EQ(outcome.score, 0);
    EXPECT_EQ(outcome.lives, 0);
    EXPECT_EQ(outcome.stars, 1);
    EXPECT_EQ(outcome.best, 0u);
    // Three escapes must end the game within 600 frames, far below the general limit.
    EXPECT_LT(outcome.frames, 60 * 10);
}

TEST_F(CutWholeGame, CardRoundsGoOnUntilAWrongPick) {
    int rights = 0;
    const auto player = [&rights](CVNGameCore* scene, int) {
        // Waits until the round takes touches; before that the cards are still being shown or
        // shuffled.
        if (!scene->isTouchEnabled()) {
            return;
        }
        const int sought = wave()->getSoughtFly()->getTag();
        for (engine::Sprite* card : wave()->getCards()) {
            const bool right = card->getTag() == sought;
            // Below three right picks this matches a card of the sought kind. At three the
            // condition turns round and the first card of another kind is tapped, which ends the
            // game.
            if (right == (rights < 3)) {
                rights += right ? 1 : 0;
                engine::testing::tap(engine::testing::worldCentre(card));
                return;
            }
        }
    };
    const Outcome first = playGame(3, player);
    EXPECT_EQ(rights, 3);
    // The player function holds this counter by reference, so it must go back to 0 or the second
    // game would open with a wrong pick. That is why playTwice does not serve here.
    rights = 0;
    const Outcome second = playGame(3, player);
    EXPECT_EQ(first, second);
    EXPECT_GE(first.score, 3);
    // The count agrees with the four rounds played, three right and one wrong.
    EXPECT_EQ(cutGame()->getFlyLayer()->getSpeedUps(), 4);
    EXPECT_EQ(first.best, static_cast<unsigned>(first.score * minigame_factors::kCutBestScore));
}

TEST_F(CutWholeGame, AWaveThatGotAwayReleasesTheDataAndTheNextCutMakesIt) {
    CVNGameCore* scene = enterCutGame(1);
    ASSERT_NE(scene, nullptr);
    tapGo();
    // The data goes when the last enemy of a wave has got away, and the count of gone enemies is
    // back at 0 by then.
    ASSERT_TRUE(stepUntil([] { return CutStaticDB::CVNStaticDB::m_pThis == nullptr; }));
    EXPECT_EQ(wave()->getGone(), 0);
    engine::Sprite* fly = placeEnemy(2, {480, 320});
    stroke(400, 560, 320);
    // A cut sets the tag to 0 at once, while the sprite is hidden only later.
    EXPECT_EQ(fly->getTag(), 0);
    EXPECT_NE(CutStaticDB::CVNStaticDB::m_pThis, nullptr);
    EXPECT_GT(scene->getScore(), 0);
    engine::testing::advance(1.0);
    EXPECT_FALSE(fly->isVisible());
}

}  // namespace
