/*
 * Reads line-based text descriptions of resources and answers lookups from them. Manifest text
 * goes through forEachLine() and _addLine() into the maps and the set of the single instance,
 * while sheet text takes the same line walk but ends in a vector of the caller, without touching
 * the instance. A parser reports a refused line through its problem text, which forEachLine() logs
 * before it goes on with the next line. Loading therefore keeps the good entries even when it
 * returns false.
 */
#include "engine/ResourceManifest.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/EngineReset.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Created by getInstance() and deleted by destroyInstance(); null in between.
ResourceManifest* s_instance = nullptr;

constexpr const char* kManifestFile = "images.manifest";

// The words of a line, with the comment from "#" on dropped.
std::vector<std::string> wordsOf(const std::string& line) {
    // Without a "#", find() returns npos and substr() keeps the whole line. A name can contain
    // neither "#" nor white space, since there is no quoting.
    const std::string content = line.substr(0, line.find('#'));
    std::istringstream in(content);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// A finite decimal number that fills the whole word.
bool parseNumber(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12px" leaves ptr short of end and
    // is refused. It does accept "inf" and "nan", which is why isfinite() is needed.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// A non-negative whole number that fills the whole word.
bool parseCount(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // A minus sign parses, so the sign needs its own test. A number too large for int sets ec and
    // is refused.
    return ec == std::errc() && ptr == end && value >= 0;
}

// A width and a height, neither negative.
bool parseSize(const std::string& w, const std::string& h, Size& size) {
    // On failure size may be half written; the callers here drop it in that case.
    return parseNumber(w, size.width) && parseNumber(h, size.height) && size.width >= 0 && size.height >= 0;
}

// Reads the whole file in binary mode, so carriage returns survive and are removed later, line by
// line. Text is left untouched if the file cannot be opened.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(FileUtils::getInstance()->fullPathForFilename(path), std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

void logBadLine(const std::string& origin, int lineNumber, const std::string& problem, const std::string& line) {
    log("[engine] bad line %s:%d (%s): %s", origin.c_str(), lineNumber, problem.c_str(), line.c_str());
}

// Calls parse(words, problem) for every line that holds words; logs the lines it refuses.
template <class Parse>
bool forEachLine(const std::string& text, const std::string& origin, Parse parse) {
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    bool allGood = true;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the logged number matches the
        // file.
        ++lineNumber;
        // Lines with Windows endings keep their carriage return after getline(); removing it keeps
        // it out of the logged text.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> words = wordsOf(line);
        if (words.empty()) {
            continue;
        }
        std::string problem;
        if (!parse(words, problem)) {
            logBadLine(origin, lineNumber, problem, line);
            allGood = false;
        }
    }
    return allGood;
}

// Needs at least one word, which forEachLine() ensures by skipping empty lines. Frames are added
// only after the whole line has been checked, so a refused line adds none.
bool parseSheetLine(const std::vector<std::string>& words, std::vector<SheetFrame>& frames, std::string& problem) {
    if (words[0] == "frame") {
        SheetFrame frame;
        if (words.size() != 4 || !parseSize(words[2], words[3], frame.size)) {
            problem = "expected frame <name> <width> <height>";
            return false;
        }
        frame.name = words[1];
        frames.push_back(frame);
        return true;
    }
    if (words[0] == "frames") {
        int first = 0;
        int last = 0;
        Size size;
        // The word count is tested first, and the short-circuit keeps the later indexes within the
        // vector.
        if (words.size() != 6 || !parseCount(words[2], first) || !parseCount(words[3], last) ||
            !parseSize(words[4], words[5], size) || last < first) {
            problem = "expected frames <base> <first> <last> <width> <height>, first <= last";
            return false;
        }
        // "frames star 1 3 10 20" adds star1.png, star2.png and star3.png, each 10 by 20. Leading
        // zeros are lost: 01 gives star1.png. Equal ends give one frame.
        for (int n = first; n <= last; ++n) {
            frames.push_back({words[1] + std::to_string(n) + ".png", size});
        }
        return true;
    }
    problem = "unknown entry, expected frame or frames";
    return false;
}

}  // namespace

ResourceManifest* ResourceManifest::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new ResourceManifest();
        registerEngineReset(&ResourceManifest::destroyInstance);
        // The result is not checked, so an unreadable file still leaves a usable manifest with no
        // entries.
        s_instance->addManifestFile(kManifestFile);
    }
    return s_instance;
}

