/*
 * Owns one libsodium secure allocation per key. The constructor allocates and zeroes it, a move
 * hands the pointer over and leaves the source null, and release wipes and frees it.
 */
#include "safety/SecureKey.h"

#include <new>
#include <sodium.h>
#include <stdexcept>
#include <utility>

namespace corvane {

void ensureCryptoReady()
{
    if (sodium_init() < 0) {
        throw std::runtime_error("the crypto library cannot start");
    }
}

SecureKey::SecureKey()
{
    ensureCryptoReady();
    // sodium_malloc locks the pages and surrounds them with guard pages.
    m_bytes = static_cast<unsigned char*>(sodium_malloc(Size));
    if (!m_bytes) {
        throw std::bad_alloc();
    }
    // A fresh key is all zero bytes, so a key that is made but never filled holds no leftover
    // contents.
    sodium_memzero(m_bytes, Size);
}

SecureKey::~SecureKey()
{
    release();
}

SecureKey::SecureKey(SecureKey&& other) noexcept
    : m_bytes(std::exchange(other.m_bytes, nullptr))
{ }

SecureKey& SecureKey::operator=(SecureKey&& other) noexcept
{
    if (this != &other) {
        release();
        m_bytes = std::exchange(other.m_bytes, nullptr);
    }
    return *this;
}

SecureKey SecureKey::random()
{
    SecureKey key;
    randombytes_buf(key.m_bytes, Size);
    return key;
}

bool SecureKey::equals(const SecureKey& other) const
{
    // A moved-from key, with its null pointer, never compares equal, not even to another empty
    // key. sodium_memcmp compares the 32 bytes in constant time.
    return m_bytes && other.m_bytes && sodium_memcmp(m_bytes, other.m_bytes, Size) == 0;
}

void SecureKey::release()
{
    if (m_bytes) {
        sodium_memzero(m_bytes, Size);
        sodium_free(m_bytes);
        m_bytes = nullptr;
    }
}

} // namespace corvane
