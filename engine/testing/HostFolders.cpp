/*
 * Settles the two folders a run needs: one to read resources from and one to write to. A resource
 * folder counts only if it holds the manifest; one named in the options is accepted or refused as
 * it stands, and an empty option is filled by a search. The writable folder is tried only after
 * that, and the first failure leaves its message in error.
 */
#include "engine/testing/HostFolders.h"

#include "engine/testing/HostOptions.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

const char* const kManifest = "images.manifest";

bool hasManifest(const fs::path& res) {
    // With an error code, a path that cannot be examined gives false instead of an exception.
    std::error_code ignored;
    return fs::is_regular_file(res / kManifest, ignored);
}

// Tries res/ beside the program and then in each parent, nearest first: for /a/b/bin that is
// /a/b/bin/res, /a/b/res, /a/res and /res. The final relative "res" is returned untested, which is
// why checkResources tests the result again.
fs::path foundResourceRoot(const fs::path& programFolder, const fs::path& checkoutRes) {
    for (fs::path dir = programFolder; !dir.empty(); dir = dir.parent_path()) {
        if (hasManifest(dir / "res")) {
            return dir / "res";
        }
        // The root is its own parent, so the loop would not end there without this; a relative
        // path ends by becoming empty.
        if (dir == dir.parent_path()) {
            break;
        }
    }
    if (!checkoutRes.empty() && hasManifest(checkoutRes)) {
        return checkoutRes;
    }
    return "res";
}

bool checkResources(HostOptions& options, const fs::path& programFolder, const fs::path& checkoutRes,
                    std::string& error) {
    if (!options.res.empty()) {
        if (hasManifest(options.res)) {
            return true;
        }
        error = "host: --res folder '" + options.res + "' has no " + kManifest;
        return false;
    }
    options.res = foundResourceRoot(programFolder, checkoutRes).string();
    if (hasManifest(options.res)) {
        return true;
    }
    error = std::string("host: no res/") + kManifest +
            " in the program's folder, above it, in the checkout or in the current folder; name the resource folder "
            "with --res DIR";
    return false;
}

// Adds a file to the folder and takes it away again: permission bits alone cannot
// tell whether this process may write there. A file already of that name is kept.
bool takesNewFile(const fs::path& folder, std::string& reason) {
    const fs::path probe = folder / ".host-write-check";
    std::error_code ignored;
    // Asked before the open, which creates the file and would hide whether it was there.
    const bool existed = fs::exists(probe, ignored);
    // Cleared so that an error left by an earlier call is not given as the reason when the open
    // sets none.
    errno = 0;
    // Append mode creates a missing file but leaves the content of an existing one alone.
    std::ofstream out(probe, std::ios::app);
    if (!out.is_open()) {
        reason = errno != 0 ? std::strerror(errno) : "cannot create a file";
        return false;
    }
    out.close();
    if (!existed) {
        fs::remove(probe, ignored);
    }
    return true;
}

bool checkWritable(const std::string& folder, std::string& error) {
    const std::string named = "host: --writable folder '" + folder + "'";
    std::error_code ignored;
    if (!fs::exists(folder, ignored)) {
        error = named + " does not exist";
        return false;
    }
    if (!fs::is_directory(folder, ignored)) {
        error = named + " is not a folder";
        return false;
    }
    std::string reason;
    if (!takesNewFile(folder, reason)) {
        error = named + " cannot be written (" + reason + ")";
        return false;
    }
    return true;
}

}  // namespace

bool prepareHostFolders(HostOptions& options, const std::filesystem::path& programFolder,
                        const std::filesystem::path& checkoutRes, std::string& error) {
    return checkResources(options, programFolder, checkoutRes, error) && checkWritable(options.writable, error);
}

// Without the macro the path is empty, and foundResourceRoot then skips the checkout.
std::filesystem::path checkoutResourceFolder() {
#ifdef GAME_SOURCE_DIR
    return fs::path(GAME_SOURCE_DIR) / "res";
#else
    return {};
#endif
}

}  // namespace engine::testing
