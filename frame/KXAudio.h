#pragma once

#include <cstdint>

// Background music tracks.
enum E_BGMUSIC : std::int32_t {
    E_BGMUSIC_NONE = 0,
    // Title menu, team screen, stage map and loadouts.
    E_BGMUSIC_LOGIN = 1,
    // Battle and mini-games.
    E_BGMUSIC_GAME = 2,
};

// The game's only way to the engine's audio: two music tracks and 34 sound
// effects (1..16 the skill sounds in skill id order, 18 the button click). The
// gated calls follow the profile's music or effects switch, so callers never
// test them; with the switch off such a call does nothing at all. An unknown
// track or effect id is ignored.

// Logs "LoadMusic" and fills both file tables; true.
bool LoadMusic();
// Preloads the file of track 1 or 2.
void PreloadBackgroundMusic(unsigned track);
// Logs and preloads effect index 0..33 (effect id - 1); false for another index.
bool PreloadEffect(unsigned index);
// Music on: starts the track unless it is already the current one.
void PlayBGMusic(E_BGMUSIC track, bool loop);
// Pauses the music; the current track stays.
void PauseBGMusic();
// Music on: resumes the music.
void ResumeBGMusic();
// Stops the music and forgets the current track.
void StopBGMusic();
// Effects on: plays effect 1..34 and remembers the sound id of this play.
void PlayAudioEffect(unsigned id, bool loop);
// Effects on: stops the last play of effect 1..34.
void StopAudioEffect(unsigned id);
// Effects on: stops every effect.
void StopAllEffects();
// Forgets the remembered sound ids.
void UnloadMusic();
// The track last started, 0 for none.
std::int32_t GetCurrBgMusic();
