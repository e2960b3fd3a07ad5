#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace vorlanex {

// Ed25519 signatures, checked with OpenSSL (loaded at the first check).
namespace Ed25519Signature {

inline constexpr int publicKeyBytes = 32;
inline constexpr int signatureBytes = 64;

// True only when `signature` is a valid signature of `message` under `publicKey`; keys and
// signatures of the wrong length are refused.
bool verify(const QByteArray& publicKey, QByteArrayView message, const QByteArray& signature);

}  // namespace Ed25519Signature
}  // namespace vorlanex
