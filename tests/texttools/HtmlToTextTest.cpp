/*
 * Tests htmlToText, which turns an HTML fragment into plain text with CRLF line breaks, and
 * decodeHtmlEntity, which maps an entity name or decimal number to a single character. Each
 * conversion case pairs an input with the exact expected output.
 */
#include "texttools/HtmlToText.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>
#include <vector>

namespace corvane {
namespace {

struct Case
{
    QString input;
    QString expected;
};

// Runs every case and prints the input with any failure.
void expectConversions(const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        EXPECT_EQ(htmlToText(c.input), c.expected) << "input: " << c.input.toStdString();
    }
}

TEST(HtmlToText, DecodeHtmlEntity)
{
    // Names match without regard to case except where case picks the letter: eacute gives é, while
    // Eacute and EACUTE give É. An unknown name or a hex number yields an empty string, which
    // still counts as a value. "#0150" gives an en dash rather than code 150.
    const std::vector<Case> cases {
        {"quot", "\""},
        {"AMP", "&"},
        {"lt", "<"},
        {"gt", ">"},
        {"#65", "A"},
        {"#0150", QStringLiteral("\u2013")},
        {"#255", QStringLiteral("\u00ff")},
        {"nbsp", QStringLiteral("\u00a0")},
        {"sup1", QStringLiteral("\u00b9")},
        {"iquest", QStringLiteral("\u00bf")},
        {"times", QStringLiteral("\u00d7")},
        {"szlig", QStringLiteral("\u00df")},
        {"divide", QStringLiteral("\u00f7")},
        {"YUML", QStringLiteral("\u00ff")},
        {"eacute", QStringLiteral("\u00e9")},
        {"Eacute", QStringLiteral("\u00c9")},
        {"EACUTE", QStringLiteral("\u00c9")},
        {"agrave", QStringLiteral("\u00e0")},
        {"THORN", QStringLiteral("\u00de")},
        {"oslash", QStringLiteral("\u00f8")},
        {"bogus", ""},
        {"#x41", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeHtmlEntity(c.input), c.expected) << c.input.toStdString();
    }
    // Numbers above 255, including ones too large for an int, give no value at all.
    EXPECT_FALSE(decodeHtmlEntity("#256").has_value());
    EXPECT_FALSE(decodeHtmlEntity("#99999999999999").has_value());
}

TEST(HtmlToText, TextAndEntities)
{
    // A text without any tag is returned unchanged, entities included. A "&" with no ";" within
    // seven characters stays as text. Runs of spaces, tabs and line breaks become one space.
    expectConversions({
        {"<b>Fish &amp; chips</b>", "Fish & chips"},
        {"Fish &amp; chips", "Fish &amp; chips"},
        {"<i>&nbsp;</i>", QStringLiteral("\u00a0")},
        {"<i>&#65;</i>", "A"},
        {"<i>&eacute;&Eacute;</i>", QStringLiteral("\u00e9\u00c9")},
        {"<i>a&bogus;b</i>", "ab"},
        {"<i>a & b</i>", "a & b"},
        {"<i>&a&amp;</i>", "&a&"},
        // The ";" may stand up to seven characters after the "&".
        {"<i>&abcdef;x</i>", "x"},
        {"<i>&abcdefg;</i>", "&abcdefg;"},
        // A character above 255 leaves the whole text as it was.
        {"<i>&#8220;quoted</i>", "<i>&#8220;quoted</i>"},
        {"<p>a\r\n   b\tc</p>", "a b c"},
        {"<b>- x</b>", " x"},
        {"<b>a</b> - <b>b</b>", "a - b"},
        {"<b>abc<i", "abc"},
    });
}

TEST(HtmlToText, ParagraphsAndBreaks)
{
    // Each paragraph ends with a blank line. Repeated breaks collapse, and breaks before any text
    // vanish. Options start a new tab-indented line. A line of 74 characters and a space breaks
    // before the next word.
    expectConversions({
        {"<p>One</p><p>Two</p>", "One\r\n\r\nTwo"},
        {"<P align=left>One<P>Two", "One\r\n\r\nTwo"},
        {"<b>a<br>b<br/>c<br />d</b>", "a\r\nb\r\nc\r\nd"},
        {"<br><br>a<br><br>b", "a\r\nb"},
        {"<select><option>a<option>b</select>", "\r\n\ta\r\n\tb"},
        {"<b>" + QString(74, u'x') + " y</b>", QString(74, u'x') + " \r\ny"},
    });
}

TEST(HtmlToText, Lists)
{
    // Each list opens with three line breaks and closes with two, and numbering restarts at 1 in
    // each ordered list.
    expectConversions({
        {"x<ol><li>one</li><li>two</li></ol>y", "x\r\n\r\n\r\n1. one\r\n2. two\r\n\r\ny"},
        {"x<ul><li>a<li>b</ul>", QStringLiteral("x\r\n\r\n\r\n\u2022 a\r\n\u2022 b\r\n\r\n")},
        {"<ol><li>a</ol><ol><li>b</ol>", "\r\n\r\n\r\n1. a\r\n\r\n\r\n\r\n\r\n1. b\r\n\r\n"},
    });
}

TEST(HtmlToText, Tables)
{
    const QString forty(40, u'a');
    // Short cells of a row share one line, separated by three spaces. When cells are long, contain
    // breaks or paragraphs, or nest a table, each cell goes on its own line after a blank line.
    expectConversions({
        {"<table><tr><td>a</td><td>b</td></tr></table>", "\r\na   b"},
        {"<table><tr><td>" + forty + "</td><td>" + forty + "</td></tr></table>", "\r\n\r\n" + forty + "\r\n" + forty},
        {"<table><tr><td>a<br>b</td><td>c</td></tr></table>", "\r\n\r\na\r\nb\r\nc"},
        {"<table><tr><td>a<p>b</td></tr></table>", "\r\n\r\na\r\n\r\nb"},
        {"<table><tr><td>a<table><tr><td>b</td></tr></table></td></tr></table>", "\r\n\r\na\r\n\r\nb"},
        // A row whose end never comes is laid out as a long row; the text after it is kept.
        {"<tr><td>a</td><td>b", "\r\n\r\na\r\nb"},
        // Rows whose end tags were left out end at the next row.
        {"<table><tr><td>a<td>b<tr><td>c</table>", "\r\na   b\r\nc"},
    });
}

TEST(HtmlToText, HiddenContent)
{
    // Script text and comments vanish, including a comment that is never closed. The title is kept
    // and followed by a blank line before the body.
    expectConversions({
        {"<body>a<script>var x = 1; document.write('<li>');</script>b<!-- hidden <b>x</b> -->c</body>", "abc"},
        // Spaces inside the closing dashes do not matter.
        {"<body>x<!-- a - - >y", "xy"},
        {"<body>a<!-- never closed", "a"},
        {"<html><head><title>T</title></head><body>x</body></html>", "T\r\n\r\nx"},
        {"<html>\r\n<body>\r\nx\r\n</body></html>", "\r\nx "},
    });
}

} // namespace
} // namespace corvane
