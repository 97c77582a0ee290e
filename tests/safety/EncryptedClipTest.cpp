/*
 * Checks EncryptedClip, which seals clip bytes under a SecureKey into text that starts with the
 * marker " $$Encrypted$$ CV1:" and opens such text back into bytes. Tests round-trip texts of many
 * sizes and encodings, confirm the sealed text is printable ASCII that hides the secret and
 * differs on every seal, and expect open to give no value for any flipped bit, another key or a
 * malformed text.
 */
#include "safety/EncryptedClip.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// XOR with 1 << bit changes just that bit; e.g. 'a' (0x61) with bit 0 becomes 0x60. The copy taken
// by value leaves the caller's bytes intact.
QByteArray flipBit(QByteArray bytes, qsizetype index, int bit)
{
    bytes[index] = static_cast<char>(bytes.at(index) ^ (1 << bit));
    return bytes;
}

} // namespace

TEST(EncryptedClip, RoundTripsEveryKindOfText)
{
    const SecureKey key = SecureKey::random();
    // Empty, one byte, 32 bytes, 1 MiB, mixed scripts with CRLF, and bytes with embedded NULs,
    // whose length of 13 is given so the literal is not cut at the first NUL.
    const QList<QByteArray> texts = {
        QByteArray(),
        QByteArrayLiteral("x"),
        QByteArray(32, 'k'),
        QByteArray(1024 * 1024, 'm'),
        QStringLiteral("Grüße, Καλημέρα, 中文, 😀\r\nзаметка").toUtf8(),
        QByteArray("\0binary\0bytes", 13),
    };
    for (const QByteArray& text : texts) {
        const QByteArray stored = EncryptedClip::seal(key, text);
        ASSERT_TRUE(EncryptedClip::hasMarker(stored));
        const std::optional<QByteArray> opened = EncryptedClip::open(key, stored);
        ASSERT_TRUE(opened.has_value()) << text.size();
        EXPECT_EQ(*opened, text);
    }
}

TEST(EncryptedClip, StoredTextIsPlainAsciiAndHidesTheText)
{
    const SecureKey key = SecureKey::random();
    const QByteArray secret = QStringLiteral("my bank pin is 4711 — ünïcödé").toUtf8();
    const QByteArray first = EncryptedClip::seal(key, secret);
    const QByteArray second = EncryptedClip::seal(key, secret);

    EXPECT_TRUE(first.startsWith(" $$Encrypted$$ CV1:"));
    EXPECT_NE(first, second) << "every seal takes a fresh nonce";
    EXPECT_FALSE(first.contains("4711"));
    for (char c : first) {
        // Only 0x20 through 0x7E, so the sealed text holds no control bytes and no high-bit bytes.
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << int(c);
    }
}

TEST(EncryptedClip, EverySingleFlippedBitIsDetected)
{
    const SecureKey key = SecureKey::random();
    const QByteArray stored = EncryptedClip::seal(key, QByteArrayLiteral("a short secret"));
    // Each bit of each byte is flipped in turn, so a 100-byte text is opened 800 times.
    for (qsizetype index = 0; index < stored.size(); ++index) {
        for (int bit = 0; bit < 8; ++bit) {
            EXPECT_FALSE(EncryptedClip::open(key, flipBit(stored, index, bit)).has_value())
                << "byte " << index << " bit " << bit;
        }
    }
}

TEST(EncryptedClip, AnotherKeyCannotOpenIt)
{
    const QByteArray stored = EncryptedClip::seal(SecureKey::random(), QByteArrayLiteral("text"));
    EXPECT_FALSE(EncryptedClip::open(SecureKey::random(), stored).has_value());
}

TEST(EncryptedClip, MalformedTextsAreRefused)
{
    const SecureKey key = SecureKey::random();
    const QByteArray stored = EncryptedClip::seal(key, QByteArrayLiteral("text"));
    const QList<QByteArray> malformed = {
        QByteArray(),
        QByteArrayLiteral(" $$Encrypted$$ "),
        QByteArrayLiteral(" $$Encrypted$$ CV1:"),
        QByteArrayLiteral(" $$Encrypted$$ CV2:") + stored.mid(19),
        QByteArrayLiteral(" $$Encrypted$$ CV1:AAAA"),
        QByteArrayLiteral(" $$Encrypted$$ CV1:not base64 at all!"),
        stored.left(stored.size() - 4),
        stored + "\r\n",
        stored.mid(1),
    };
    for (const QByteArray& text : malformed) {
        EXPECT_FALSE(EncryptedClip::open(key, text).has_value()) << text.constData();
    }
}
