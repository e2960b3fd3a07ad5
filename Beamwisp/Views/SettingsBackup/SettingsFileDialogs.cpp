/*
 * Sets up the save and open dialogs for a settings file and waits for the answer. The two public
 * functions choose the kind, proposed name and title; `run` adds the shared folder and filter to
 * its own copy of the choice.
 */
#include "Beamwisp/Views/SettingsBackup/SettingsFileDialogs.hpp"

#include "Beamwisp/Services/SystemServices/FileChooser.hpp"
#include "BeamwispKit/SettingsArchive/SettingsArchive.hpp"

#include <QStandardPaths>

namespace beamwisp {
namespace {

std::optional<std::filesystem::path> run(FileChoice choice, const std::string& title) {
    choice.title = title;
    choice.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    choice.filters = {{"Beamwisp settings", "*." + std::string(SettingsArchive::fileExtension)}};
    const auto chosen = chooseFilesAndWait(choice);
    // No path means the dialog was cancelled; otherwise only the first one is used.
    if (chosen.empty()) return std::nullopt;
    return chosen.front();
}

}  // namespace

std::optional<std::filesystem::path> chooseSettingsFileToExport(const std::string& suggestedName) {
    FileChoice choice;
    choice.kind = FileChoice::Kind::saveFile;
    choice.fileName = suggestedName;
    return run(choice, "Export Settings");
}

std::optional<std::filesystem::path> chooseSettingsFileToImport() { return run(FileChoice{}, "Import Settings"); }

}  // namespace beamwisp
