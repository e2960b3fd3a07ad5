/*
 * Asks the desktop for a single folder and adapts the answer, a list of paths, to a callback that
 * takes one path.
 */
#include "Beamwisp/Views/KeepAwakeWhile/FolderChooser.hpp"

#include "Beamwisp/Services/SystemServices/FileChooser.hpp"

#include <QStandardPaths>

namespace beamwisp {

void chooseFolder(const std::string& message, const std::string& prompt,
                  std::function<void(const std::string& path)> chosen) {
    FileChoice choice;
    choice.kind = FileChoice::Kind::openFolder;
    choice.title = message;
    choice.acceptLabel = prompt;
    choice.folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).toStdString();
    chooseFiles(choice, [chosen = std::move(chosen)](std::vector<std::filesystem::path> folders) {
        // An empty list means nothing was confirmed, so the callback is not run at all.
        if (!folders.empty()) chosen(folders.front().string());
    });
}

}  // namespace beamwisp
