#include "VorlanexUpdates/Appcast/UpdateDownload.hpp"

#include "Foundation/Base64.hpp"
#include "VorlanexUpdates/Appcast/Ed25519Signature.hpp"

#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

namespace vorlanex {
namespace {

// The last part of the address, when it is a plain file name; otherwise a name of our own.
QString fileNameOf(const QUrl& url) {
    const QString name = url.fileName(QUrl::FullyDecoded);
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
        name.contains(QChar(0)))
        return QStringLiteral("update");
    return name;
}

}  // namespace

UpdateDownload::UpdateDownload(QNetworkAccessManager& network, const QNetworkRequest& request, const AppcastItem& item,
                               QByteArray publicKey, std::filesystem::path folder, Done done, QObject* parent)
    : QObject(parent),
      m_item(item),
      m_publicKey(std::move(publicKey)),
      m_folder(std::move(folder)),
      m_done(std::move(done)) {
    if (request.url().scheme() != QLatin1String("https")) {
        QTimer::singleShot(0, this, [this] { fail(QString::fromLatin1(notHTTPSReason)); });
        return;
    }
    if (m_item.edSignature.isEmpty()) {
        QTimer::singleShot(0, this, [this] { fail(QString::fromLatin1(unsignedReason)); });
        return;
    }
    m_reply = network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateDownload::received);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateDownload::finished);
}

UpdateDownload::~UpdateDownload() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void UpdateDownload::received() {
    m_data += m_reply->readAll();
    const qint64 limit = m_item.enclosureLength > 0 ? m_item.enclosureLength : maxUnstatedBytes;
    if (m_data.size() > limit) fail(QString::fromLatin1(sizeReason));
}

void UpdateDownload::finished() {
    if (!m_reply) return;
    QNetworkReply* reply = m_reply;
    m_data += reply->readAll();
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QString error = reply->errorString();
    m_reply = nullptr;
    reply->deleteLater();
    if (failed) return fail(QString::fromLatin1(failedPrefix) + error);
    if (m_item.enclosureLength > 0 && m_data.size() != m_item.enclosureLength)
        return fail(QString::fromLatin1(sizeReason));
    const auto signature = beamwisp::Base64::decoded(m_item.edSignature.toStdString());
    const QByteArray signatureBytes = signature ? QByteArray(reinterpret_cast<const char*>(signature->data()),
                                                             static_cast<qsizetype>(signature->size()))
                                                : QByteArray();
    if (!Ed25519Signature::verify(m_publicKey, m_data, signatureBytes))
        return fail(QString::fromLatin1(signatureReason));
    auto saved = save();
    m_data.clear();
    if (auto done = std::exchange(m_done, nullptr)) done(std::move(saved));
}

void UpdateDownload::fail(const QString& reason) {
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_data.clear();
    if (auto done = std::exchange(m_done, nullptr)) done(tl::unexpected(reason));
}

tl::expected<std::filesystem::path, QString> UpdateDownload::save() const {
    std::error_code unmade;
    std::filesystem::create_directories(m_folder, unmade);
    const std::filesystem::path path = freeName(m_folder, fileNameOf(m_item.enclosureURL));
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly) || file.write(m_data) != m_data.size() || !file.commit())
        return tl::unexpected(QString::fromLatin1(failedPrefix) + file.errorString());
    return path;
}

std::filesystem::path UpdateDownload::freeName(const std::filesystem::path& folder, const QString& fileName) {
    const std::filesystem::path name(fileName.toStdString());
    std::filesystem::path candidate = folder / name;
    std::error_code unreadable;
    for (int number = 2; std::filesystem::exists(candidate, unreadable); ++number)
        candidate = folder / (name.stem().string() + " (" + std::to_string(number) + ")" + name.extension().string());
    return candidate;
}

}  // namespace vorlanex
