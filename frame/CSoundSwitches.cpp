/*
 * Reads and flips the two stored sound switches and keeps their buttons in step with them. The
 * state lives in the player profile alone; frames are picked from it, and each toggle updates only
 * the button it was given, so a screen calls showLooks to draw both.
 */
#include "frame/CSoundSwitches.h"

#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"

namespace {

constexpr bool kFlush = true;
constexpr unsigned kClickSound = 18;

const char* const kMusicOnFrame = "Muise_Open.png";
const char* const kMusicOffFrame = "Muise_Close.png";
const char* const kEffectsOnFrame = "Sound_Open.png";
const char* const kEffectsOffFrame = "Sound_Close.png";

}  // namespace

const char* CSoundSwitches::musicFrame() {
    return CPlayer::Instance()->isOpenSound() ? kMusicOnFrame : kMusicOffFrame;
}

const char* CSoundSwitches::effectsFrame() {
    return CPlayer::Instance()->isOpenAudioEffect() ? kEffectsOnFrame : kEffectsOffFrame;
}

void CSoundSwitches::showLooks(CKXButton* music, CKXButton* effects) {
    music->setNormalStateFrameName(musicFrame());
    effects->setNormalStateFrameName(effectsFrame());
}

void CSoundSwitches::toggleMusic(CKXButton* music, E_BGMUSIC track) {
    PlayAudioEffect(kClickSound, false);
    CPlayer* player = CPlayer::Instance();
    // The stored switch decides the direction, not the frame the button shows, so an outdated
    // picture cannot turn the flip round.
    if (player->isOpenSound()) {
        player->setOpenSound(false, kFlush);
        music->setNormalStateFrameName(kMusicOffFrame);
        StopBGMusic();
        return;
    }
    player->setOpenSound(true, kFlush);
    music->setNormalStateFrameName(kMusicOnFrame);
    // The caller names the track because nothing here knows which screen is showing.
    PlayBGMusic(track, true);
}

void CSoundSwitches::toggleEffects(CKXButton* effects) {
    PlayAudioEffect(kClickSound, false);
    CPlayer* player = CPlayer::Instance();
    if (player->isOpenAudioEffect()) {
        StopAllEffects();
        player->setOpenAudioEffect(false, kFlush);
        effects->setNormalStateFrameName(kEffectsOffFrame);
        return;
    }
    player->setOpenAudioEffect(true, kFlush);
    effects->setNormalStateFrameName(kEffectsOnFrame);
}
