/*
 * Checks the bookkeeping of the audio player and the messages exchanged with the host. Audio calls
 * are read back from the player's state and from the harness's call log. Bridge events going out
 * are read from the harness, and those coming in reach a receiver registered by the test.
 * Resetting before and after each test clears what these shared objects remember.
 */
#include "engine/Audio.h"
#include "engine/HostBridge.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

namespace et = engine::testing;
using engine::Audio;
using engine::HostBridge;

class AudioAndBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        et::resetAll();
        received.clear();
    }
    void TearDown() override { et::resetAll(); }

    // Static because the bridge is given a plain function, which has no fixture object to write
    // to. The list it fills must be static too and outlives each test, hence the clearing in
    // SetUp.
    static void receive(const char* name, const char* value) { received.emplace_back(name, value); }

    static std::vector<std::pair<std::string, std::string>> received;
    et::Harness harness;
};

std::vector<std::pair<std::string, std::string>> AudioAndBridgeTest::received;

TEST_F(AudioAndBridgeTest, EffectIdsStartAtOneAndAreNeverReused) {
    Audio* audio = Audio::getInstance();
    const unsigned first = audio->playEffect("Music/a.mp3");
    const unsigned loop = audio->playEffect("Music/b.mp3", true);
    audio->stopEffect(loop);
    audio->stopAllEffects();
    const unsigned third = audio->playEffect("Music/a.mp3");

    EXPECT_EQ(first, 1u);
    EXPECT_EQ(loop, 2u);
    EXPECT_EQ(third, 3u);
    EXPECT_TRUE(audio->loopingEffects().empty());
    // Stops are logged along with plays: play, looping play, stop, stop all, play. Entry 2 is
    // therefore the stop of the loop.
    ASSERT_EQ(et::audioCalls().size(), 5u);
    EXPECT_EQ(et::audioCalls()[1].name, "playEffect");
    EXPECT_EQ(et::audioCalls()[1].file, "Music/b.mp3");
    EXPECT_TRUE(et::audioCalls()[1].loop);
    EXPECT_EQ(et::audioCalls()[2].id, 2u);
}

TEST_F(AudioAndBridgeTest, MusicStateFollowsTheCallsAndEndStopsEverything) {
    Audio* audio = Audio::getInstance();
    // With no music started there is nothing to resume, so the state stays Stopped.
    audio->resumeBackgroundMusic();
    EXPECT_EQ(audio->musicState(), Audio::MusicState::Stopped);
    audio->playBackgroundMusic("Music/bg1.mp3", true);
    audio->pauseBackgroundMusic();
    EXPECT_EQ(audio->musicState(), Audio::MusicState::Paused);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->musicFile(), "Music/bg1.mp3");
    // Gives end() a looping effect to clear besides the music.
    audio->playEffect("Music/loop.mp3", true);

    audio->end();

    EXPECT_EQ(audio->musicState(), Audio::MusicState::Stopped);
    EXPECT_TRUE(audio->loopingEffects().empty());
    EXPECT_TRUE(audio->isEnded());
    EXPECT_EQ(audio->callCount("end"), 1u);
}

TEST_F(AudioAndBridgeTest, SentEventsAreRecordedInOrder) {
    HostBridge::send("PePayEvent_1", "600");
    HostBridge::send("PeGameEnd", "GameOver");

    using Events = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(et::hostEvents(), (Events{{"PePayEvent_1", "600"}, {"PeGameEnd", "GameOver"}}));
}

TEST_F(AudioAndBridgeTest, DeliveryReachesTheReceiverExceptForNullStrings) {
    HostBridge::deliver("early", "dropped without a receiver");
    HostBridge::setReceiver(&receive);
    // An empty string is a valid value and is delivered; only a null name or value drops the
    // event.
    HostBridge::deliver("GameExit", "");
    HostBridge::deliver(nullptr, "x");
    HostBridge::deliver("PeSharePrice", nullptr);

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (std::pair<std::string, std::string>{"GameExit", ""}));

    et::resetAll();
    // The reset has removed the receiver, so the count stays at the one event from before.
    HostBridge::deliver("after reset", "no receiver");
    EXPECT_EQ(received.size(), 1u);
}

}  // namespace
