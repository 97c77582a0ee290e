/*
 * Names libsodium's Argon2id cost pairs and checks a pair read from a key file against libsodium's
 * bounds.
 */
#include "safety/KdfLimits.h"

#include <sodium.h>

namespace corvane {

KdfLimits KdfLimits::moderate()
{
    return {crypto_pwhash_argon2id_OPSLIMIT_MODERATE, crypto_pwhash_argon2id_MEMLIMIT_MODERATE};
}

KdfLimits KdfLimits::minimum()
{
    return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

bool KdfLimits::isAcceptable() const
{
    // Both bounds are inclusive, from MIN to SENSITIVE, so the moderate and minimum pairs pass,
    // while a file asking for more than SENSITIVE is treated as damaged.
    return opsLimit >= crypto_pwhash_argon2id_OPSLIMIT_MIN && opsLimit <= crypto_pwhash_argon2id_OPSLIMIT_SENSITIVE
        && memLimit >= crypto_pwhash_argon2id_MEMLIMIT_MIN && memLimit <= crypto_pwhash_argon2id_MEMLIMIT_SENSITIVE;
}

} // namespace corvane