void ResourceManifest::destroyInstance() {
    // Deleting null does nothing, so this may be called before first use or twice in a row.
    // Pointers from earlier getInstance() calls dangle afterwards.
    delete s_instance;
    s_instance = nullptr;
}

// Adds to what is already loaded, so several texts can build up one manifest.
bool ResourceManifest::addManifestText(const std::string& text, const std::string& origin) {
    return forEachLine(text, origin, [this](const std::vector<std::string>& words, std::string& problem) {
        return _addLine(words, problem);
    });
}

bool ResourceManifest::addManifestFile(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) {
        log("[engine] cannot read resource description %s", path.c_str());
        return false;
    }
    return addManifestText(text, path);
}

// Frames are appended without clearing the vector, and those of good lines stay in it when the
// result is false.
bool ResourceManifest::parseSheetText(const std::string& text, const std::string& origin,
                                      std::vector<SheetFrame>& frames) {
    return forEachLine(text, origin, [&frames](const std::vector<std::string>& words, std::string& problem) {
        return parseSheetLine(words, frames, problem);
    });
}

bool ResourceManifest::readSheet(const std::string& path, std::vector<SheetFrame>& frames) {
    std::string text;
    if (!readFile(path, text)) {
        log("[engine] cannot read resource description %s", path.c_str());
        return false;
    }
    return parseSheetText(text, path, frames);
}

// Names must be unique within their kind, also across files, but the same path may appear under
// two kinds. The first entry wins: emplace() and insert() leave it unchanged and report false for
// the later one.
bool ResourceManifest::_addLine(const std::vector<std::string>& words, std::string& problem) {
    const std::string& kind = words[0];
    if (kind == "image") {
        Size size;
        if (words.size() != 4 || !parseSize(words[2], words[3], size)) {
            problem = "expected image <path> <width> <height>";
            return false;
        }
        if (!m_images.emplace(words[1], size).second) {
            problem = "image listed twice";
            return false;
        }
        return true;
    }
    if (kind == "particle") {
        float duration = 0;
        // The exact comparison works because -1 is represented exactly as a float; -0.5 is
        // refused.
        if (words.size() != 3 || !parseNumber(words[2], duration) || (duration < 0 && duration != -1.0f)) {
            problem = "expected particle <path> <duration>, duration >= 0 or -1";
            return false;
        }
        if (!m_particles.emplace(words[1], duration).second) {
            problem = "particle listed twice";
            return false;
        }
        return true;
    }
    if (kind == "font") {
        float lineHeight = 0;
        if (words.size() != 3 || !parseNumber(words[2], lineHeight) || lineHeight <= 0) {
            problem = "expected font <fnt> <lineHeight>, lineHeight > 0";
            return false;
        }
        if (!m_fonts.emplace(words[1], lineHeight).second) {
            problem = "font listed twice";
            return false;
        }
        return true;
    }
    if (kind == "sound") {
        if (words.size() != 2) {
            problem = "expected sound <path>";
            return false;
        }
        if (!m_sounds.insert(words[1]).second) {
            problem = "sound listed twice";
            return false;
        }
        return true;
    }
    problem = "unknown entry, expected image, particle, font or sound";
    return false;
}

// Returns a copy of the size, so the result stays valid after the manifest is destroyed. The path
// must match the listed text exactly.
std::optional<Size> ResourceManifest::imageSize(const std::string& path) const {
    auto it = m_images.find(path);
    return it == m_images.end() ? std::nullopt : std::optional<Size>(it->second);
}

std::optional<float> ResourceManifest::particleDuration(const std::string& path) const {
    auto it = m_particles.find(path);
    return it == m_particles.end() ? std::nullopt : std::optional<float>(it->second);
}

std::optional<float> ResourceManifest::fontLineHeight(const std::string& fnt) const {
    auto it = m_fonts.find(fnt);
    return it == m_fonts.end() ? std::nullopt : std::optional<float>(it->second);
}

bool ResourceManifest::hasSound(const std::string& path) const {
    return m_sounds.count(path) != 0;
}

// The order comes from the map, which iterates by key.
std::vector<std::string> ResourceManifest::imagePaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, size] : m_images) {
        paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> ResourceManifest::soundPaths() const {
    return {m_sounds.begin(), m_sounds.end()};
}

}  // namespace engine
