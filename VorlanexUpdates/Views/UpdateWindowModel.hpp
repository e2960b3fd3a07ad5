#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vorlanex {

// What the update window shows after a check: the version found, its notes and "Download", or
// that nothing newer exists, or why the check failed; then how the download went. The texts are
// decided here; the window only lays them out. Main thread only.
class UpdateWindowModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the updater")
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString detail READ detail CONSTANT)
    Q_PROPERTY(QString notes READ notes CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool canDownload READ canDownload NOTIFY statusChanged)
    Q_PROPERTY(QString downloadTitle READ downloadTitle CONSTANT)
    Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)

public:
    enum class Outcome { available, upToDate, failed };

    struct Content {
        Outcome outcome = Outcome::upToDate;
        QString heading;
        QString detail;
        QString notes;
    };

    // `download` is run by Download; `close` when the window goes away.
    UpdateWindowModel(Content content, std::function<void()> download, std::function<void()> close,
                      QObject* parent = nullptr);

    static Content available(const QString& appName, const QString& version, const QString& currentVersion,
                             const QString& notes);
    static Content upToDate(const QString& appName, const QString& currentVersion);
    static Content failed(const QString& reason);

    Outcome outcome() const { return m_content.outcome; }
    const QString& heading() const { return m_content.heading; }
    const QString& detail() const { return m_content.detail; }
    const QString& notes() const { return m_content.notes; }
    const QString& status() const { return m_status; }
    bool canDownload() const { return m_content.outcome == Outcome::available && !m_downloading && !m_downloaded; }
    QString downloadTitle() const { return QStringLiteral("Download"); }
    QString closeTitle() const { return QStringLiteral("Close"); }

    Q_INVOKABLE void download();
    Q_INVOKABLE void close();

    // The download's progress and outcome, as the updater reports them.
    void setDownloading();
    void setDownloaded(const QString& path);
    void setDownloadFailed(const QString& reason);

Q_SIGNALS:
    void statusChanged();

private:
    void setStatus(QString status);

    Content m_content;
    std::function<void()> m_download;
    std::function<void()> m_close;
    QString m_status;
    bool m_downloading = false;
    bool m_downloaded = false;
};

}  // namespace vorlanex
