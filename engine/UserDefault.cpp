/*
 * Keeps string settings in a map that is filled from a backend on first use and handed back to it
 * on flush. Accepted reads and writes, and flushes, go through _load, which also fixes the backend
 * for the life of the instance. A backend given to setBackend therefore reaches only an instance
 * that has not loaded yet.
 */
#include "engine/UserDefault.h"

#include "engine/EngineReset.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/StoreJournal.h"

namespace engine {
namespace {

UserDefault* s_instance = nullptr;
bool s_recording = false;

std::shared_ptr<UserDefault::Backend>& chosenBackend() {
    static std::shared_ptr<UserDefault::Backend> backend;
    return backend;
}

bool refused(const std::string& key, const std::string& value) {
    if (key.empty()) {
        log("[engine] settings store refused an empty key");
        return true;
    }
    if (key.find('\0') != std::string::npos || value.find('\0') != std::string::npos) {
        // The %s output ends at the key's first NUL, so a key holding one is logged only up to
        // there.
        log("[engine] settings store refused a NUL byte in the entry for %s", key.c_str());
        return true;
    }
    return false;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new UserDefault();
        registerEngineReset(&UserDefault::destroyInstance);
    }
    return s_instance;
}

void UserDefault::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void UserDefault::setBackend(std::shared_ptr<Backend> backend) {
    chosenBackend() = std::move(backend);
}

void UserDefault::setRecording(bool on) {
    s_recording = on;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    if (refused(key, "")) {
        return defaultValue;
    }
    _load();
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? defaultValue : it->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    if (refused(key, value)) {
        return;
    }
    _load();
    const auto [held, added] = m_entries.try_emplace(key);
    // A key first set to an empty string equals its fresh entry already, and only added marks it
    // as a change. Setting "a" to "1" again after a flush marks nothing.
    if (added || held->second != value) {
        held->second = value;
        m_unsaved.insert(key);
    }
    if (s_recording) {
        m_sets.emplace_back(key, value);
    }
}

bool UserDefault::flush() {
    _load();
    const bool ok = m_backend->saveChanges(m_entries, m_unsaved);
    // After a failure the keys stay marked, so the next flush offers them again with any newer
    // ones.
    if (ok) {
        m_unsaved.clear();
    }
    if (s_recording) {
        m_flushes.push_back(ok);
    }
    return ok;
}

bool UserDefault::flushAndSync() {
    // flush comes first because its _load sets m_backend; when it fails, sync is not called.
    return flush() && m_backend->sync(m_entries);
}

const std::map<std::string, std::string>& UserDefault::entries() {
    _load();
    return m_entries;
}

void UserDefault::_load() {
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    m_backend = chosenBackend();
    if (!m_backend) {
        // The writable path is read at this moment, so it has to be set before the first access to
        // the store.
        m_backend = std::make_shared<StoreJournal>(FileUtils::getInstance()->getWritablePath());
    }
    m_entries = m_backend->load();
}

}  // namespace engine
