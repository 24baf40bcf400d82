/*
 * Resolves resource names against a root directory and reads files through one lazily made
 * instance, which the engine reset destroys.
 */
#include "engine/FileUtils.h"

#include "engine/EngineReset.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

FileUtils* s_instance = nullptr;

std::string asDirectory(const std::string& path) {
    // An empty path stays empty, since adding a slash would turn the working directory into the
    // filesystem root.
    if (path.empty() || path.back() == '/') {
        return path;
    }
    return path + "/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new FileUtils();
        // Registered at each creation, because the registry forgets a teardown once it has run.
        registerEngineReset(&FileUtils::destroyInstance);
    }
    return s_instance;
}

void FileUtils::destroyInstance() {
    delete s_instance;
    // Null makes the next getInstance build a fresh instance with empty paths.
    s_instance = nullptr;
}

void FileUtils::setWritablePath(const std::string& path) {
    m_writablePath = asDirectory(path);
}

void FileUtils::setResourceRoot(const std::string& path) {
    m_resourceRoot = asDirectory(path);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty() || filename.front() == '/') {
        return filename;
    }
    return m_resourceRoot + filename;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    std::ifstream in(fullPathForFilename(filename), std::ios::binary);
    return in.good();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::ifstream in(fullPathForFilename(filename), std::ios::binary);
    // A caller can't tell an unreadable file from an empty one by the result.
    if (!in) {
        return {};
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace engine
