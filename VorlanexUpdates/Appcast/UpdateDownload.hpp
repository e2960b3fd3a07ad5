#pragma once

#include "VorlanexUpdates/AppcastItem.hpp"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <tl/expected.hpp>

#include <filesystem>
#include <functional>

class QNetworkReply;

namespace vorlanex {

// Fetches an update's file over https into memory, checks its size against the feed's and its
// Ed25519 signature against the build's key, and only then saves it in the folder under a name
// that is not taken yet. Nothing that failed a check is kept. Main thread only.
class UpdateDownload final : public QObject {
    Q_OBJECT

public:
    // A file whose size the feed does not give may be at most this large.
    static constexpr qint64 maxUnstatedBytes = qint64(1) << 30;

    static constexpr const char* notHTTPSReason = "The download's address isn't https, so nothing was downloaded.";
    static constexpr const char* unsignedReason = "The update isn't signed, so nothing was downloaded.";
    static constexpr const char* sizeReason = "The download isn't the size the feed gave, so it was deleted.";
    static constexpr const char* signatureReason = "The download's signature doesn't match, so it was deleted.";
    static constexpr const char* failedPrefix = "The download failed: ";

    using Done = std::function<void(tl::expected<std::filesystem::path, QString>)>;

    // Starts at once; `done` is called once, later on the main loop, unless this is destroyed first.
    UpdateDownload(QNetworkAccessManager& network, const QNetworkRequest& request, const AppcastItem& item,
                   QByteArray publicKey, std::filesystem::path folder, Done done, QObject* parent = nullptr);
    ~UpdateDownload() override;

    // "name", else "name (2).ext", "name (3).ext", … in the folder: the first that does not exist.
    static std::filesystem::path freeName(const std::filesystem::path& folder, const QString& fileName);

private:
    void received();
    void finished();
    void fail(const QString& reason);
    tl::expected<std::filesystem::path, QString> save() const;

    AppcastItem m_item;
    QByteArray m_publicKey;
    std::filesystem::path m_folder;
    Done m_done;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_data;
};

}  // namespace vorlanex
