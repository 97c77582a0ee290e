/*
 * Checks the server-free half of the X11 clipboard reading. laterTargets picks which further
 * targets to request once an owner's target list is known, beyond those asked for at once;
 * toSnapshot turns a SelectionRead, meaning the owner, whether TARGETS was answered, the target
 * list and the bytes per target, into a ClipboardSnapshot of format records. snapshotOf builds
 * complete reads, utf16 produces little-endian UTF-16 the way browsers send it, and recorded and
 * recordedTargets load captured program output from the test data folder. A snapshot lists the
 * offered formats separately from the records it could build.
 */
#include "platform/x11/X11SelectionMapping.h"

#include "picture/Dib.h"
#include "platform/ClipboardMapping.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

const QString MarkerName = QStringLiteral("CORVANE_CLIPBOARD_PO");
const QString MarkerTarget = QStringLiteral("application/x-corvane-clipboard-po");

// Writes each UTF-16 unit low byte first, after an optional FF FE byte-order mark; for example "w"
// (0x0077) becomes 77 00.
QByteArray utf16(const QString& text, bool bom)
{
    QByteArray bytes = bom ? QByteArray("\xFF\xFE", 2) : QByteArray();
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// The target list is exactly the data's targets in order, so every offered target has bytes and
// TARGETS counts as answered.
ClipboardSnapshot snapshotOf(const QList<QPair<QString, QByteArray>>& data)
{
    SelectionRead read;
    read.generation = 7;
    read.owner = 99;
    read.targetsAnswered = true;
    for (const auto& item : data) {
        read.targets.append(item.first);
    }
    read.data = data;
    return X11SelectionMapping::toSnapshot(read, MarkerName, MarkerTarget, [](const QImage& image) {
        return imageToDib(image);
    });
}

// Returns the first record with that format name, or nullptr when there is none.
const ClipFormatData* named(const ClipboardSnapshot& snapshot, const QString& name)
{
    for (const ClipFormatData& record : snapshot.records) {
        if (record.format.name == name) {
            return &record;
        }
    }
    return nullptr;
}

} // namespace

