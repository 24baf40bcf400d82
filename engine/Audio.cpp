/*
 * Keeps a log of audio calls and a small model of what would be playing; this code produces no
 * sound itself. Requests are logged even when they change nothing, and then the music state or the
 * set of looping effects is updated. Music moves between stopped, playing and paused, while
 * effects are tracked only if they loop.
 */
#include "engine/Audio.h"

#include "engine/EngineReset.h"

#include <algorithm>

namespace engine {
namespace {

Audio* s_instance = nullptr;

}  // namespace

Audio* Audio::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new Audio();
        registerEngineReset(&Audio::destroyInstance);
    }
    return s_instance;
}

void Audio::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void Audio::preloadBackgroundMusic(const std::string& file) {
    _record("preloadBackgroundMusic", file);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    _record("playBackgroundMusic", file, loop);
    m_musicFile = file;
    m_musicLoop = loop;
    m_musicState = MusicState::Playing;
}

void Audio::pauseBackgroundMusic() {
    _record("pauseBackgroundMusic");
    // Pausing stopped music must leave it stopped, or a later resume would start it.
    if (m_musicState == MusicState::Playing) {
        m_musicState = MusicState::Paused;
    }
}

void Audio::resumeBackgroundMusic() {
    _record("resumeBackgroundMusic");
    if (m_musicState == MusicState::Paused) {
        m_musicState = MusicState::Playing;
    }
}

void Audio::stopBackgroundMusic() {
    _record("stopBackgroundMusic");
    // The file and loop flag stay as they were; only the state changes.
    m_musicState = MusicState::Stopped;
}

void Audio::preloadEffect(const std::string& file) {
    _record("preloadEffect", file);
}

unsigned Audio::playEffect(const std::string& file, bool loop) {
    // One-shot effects take an id too, though only looping ones are remembered, so stopEffect on a
    // one-shot just adds to the log.
    const unsigned id = m_nextEffectId++;
    _record("playEffect", file, loop, id);
    if (loop) {
        m_looping.insert(id);
    }
    return id;
}

void Audio::stopEffect(unsigned id) {
    _record("stopEffect", "", false, id);
    m_looping.erase(id);
}

void Audio::stopAllEffects() {
    _record("stopAllEffects");
    m_looping.clear();
}

void Audio::end() {
    _record("end");
    m_musicState = MusicState::Stopped;
    m_looping.clear();
    m_ended = true;
}

std::size_t Audio::callCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(m_calls.begin(), m_calls.end(), [&name](const Call& c) { return c.name == name; }));
}

void Audio::_record(const char* name, const std::string& file, bool loop, unsigned id) {
    m_calls.push_back(Call{name, file, loop, id});
}

}  // namespace engine
