#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace vorlanex {

// Whether this build can update itself, read once from its build configuration: ready with the
// feed address, or disabled with the reason.
class UpdaterSetup {
public:
    static constexpr const char* feedURLKey = "SUFeedURL";
    static constexpr const char* publicKeyKey = "SUPublicEDKey";
    static constexpr const char* noFeedReason =
        "No SUFeedURL in the build configuration and no feed URL passed to start(feedURL:).";
    static constexpr const char* notHTTPSReason = "Feed URL must be https: ";
    static constexpr const char* noKeyReason = "No SUPublicEDKey in the build configuration.";
    static constexpr const char* badKeyReason = "SUPublicEDKey is a placeholder or not a base64 ed25519 public key.";
    static constexpr int publicKeyBytes = 32;

    static UpdaterSetup ready(QUrl feedURL) { return UpdaterSetup(std::move(feedURL), {}); }
    static UpdaterSetup disabled(QString reason) { return UpdaterSetup({}, std::move(reason)); }

    // The steps in order; the first that fails decides. A feed URL passed in wins over the
    // configuration's, which is then never read.
    static UpdaterSetup resolve(const QVariantMap& info, const std::optional<QUrl>& feedURL);

    bool isReady() const { return m_reason.isNull(); }
    const QUrl& feedURL() const { return m_feedURL; }
    const QString& reason() const { return m_reason; }

    // The key's 32 bytes, when the configuration holds a usable one.
    static std::optional<QByteArray> publicKey(const QVariantMap& info);

    friend bool operator==(const UpdaterSetup&, const UpdaterSetup&) = default;

private:
    UpdaterSetup(QUrl feedURL, QString reason) : m_feedURL(std::move(feedURL)), m_reason(std::move(reason)) {}
    QUrl m_feedURL;
    QString m_reason;  // null while ready
};

}  // namespace vorlanex