// Meta targets and targets already in the first request give nothing. Of alternative spellings,
// one is chosen: STRING over TEXT, text/plain;charset=utf-8 over STRING, text/rtf over
// text/richtext, and the GNOME file list only when there is no URI list. Another image format is
// asked for only when PNG is absent, and names the predicate skips are dropped.
TEST(SelectionMapping, LaterTargetsAskForWhatTheFirstRequestsMissed)
{
    const QStringList first = X11SelectionMapping::firstTargets(MarkerTarget);
    const auto skipped = [](const QString& name) { return name.contains(QLatin1String("embed-source")); };
    struct Case
    {
        QStringList offered;
        QStringList expected;
    };
    const std::vector<Case> cases {
        {{"TARGETS", "UTF8_STRING", "text/html", "TIMESTAMP"}, {}},
        {{"STRING", "TEXT"}, {"STRING"}},
        {{"text/plain;charset=utf-8", "STRING"}, {"text/plain;charset=utf-8"}},
        {{"image/bmp", "image/jpeg"}, {"image/bmp"}},
        {{"image/png", "image/bmp"}, {}},
        {{"x-special/gnome-copied-files"}, {"x-special/gnome-copied-files"}},
        {{"text/uri-list", "x-special/gnome-copied-files"}, {}},
        {{"text/richtext", "text/rtf"}, {"text/rtf"}},
        {{"text/html", "text/x-moz-url-priv"}, {"text/x-moz-url-priv"}},
        {{"application/x-openoffice-embed-source-xml;windows_formatname=\"Star Embed Source (XML)\"",
          "application/x-custom"},
         {"application/x-custom"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(X11SelectionMapping::laterTargets(c.offered, first, MarkerTarget, skipped), c.expected)
            << c.offered.join(' ').toStdString();
    }
    // Even with 5000 unknown targets, only 32 are asked for.
    QStringList many;
    for (int i = 0; i < 5000; ++i) {
        many.append(QStringLiteral("application/x-many-%1").arg(i));
    }
    EXPECT_EQ(X11SelectionMapping::laterTargets(many, first, MarkerTarget, skipped).size(), 32);
}

// Each spelling yields both a UnicodeText and a Text record. A trailing NUL is dropped, and UTF-16
// with a byte-order mark is decoded.
TEST(SelectionMapping, TextInEverySpelling)
{
    struct Case
    {
        QString target;
        QByteArray bytes;
        QString expected;
    };
    const std::vector<Case> cases {
        {"UTF8_STRING", "caf\xC3\xA9", QStringLiteral("café")},
        {"STRING", "caf\xE9", QStringLiteral("café")},
        {"text/plain;charset=utf-8", QByteArray("line\r\n\0", 7), QStringLiteral("line\r\n")},
        {"text/plain", utf16(QStringLiteral("wide"), true), QStringLiteral("wide")},
    };
    for (const Case& c : cases) {
        const ClipboardSnapshot snapshot = snapshotOf({{c.target, c.bytes}});
        const ClipFormatData* unicode = snapshot.record(ClipFormatId::UnicodeText);
        ASSERT_NE(unicode, nullptr) << c.target.toStdString();
        EXPECT_EQ(textFromUnicodeRecord(unicode->bytes), c.expected) << c.target.toStdString();
        ASSERT_NE(snapshot.record(ClipFormatId::Text), nullptr);
    }
}

// The page address is the first line of text/x-moz-url-priv, and it becomes a SourceURL header
// line ending in CR LF. That target then gives no record of its own.
TEST(SelectionMapping, BrowserHtmlCarriesItsPageAddressOnlyWhenItIsOneLine)
{
    const ClipboardSnapshot snapshot = snapshotOf(
        {{"text/html", utf16(QStringLiteral("<img src=\"a.png\">"), true)},
         {"text/x-moz-url-priv", utf16(QStringLiteral("https://example.org/page.html\nThe page"), false)}});
    const ClipFormatData* html = named(snapshot, ClipboardNames::HtmlFormat);
    ASSERT_NE(html, nullptr);
    EXPECT_TRUE(html->bytes.contains("SourceURL:https://example.org/page.html\r\n"));
    EXPECT_EQ(unwrapHtmlFormat(html->bytes),
              QByteArray("<html><body>\r\n<!--StartFragment--><img src=\"a.png\">"
                         "<!--EndFragment-->\r\n</body></html>"));
    EXPECT_EQ(named(snapshot, QStringLiteral("text/x-moz-url-priv")), nullptr);

    // A source address holding a carriage return would start a header line of its own, so no
    // SourceURL is written at all.
    const ClipboardSnapshot forged
        = snapshotOf({{"text/html", "<p>x</p>"}, {"chromium/x-source-url", "https://x/\rStartHTML:0000000000"}});
    ASSERT_NE(named(forged, ClipboardNames::HtmlFormat), nullptr);
    EXPECT_FALSE(named(forged, ClipboardNames::HtmlFormat)->bytes.contains("SourceURL"));
}

TEST(SelectionMapping, FileListsPicturesAndMarkers)
{
    // The first line names the operation; the file URIs that follow become paths, with %20 decoded
    // to a space.
    const ClipboardSnapshot files
        = snapshotOf({{"x-special/gnome-copied-files", "copy\nfile:///tmp/a%20b\nfile:///c"}});
    ASSERT_NE(files.record(ClipFormatId::HDrop), nullptr);
    EXPECT_EQ(pathsFromDropFiles(files.record(ClipFormatId::HDrop)->bytes),
              (QStringList {QStringLiteral("/tmp/a b"), QStringLiteral("/c")}));

    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const ClipboardSnapshot good = snapshotOf({{"image/png", png}});
    ASSERT_NE(good.record(ClipFormatId::Dib), nullptr);
    EXPECT_EQ(dibToImage(good.record(ClipFormatId::Dib)->bytes).size(), QSize(5, 4));

    // A damaged picture is offered but gives no record.
    const ClipboardSnapshot damaged = snapshotOf({{"image/png", png.left(30)}});
    EXPECT_EQ(damaged.record(ClipFormatId::Dib), nullptr);
    EXPECT_FALSE(damaged.formats.isEmpty());

    // A snapshot is ours only when MarkerTarget is among the read targets.
    EXPECT_TRUE(snapshotOf({{"UTF8_STRING", "x"}, {MarkerTarget, "ok"}}).ours);
    EXPECT_FALSE(snapshotOf({{"UTF8_STRING", "x"}}).ours);

    // Only the owner is set and no codec is given, and the result counts as a stalled owner.
    SelectionRead stalled;
    stalled.owner = 5;
    EXPECT_TRUE(X11SelectionMapping::toSnapshot(stalled, MarkerName, MarkerTarget, {}).ownerStalled);
}

namespace {

// The result of open is not checked, so a missing file reads as empty bytes.
QByteArray recorded(const QString& name)
{
    QFile file(QStringLiteral(CORVANE_TEST_DATA "/clipboard/") + name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QStringList recordedTargets(const QString& name)
{
    // Targets files hold one target per line, and blank lines are skipped.
    return QString::fromUtf8(recorded(name)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray smallPng()
{
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

} // namespace

TEST(SelectionMapping, CopiesRecordedFromBrowsersKnowWhereTheyCameFrom)
{
    struct Case
    {
        QString name;
        QString targets;
        QList<QPair<QString, QByteArray>> data;
        QByteArray source;
    };
    // Each case combines a browser's recorded targets and data; the expected source is the address
    // that must follow SourceURL.
    const std::vector<Case> cases {
        {QStringLiteral("Firefox selection"),
         QStringLiteral("firefox-selection.targets"),
         {{"text/html", recorded(QStringLiteral("firefox-selection.text-html.bin"))},
          {"text/x-moz-url-priv", recorded(QStringLiteral("firefox-selection.text-x-moz-url-priv.bin"))}},
         "file:///tmp/page.html"},
        {QStringLiteral("Chromium image"),
         QStringLiteral("chromium-image.targets"),
         {{"text/html", recorded(QStringLiteral("chromium-image.text-html.bin"))},
          {"image/png", smallPng()},
          {"chromium/x-source-url", recorded(QStringLiteral("chromium-selection.chromium-x-source-url.bin"))}},
         "file:///tmp/page.html"},
        // Firefox names no page for a picture: the picture's own address stands for it.
        {QStringLiteral("Firefox image"),
         QStringLiteral("firefox-image.targets"),
         {{"text/html", recorded(QStringLiteral("firefox-image.text-html.bin"))}, {"image/png", smallPng()}},
         "file:///tmp/pic.png"},
    };
    for (const Case& c : cases) {
        SelectionRead read;
        read.owner = 3;
        read.targetsAnswered = true;
        read.targets = recordedTargets(c.targets);
        read.data = c.data;
        const ClipboardSnapshot snapshot
            = X11SelectionMapping::toSnapshot(read, MarkerName, MarkerTarget, [](const QImage& image) {
                  return imageToDib(image);
              });
        const ClipFormatData* html = named(snapshot, ClipboardNames::HtmlFormat);
        ASSERT_NE(html, nullptr) << c.name.toStdString();
        EXPECT_TRUE(html->bytes.contains("SourceURL:" + c.source + "\r\n")) << c.name.toStdString();
    }
}

// Captured target lists: xterm's lead to no further request, and Mousepad's only to its rich-text
// buffer target.
TEST(SelectionMapping, WhatOldProgramsSayAboutThemselvesIsNeverAskedFor)
{
    const QStringList first = X11SelectionMapping::firstTargets(MarkerTarget);
    EXPECT_TRUE(
        X11SelectionMapping::laterTargets(recordedTargets(QStringLiteral("xterm.targets")), first, MarkerTarget, {})
            .isEmpty());
    EXPECT_EQ(
        X11SelectionMapping::laterTargets(recordedTargets(QStringLiteral("mousepad.targets")), first, MarkerTarget, {}),
        QStringList {QStringLiteral("application/x-gtk-text-buffer-rich-text")});
}
