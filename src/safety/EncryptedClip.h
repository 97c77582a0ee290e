#pragma once

#include "foundation/ClipMarkers.h"
#include "safety/SecureKey.h"

#include <QByteArray>

#include <optional>

namespace corvane {

// The stored text of an encrypted clip: the marker, a version tag, then Base64 of the nonce, the
// ciphertext and its tag. Base64 keeps the stored text plain text, as the clip files expect.
namespace EncryptedClip {

inline const QByteArray Marker = ClipMarker::Encrypted.toLatin1();
inline const QByteArray VersionTag = QByteArrayLiteral("CV1:");

// The pieces of a stored text, checked for shape but not yet for authenticity.
struct Sealed
{
    QByteArray nonce;
    QByteArray cipherText; // ciphertext followed by the tag
};

bool hasMarker(const QByteArray& storedText);
// The stored text for a plain text under the data key: marker included, a fresh nonce every time.
QByteArray seal(const SecureKey& dataKey, const QByteArray& plainText);
// Nothing when the stored text is not an encrypted clip of this format.
std::optional<Sealed> parse(const QByteArray& storedText);
// The plain text, or nothing when the text is damaged or was sealed under another key.
std::optional<QByteArray> open(const SecureKey& dataKey, const QByteArray& storedText);

} // namespace EncryptedClip

} // namespace corvane
