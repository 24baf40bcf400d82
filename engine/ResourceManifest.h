#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

// One frame of a sprite sheet as its description file lists it.
struct SheetFrame {
    std::string name;
    Size size;
};

// The descriptions of the game's resources. The pictures, sounds and effects
// themselves are not shipped: the engine works from names and sizes kept in
// text files under the resource root, so that layouts and hit tests see the
// real sizes and a name the code gets wrong is caught as a miss.
//
// "images.manifest" lists images, particle descriptions, bitmap fonts and
// sounds; each sprite sheet "Image/Resources_N.plist" lists its frames. The
// line formats are documented at the top of the shipped files. A line that does
// not parse is logged with its file, line number and expected form, and skipped.
class ResourceManifest {
public:
    // The one manifest, made on first use from "images.manifest" under the resource root.
    static ResourceManifest* getInstance();
    // Forgets the manifest; the next getInstance() reads the file again.
    static void destroyInstance();

    // --- loading
    // Adds the entries of manifest text; origin names it in log lines. False if a line was bad.
    bool addManifestText(const std::string& text, const std::string& origin);
    // Adds the entries of a manifest file under the resource root. False if it is missing or a line was bad.
    bool addManifestFile(const std::string& path);
    // Parses sheet text into frames, in file order. False if a line was bad.
    static bool parseSheetText(const std::string& text, const std::string& origin, std::vector<SheetFrame>& frames);
    // Reads a sheet file under the resource root. False (logged) if it cannot be read or a line was bad.
    static bool readSheet(const std::string& path, std::vector<SheetFrame>& frames);

    // --- lookups
    // The size of a listed image, or nothing.
    std::optional<Size> imageSize(const std::string& path) const;
    // The duration of a listed particle description (-1 for endless), or nothing.
    std::optional<float> particleDuration(const std::string& path) const;
    // The line height of a listed bitmap font, or nothing.
    std::optional<float> fontLineHeight(const std::string& fnt) const;
    // Whether the sound file is listed.
    bool hasSound(const std::string& path) const;
    // The listed image paths, sorted.
    std::vector<std::string> imagePaths() const;
    // The listed sound paths, sorted.
    std::vector<std::string> soundPaths() const;

private:
    ResourceManifest() = default;

    bool _addLine(const std::vector<std::string>& words, std::string& problem);

    std::map<std::string, Size> m_images;
    std::map<std::string, float> m_particles;
    std::map<std::string, float> m_fonts;
    std::set<std::string> m_sounds;
};

}  // namespace engine
