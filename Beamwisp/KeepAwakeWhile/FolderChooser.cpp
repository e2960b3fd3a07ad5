/*
 * Opens a folder picker without blocking and returns at once; the picked path arrives later
 * through the callback, which a cancel does not call.
 */
#include "Beamwisp/KeepAwakeWhile/FolderChooser.hpp"

#include <QFileDialog>
#include <QStandardPaths>

namespace beamwisp {

void chooseFolder(const std::string& message, const std::string& prompt,
                  std::function<void(const std::string& path)> chosen) {
    auto* dialog = new QFileDialog(nullptr, QString::fromStdString(message),
                                   QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    // The dialog has no parent and its pointer is not kept, so closing it is what frees it, along
    // with the callback held by its connection.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    // Folders only, one of them, and no new ones made from here.
    dialog->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    dialog->setLabelText(QFileDialog::Accept, QString::fromStdString(prompt));
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [chosen = std::move(chosen)](const QString& path) {
        if (!path.isEmpty()) chosen(path.toStdString());
    });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace beamwisp
