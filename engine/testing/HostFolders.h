#pragma once

#include <filesystem>
#include <string>

namespace engine::testing {

struct HostOptions;

// Readies the folders of a host run before the game starts. An empty `res`
// becomes the nearest "res" holding "images.manifest" in programFolder or a
// folder above it, else checkoutRes when it holds one (the resources of the
// checkout the program was built from, see checkoutResourceFolder; empty for
// none), else "res" of the current folder. Returns false with a message naming
// the option, such as "host: --res folder 'art' has no images.manifest", when
// the resource folder has no manifest or the writable folder is missing, is not
// a folder or takes no new file.
bool prepareHostFolders(HostOptions& options, const std::filesystem::path& programFolder,
                        const std::filesystem::path& checkoutRes, std::string& error);

// The res/ folder of the checkout this program was configured from, so that a
// build folder outside the checkout still finds the game's resources; empty when
// the build did not say where the checkout is.
std::filesystem::path checkoutResourceFolder();

}  // namespace engine::testing
