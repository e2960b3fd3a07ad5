/*
 * Loads a private key from a PEM fixture on construction, then derives from it both the public key
 * a verifier is configured with and the signatures over served files, so the two match.
 */
#pragma once

#include "Foundation/Base64.hpp"

#include <QByteArray>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>
#include <span>

namespace beamwisp::test {

// The fixture's Ed25519 key: it signs the update files the tests serve.
class SigningKey {
public:
    SigningKey() {
        // The `e` in the mode closes the descriptor on exec, so child processes do not inherit it.
        FILE* file = std::fopen(BEAMWISP_FIXTURES "/updates/signing.key", "re");
        if (file) {
            m_key.reset(PEM_read_PrivateKey(file, nullptr, nullptr, nullptr));
            std::fclose(file);
        }
    }
    QByteArray publicKey() const {
        unsigned char raw[32];
        // Goes in as the room in `raw` and comes back as the bytes written: 32 for Ed25519.
        std::size_t length = sizeof raw;
        EVP_PKEY_get_raw_public_key(m_key.get(), raw, &length);
        return QByteArray(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(length));
    }
    QString publicKeyBase64() const { return base64(publicKey()); }
    QString sign(const QByteArray& message) const {
        unsigned char signature[64];
        std::size_t length = sizeof signature;
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        // The digest is null because Ed25519 does its own hashing and accepts no separate one.
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get());
        // Signed in one call, since Ed25519 needs the whole message at once and has no update
        // steps.
        EVP_DigestSign(context.get(), signature, &length, reinterpret_cast<const unsigned char*>(message.data()),
                       static_cast<std::size_t>(message.size()));
        return base64(QByteArray(reinterpret_cast<const char*>(signature), static_cast<qsizetype>(length)));
    }

private:
    static QString base64(const QByteArray& bytes) {
        return QString::fromStdString(Base64::encoded(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size()))));
    }

    // The deleter is a function pointer, so it must be given even while there is no key.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key{nullptr, EVP_PKEY_free};
};

}  // namespace beamwisp::test
