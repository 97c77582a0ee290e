/*
 * Derives a wrapping key from the master password with Argon2id and uses it to seal or open the
 * 32-byte data key with XChaCha20-Poly1305. create() makes a random data key and wraps it. wrap()
 * fills a KeyFile with a fresh salt and nonce. unwrap() reverses wrap() and is the only check of
 * the password. The file's header is associated data, so a changed algorithm, limit or salt makes
 * unwrap() fail just as a wrong password would.
 */
#include "safety/MasterKey.h"

#include <new>
#include <sodium.h>

namespace corvane::MasterKey {

namespace {

// These tie the fixed Keys.dat layout to libsodium's sizes, so the build stops if they ever
// differ.
static_assert(KeyFile::SaltSize == crypto_pwhash_argon2id_SALTBYTES);
static_assert(KeyFile::NonceSize == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(KeyFile::WrappedKeySize == SecureKey::Size + crypto_aead_xchacha20poly1305_ietf_ABYTES);

const unsigned char* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

unsigned char* bytesOf(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    randombytes_buf(bytes.data(), static_cast<std::size_t>(size));
    return bytes;
}

// The key-encryption key of a password under the file's salt and limits.
SecureKey deriveWrappingKey(const KeyFile& file, const QString& password)
{
    SecureKey key;
    // The password is hashed as UTF-8 bytes. The copy is zeroed as soon as hashing ends, whether
    // it failed or not.
    QByteArray secret = password.toUtf8();
    const int failed = crypto_pwhash(key.data(),
                                     SecureKey::Size,
                                     secret.constData(),
                                     static_cast<unsigned long long>(secret.size()),
                                     bytesOf(file.salt),
                                     file.limits.opsLimit,
                                     file.limits.memLimit,
                                     crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(secret.data(), static_cast<std::size_t>(secret.size()));
    // crypto_pwhash fails chiefly when it cannot get its memory. Throwing bad_alloc lets
    // withMemory in EncryptionSession report NoMemory.
    if (failed) {
        throw std::bad_alloc();
    }
    return key;
}

} // namespace

KeyFile wrap(const SecureKey& dataKey, const QString& password, KdfLimits limits)
{
    ensureCryptoReady();
    KeyFile file;
    file.limits = limits;
    // A new salt and nonce on every wrap means that wrapping the same key under the same password
    // never gives the same file.
    file.salt = randomBytes(KeyFile::SaltSize);
    file.nonce = randomBytes(KeyFile::NonceSize);
    const SecureKey wrappingKey = deriveWrappingKey(file, password);
    // The header is built only after the limits and salt are set, because it carries them; the
    // algorithm keeps its Argon2id default.
    const QByteArray header = file.header();
    file.wrappedKey = QByteArray(KeyFile::WrappedKeySize, '\0');
    crypto_aead_xchacha20poly1305_ietf_encrypt(bytesOf(file.wrappedKey),
                                               nullptr,
                                               dataKey.data(),
                                               SecureKey::Size,
                                               bytesOf(header),
                                               static_cast<unsigned long long>(header.size()),
                                               nullptr,
                                               bytesOf(file.nonce),
                                               wrappingKey.data());
    return file;
}

Created create(const QString& password, KdfLimits limits)
{
    // A fresh random data key is returned together with its file, so the caller can log on without
    // deriving the key again.
    SecureKey dataKey = SecureKey::random();
    KeyFile file = wrap(dataKey, password, limits);
    return {std::move(file), std::move(dataKey)};
}

std::optional<SecureKey> unwrap(const KeyFile& file, const QString& password)
{
    // Repeats the checks of decode(), so a KeyFile built elsewhere cannot reach the derivation
    // with wrong sizes or limits.
    if (file.salt.size() != KeyFile::SaltSize || file.nonce.size() != KeyFile::NonceSize
        || file.wrappedKey.size() != KeyFile::WrappedKeySize || !file.limits.isAcceptable()) {
        return std::nullopt;
    }
    ensureCryptoReady();
    const SecureKey wrappingKey = deriveWrappingKey(file, password);
    const QByteArray header = file.header();
    SecureKey dataKey;
    const int rejected = crypto_aead_xchacha20poly1305_ietf_decrypt(dataKey.data(),
                                                                    nullptr,
                                                                    nullptr,
                                                                    bytesOf(file.wrappedKey),
                                                                    KeyFile::WrappedKeySize,
                                                                    bytesOf(header),
                                                                    static_cast<unsigned long long>(header.size()),
                                                                    bytesOf(file.nonce),
                                                                    wrappingKey.data());
    // A wrong password yields a different wrapping key, and the tag check rejects it. An altered
    // header or nonce is rejected the same way.
    if (rejected) {
        return std::nullopt;
    }
    return dataKey;
}

} // namespace corvane::MasterKey
