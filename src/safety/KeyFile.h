#pragma once

#include "safety/KdfLimits.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

// Keys.dat: the clips' data key, wrapped under a key derived from the master password. Its existence
// means that a master password is set. Layout, integers little-endian:
//   8 bytes magic "CVKEYS01"; Long algorithm; Long opslimit; Long memlimit (bytes); 16 bytes salt;
//   24 bytes nonce; 48 bytes wrapped data key (32 bytes ciphertext + 16 bytes tag).
// The header up to the salt is authenticated with the wrapped key, so no byte can change unnoticed.
struct KeyFile
{
    static inline const QString FileName = QStringLiteral("Keys.dat");
    static constexpr std::uint32_t Argon2id = 2;
    static constexpr int SaltSize = 16;
    static constexpr int NonceSize = 24;
    static constexpr int WrappedKeySize = 48;
    static constexpr int HeaderSize = 8 + 3 * 4 + SaltSize;
    static constexpr int Size = HeaderSize + NonceSize + WrappedKeySize;

    std::uint32_t algorithm = Argon2id;
    KdfLimits limits;
    QByteArray salt;
    QByteArray nonce;
    QByteArray wrappedKey;

    // Nothing when the bytes are not a key file this program can use.
    static std::optional<KeyFile> decode(const QByteArray& bytes);
    QByteArray encode() const;
    // The bytes bound to the wrapped key as associated data.
    QByteArray header() const;
};

} // namespace corvane
