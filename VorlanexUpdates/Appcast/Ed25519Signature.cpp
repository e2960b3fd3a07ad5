/*
 * Answers yes or no to whether an Ed25519 signature holds, through OpenSSL functions looked up at
 * run time. Lengths are checked first, then the function table is loaded once and shared by later
 * calls, then a key and a context are built for the single verification. Every failure on the way,
 * from a missing library to a refused key, gives false; only the failed load is logged.
 */
#include "VorlanexUpdates/Appcast/Ed25519Signature.hpp"

#include "Foundation/Log.hpp"

#include <dlfcn.h>
#include <openssl/evp.h>

#include <memory>
#include <optional>

namespace vorlanex::Ed25519Signature {
namespace {

// The OpenSSL functions a check calls, from libcrypto loaded at the first check: a signature is
// checked once for each downloaded update, and the library is too large to keep mapped all the
// time before that.
struct Crypto {
    // Types are taken from the OpenSSL header without linking to the functions, so a pointer can't
    // drift from its declaration.
    decltype(&EVP_PKEY_new_raw_public_key) newRawPublicKey = nullptr;
    decltype(&EVP_PKEY_free) freeKey = nullptr;
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_DigestVerifyInit) verifyInit = nullptr;
    decltype(&EVP_DigestVerify) verify = nullptr;
};

// The field passed in fixes the type that the looked-up address is cast to.
template <typename Function>
bool bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

std::optional<Crypto> load() {
    // RTLD_NOW resolves symbols at once, so a broken library fails here and not in the middle of a
    // check; RTLD_LOCAL keeps its symbols from libraries loaded later. The handle stays open
    // because the table points into the library.
    void* const library = ::dlopen(VORLANEX_LIBCRYPTO, RTLD_NOW | RTLD_LOCAL);
    Crypto crypto;
    // Stops at the first missing function, so a half-filled table is never returned.
    if (library && bind(library, "EVP_PKEY_new_raw_public_key", crypto.newRawPublicKey) &&
        bind(library, "EVP_PKEY_free", crypto.freeKey) && bind(library, "EVP_MD_CTX_new", crypto.newContext) &&
        bind(library, "EVP_MD_CTX_free", crypto.freeContext) &&
        bind(library, "EVP_DigestVerifyInit", crypto.verifyInit) && bind(library, "EVP_DigestVerify", crypto.verify)) {
        return crypto;
    }
    beamwisp::Logger(VORLANEX_MAKER_ID ".updates", "updater")
        .error("OpenSSL's {} couldn't be loaded, so no update's signature can be checked",
               {beamwisp::LogValue::publicText(VORLANEX_LIBCRYPTO)});
    return std::nullopt;
}

// Absent when libcrypto can't be loaded: then no signature holds.
const std::optional<Crypto>& crypto() {
    // Runs once, even with several threads; a failure is kept too and not retried until the
    // program restarts.
    static const std::optional<Crypto> loaded = load();
    return loaded;
}

}  // namespace

bool verify(const QByteArray& publicKey, QByteArrayView message, const QByteArray& signature) {
    // Comes before the load, so input of the wrong size never maps the library.
    if (publicKey.size() != publicKeyBytes || signature.size() != signatureBytes) return false;
    const auto& openssl = crypto();
    if (!openssl) return false;
    const std::unique_ptr<EVP_PKEY, decltype(openssl->freeKey)> key(
        openssl->newRawPublicKey(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.data()),
                                 static_cast<std::size_t>(publicKey.size())),
        openssl->freeKey);
    if (!key) return false;
    // Declared after the key, so it is freed before the key it was set up with.
    const std::unique_ptr<EVP_MD_CTX, decltype(openssl->freeContext)> context(openssl->newContext(),
                                                                              openssl->freeContext);
    // The digest is null because Ed25519 does its own hashing; OpenSSL refuses one here.
    if (!context || openssl->verifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // OpenSSL returns 1 for a match, and 0 or another value for a mismatch or an error, so a plain
    // truth test would accept errors.
    return openssl->verify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                           static_cast<std::size_t>(signature.size()),
                           reinterpret_cast<const unsigned char*>(message.data()),
                           static_cast<std::size_t>(message.size())) == 1;
}

}  // namespace vorlanex::Ed25519Signature
