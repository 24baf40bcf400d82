#include "engine/StoreJournal.h"

#include "engine/Log.h"
#include "engine/StoreDisk.h"
#include "engine/StoreSyncer.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

const char* const kSnapshot = "settings.kvs";
const char* const kLog = "settings.kvs.log";
const char* const kTemp = "settings.kvs.tmp";

// ---------------------------------------------------------------- snapshot
//
// UTF-8 text: the line "KVS 1", one "key<TAB>value" line per entry sorted by key bytes, with
// '\', TAB, LF and CR written as "\\", "\t", "\n" and "\r", and last "END <entries>". Lines end
// in LF; CRLF line ends and blank lines after the last line read as the same file.

const char* const kHeader = "KVS 1";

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

std::string serialise(const StoreJournal::Entries& entries) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [key, value] : entries) {
        out += escape(key) + "\t" + escape(value) + "\n";
    }
    out += "END " + std::to_string(entries.size()) + "\n";
    return out;
}

// The lines without their LF or CRLF ends, blank lines at the end dropped. The writer escapes
// every CR, so a CR that ends a line can only be half of a CRLF.
std::vector<std::string> splitLines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        const std::size_t next = end == std::string::npos ? content.size() : end + 1;
        end = end == std::string::npos ? content.size() : end;
        if (end > start && content[end - 1] == '\r') {
            --end;
        }
        lines.push_back(content.substr(start, end - start));
        start = next;
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

bool parseCount(const std::string& line, std::size_t& count) {
    const std::string prefix = "END ";
    const bool digits = line.size() > prefix.size() && line.size() <= prefix.size() + 18;
    if (line.compare(0, prefix.size(), prefix) != 0 || !digits) {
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

// Reads the text into entries; false when it is damaged in any way. A damaged text still
// yields every entry line that reads well, so one cut or garbled line costs only itself.
bool parseSnapshot(const std::string& content, StoreJournal::Entries& entries) {
    const std::vector<std::string> lines = splitLines(content);
    std::size_t count = 0;
    bool intact =
        lines.size() >= 2 && lines.front() == kHeader && parseCount(lines.back(), count) && count == lines.size() - 2;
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

// ---------------------------------------------------------------- log
//
// The log is a run of records and nothing else; an empty or missing log holds no records.
// Each record sets one entry. Integers are unsigned 32-bit little-endian; a record is
// 16 + K + V bytes:
//
//   offset     size  field
//   0          4     K, the key's length in bytes (at least 1)
//   4          4     V, the value's length in bytes
//   8          4     CRC-32 of bytes 0..7
//   12         K     the key's bytes, as they are (no escapes, no NUL)
//   12+K       V     the value's bytes, as they are (no NUL)
//   12+K+V     4     CRC-32 of bytes 0..12+K+V-1, the whole record before it
//
// CRC-32 is the common one of zlib and Ethernet (reflected polynomial 0xEDB88320, start and
// final XOR 0xFFFFFFFF; "123456789" gives 0xCBF43926). A record cut short by the end of the file,
// or a last record whose final check fails, is torn: a kill or power cut during an append. Any
// other failed check, a zero K or a NUL byte is damage.

constexpr std::size_t kHeadSize = 12;
constexpr std::size_t kCheckSize = 4;

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

std::uint32_t crc32(const char* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(data[i])) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

void putU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFFu);
    }
}

std::uint32_t getU32(const char* at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(at[i]);
    }
    return value;
}

void appendRecord(std::string& out, const std::string& key, const std::string& value) {
    const std::size_t start = out.size();
    putU32(out, static_cast<std::uint32_t>(key.size()));
    putU32(out, static_cast<std::uint32_t>(value.size()));
    putU32(out, crc32(out.data() + start, 8));
    out += key;
    out += value;
    putU32(out, crc32(out.data() + start, out.size() - start));
}

enum class Record { Whole, Torn, Damaged };

