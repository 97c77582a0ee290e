#include "foundation/AnsiText.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(AnsiText, ReadsUtf8AndFallsBackToWindows1252)
{
    EXPECT_EQ(decodeAnsi(QByteArray("Gr\xC3\xBC\xC3\x9F"
                                    "e")),
              QStringLiteral("Grüße"));
    // 0xFC alone is not UTF-8: Windows-1252 "ü"; 0x80 is the euro sign there.
    EXPECT_EQ(decodeAnsi(QByteArray("Gr\xFC\x80")), QStringLiteral("Grü€"));
}

TEST(AnsiText, FixedFieldCutsAtCharacterBoundaryAndPads)
{
    // "aé" is 3 UTF-8 bytes; a 2-byte field must not split the é.
    EXPECT_EQ(encodeAnsiField(QStringLiteral("aé"), 2), QByteArray("a "));
    EXPECT_EQ(encodeAnsiField(QStringLiteral("ab"), 4), QByteArray("ab  "));
    EXPECT_EQ(encodeAnsiField(QStringLiteral("abcdef"), 3), QByteArray("abc"));
}
