/*
 * Checks X11Clipboard against a live X server from the test session, with xclip standing in for
 * another program on both sides of the clipboard. Records the clipboard puts are read back by
 * xclip under X targets, and bytes xclip copies are read back as format records. The fixture
 * counts change-handler calls so that xclipIn can wait until the clipboard has seen a foreign copy
 * before a test opens it. Reading availability, records or formats happens between open and close.
 */
#include "platform/x11/X11Clipboard.h"

#include "TestSupport.h"
#include "WaitUntil.h"
#include "X11Session.h"
#include "foundation/AnsiText.h"
#include "picture/Dib.h"
#include "platform/ClipboardMapping.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString MarkerName = QStringLiteral("CORVANE_CLIPBOARD_PO");
const QString MarkerTarget = QStringLiteral("application/x-corvane-clipboard-po");

// Returns the bytes another program would get for one target of the current clipboard selection.
QByteArray xclipOut(const QString& target)
{
    return X11Session::current()->readClipboard(target);
}

class X11ClipboardFixture : public ::testing::Test
{
protected:
    X11ClipboardFixture()
    {
        // Every change the clipboard reports bumps the counter; xclipIn waits on it.
        clipboard.setChangeHandler([this] { ++changes; });
    }

    // Another program copies these bytes under one target.
    void xclipIn(const QString& target, const QByteArray& bytes)
    {
        // xclip takes its input as a file name, so the bytes go through a temporary file that
        // lives until this function returns.
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(bytes);
        file.flush();
        // Taking the count first means the wait below needs one change after this copy, not an
        // earlier one.
        const int before = changes;
        // Runs through sh so that DISPLAY points at the test session; xclip's output is discarded.
        QProcess::execute(QStringLiteral("sh"),
                          {QStringLiteral("-c"),
                           QStringLiteral("DISPLAY=%1 xclip -selection clipboard -t '%2' -i '%3' >/dev/null 2>&1")
                               .arg(X11Session::current()->display(), target, file.fileName())});
        // The result is not checked, so a copy that never arrives shows up later as a failed open
        // or read.
        waitUntil([&] { return changes >= before + 1; }, 5000);
    }

    // The codec turns images into DIB bytes, turns DIB bytes back into images, and decodes narrow
    // text.
    X11Clipboard clipboard {MarkerName,
                            MarkerTarget,
                            {[](const QImage& image) { return imageToDib(image); },
                             [](const QByteArray& dib) { return dibToImage(dib); },
                             [](const QByteArray& narrow) { return decodeAnsi(narrow); }}};
    int changes = 0;
};

} // namespace

TEST_F(X11ClipboardFixture, WhatWePutIsWhatAnotherProgramReads)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    const std::uint32_t html = clipboard.registerFormat(ClipboardNames::HtmlFormat);
    const std::uint32_t rtf = clipboard.registerFormat(ClipboardNames::RichTextFormat);
    const std::uint32_t custom = clipboard.registerFormat(QStringLiteral("application/x-custom"));
    const std::uint32_t marker = clipboard.registerFormat(MarkerName);
    // All records go out in one put, and each is then read under its X target: UnicodeText as
    // UTF8_STRING, the HTML format as text/html, the DIB as PNG, the drop list as a URI list, RTF
    // as text/rtf, the custom name as itself and the marker name as MarkerTarget.
    ASSERT_TRUE(clipboard.put({
        {{ClipFormatId::UnicodeText, QString()}, unicodeTextRecord(QStringLiteral("Grüße 中文"))},
        {{ClipFormatId::Text, QString()}, narrowTextRecord(QStringLiteral("Grüße 中文"))},
        {{html, ClipboardNames::HtmlFormat}, wrapHtmlFormat("<b>bold</b>")},
        {{ClipFormatId::Dib, QString()}, imageToDib(picture)},
        {{ClipFormatId::HDrop, QString()}, dropFilesRecord({QStringLiteral("/tmp/a b.txt")})},
        {{rtf, ClipboardNames::RichTextFormat}, "{\\rtf1 x}"},
        {{custom, QStringLiteral("application/x-custom")}, "custom bytes"},
        {{marker, MarkerName}, "ok"},
    }));

    EXPECT_EQ(QString::fromUtf8(xclipOut(QStringLiteral("UTF8_STRING"))), QStringLiteral("Grüße 中文"));
    EXPECT_TRUE(xclipOut(QStringLiteral("text/html")).contains("<b>bold</b>"));
    QImage read;
    ASSERT_TRUE(read.loadFromData(xclipOut(QStringLiteral("image/png")), "PNG"));
    EXPECT_EQ(read.size(), QSize(30, 20));
    EXPECT_EQ(QColor(read.pixel(5, 5)), QColor(10, 200, 30));
    EXPECT_EQ(xclipOut(QStringLiteral("text/uri-list")).trimmed(), QByteArray("file:///tmp/a%20b.txt"));
    EXPECT_EQ(xclipOut(QStringLiteral("text/rtf")), QByteArray("{\\rtf1 x}"));
    EXPECT_EQ(xclipOut(QStringLiteral("application/x-custom")), QByteArray("custom bytes"));
    EXPECT_EQ(xclipOut(MarkerTarget), QByteArray("ok"));
    ASSERT_TRUE(clipboard.open());
    EXPECT_TRUE(clipboard.isAvailable(marker));
    clipboard.close();
}

