#pragma once

#include <cstddef>

namespace corvane {

// A 32-byte secret in memory that is locked against swapping and guarded against overruns; the bytes are
// wiped when the key is destroyed. Move-only, so the secret never exists twice by accident.
class SecureKey
{
public:
    static constexpr std::size_t Size = 32;

    // A key of zero bytes, ready to be filled.
    SecureKey();
    ~SecureKey();
    SecureKey(SecureKey&& other) noexcept;
    SecureKey& operator=(SecureKey&& other) noexcept;
    SecureKey(const SecureKey&) = delete;
    SecureKey& operator=(const SecureKey&) = delete;

    static SecureKey random();

    unsigned char* data() { return m_bytes; }
    const unsigned char* data() const { return m_bytes; }
    bool equals(const SecureKey& other) const;

private:
    void release();

    unsigned char* m_bytes = nullptr;
};

// Prepares the crypto library once; safe to call from anywhere, any number of times.
void ensureCryptoReady();

} // namespace corvane
