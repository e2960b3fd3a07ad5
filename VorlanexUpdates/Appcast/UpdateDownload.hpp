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
#include <memory>

class QNetworkReply;
class QTemporaryFile;

namespace vorlanex {

class Ed25519Verifier;

// Fetches an update's file over https into a hidden temporary file in the folder, a piece at a
// time, giving up as soon as it grows past the size the feed gives (or past maxBytes); checks its
// size and its Ed25519 signature against the build's key, and only then gives it a name in the
// folder that is not taken yet. Nothing that failed, or failed a check, is left behind. Main
// thread only.
class UpdateDownload final : public QObject {
    Q_OBJECT

public:
    // No download grows larger than this, whatever the feed says.
    static constexpr qint64 maxBytes = qint64(512) << 20;
    // At most this much of the download waits in memory to be written out.
    static constexpr qint64 bufferBytes = qint64(256) << 10;

    static constexpr const char* notHTTPSReason = "The download's address isn't https, so nothing was downloaded.";
    static constexpr const char* unsignedReason = "The update isn't signed, so nothing was downloaded.";
    static constexpr const char* sizeReason = "The download isn't the size the feed gave, so it was deleted.";
    static constexpr const char* signatureReason = "The download's signature doesn't match, so it was deleted.";
    // Followed by why no signature could be checked.
    static constexpr const char* uncheckedPrefix = "The download's signature couldn't be checked, so it was deleted: ";
    static constexpr const char* failedPrefix = "The download failed: ";
    static constexpr const char* noFreeNameReason =
        "The download failed: no free name could be found for it in the download folder.";

    // How many names a checked download tries before it gives up, when each is taken between
    // the look and the rename.
    static constexpr int maxNameAttempts = 20;

    using Done = std::function<void(tl::expected<std::filesystem::path, QString>)>;

    // Starts at once; `done` is called once, later on the main loop, unless this is destroyed
    // first. `cap` replaces maxBytes (for tests).
    UpdateDownload(QNetworkAccessManager& network, const QNetworkRequest& request, const AppcastItem& item,
                   QByteArray publicKey, std::filesystem::path folder, Done done, qint64 cap = maxBytes,
                   QObject* parent = nullptr);
    ~UpdateDownload() override;

    // The most bytes of the download held in memory at once so far.
    qint64 peakBufferedBytes() const { return m_peakBuffered; }
    // Runs with each name chosen for the checked file, just before the file takes it: a test
    // plants something there, as another program might at that moment.
    void setBeforeRename(std::function<void(const std::filesystem::path&)> beforeRename) {
        m_beforeRename = std::move(beforeRename);
    }
    // Checks the signature with `verifier` instead of the system's libcrypto.
    void setVerifier(const Ed25519Verifier& verifier) { m_verifier = &verifier; }

    // The name a download from `url` is kept under: the address's last part when it is a plain,
    // visible file name (printable characters only, not starting with "." or "-", no "/", at most
    // maxNameBytes bytes); "update" otherwise.
    static QString fileName(const QUrl& url);
    static constexpr qsizetype maxNameBytes = 200;
    // "name", else "name (2).ext", "name (3).ext", … in the folder: the first at which nothing is
    // (no file, folder or link, not even a link that leads nowhere).
    static std::filesystem::path freeName(const std::filesystem::path& folder, const QString& fileName);

private:
    void start(QNetworkAccessManager& network, const QNetworkRequest& request);
    void failLater(const QString& reason);
    void received();
    void finished();
    void fail(const QString& reason);
    tl::expected<bool, QString> signatureHolds() const;
    tl::expected<std::filesystem::path, QString> keep();

    AppcastItem m_item;
    QByteArray m_publicKey;
    std::filesystem::path m_folder;
    Done m_done;
    std::function<void(const std::filesystem::path&)> m_beforeRename;
    const Ed25519Verifier* m_verifier;
    qint64 m_limit;
    std::unique_ptr<QTemporaryFile> m_file;
    QPointer<QNetworkReply> m_reply;
    qint64 m_received = 0;
    qint64 m_peakBuffered = 0;
};

}  // namespace vorlanex
