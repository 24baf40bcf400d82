#pragma once

#include <string>

namespace engine {

// Where the game reads its resources and writes its files.
class FileUtils {
public:
    // The one instance, made on first use.
    static FileUtils* getInstance();
    // Destroys the instance; the paths go back to their defaults.
    static void destroyInstance();

    // Sets the directory the game may write to; a trailing '/' is added.
    void setWritablePath(const std::string& path);
    // The writable directory, ending in '/' (empty: the working directory).
    const std::string& getWritablePath() const { return m_writablePath; }

    // Sets the directory that holds the resources; a trailing '/' is added.
    void setResourceRoot(const std::string& path);
    // The resource directory, ending in '/' (empty: the working directory).
    const std::string& getResourceRoot() const { return m_resourceRoot; }

    // The path of a resource: absolute names as given, others under the resource root.
    std::string fullPathForFilename(const std::string& filename) const;
    // Whether a file exists at the path (resource names are resolved first).
    bool isFileExist(const std::string& filename) const;
    // The whole content of a file (resource names are resolved first); empty if unreadable.
    std::string getStringFromFile(const std::string& filename) const;

private:
    FileUtils() = default;

    std::string m_writablePath;
    std::string m_resourceRoot;
};

}  // namespace engine
