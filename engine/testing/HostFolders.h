#pragma once

#include <filesystem>
#include <string>

namespace engine::testing {

struct HostOptions;

// Readies the folders of a host run before the game starts. An empty `res`
// becomes the nearest "res" holding "images.manifest" in programFolder or a
// folder above it, else "res" of the current folder. Returns false with a
// message naming the option, such as "host: --res folder 'art' has no
// images.manifest", when the resource folder has no manifest or the writable
// folder is missing, is not a folder or takes no new file.
bool prepareHostFolders(HostOptions& options, const std::filesystem::path& programFolder, std::string& error);

}  // namespace engine::testing
