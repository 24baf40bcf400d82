/*
 * Maps track and effect ids to file names and passes play, pause and stop requests to the engine's
 * audio, most of them gated by the profile's two switches. LoadMusic has to run first: until it
 * fills the tables each lookup gives null, and preload and play calls do nothing. The tables, the
 * current track and the last sound ids live in one heap object, made on first use and deleted by
 * the reset callback, after which LoadMusic is needed again.
 */
#include "frame/KXAudio.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "profile/CPlayer.h"

namespace {

constexpr unsigned kEffectCount = 34;
constexpr unsigned kSkillEffects = 16;
constexpr const char* kMusicFolder = "Music/";
// These names follow the 16 skill sounds, so entry 0 becomes effect 17 and entry 1, the click,
// effect 18. Reordering them changes which sound a caller's id plays.
constexpr std::array<const char*, kEffectCount - kSkillEffects> kNamedEffects = {
    "Flour.mp3",       "Click.mp3",        "GetMoney.mp3",     "GetCake.mp3",      "GetDiamond.mp3", "Victory.mp3",
    "Defeated.mp3",    "LvUp.mp3",         "Achievement.mp3",  "Doctor_1.mp3",     "Doctor_2.mp3",   "Doctor_3.mp3",
    "Boss_Appear.mp3", "Boss_Skill_1.mp3", "Boss_Skill_2.mp3", "Boss_Skill_3.mp3", "Boss_Dead.mp3",  "Bomb.mp3",
};

// The tables, the current track and the sound id of each effect's last play.
struct AudioTables {
    std::vector<std::string> s_vBGMusicName;
    std::vector<std::string> s_vAudioEffect;
    std::int32_t s_iCurrBgMusic = 0;
    // Keyed by effect id - 1. A new play of the same effect overwrites the entry, so an earlier
    // one still sounding can no longer be stopped by its id.
    std::map<unsigned, unsigned> s_vtSoundID;
};

AudioTables* s_tables = nullptr;

void forgetTables() {
    delete s_tables;
    s_tables = nullptr;
}

AudioTables& tables() {
    if (s_tables == nullptr) {
        s_tables = new AudioTables();
        // Registered with each new object, so tables made again after a reset are covered too.
        engine::registerGameReset(&forgetTables);
    }
    return *s_tables;
}

bool musicOn() {
    return CPlayer::Instance()->isOpenSound();
}

bool effectsOn() {
    return CPlayer::Instance()->isOpenAudioEffect();
}

// The effect's file, or null for an id outside the loaded table.
const std::string* effectFile(unsigned id) {
    const std::vector<std::string>& files = tables().s_vAudioEffect;
    // Ids count from 1: id 34 reads files[33], while 0 and 35 give null. The pointer leads into
    // the vector, so it must not be kept across LoadMusic or a reset.
    return id >= 1 && id <= files.size() ? &files[id - 1] : nullptr;
}

const std::string* musicFile(std::int32_t track) {
    const std::vector<std::string>& files = tables().s_vBGMusicName;
    return track >= 1 && static_cast<std::size_t>(track) <= files.size() ? &files[track - 1] : nullptr;
}

}  // namespace

bool LoadMusic() {
    engine::log("LoadMusic");
    AudioTables& t = tables();
    t.s_vBGMusicName = {std::string(kMusicFolder) + "BGMusic_Login.mp3",
                        std::string(kMusicFolder) + "BGMusic_Game.mp3"};
    // Emptied first because the effects are appended; a second load would otherwise leave 68
    // entries. The music list above is replaced whole.
    t.s_vAudioEffect.clear();
    for (unsigned id = 1; id <= kSkillEffects; ++id) {
        t.s_vAudioEffect.push_back(std::string(kMusicFolder) + "SkillEffect_" + std::to_string(id) + ".mp3");
    }
    for (const char* name : kNamedEffects) {
        t.s_vAudioEffect.push_back(std::string(kMusicFolder) + name);
    }
    return true;
}

void PreloadBackgroundMusic(unsigned track) {
    // Tested while the number is still unsigned, before the cast to a signed track. Track 0 passes
    // here and is turned away by musicFile.
    if (track > 2) {
        return;
    }
    if (const std::string* file = musicFile(static_cast<std::int32_t>(track))) {
        engine::Audio::getInstance()->preloadBackgroundMusic(*file);
    }
}

bool PreloadEffect(unsigned index) {
    // This call counts from 0 and effectFile from 1: index 33 becomes id 34, "Bomb.mp3".
    const std::string* file = index < kEffectCount ? effectFile(index + 1) : nullptr;
    if (file == nullptr) {
        return false;
    }
    engine::log("Audio effect is %s", file->c_str());
    engine::Audio::getInstance()->preloadEffect(*file);
    return true;
}

void PlayBGMusic(E_BGMUSIC track, bool loop) {
    // Asking for the current track again leaves it playing without a restart. A paused track still
    // counts as current, so ResumeBGMusic has to bring it back, not this call.
    if (!musicOn() || track == tables().s_iCurrBgMusic) {
        return;
    }
    const std::string* file = musicFile(track);
    if (file == nullptr) {
        return;
    }
    engine::Audio::getInstance()->playBackgroundMusic(*file, loop);
    // Set after the file was found, so an unknown track leaves the current one playing and
    // remembered.
    tables().s_iCurrBgMusic = track;
}

// The music switch is not tested, so the music can still be silenced after the switch went off.
void PauseBGMusic() {
    engine::Audio::getInstance()->pauseBackgroundMusic();
}

void ResumeBGMusic() {
    if (musicOn()) {
        engine::Audio::getInstance()->resumeBackgroundMusic();
    }
}

void StopBGMusic() {
    engine::Audio::getInstance()->stopBackgroundMusic();
    // Without this, PlayBGMusic would take the stopped track for the current one and refuse to
    // start it.
    tables().s_iCurrBgMusic = 0;
}

void PlayAudioEffect(unsigned id, bool loop) {
    if (!effectsOn()) {
        return;
    }
    const std::string* file = effectFile(id);
    if (file == nullptr) {
        return;
    }
    tables().s_vtSoundID[id - 1] = engine::Audio::getInstance()->playEffect(*file, loop);
}

void StopAudioEffect(unsigned id) {
    // Refusing id 0 keeps id - 1 from wrapping round to the largest unsigned number.
    if (!effectsOn() || id < 1) {
        return;
    }
    const auto found = tables().s_vtSoundID.find(id - 1);
    if (found != tables().s_vtSoundID.end()) {
        engine::Audio::getInstance()->stopEffect(found->second);
    }
}

void StopAllEffects() {
    if (effectsOn()) {
        engine::Audio::getInstance()->stopAllEffects();
    }
}

void UnloadMusic() {
    // Sounds already playing go on, but StopAudioEffect no longer finds them. The file tables and
    // the current track stay.
    tables().s_vtSoundID.clear();
}

std::int32_t GetCurrBgMusic() {
    return tables().s_iCurrBgMusic;
}
