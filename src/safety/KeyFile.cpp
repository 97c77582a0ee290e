/*
 * Reads and writes the fixed 108-byte layout of Keys.dat through ByteReader and ByteWriter.
 * decode() reads the fields in the same order that header() and encode() write them.
 */
#include "safety/KeyFile.h"

#include "foundation/ByteIO.h"

namespace corvane {

namespace {

const QByteArray Magic = QByteArrayLiteral("CVKEYS01");

} // namespace

std::optional<KeyFile> KeyFile::decode(const QByteArray& bytes)
{
    // Any other size, longer or shorter, is refused before a single field is read.
    if (bytes.size() != Size) {
        return std::nullopt;
    }
    ByteReader reader(bytes);
    if (reader.raw(Magic.size()) != Magic) {
        return std::nullopt;
    }
    KeyFile file;
    file.algorithm = reader.u32();
    file.limits.opsLimit = reader.u32();
    file.limits.memLimit = reader.u32();
    file.salt = reader.raw(SaltSize);
    file.nonce = reader.raw(NonceSize);
    file.wrappedKey = reader.raw(WrappedKeySize);
    // Algorithm and limits are checked after reading, so no key derivation ever runs with values
    // outside libsodium's range.
    if (!reader.ok() || file.algorithm != Argon2id || !file.limits.isAcceptable()) {
        return std::nullopt;
    }
    return file;
}

QByteArray KeyFile::header() const
{
    ByteWriter writer;
    writer.raw(Magic);
    writer.u32(algorithm);
    writer.u32(limits.opsLimit);
    writer.u32(limits.memLimit);
    writer.raw(salt);
    return writer.bytes();
}

QByteArray KeyFile::encode() const
{
    // The nonce lies outside header() but is still bound by the encryption itself.
    return header() + nonce + wrappedKey;
}

} // namespace corvane
