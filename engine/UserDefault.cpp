#include "engine/UserDefault.h"

#include "engine/EngineReset.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

UserDefault* s_instance = nullptr;

std::shared_ptr<UserDefault::Backend>& chosenBackend() {
    static std::shared_ptr<UserDefault::Backend> backend;
    return backend;
}

const char* const kHeader = "KVS 1";
const char* const kFileName = "settings.kvs";

std::string escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c; break;
        }
    }
    return out;
}

bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\0') {
            return false;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == text.size()) {
            return false;
        }
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

std::string serialise(const std::map<std::string, std::string>& entries) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, value] : entries) {
        out += escape(key) + "\t" + escape(value) + "\n";
    }
    out += "END " + std::to_string(entries.size()) + "\n";
    return out;
}

std::vector<std::string> splitLines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool parseCount(const std::string& line, std::size_t& count) {
    const std::string prefix = "END ";
    if (line.compare(0, prefix.size(), prefix) != 0 || line.size() == prefix.size() || line.size() > prefix.size() + 18) {
        return false;
    }
    count = 0;
    for (std::size_t i = prefix.size(); i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9') {
            return false;
        }
        count = count * 10 + static_cast<std::size_t>(line[i] - '0');
    }
    return true;
}

// Reads one entry line; false when it is not exactly one escaped key, a tab and an escaped value.
bool parseEntry(const std::string& line, std::string& key, std::string& value) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos) {
        return false;
    }
    return unescape(line.substr(0, tab), key) && unescape(line.substr(tab + 1), value) && !key.empty();
}

// Reads the file's text into entries; false when it is damaged in any way. A damaged file
// still yields every entry line that reads well, so one cut or garbled line costs only itself.
bool parse(const std::string& content, std::map<std::string, std::string>& entries) {
    const std::vector<std::string> lines = splitLines(content);
    std::size_t count = 0;
    bool intact = lines.size() >= 2 && lines.front() == kHeader && parseCount(lines.back(), count) &&
                  count == lines.size() - 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool frame = (i == 0 && lines[i] == kHeader) || (intact && i + 1 == lines.size());
        if (frame) {
            continue;
        }
        std::string key;
        std::string value;
        if (!parseEntry(lines[i], key, value)) {
            intact = false;
            continue;
        }
        entries[key] = value;
    }
    return intact;
}

// The settings file in the writable directory.
class SettingsFile : public UserDefault::Backend {
public:
    explicit SettingsFile(std::string directory) : m_directory(std::move(directory)) {}

    std::map<std::string, std::string> load() override {
        std::map<std::string, std::string> entries;
        const std::string path = m_directory + kFileName;
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            return entries;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            log("[engine] settings store could not be read; starting empty");
            return entries;
        }
        std::ostringstream content;
        content << in.rdbuf();
        if (parse(content.str(), entries)) {
            return entries;
        }
        _keepDamaged(path, entries.size());
        return entries;
    }

    bool save(const std::map<std::string, std::string>& entries) override {
        const std::string path = m_directory + kFileName;
        const std::string tmp = path + ".tmp";
        const std::string text = serialise(entries);
        if (!_writeSynced(tmp, text)) {
            return false;
        }
        if (std::rename(tmp.c_str(), path.c_str()) != 0) {
            _fail("rename", errno);
            ::unlink(tmp.c_str());
            return false;
        }
        _syncDirectory();
        return true;
    }

private:
    bool _writeSynced(const std::string& tmp, const std::string& text) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            _fail("open", errno);
            return false;
        }
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return _abandon(fd, tmp, "write");
            }
            done += static_cast<std::size_t>(n);
        }
        if (::fsync(fd) != 0) {
            return _abandon(fd, tmp, "sync");
        }
        if (::close(fd) != 0) {
            _fail("close", errno);
            ::unlink(tmp.c_str());
            return false;
        }
        return true;
    }

    bool _abandon(int fd, const std::string& tmp, const char* step) {
        _fail(step, errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }

    void _fail(const char* step, int error) {
        log("[engine] settings store flush failed (%s: %s); the previous file is kept", step, std::strerror(error));
    }

    // Makes the rename itself durable; a failure here loses nothing already written.
    void _syncDirectory() {
        const std::string dir = m_directory.empty() ? "." : m_directory;
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }

    void _keepDamaged(const std::string& path, std::size_t recovered) {
        std::error_code ec;
        for (int n = 1;; ++n) {
            const std::string name = std::string(kFileName) + ".damaged-" + std::to_string(n);
            if (std::filesystem::exists(m_directory + name, ec)) {
                continue;
            }
            if (std::rename(path.c_str(), (m_directory + name).c_str()) != 0) {
                log("[engine] settings store damaged and could not be kept aside (%s); starting empty", std::strerror(errno));
                return;
            }
            if (recovered == 0) {
                log("[engine] settings store damaged, kept as %s; starting empty", name.c_str());
            } else {
                log("[engine] settings store damaged, kept as %s; recovered %zu entries", name.c_str(), recovered);
            }
            return;
        }
    }

    std::string m_directory;
};

bool refused(const std::string& key, const std::string& value) {
    if (key.empty()) {
        log("[engine] settings store refused an empty key");
        return true;
    }
    if (key.find('\0') != std::string::npos || value.find('\0') != std::string::npos) {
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
    m_entries[key] = value;
    m_sets.emplace_back(key, value);
}

bool UserDefault::flush() {
    _load();
    const bool ok = m_backend->save(m_entries);
    m_flushes.push_back(ok);
    return ok;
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
        m_backend = std::make_shared<SettingsFile>(FileUtils::getInstance()->getWritablePath());
    }
    m_entries = m_backend->load();
}

}  // namespace engine
