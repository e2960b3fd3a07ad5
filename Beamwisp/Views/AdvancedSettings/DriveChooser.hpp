#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace beamwisp {

// The folder where the desktop mounts the user's removable drives: /media/<user> (Debian's
// udisks) or /run/media/<user> (other distributions), whichever exists, else /media, else "/".
std::filesystem::path removableMediaFolder(const std::filesystem::path& root, const std::string& user);

// Asks for one or more folders on the drives to keep awake with the desktop's chooser
// (chooseFiles), waiting for the answer, starting where removable drives are mounted; absent when
// cancelled.
std::optional<std::vector<std::filesystem::path>> chooseDriveFolders();

}  // namespace beamwisp
