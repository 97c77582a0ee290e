/*
 * Turns clip text into the stored form of an encrypted clip and back, using XChaCha20-Poly1305
 * from libsodium under the session's data key. seal() writes the marker, the version tag and
 * Base64 of a fresh nonce plus ciphertext. parse() checks that shape strictly and splits it.
 * open() runs parse() and then the authenticated decryption. The version tag is also passed as
 * associated data, so it is authenticated together with the ciphertext.
 */
#include "safety/EncryptedClip.h"

#include <sodium.h>

namespace corvane::EncryptedClip {

namespace {

// These are libsodium's sizes: a 24-byte nonce, long enough to be drawn at random for every seal,
// and a 16-byte tag.
constexpr int NonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr int TagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

const unsigned char* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

unsigned char* bytesOf(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

} // namespace

bool hasMarker(const QByteArray& storedText)
{
    // Only the marker is checked, not the version tag or the Base64, so a text that parse() would
    // reject still counts here.
    return storedText.startsWith(Marker);
}

QByteArray seal(const SecureKey& dataKey, const QByteArray& plainText)
{
    ensureCryptoReady();
    QByteArray nonce(NonceSize, '\0');
    randombytes_buf(nonce.data(), NonceSize);
    QByteArray cipherText(plainText.size() + TagSize, '\0');
    crypto_aead_xchacha20poly1305_ietf_encrypt(bytesOf(cipherText),
                                               nullptr,
                                               bytesOf(plainText),
                                               static_cast<unsigned long long>(plainText.size()),
                                               bytesOf(VersionTag),
                                               static_cast<unsigned long long>(VersionTag.size()),
                                               nullptr,
                                               bytesOf(nonce),
                                               dataKey.data());
    // Example: a 5-byte plain text gives 21 bytes of ciphertext; with the 24-byte nonce that is 45
    // bytes, which become 60 Base64 characters after the prefix.
    return Marker + VersionTag + (nonce + cipherText).toBase64();
}

std::optional<Sealed> parse(const QByteArray& storedText)
{
    const QByteArray prefix = Marker + VersionTag;
    if (!storedText.startsWith(prefix)) {
        return std::nullopt;
    }
    const QByteArray encoded = storedText.mid(prefix.size());
    // Strict decoding refuses characters outside the Base64 alphabet. The length check below asks
    // for at least a nonce and a tag, 40 bytes, so an empty plain text still parses.
    const auto base64 = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // Only the one spelling seal() writes is accepted, so that no changed character goes unnoticed.
    if (!base64 || base64.decoded.size() < NonceSize + TagSize || base64.decoded.toBase64() != encoded) {
        return std::nullopt;
    }
    return Sealed {base64.decoded.left(NonceSize), base64.decoded.mid(NonceSize)};
}

std::optional<QByteArray> open(const SecureKey& dataKey, const QByteArray& storedText)
{
    const std::optional<Sealed> sealed = parse(storedText);
    if (!sealed) {
        return std::nullopt;
    }
    ensureCryptoReady();
    // parse() guaranteed at least TagSize bytes of ciphertext, so this size is never negative; it
    // is zero for an empty clip.
    QByteArray plainText(sealed->cipherText.size() - TagSize, '\0');
    const int rejected
        = crypto_aead_xchacha20poly1305_ietf_decrypt(bytesOf(plainText),
                                                     nullptr,
                                                     nullptr,
                                                     bytesOf(sealed->cipherText),
                                                     static_cast<unsigned long long>(sealed->cipherText.size()),
                                                     bytesOf(VersionTag),
                                                     static_cast<unsigned long long>(VersionTag.size()),
                                                     bytesOf(sealed->nonce),
                                                     dataKey.data());
    // A wrong key and a changed byte both end here, and the two cannot be told apart.
    if (rejected) {
        return std::nullopt;
    }
    return plainText;
}

} // namespace corvane::EncryptedClip
