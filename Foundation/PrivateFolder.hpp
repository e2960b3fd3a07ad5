#pragma once

#include <filesystem>

// Folders that hold one user's files (settings, logs, the control socket, hook backups), which
// nobody else may list or enter.
namespace beamwisp::PrivateFolder {

// Creates the folder and any missing parents with mode 0700 (an existing folder is fine), then
// sets 0700 on the folder again whatever the umask did, ignoring a failure of that step. A failure
// to create, or something other than a folder in the way, throws POSIXError.
void ensure(const std::filesystem::path& folder);

}  // namespace beamwisp::PrivateFolder