// Reads the record at `at` into key and value; a whole record moves `at` past it.
Record readRecord(const std::string& log, std::size_t& at, std::string& key, std::string& value) {
    const std::size_t left = log.size() - at;
    const char* head = log.data() + at;
    if (left < kHeadSize) {
        return Record::Torn;
    }
    const std::uint32_t keySize = getU32(head);
    const std::uint32_t valueSize = getU32(head + 4);
    if (getU32(head + 8) != crc32(head, 8) || keySize == 0) {
        return Record::Damaged;
    }
    const std::uint64_t size = std::uint64_t{kHeadSize} + keySize + valueSize + kCheckSize;
    if (left < size) {
        return Record::Torn;
    }
    const std::size_t body = static_cast<std::size_t>(size) - kCheckSize;
    if (getU32(head + body) != crc32(head, body)) {
        return left == size ? Record::Torn : Record::Damaged;
    }
    key.assign(head + kHeadSize, keySize);
    value.assign(head + kHeadSize + keySize, valueSize);
    if (key.find('\0') != std::string::npos || value.find('\0') != std::string::npos) {
        return Record::Damaged;
    }
    at += static_cast<std::size_t>(size);
    return Record::Whole;
}

// ---------------------------------------------------------------- files

enum class Opened { Missing, Read, Unusable };

bool readAll(int fd, std::string& content) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n == 0;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

// Reads a regular file whole, never following a link nor waiting on a pipe.
Opened readRegularFile(const std::string& path, std::string& content) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? Opened::Missing : Opened::Unusable;
    }
    if (!S_ISREG(info.st_mode)) {
        return Opened::Unusable;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return Opened::Unusable;
    }
    const bool read = readAll(fd, content);
    ::close(fd);
    return read ? Opened::Read : Opened::Unusable;
}

bool writeAll(StoreDisk& disk, int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = disk.write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            errno = n == 0 ? EIO : errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Not following a link, and failing at once on a pipe or a folder at the name.
constexpr int kWriteFlags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

bool fail(const char* step, int error) {
    log("[engine] settings store write failed (%s: %s); the stored files are kept", step, std::strerror(error));
    return false;
}

void logKeptAside(const std::string& name, std::size_t recovered) {
    if (recovered == 0) {
        log("[engine] settings store damaged, kept as %s; starting empty", name.c_str());
        return;
    }
    log("[engine] settings store damaged, kept as %s; recovered %zu entries", name.c_str(), recovered);
}

// The first name "<name>.damaged-<n>" that nothing stands at; empty (errno set) when the folder
// cannot be looked into.
std::string freeAsideName(const std::string& directory, const char* name) {
    for (int n = 1;; ++n) {
        const std::string aside = std::string(name) + ".damaged-" + std::to_string(n);
        struct stat info {};
        if (::lstat((directory + aside).c_str(), &info) == 0) {
            continue;
        }
        return errno == ENOENT ? aside : std::string();
    }
}

}  // namespace

StoreJournal::StoreJournal(std::string directory, std::shared_ptr<StoreDisk> disk)
    : m_directory(std::move(directory)),
      m_disk(disk ? std::move(disk) : std::make_shared<StoreDisk>()),
      m_syncer(std::make_unique<StoreSyncer>(m_disk)) {}

StoreJournal::~StoreJournal() {
    m_syncer.reset();
    if (m_logFd >= 0) {
        m_disk->close(m_logFd);
    }
}

StoreJournal::Entries StoreJournal::load() {
    Entries entries;
    std::vector<std::string> movedAs;
    if (_readSnapshot(entries) == Read::Unusable) {
        _moveAside(kSnapshot, movedAs);
    }
    if (_replayLog(entries) == Read::Unusable && !m_inMemory) {
        _moveAside(kLog, movedAs);
    }
    m_recovered = entries.size();
    for (const std::string& name : movedAs) {
        logKeptAside(name, m_recovered);
    }
    if (m_inMemory) {
        return entries;
    }
    m_rewriteOwed = !movedAs.empty();
    if (m_logDamage.found) {
        m_folded = entries;
    }
    if (_rewriteOwed() || _logLongerThan(2, entries)) {
        _compact(entries);
    }
    return entries;
}

bool StoreJournal::save(const Entries& entries) {
    return !m_inMemory && _foldDamagedLog() && _compact(entries);
}

bool StoreJournal::saveChanges(const Entries& entries, const std::set<std::string>& changedKeys) {
    if (m_inMemory || !_foldDamagedLog()) {
        return false;
    }
    Changes changes;
    for (const std::string& key : changedKeys) {
        const auto entry = entries.find(key);
        if (entry != entries.end()) {
            changes.push_back(&*entry);
        }
    }
    if (!changes.empty() && !_append(changes)) {
        return false;
    }
    if (const int error = m_syncer->takeError(); error != 0) {
        return _syncFailed(error);
    }
    return !_logLongerThan(8, entries) || _compact(entries);
}

