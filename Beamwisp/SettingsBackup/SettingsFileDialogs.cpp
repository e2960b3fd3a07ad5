/*
 * Asks the user for a settings file to write or to read, and returns its path or nothing. Each
 * public function sets its dialog's mode and folder, then hands it to `run`, which applies the
 * shared options, shows it and blocks until it closes.
 */
#include "Beamwisp/SettingsBackup/SettingsFileDialogs.hpp"

#include "Beamwisp/Style/QtText.hpp"
#include "BeamwispKit/SettingsArchive/SettingsArchive.hpp"

#include <QFileDialog>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QWindow>

namespace beamwisp {
namespace {

std::optional<std::filesystem::path> run(QFileDialog& dialog, const QString& title) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(title);
    dialog.setNameFilter(QStringLiteral("Beamwisp settings (*.%1)").arg(qt(SettingsArchive::fileExtension)));
    dialog.setWindowModality(Qt::ApplicationModal);
    // Asking for the id makes Qt create the native window; before that `windowHandle()` may be
    // null, and the next line dereferences it.
    dialog.winId();
    if (QWindow* parent = QGuiApplication::focusWindow()) dialog.windowHandle()->setTransientParent(parent);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

}  // namespace

std::optional<std::filesystem::path> chooseSettingsFileToExport(const std::string& suggestedName) {
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(documents());
    // Comes after the folder is set, so the bare name is proposed in that folder.
    dialog.selectFile(QString::fromStdString(suggestedName));
    return run(dialog, QStringLiteral("Export Settings"));
}

std::optional<std::filesystem::path> chooseSettingsFileToImport() {
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(documents());
    return run(dialog, QStringLiteral("Import Settings"));
}

}  // namespace beamwisp
