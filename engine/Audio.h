#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {

// One background music track and sound effects. Headless there is no sound:
// the engine records every call, its arguments and the effect ids it handed
// out, and keeps the music state, so tests can check what the game played.
class Audio {
public:
    // What the background music is doing.
    enum class MusicState { Stopped, Playing, Paused };

    // One recorded call: its name ("playEffect", "stopBackgroundMusic", ...),
    // the file and loop flag it was given, and the effect id given or returned.
    struct Call {
        std::string name;
        std::string file;
        bool loop = false;
        unsigned id = 0;
    };

    // The one audio engine, made on first use.
    static Audio* getInstance();
    // Destroys the audio engine and its records.
    static void destroyInstance();

    // Loads a music file ahead of playing it.
    void preloadBackgroundMusic(const std::string& file);
    // Starts a music file, replacing the current track.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // Pauses the music where it is.
    void pauseBackgroundMusic();
    // Resumes paused music.
    void resumeBackgroundMusic();
    // Stops the music; its data stays loaded.
    void stopBackgroundMusic();
    // Whether the music is playing (not paused or stopped).
    bool isBackgroundMusicPlaying() const { return m_musicState == MusicState::Playing; }

    // Loads an effect ahead of playing it.
    void preloadEffect(const std::string& file);
    // Plays an effect; the id starts at 1, goes up by one per play and is never reused.
    unsigned playEffect(const std::string& file, bool loop = false);
    // Stops one effect; an unknown or finished id does nothing.
    void stopEffect(unsigned id);
    // Stops every effect.
    void stopAllEffects();

    // Shuts the audio down: music and effects stop.
    void end();

    // The recorded calls, oldest first.
    const std::vector<Call>& calls() const { return m_calls; }
    // The number of recorded calls of that name.
    std::size_t callCount(const std::string& name) const;
    // The music state, and the track last played (empty before any).
    MusicState musicState() const { return m_musicState; }
    const std::string& musicFile() const { return m_musicFile; }
    bool musicLoops() const { return m_musicLoop; }
    // Looping effects still sounding (one-shot effects have no length headless).
    const std::set<unsigned>& loopingEffects() const { return m_looping; }
    // Whether end() was called.
    bool isEnded() const { return m_ended; }

private:
    Audio() = default;

    void _record(const char* name, const std::string& file = "", bool loop = false, unsigned id = 0);

    std::vector<Call> m_calls;
    MusicState m_musicState = MusicState::Stopped;
    std::string m_musicFile;
    bool m_musicLoop = false;
    unsigned m_nextEffectId = 1;
    std::set<unsigned> m_looping;
    bool m_ended = false;
};

}  // namespace engine
