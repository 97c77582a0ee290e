#pragma once

#include "safety/KdfLimits.h"
#include "safety/KeyFile.h"
#include "safety/SecureKey.h"

#include <QString>

#include <optional>

namespace corvane {

// The data key that encrypts every clip, and how a master password wraps it into Keys.dat. The data key
// never changes; a new password only wraps it again, so no clip has to be rewritten.
// The key derivation can need hundreds of megabytes; when they cannot be had, std::bad_alloc is thrown.
namespace MasterKey {

struct Created
{
    KeyFile file;
    SecureKey dataKey;
};

// A fresh random data key, wrapped under the password with a fresh salt.
Created create(const QString& password, KdfLimits limits);
// The data key, or nothing when the password is wrong or the file was altered.
std::optional<SecureKey> unwrap(const KeyFile& file, const QString& password);
// The same data key wrapped under another password, with a fresh salt and nonce.
KeyFile wrap(const SecureKey& dataKey, const QString& password, KdfLimits limits);

} // namespace MasterKey

} // namespace corvane