TEST_F(X11ClipboardFixture, ALoneNarrowTextIsReadAsUtf8OrWindows1252)
{
    struct Case
    {
        QByteArray record;
        QString expected;
    };
    // Both records end in a NUL that does not appear in the text. The first is valid UTF-8 for
    // "café"; the second is not, so it falls back to Windows-1252, where E9 is é and 80 is €.
    for (const Case& c : {Case {QByteArray("caf\xC3\xA9\0", 6), QStringLiteral("café")},
                          Case {QByteArray("caf\xE9 \x80\0", 7), QStringLiteral("café €")}}) {
        ASSERT_TRUE(clipboard.put({{{ClipFormatId::Text, QString()}, c.record}}));
        EXPECT_EQ(QString::fromUtf8(xclipOut(QStringLiteral("UTF8_STRING"))), c.expected);
    }
}

TEST_F(X11ClipboardFixture, WhatAnotherProgramCopiesBecomesFormatRecords)
{
    struct Case
    {
        QString target;
        QByteArray bytes;
        std::uint32_t id; // 0: a registered format named by the target
        std::function<bool(const QByteArray&)> holds;
    };
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    // Id 0 means a format registered under a name, not one of the fixed ids. UTF8_STRING yields
    // both a UnicodeText record and a Text record, and the Text record keeps the UTF-8 bytes plus
    // a terminating NUL (six bytes).
    const std::vector<Case> cases {
        {QStringLiteral("UTF8_STRING"),
         "caf\xC3\xA9",
         ClipFormatId::UnicodeText,
         [](const QByteArray& r) { return textFromUnicodeRecord(r) == QStringLiteral("café"); }},
        {QStringLiteral("UTF8_STRING"),
         "caf\xC3\xA9",
         ClipFormatId::Text,
         [](const QByteArray& r) { return r == QByteArray("caf\xC3\xA9", 6); }},
        {QStringLiteral("text/html"),
         "<i>x</i>",
         0,
         [](const QByteArray& r) { return r.startsWith("Version:0.9") && unwrapHtmlFormat(r).contains("<i>x</i>"); }},
        {QStringLiteral("image/png"),
         png,
         ClipFormatId::Dib,
         [](const QByteArray& r) { return dibToImage(r).size() == QSize(8, 6); }},
        {QStringLiteral("text/uri-list"),
         "file:///etc/hostname\r\n",
         ClipFormatId::HDrop,
         [](const QByteArray& r) { return pathsFromDropFiles(r) == QStringList {QStringLiteral("/etc/hostname")}; }},
        {QStringLiteral("application/x-special"), "raw", 0, [](const QByteArray& r) { return r == "raw"; }},
    };
    for (const auto& c : cases) {
        xclipIn(c.target, c.bytes);
        ASSERT_TRUE(clipboard.open()) << c.target.toStdString();
        std::uint32_t id = c.id;
        if (id == 0) {
            // Incoming text/html is found under the HTML format name, not under the target name.
            id = clipboard.registerFormat(c.target == QLatin1String("text/html") ? ClipboardNames::HtmlFormat
                                                                                 : c.target);
        }
        const auto bytes = clipboard.read(id);
        ASSERT_TRUE(bytes.has_value()) << c.target.toStdString();
        EXPECT_TRUE(c.holds(*bytes)) << c.target.toStdString();
        // The meta targets never show as formats.
        for (const ClipFormat& format : clipboard.formats()) {
            EXPECT_NE(format.name, QStringLiteral("TARGETS"));
        }
        clipboard.close();
    }
}

// A foreign copy has no marker until add puts one on it, and the next foreign copy drops it again.
TEST_F(X11ClipboardFixture, MarkingForeignContentLastsUntilTheNextCopy)
{
    xclipIn(QStringLiteral("UTF8_STRING"), "first");
    const std::uint32_t marker = clipboard.registerFormat(MarkerName);
    ASSERT_TRUE(clipboard.open());
    EXPECT_FALSE(clipboard.isAvailable(marker));
    EXPECT_TRUE(clipboard.add({{marker, MarkerName}, "ok"}));
    EXPECT_TRUE(clipboard.isAvailable(marker));
    clipboard.close();

    xclipIn(QStringLiteral("UTF8_STRING"), "second");
    ASSERT_TRUE(clipboard.open());
    EXPECT_FALSE(clipboard.isAvailable(marker));
    clipboard.close();
}
