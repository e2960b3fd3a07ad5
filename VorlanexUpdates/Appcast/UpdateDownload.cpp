#include "VorlanexUpdates/Appcast/UpdateDownload.hpp"

#include "Foundation/Base64.hpp"
#include "Foundation/FileIO.hpp"
#include "Foundation/POSIXError.hpp"
#include "VorlanexUpdates/Appcast/Ed25519Verifier.hpp"

#include <QNetworkReply>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace vorlanex {
namespace {

// Hidden from the file manager until it is whole and checked.
constexpr const char* temporaryTemplate = ".update-XXXXXX.part";

bool isVisibleText(const QString& name) {
    const auto codePoints = name.toUcs4();
    return std::all_of(codePoints.begin(), codePoints.end(), [](char32_t c) { return QChar::isPrint(c); });
}

QString errorText(int error) { return QString::fromLocal8Bit(beamwisp::POSIXError(error).what()); }

}  // namespace

UpdateDownload::UpdateDownload(QNetworkAccessManager& network, const QNetworkRequest& request, const AppcastItem& item,
                               QByteArray publicKey, std::filesystem::path folder, Done done, qint64 cap,
                               QObject* parent)
    : QObject(parent),
      m_item(item),
      m_publicKey(std::move(publicKey)),
      m_folder(std::move(folder)),
      m_done(std::move(done)),
      m_verifier(&Ed25519Verifier::system()),
      m_limit(m_item.enclosureLength > 0 ? std::min(m_item.enclosureLength, cap) : cap) {
    if (request.url().scheme() != QLatin1String("https"))
        failLater(QString::fromLatin1(notHTTPSReason));
    else if (m_item.edSignature.isEmpty())
        failLater(QString::fromLatin1(unsignedReason));
    else
        start(network, request);
}

void UpdateDownload::start(QNetworkAccessManager& network, const QNetworkRequest& request) {
    std::error_code unmade;
    std::filesystem::create_directories(m_folder, unmade);
    m_file = std::make_unique<QTemporaryFile>(QString::fromStdString((m_folder / temporaryTemplate).string()));
    if (!m_file->open()) return failLater(QString::fromLatin1(failedPrefix) + m_file->errorString());
    m_reply = network.get(request);
    m_reply->setReadBufferSize(bufferBytes);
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

void UpdateDownload::failLater(const QString& reason) {
    QTimer::singleShot(0, this, [this, reason] { fail(reason); });
}

// Writes out what has arrived, so memory holds at most the reply's read buffer.
void UpdateDownload::received() {
    if (!m_reply) return;
    const QByteArray part = m_reply->readAll();
    m_peakBuffered = std::max(m_peakBuffered, qint64(part.size()));
    m_received += part.size();
    if (m_received > m_limit) return fail(QString::fromLatin1(sizeReason));
    // Written straight to the descriptor: a buffered file that stops part-way through a piece
    // (a disk that fills) reports no reason at all.
    try {
        beamwisp::FileIO::writeAll(m_file->handle(), std::span(reinterpret_cast<const std::uint8_t*>(part.constData()),
                                                               static_cast<std::size_t>(part.size())));
    } catch (const beamwisp::POSIXError& error) {
        fail(QString::fromLatin1(failedPrefix) + QString::fromLocal8Bit(error.what()));
    }
}

void UpdateDownload::finished() {
    received();
    if (!m_reply) return;
    QNetworkReply* reply = m_reply;
    const bool failed = reply->error() != QNetworkReply::NoError;
    const QString error = reply->errorString();
    m_reply = nullptr;
    reply->deleteLater();
    if (failed) return fail(QString::fromLatin1(failedPrefix) + error);
    if (m_item.enclosureLength > 0 && m_received != m_item.enclosureLength)
        return fail(QString::fromLatin1(sizeReason));
    const auto holds = signatureHolds();
    if (!holds) return fail(holds.error());
    if (!*holds) return fail(QString::fromLatin1(signatureReason));
    auto kept = keep();
    if (!kept) return fail(kept.error());
    if (auto done = std::exchange(m_done, nullptr)) done(std::move(kept));
}

void UpdateDownload::fail(const QString& reason) {
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_file.reset();  // and with it the temporary file
    if (auto done = std::exchange(m_done, nullptr)) done(tl::unexpected(reason));
}

// Ed25519 hashes the whole file in one call, so the file is mapped rather than read: its pages
// come from the page cache as the hash passes over them, not from our memory.
tl::expected<bool, QString> UpdateDownload::signatureHolds() const {
    const auto signature = beamwisp::Base64::decoded(m_item.edSignature.toStdString());
    const QByteArray signatureBytes = signature ? QByteArray(reinterpret_cast<const char*>(signature->data()),
                                                             static_cast<qsizetype>(signature->size()))
                                                : QByteArray();
    uchar* mapped = m_received > 0 ? m_file->map(0, m_received) : nullptr;
    if (m_received > 0 && !mapped) return tl::unexpected(QString::fromLatin1(failedPrefix) + m_file->errorString());
    const auto holds = m_verifier->verify(
        m_publicKey, QByteArrayView(reinterpret_cast<const char*>(mapped), m_received), signatureBytes);
    if (mapped) m_file->unmap(mapped);
    if (!holds) return tl::unexpected(QString::fromLatin1(uncheckedPrefix) + holds.error());
    return *holds;
}

// Gives the checked file its name, never replacing anything that took that name meanwhile; a name
// taken between the look and the rename sends it on to the next, a bounded number of times.
tl::expected<std::filesystem::path, QString> UpdateDownload::keep() {
    const std::filesystem::path from = m_file->fileName().toStdString();
    const QString name = fileName(m_item.enclosureURL);
    for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
        const std::filesystem::path to = freeName(m_folder, name);
        if (m_beforeRename) m_beforeRename(to);
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            m_file->setAutoRemove(false);
            m_file.reset();
            return to;
        }
        if (errno != EEXIST) return tl::unexpected(QString::fromLatin1(failedPrefix) + errorText(errno));
    }
    return tl::unexpected(QString::fromLatin1(noFreeNameReason));
}

QString UpdateDownload::fileName(const QUrl& url) {
    const QString name = url.fileName(QUrl::FullyDecoded);
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('-')) ||
        name.contains(QLatin1Char('/')) || name.toUtf8().size() > maxNameBytes || !isVisibleText(name))
        return QStringLiteral("update");
    return name;
}

std::filesystem::path UpdateDownload::freeName(const std::filesystem::path& folder, const QString& fileName) {
    const std::filesystem::path name(fileName.toStdString());
    std::filesystem::path candidate = folder / name;
    // A path that can't be looked at counts as free: the rename then fails with the reason.
    std::error_code unreadable;
    for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, unreadable)); ++number)
        candidate = folder / (name.stem().string() + " (" + std::to_string(number) + ")" + name.extension().string());
    return candidate;
}

}  // namespace vorlanex
