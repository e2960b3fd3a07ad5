/*
 * Asks for one or more folders in a modal Qt dialog and returns them as paths, or nullopt on
 * cancel. The account name from the password database helps pick the starting folder.
 */
#include "Beamwisp/AdvancedSettings/DriveChooser.hpp"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QGuiApplication>
#include <QWindow>

#include <pwd.h>
#include <unistd.h>

namespace beamwisp {
namespace {

std::string userName() {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name) return entry->pw_name;
    return {};
}

}  // namespace

// Tries media/user, run/media/user and media in that order, then falls back to root; with root "/"
// and an empty user only /media and / remain. The error code keeps is_directory from throwing, so
// a folder that cannot be examined counts as absent.
std::filesystem::path removableMediaFolder(const std::filesystem::path& root, const std::string& user) {
    std::error_code ignored;
    if (!user.empty()) {
        for (const auto& folder : {root / "media" / user, root / "run/media" / user})
            if (std::filesystem::is_directory(folder, ignored)) return folder;
    }
    if (std::filesystem::is_directory(root / "media", ignored)) return root / "media";
    return root;
}

std::optional<std::vector<std::filesystem::path>> chooseDriveFolders() {
    QFileDialog dialog;
    // The views looked up by name below exist only in Qt's own dialog, so the native one is turned
    // off.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setWindowTitle(QStringLiteral("Choose external or network drives to keep awake."));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Add"));
    dialog.setDirectory(QString::fromStdString(removableMediaFolder("/", userName()).string()));
    // Several folders at once, as the list and the detail view both allow.
    for (const char* name : {"listView", "treeView"})
        if (auto* view = dialog.findChild<QAbstractItemView*>(QLatin1String(name)))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Forces the native window into being; windowHandle() would be null before that.
    dialog.winId();
    if (QWindow* parent = QGuiApplication::focusWindow()) dialog.windowHandle()->setTransientParent(parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    std::vector<std::filesystem::path> folders;
    for (const auto& file : dialog.selectedFiles()) folders.emplace_back(file.toStdString());
    return folders;
}

}  // namespace beamwisp
