#include "safety/EncryptedClip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const corvane::SecureKey key = corvane::SecureKey::random();
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<corvane::EncryptedClip::Sealed> sealed = corvane::EncryptedClip::parse(text);
    if (sealed) {
        // Only the one spelling of the pieces is accepted.
        const QByteArray spelled = corvane::EncryptedClip::Marker + corvane::EncryptedClip::VersionTag
            + (sealed->nonce + sealed->cipherText).toBase64();
        if (spelled != text) {
            __builtin_trap();
        }
    }
    // No text made up without the key may open.
    if (corvane::EncryptedClip::open(key, text)) {
        __builtin_trap();
    }
    return 0;
}
