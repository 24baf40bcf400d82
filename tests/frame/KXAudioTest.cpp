/*
 * Checks the game's audio functions by the calls they cause in the engine's Audio object, which
 * records them by name, file and play id. SetUp() loads the file tables, and the tests then turn
 * the music and effect switches of the CPlayer instance. The record grows through a test, so an
 * expected list or count covers everything since SetUp().
 */
#include "frame/KXAudio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/testing/MemoryStore.h"
#include "engine/testing/ResetAll.h"
#include "profile/CPlayer.h"

namespace {

class KXAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        engine::testing::useMemoryStore();
        ASSERT_TRUE(LoadMusic());
    }
    void TearDown() override { engine::testing::resetAll(); }

    static engine::Audio* audio() { return engine::Audio::getInstance(); }
    // The recorded calls of a name, as "file/id".
    static std::vector<std::string> calls(const std::string& name) {
        std::vector<std::string> out;
        for (const engine::Audio::Call& call : audio()->calls()) {
            if (call.name == name) {
                out.push_back(call.file + "/" + std::to_string(call.id));
            }
        }
        return out;
    }
    static void music(bool on) { CPlayer::Instance()->setOpenSound(on, false); }
    static void effects(bool on) { CPlayer::Instance()->setOpenAudioEffect(on, false); }
};

// Music ids 0 and 3 fall outside the table and leave no call; effect ids end at 33, so 34 returns
// false. Skill effect files are numbered one above their ids: 15 is SkillEffect_16.
TEST_F(KXAudioTest, TablesNameEveryFileAndPreloadRefusesUnknownIds) {
    EXPECT_TRUE(engine::hasLoggedLine("LoadMusic"));
    PreloadBackgroundMusic(1);
    PreloadBackgroundMusic(2);
    PreloadBackgroundMusic(0);
    PreloadBackgroundMusic(3);
    EXPECT_EQ(calls("preloadBackgroundMusic"),
              (std::vector<std::string>{"Music/BGMusic_Login.mp3/0", "Music/BGMusic_Game.mp3/0"}));

    EXPECT_TRUE(PreloadEffect(0));
    EXPECT_TRUE(PreloadEffect(6));
    EXPECT_TRUE(PreloadEffect(15));
    EXPECT_TRUE(PreloadEffect(17));
    EXPECT_TRUE(PreloadEffect(33));
    EXPECT_FALSE(PreloadEffect(34));
    EXPECT_EQ(calls("preloadEffect"),
              (std::vector<std::string>{"Music/SkillEffect_1.mp3/0", "Music/SkillEffect_7.mp3/0",
                                        "Music/SkillEffect_16.mp3/0", "Music/Click.mp3/0", "Music/Bomb.mp3/0"}));
    EXPECT_TRUE(engine::hasLoggedLine("Audio effect is Music/Bomb.mp3"));
}

TEST_F(KXAudioTest, MusicFollowsItsSwitchAndIsNotRestartedForTheSameTrack) {
    PlayBGMusic(E_BGMUSIC_LOGIN, true);
    PlayBGMusic(E_BGMUSIC_LOGIN, true);
    EXPECT_EQ(calls("playBackgroundMusic"), (std::vector<std::string>{"Music/BGMusic_Login.mp3/0"}));
    EXPECT_TRUE(audio()->musicLoops());

    music(false);
    // With the switch off the new track is neither started nor remembered, so the current one
    // reads 0. Pausing still reaches the engine; resuming does not.
    StopBGMusic();
    PlayBGMusic(E_BGMUSIC_GAME, true);
    EXPECT_EQ(GetCurrBgMusic(), 0);
    PauseBGMusic();
    ResumeBGMusic();
    EXPECT_EQ(audio()->callCount("pauseBackgroundMusic"), 1u);
    EXPECT_EQ(audio()->callCount("resumeBackgroundMusic"), 0u);

    music(true);
    PlayBGMusic(E_BGMUSIC_GAME, true);
    EXPECT_EQ(GetCurrBgMusic(), E_BGMUSIC_GAME);
    // Stopping forgets the current track, which lets the same one start again, hence the second
    // BGMusic_Game entry. The unknown id 3 changes nothing.
    StopBGMusic();
    PlayBGMusic(E_BGMUSIC_GAME, true);
    PlayBGMusic(static_cast<E_BGMUSIC>(3), true);
    EXPECT_EQ(calls("playBackgroundMusic"),
              (std::vector<std::string>{"Music/BGMusic_Login.mp3/0", "Music/BGMusic_Game.mp3/0",
                                        "Music/BGMusic_Game.mp3/0"}));
    EXPECT_EQ(GetCurrBgMusic(), E_BGMUSIC_GAME);
    ResumeBGMusic();
    EXPECT_EQ(audio()->callCount("resumeBackgroundMusic"), 1u);
}

TEST_F(KXAudioTest, EffectsFollowTheirSwitchAndStopTheLastPlay) {
    // The two plays of 24 get ids 1 and 2, and the stop reaches only the latest, 2. Effect 0 can
    // be preloaded but is not played here.
    PlayAudioEffect(24, false);
    PlayAudioEffect(24, false);
    PlayAudioEffect(0, false);
    PlayAudioEffect(35, false);
    StopAudioEffect(24);
    StopAudioEffect(18);  // never played: nothing to stop
    StopAudioEffect(0);
    EXPECT_EQ(calls("playEffect"), (std::vector<std::string>{"Music/LvUp.mp3/1", "Music/LvUp.mp3/2"}));
    EXPECT_EQ(calls("stopEffect"), (std::vector<std::string>{"/2"}));

    PlayAudioEffect(18, false);
    effects(false);
    PlayAudioEffect(19, false);
    StopAudioEffect(18);
    StopAllEffects();
    EXPECT_EQ(audio()->callCount("playEffect"), 3u);
    EXPECT_EQ(audio()->callCount("stopEffect"), 1u);
    EXPECT_EQ(audio()->callCount("stopAllEffects"), 0u);

    effects(true);
    StopAudioEffect(19);  // played while off: no id was remembered
    // After unloading, 18 has no play left to stop, so the count stays at 1. Stopping all effects
    // needs no remembered id and still goes through.
    UnloadMusic();
    StopAudioEffect(18);
    EXPECT_EQ(audio()->callCount("stopEffect"), 1u);
    StopAllEffects();
    EXPECT_EQ(audio()->callCount("stopAllEffects"), 1u);
}

}  // namespace
