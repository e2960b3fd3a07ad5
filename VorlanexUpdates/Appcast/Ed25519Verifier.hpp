#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <tl/expected.hpp>

#include <memory>
#include <optional>
#include <string>

namespace vorlanex {

// Checks Ed25519 signatures with OpenSSL's libcrypto, which it loads at its first check: a
// signature is checked once for each downloaded update, and the library is too large to keep
// mapped all the time before that. Main thread only.
class Ed25519Verifier {
public:
    static constexpr int publicKeyBytes = 32;
    static constexpr int signatureBytes = 64;

    // The one that loads the system's libcrypto.
    static const Ed25519Verifier& system();
    // Loads `library` (a name or path as dlopen takes it) instead.
    explicit Ed25519Verifier(std::string library);
    ~Ed25519Verifier();
    Ed25519Verifier(const Ed25519Verifier&) = delete;
    Ed25519Verifier& operator=(const Ed25519Verifier&) = delete;

    // Whether `signature` is a valid signature of `message` under `publicKey` (keys and signatures
    // of the wrong length are not); an error that says why when no signature can be checked at
    // all, as when the library can't be loaded.
    tl::expected<bool, QString> verify(const QByteArray& publicKey, QByteArrayView message,
                                       const QByteArray& signature) const;

private:
    struct Crypto;
    const tl::expected<Crypto, QString>& crypto() const;

    std::string m_library;
    mutable std::unique_ptr<tl::expected<Crypto, QString>> m_crypto;  // made at the first check
};

}  // namespace vorlanex
