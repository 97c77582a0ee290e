/*
 * Checks printableText, which turns bytes or text from outside into one line fit for display.
 * Invalid UTF-8, control characters, bidirectional overrides, zero-width spaces and lone
 * surrogates each become U+FFFD, and a result longer than the limit keeps its start and end around
 * an ellipsis.
 */
#include "foundation/PrintableText.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(PrintableText, NamesFromElsewhereShowOnOneLineAsTheyAre)
{
    // U+FFFD, the character that each hidden or invalid character is turned into.
    const QString replaced(QChar(0xFFFD));
    const struct
    {
        const char* name;
        QByteArray bytes;
        qsizetype maxLength;
        QString shown;
    } cases[] = {
        {"a plain path stays", "/usr/bin/python3", 160, QStringLiteral("/usr/bin/python3")},
        {"UTF-8 is read as such", "/home/j\xc3\xbcrgen/tool", 160, QStringLiteral("/home/jürgen/tool")},
        {"a line break cannot fake a second line",
         "/tmp/x\nProgram: /usr/bin/ssh",
         160,
         QStringLiteral("/tmp/x") + replaced + QStringLiteral("Program: /usr/bin/ssh")},
        {"a tab and an escape sequence are shown as such",
         "a\tb\x1b[31m",
         160,
         QStringLiteral("a") + replaced + QStringLiteral("b") + replaced + QStringLiteral("[31m")},
        // U+202E RIGHT-TO-LEFT OVERRIDE would show "/tmp/evil.txt" backwards as "txt.live".
        {"a bidirectional override is no longer one",
         "/tmp/\xe2\x80\xae"
         "txt.live",
         160,
         QStringLiteral("/tmp/") + replaced + QStringLiteral("txt.live")},
        {"a zero-width space is visible",
         "/usr/bin/s\xe2\x80\x8bsh",
         160,
         QStringLiteral("/usr/bin/s") + replaced + QStringLiteral("sh")},
        {"bytes that are not UTF-8 are replaced", "/tmp/\xff\xfe", 160, QStringLiteral("/tmp/") + replaced + replaced},
        {"a long name keeps its start and its end",
         QByteArray("/") + QByteArray(300, 'a') + "/tool",
         11,
         QStringLiteral("/aaaa") + QChar(0x2026) + QStringLiteral("/tool")},
        {"a name of the length allowed is whole", "/bin/tool", 9, QStringLiteral("/bin/tool")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit counts QString units; in the long case 11 gives 5 + 1 + 5: "/aaaa", an
        // ellipsis, then "/tool".
        const QString shown = printableText(c.bytes, c.maxLength);
        EXPECT_EQ(shown, c.shown);
        // In every case the result fits within the limit.
        EXPECT_LE(shown.size(), c.maxLength);
    }
}

TEST(PrintableText, ALoneSurrogateInATextIsReplaced)
{
    const QString broken = QStringLiteral("caption") + QChar(0xD800);
    // The QString overload replaces a lone high surrogate the same way.
    EXPECT_EQ(printableText(broken, 100), QStringLiteral("caption") + QChar(0xFFFD));
}
