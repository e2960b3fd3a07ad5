/*
 * Checks Ed25519 signatures while keeping two answers apart: false means the signature doesn't
 * hold, an error means it could not be checked. The first check that passes the length test loads
 * the OpenSSL functions and caches either the table or the reason it failed; later checks use that
 * result. Each check then builds its own key and context and frees them on return.
 */
#include "VorlanexUpdates/Appcast/Ed25519Verifier.hpp"

#include <dlfcn.h>
#include <openssl/evp.h>

namespace vorlanex {

// The OpenSSL functions a check calls. The library is never unloaded: OpenSSL cleans up at exit.
struct Ed25519Verifier::Crypto {
    // Null until looked up; the table is stored only when all six are found.
    decltype(&EVP_PKEY_new_raw_public_key) newRawPublicKey = nullptr;
    decltype(&EVP_PKEY_free) freeKey = nullptr;
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_DigestVerifyInit) verifyInit = nullptr;
    decltype(&EVP_DigestVerify) verify = nullptr;
};

namespace {

template <typename Function>
bool bindCrypto(void* library, const char* name, Function& function) {
    // dlsym gives an untyped address; the field's own type, taken from the OpenSSL header, says
    // how it may be called.
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

}  // namespace

// Made at the first call and kept until exit, so callers may hold on to its address. Making it
// doesn't load the library yet.
const Ed25519Verifier& Ed25519Verifier::system() {
    static const Ed25519Verifier verifier(VORLANEX_LIBCRYPTO);
    return verifier;
}

Ed25519Verifier::Ed25519Verifier(std::string library) : m_library(std::move(library)) {}

// Defined here because the cached table's type is complete only in this file, and deleting it
// needs the full type.
Ed25519Verifier::~Ed25519Verifier() = default;

const tl::expected<Ed25519Verifier::Crypto, QString>& Ed25519Verifier::crypto() const {
    // A cached failure returns here as well, so one verifier never tries to load twice. The result
    // is never replaced, which keeps the returned reference valid as long as the verifier.
    if (m_crypto) return *m_crypto;
    void* const library = ::dlopen(m_library.c_str(), RTLD_NOW | RTLD_LOCAL);
    Crypto crypto;
    if (library && bindCrypto(library, "EVP_PKEY_new_raw_public_key", crypto.newRawPublicKey) &&
        bindCrypto(library, "EVP_PKEY_free", crypto.freeKey) &&
        bindCrypto(library, "EVP_MD_CTX_new", crypto.newContext) &&
        bindCrypto(library, "EVP_MD_CTX_free", crypto.freeContext) &&
        bindCrypto(library, "EVP_DigestVerifyInit", crypto.verifyInit) &&
        bindCrypto(library, "EVP_DigestVerify", crypto.verify)) {
        m_crypto = std::make_unique<tl::expected<Crypto, QString>>(crypto);
    } else {
        // Covers both a library that didn't open and a function it lacks. Reading the message
        // clears it, so it is read once, before any other dl call could change it.
        const char* why = ::dlerror();
        m_crypto = std::make_unique<tl::expected<Crypto, QString>>(
            tl::unexpected(QStringLiteral("OpenSSL's %1 couldn't be loaded (%2).")
                               .arg(QString::fromStdString(m_library),
                                    why ? QString::fromLocal8Bit(why) : QStringLiteral("no reason given"))));
    }
    return *m_crypto;
}

tl::expected<bool, QString> Ed25519Verifier::verify(const QByteArray& publicKey, QByteArrayView message,
                                                    const QByteArray& signature) const {
    // A wrong length is a plain no, given even when OpenSSL can't be loaded.
    if (publicKey.size() != publicKeyBytes || signature.size() != signatureBytes) return false;
    const auto& openssl = crypto();
    if (!openssl) return tl::unexpected(openssl.error());
    const std::unique_ptr<EVP_PKEY, decltype(openssl->freeKey)> key(
        openssl->newRawPublicKey(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.data()),
                                 static_cast<std::size_t>(publicKey.size())),
        openssl->freeKey);
    const std::unique_ptr<EVP_MD_CTX, decltype(openssl->freeContext)> context(openssl->newContext(),
                                                                              openssl->freeContext);
    // A failure here says nothing about the signature, so it is an error and not false. The null
    // digest is what Ed25519 requires, since it hashes the message itself.
    if (!key || !context || openssl->verifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return tl::unexpected(QStringLiteral("OpenSSL couldn't set up an Ed25519 check."));
    // Only 1 means a match; OpenSSL may return negative values on errors, and those count as not
    // valid.
    return openssl->verify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                           static_cast<std::size_t>(signature.size()),
                           reinterpret_cast<const unsigned char*>(message.data()),
                           static_cast<std::size_t>(message.size())) == 1;
}

}  // namespace vorlanex