bool StoreJournal::sync(const Entries& entries) {
    if (m_inMemory || !_foldDamagedLog()) {
        return false;
    }
    if (_rewriteOwed() || _logLongerThan(2, entries)) {
        return _compact(entries);
    }
    const int error = m_syncer->syncNow();
    return error == 0 || _syncFailed(error);
}

StoreJournal::Read StoreJournal::_readSnapshot(Entries& entries) {
    std::string text;
    switch (readRegularFile(_path(kSnapshot), text)) {
    case Opened::Missing: return Read::Intact;
    case Opened::Unusable: return Read::Unusable;
    case Opened::Read: break;
    }
    if (parseSnapshot(text, entries)) {
        return Read::Intact;
    }
    m_snapshotDamage = {true, false, std::move(text)};
    return Read::Damaged;
}

StoreJournal::Read StoreJournal::_replayLog(Entries& entries) {
    std::string bytes;
    switch (readRegularFile(_path(kLog), bytes)) {
    case Opened::Missing: return Read::Intact;
    case Opened::Unusable: return Read::Unusable;
    case Opened::Read: break;
    }
    std::size_t at = 0;
    std::size_t records = 0;
    std::string key;
    std::string value;
    Record record = Record::Whole;
    while (at < bytes.size()) {
        record = readRecord(bytes, at, key, value);
        if (record != Record::Whole) {
            break;
        }
        entries.insert_or_assign(key, value);
        ++records;
    }
    if (record == Record::Damaged) {
        m_logDamage = {true, false, std::move(bytes)};
        return Read::Damaged;
    }
    m_records = records;
    m_logLength = static_cast<std::int64_t>(at);
    m_logTail = record == Record::Torn;
    m_logNamed = true;
    return Read::Intact;
}

void StoreJournal::_moveAside(const char* name, std::vector<std::string>& movedAs) {
    const std::string aside = freeAsideName(m_directory, name);
    if (!aside.empty() && m_disk->rename(_path(name).c_str(), _path(aside).c_str()) == 0) {
        movedAs.push_back(aside);
        return;
    }
    _toMemory(name, errno);
}

// Keeps a damaged file's bytes under a new name while it keeps its own: a second link to it, or
// else a synced copy; then the folder is synced, so the kept name lasts before the file is
// replaced.
bool StoreJournal::_keepAside(const char* name, Damage& damage) {
    if (!damage.found || damage.kept) {
        return true;
    }
    const std::string aside = freeAsideName(m_directory, name);
    const bool kept = !aside.empty() && (m_disk->link(_path(name).c_str(), _path(aside).c_str()) == 0 ||
                                         _copyAside(damage.bytes, _path(aside)));
    if (!kept) {
        _toMemory(name, errno);
        return false;
    }
    damage.kept = true;
    damage.bytes.clear();
    logKeptAside(aside, m_recovered);
    return _syncFolder() || fail("sync folder", errno);
}

bool StoreJournal::_copyAside(const std::string& bytes, const std::string& aside) {
    const int fd = m_disk->open(aside.c_str(), kWriteFlags | O_EXCL, 0644);
    if (fd < 0) {
        return false;
    }
    bool copied = writeAll(*m_disk, fd, bytes) && m_disk->sync(fd) == 0;
    int error = errno;
    if (m_disk->close(fd) != 0 && copied) {
        copied = false;
        error = errno;
    }
    if (!copied) {
        m_disk->unlink(aside.c_str());
        errno = error;
    }
    return copied;
}

void StoreJournal::_toMemory(const char* name, int error) {
    m_inMemory = true;
    log("[engine] settings store damaged and %s could not be kept aside (%s); working in memory only", name,
        std::strerror(error));
}

// A damaged log keeps its name until the store as loaded over it is folded into the snapshot;
// changes made since go to a new log after that.
bool StoreJournal::_foldDamagedLog() {
    return !m_logDamage.found || _compact(m_folded);
}

bool StoreJournal::_append(const Changes& changes) {
    if (!_openLog()) {
        return false;
    }
    if (m_logTail && m_disk->truncate(m_logFd, m_logLength) != 0) {
        return fail("truncate", errno);
    }
    m_logTail = false;
    std::string bytes;
    for (const Entries::value_type* entry : changes) {
        appendRecord(bytes, entry->first, entry->second);
    }
    if (!writeAll(*m_disk, m_logFd, bytes)) {
        return _cutTail("write");
    }
    m_logLength += static_cast<std::int64_t>(bytes.size());
    m_records += changes.size();
    m_syncer->written();
    return true;
}

