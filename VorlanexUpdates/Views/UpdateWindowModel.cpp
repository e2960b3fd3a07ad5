/*
 * Builds the fixed texts for the three outcomes of a check, then tracks a download through two
 * flags and a status line. The model downloads nothing itself: download() runs a callback, and the
 * setDownloading, setDownloaded and setDownloadFailed calls report back what happened.
 */
#include "VorlanexUpdates/Views/UpdateWindowModel.hpp"

namespace vorlanex {

UpdateWindowModel::UpdateWindowModel(Content content, std::function<void()> download, std::function<void()> close,
                                     QObject* parent)
    : QObject(parent),
      m_content(std::move(content)),
      m_download(std::move(download)),
      m_close(std::move(close)) {}

UpdateWindowModel::Content UpdateWindowModel::available(const QString& appName, const QString& version,
                                                        const QString& currentVersion, const QString& notes) {
    return {Outcome::available, appName + QStringLiteral(" ") + version + QStringLiteral(" is available"),
            QStringLiteral("You have ") + currentVersion +
                QStringLiteral(". Download the new version and install it with your package manager."),
            notes};
}

UpdateWindowModel::Content UpdateWindowModel::upToDate(const QString& appName, const QString& currentVersion) {
    return {Outcome::upToDate,
            QStringLiteral("You're up to date."),
            appName + QStringLiteral(" ") + currentVersion + QStringLiteral(" is the newest version."),
            {}};
}

UpdateWindowModel::Content UpdateWindowModel::failed(const QString& reason) {
    return {Outcome::failed, QStringLiteral("The update check failed."), reason, {}};
}

void UpdateWindowModel::download() {
    // Repeats the canDownload test because QML can invoke this whatever the button shows; a second
    // press while downloading does nothing.
    if (!canDownload() || !m_download) return;
    m_download();
}

void UpdateWindowModel::close() {
    // Emptying m_close first makes a second or nested close do nothing. The callback runs from a
    // local, so it stays alive even if it destroys this model.
    if (auto closing = std::exchange(m_close, nullptr)) closing();
}

void UpdateWindowModel::setDownloading() {
    m_downloading = true;
    setStatus(QStringLiteral("Downloading\u2026"));
}

void UpdateWindowModel::setDownloaded(const QString& path) {
    m_downloading = false;
    m_downloaded = true;
    setStatus(QStringLiteral("Saved to ") + path + QStringLiteral(". Install it with your package manager."));
}

// m_downloaded stays false, so canDownload turns true again and the user can retry.
void UpdateWindowModel::setDownloadFailed(const QString& reason) {
    m_downloading = false;
    setStatus(reason);
}

// statusChanged also announces canDownload, so callers set the flags before coming here.
void UpdateWindowModel::setStatus(QString status) {
    m_status = std::move(status);
    Q_EMIT statusChanged();
}

}  // namespace vorlanex
