/*
 * Settles whether updates can run by testing the configuration in a fixed order: a feed address,
 * https with a host, a key entry, then a key that decodes to the right length. The first failed
 * test returns a disabled setup with its own reason, so later entries are not looked at.
 */
#include "VorlanexUpdates/UpdaterSetup.hpp"

#include "Foundation/Base64.hpp"

namespace vorlanex {
namespace {

// A missing entry yields an invalid QVariant, so absent and non-string values both give nullopt;
// nothing is converted to text.
std::optional<QString> text(const QVariantMap& info, const char* key) {
    const QVariant value = info.value(QString::fromLatin1(key));
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

// A blank or malformed address counts as none, so resolve answers with noFeedReason.
std::optional<QUrl> configuredFeed(const QVariantMap& info) {
    const std::optional<QString> written = text(info, UpdaterSetup::feedURLKey);
    if (!written) return std::nullopt;
    const QString trimmed = written->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return url;
}

}  // namespace

std::optional<QByteArray> UpdaterSetup::publicKey(const QVariantMap& info) {
    const std::optional<QString> written = text(info, publicKeyKey);
    if (!written) return std::nullopt;
    const std::optional<std::vector<std::uint8_t>> bytes = beamwisp::Base64::decoded(written->trimmed().toStdString());
    if (!bytes || bytes->size() != publicKeyBytes) return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), publicKeyBytes);
}

UpdaterSetup UpdaterSetup::resolve(const QVariantMap& info, const std::optional<QUrl>& feedURL) {
    const std::optional<QUrl> candidate = feedURL ? feedURL : configuredFeed(info);
    if (!candidate) return disabled(QString::fromLatin1(noFeedReason));
    if (candidate->scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || candidate->host().isEmpty())
        return disabled(QString::fromLatin1(notHTTPSReason) + candidate->toString(QUrl::FullyEncoded));
    // publicKey gives nullopt for a missing and a bad key alike; this earlier look keeps their
    // reasons apart.
    if (!text(info, publicKeyKey)) return disabled(QString::fromLatin1(noKeyReason));
    if (!publicKey(info)) return disabled(QString::fromLatin1(badKeyReason));
    return ready(*candidate);
}

}  // namespace vorlanex
