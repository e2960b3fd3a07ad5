#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace beamwisp {

// Where to export the settings: the desktop's save dialog (chooseFiles) titled "Export Settings",
// proposing `suggestedName` in the user's documents folder, for settings files ("*.beamwisp.json").
// Absent when cancelled.
std::optional<std::filesystem::path> chooseSettingsFileToExport(const std::string& suggestedName);
// Which settings file to import: the desktop's open dialog titled "Import Settings", one existing file.
std::optional<std::filesystem::path> chooseSettingsFileToImport();

}  // namespace beamwisp