// Opens the log for appending and hands it to the syncer, with the folder when the log's name
// is not known to be durable yet.
bool StoreJournal::_openLog() {
    if (m_logFd >= 0) {
        return true;
    }
    const int folderFd = m_logNamed ? -1 : _openFolder();
    if (!m_logNamed && folderFd < 0) {
        return fail("open", errno);
    }
    m_logFd = m_disk->open(_path(kLog).c_str(), kWriteFlags | O_APPEND, 0644);
    if (m_logFd < 0) {
        const int error = errno;
        if (folderFd >= 0) {
            m_disk->close(folderFd);
        }
        return fail("open", error);
    }
    m_syncer->watch(m_logFd, folderFd);
    m_logNamed = true;
    return true;
}

// Cuts what a failed append left past the intact records, so the next append follows them.
bool StoreJournal::_cutTail(const char* step) {
    const int error = errno;
    m_logTail = m_disk->truncate(m_logFd, m_logLength) != 0;
    return fail(step, error);
}

// Bytes appended before a failed sync may be gone at a power cut: the next compaction writes the
// whole store again.
bool StoreJournal::_syncFailed(int error) {
    m_rewriteOwed = true;
    return fail("sync", error);
}

// Each step leaves files that load as the state or as what they held before: the log is synced
// first, so that replaying all of it over the new snapshot, as a load after a kill before the
// log is emptied does, changes nothing.
bool StoreJournal::_compact(const Entries& state) {
    m_syncer->syncNow();  // a failed sync is mended by this very rewrite
    if (!_writeTemp(state)) {
        return false;
    }
    if (!_keepAside(kSnapshot, m_snapshotDamage) || !_keepAside(kLog, m_logDamage)) {
        return _abandonTemp(nullptr);
    }
    if (!_renameTemp()) {
        return false;
    }
    if (!_emptyLog()) {
        return false;
    }
    m_rewriteOwed = false;
    return true;
}

bool StoreJournal::_writeTemp(const Entries& state) {
    const int fd = m_disk->open(_path(kTemp).c_str(), kWriteFlags | O_TRUNC, 0644);
    if (fd < 0) {
        return fail("open", errno);
    }
    const char* failed = !writeAll(*m_disk, fd, serialise(state)) ? "write" : m_disk->sync(fd) != 0 ? "sync" : nullptr;
    const int error = errno;
    if (m_disk->close(fd) != 0 && failed == nullptr) {
        return _abandonTemp("close");
    }
    errno = error;
    return failed == nullptr || _abandonTemp(failed);
}

bool StoreJournal::_renameTemp() {
    if (m_disk->rename(_path(kTemp).c_str(), _path(kSnapshot).c_str()) != 0) {
        return _abandonTemp("rename");
    }
    m_snapshotDamage = {};
    return _syncFolder() || fail("sync folder", errno);
}

// Drops the records the snapshot now holds. Replaying them over it again would change nothing,
// so a kill before the log is emptied loses nothing. A damaged log is removed instead, since its
// kept name may be a link to the same bytes.
bool StoreJournal::_emptyLog() {
    if (m_logDamage.found) {
        if (m_disk->unlink(_path(kLog).c_str()) != 0 && errno != ENOENT) {
            return fail("remove", errno);
        }
        m_logDamage = {};
        m_folded.clear();
        m_logNamed = false;
    } else if (m_logLength != 0 || m_logTail) {
        if (!_openLog()) {
            return false;
        }
        if (m_disk->truncate(m_logFd, 0) != 0) {
            return fail("truncate", errno);
        }
    }
    m_records = 0;
    m_logLength = 0;
    m_logTail = false;
    return true;
}

// Gives up a snapshot being written: logs the failed step (none: already logged) and removes the
// temp file.
bool StoreJournal::_abandonTemp(const char* step) {
    const int error = errno;
    m_disk->unlink(_path(kTemp).c_str());
    return step == nullptr ? false : fail(step, error);
}

int StoreJournal::_openFolder() const {
    const std::string folder = m_directory.empty() ? "." : m_directory;
    return m_disk->open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
}

bool StoreJournal::_syncFolder() const {
    const int fd = _openFolder();
    if (fd < 0) {
        return false;
    }
    const bool synced = m_disk->sync(fd) == 0;
    const int error = errno;
    m_disk->close(fd);
    errno = error;
    return synced;
}

}  // namespace engine
