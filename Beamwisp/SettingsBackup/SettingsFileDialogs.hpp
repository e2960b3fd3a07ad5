#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace beamwisp {

// Where to export the settings: Qt's save dialog titled "Export Settings", proposing `suggestedName`
// in the user's documents folder, for settings files ("*.beamwisp.json"), folders may be made.
// Absent when cancelled.
std::optional<std::filesystem::path> chooseSettingsFileToExport(const std::string& suggestedName);
// Which settings file to import: Qt's open dialog titled "Import Settings", one existing file.
std::optional<std::filesystem::path> chooseSettingsFileToImport();

}  // namespace beamwisp
