/*
 * Tests the clip rename logic: reading the caption and colour button from a preview's trailer,
 * normalising stored captions and colours, and rewriting a stored preview's trailer for one clip
 * or for a numbered batch. The plain cases call the ClipRename and DateStamp statics directly. The
 * fixture cases write clips into a temporary store, load the sheet and rename through a ClipRename
 * bound to that store. They then read the preview file back from disk and compare it with the
 * store's in-memory model.
 */
#include "gui/sheets/ClipRename.h"

#include "ClipStoreFixture.h"
#include "texttools/DateStampClip.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

constexpr int Sheet = 3;
const ColorRef Pink = colorRef(255, 192, 192);
const ColorRef Blue = colorRef(0, 0, 255);

class ClipRenameFixture : public ClipStoreFixture
{
protected:
    // Reads the preview file now on disk, so each call sees the latest write; an empty optional
    // means no trailer could be read.
    std::optional<PreviewTrailer> trailerOf(int place, int cell) const
    {
        return PreviewFile::readTrailer(readFile(paths.files(place, cell).preview));
    }
    QByteArray previewOf(int place, int cell) const { return readFile(paths.files(place, cell).preview); }

    // Bound to the fixture's store, so a rename updates both the preview file and store.model().
    ClipRename rename {store};
};

} // namespace

TEST(ClipRenameStartTest, ShowsTheTrailerOrNothing)
{
    const auto buttonOf = [](ColorRef colour) { return DateStamp::colourButtonOf(colour); };
    struct Case
    {
        const char* name;
        QByteArray preview;
        QString caption;
        std::optional<int> button;
    };
    // A preview whose trailer has no palette colour maps to button 0; a preview too short to carry
    // a trailer, or an empty one, gives an empty caption and no button.
    const Case cases[] {
        {"palette colour", PreviewFile::encode("body", QStringLiteral("My clip"), Pink), "My clip", buttonOf(Pink)},
        {"no palette colour takes the first",
         PreviewFile::encodeNew("body", QStringLiteral("new clip")),
         "new clip",
         0},
        {"short preview", QByteArray("tiny"), "", std::nullopt},
        {"empty preview", QByteArray(), "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipRenameStart start = ClipRename::start(c.preview);
        EXPECT_EQ(start.caption, c.caption);
        EXPECT_EQ(start.colourButton, c.button);
    }
}

TEST(ClipRenameStartTest, StoredCaptionAndColour)
{
    // A blank caption becomes the default, others are trimmed, and a 60-character caption is cut
    // to 46.
    EXPECT_EQ(ClipRename::storedCaption(QStringLiteral("   ")), QStringLiteral("Untitled Clip"));
    EXPECT_EQ(ClipRename::storedCaption(QStringLiteral("  Notes  ")), QStringLiteral("Notes"));
    EXPECT_EQ(ClipRename::storedCaption(QString(60, QLatin1Char('x'))).size(), 46);
    // With the second argument false and no button the result is white; with it true, both button
    // 0 and no button give the light yellow value, while a real palette button keeps its own
    // colour.
    EXPECT_EQ(DateStamp::storedColour(-1, false), colorRef(255, 255, 255));
    EXPECT_EQ(DateStamp::storedColour(0, true), colorRef(255, 255, 192));
    EXPECT_EQ(DateStamp::storedColour(-1, true), colorRef(255, 255, 192));
    EXPECT_EQ(DateStamp::storedColour(DateStamp::colourButtonOf(Blue).value_or(-1), true), Blue);
    // Numbers are zero-padded to three digits: 3 gives "Holiday 003", and 100 stays "Holiday 100".
    EXPECT_EQ(ClipRename::numberedCaption(QStringLiteral("Holiday"), 3), QStringLiteral("Holiday 003"));
    EXPECT_EQ(ClipRename::numberedCaption(QStringLiteral("Holiday"), 100), QStringLiteral("Holiday 100"));
}

TEST_F(ClipRenameFixture, RenameWritesTheTrailerAndKeepsTheBody)
{
    writeClip(Sheet, 4, QStringLiteral("some text"));
    store.loadSheet(Sheet);
    const QByteArray body = PreviewFile::body(previewOf(Sheet, 4));

    // A blank caption is stored as the default and the Blue button's colour is written, while the
    // preview body before the trailer stays byte for byte the same.
    rename.rename(Sheet, 4, QStringLiteral("   "), DateStamp::colourButtonOf(Blue));

    EXPECT_EQ(PreviewFile::body(previewOf(Sheet, 4)), body);
    EXPECT_EQ(trailerOf(Sheet, 4)->caption, QStringLiteral("Untitled Clip"));
    EXPECT_EQ(trailerOf(Sheet, 4)->colour, Blue);
    EXPECT_EQ(store.model().library[4].caption, QStringLiteral("Untitled Clip"));
    EXPECT_EQ(store.model().library[4].colour, CellPalette::toRgb(Blue));
}

TEST_F(ClipRenameFixture, AShortPreviewIsRepairedNotOverwrittenInTheMiddle)
{
    writeClip(Sheet, 2, QStringLiteral("text"));
    // A 20-byte preview is treated as damaged, so rename replaces the whole file with the 7-byte
    // body "No Clip" plus a fresh trailer rather than writing a trailer into the middle.
    writeFile(paths.files(Sheet, 2).preview, QByteArray("only twenty bytes!!!"));
    store.loadSheet(Sheet);

    rename.rename(Sheet, 2, QStringLiteral("Fixed"), std::nullopt);

    const QByteArray preview = previewOf(Sheet, 2);
    EXPECT_EQ(PreviewFile::body(preview), QByteArray("No Clip"));
    EXPECT_EQ(preview.size(), 7 + PreviewFile::TrailerSize);
    EXPECT_EQ(trailerOf(Sheet, 2)->caption, QStringLiteral("Fixed"));
}

TEST_F(ClipRenameFixture, AClipboardClipRenamedWhiteIsLightYellow)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("copied"));
    store.loadSheet(Sheet);
    // Button 0 on the clipboard area is stored as light yellow, not white.
    rename.rename(ClipPlace::ClipboardArea, 0, QStringLiteral("Copied"), 0);
    EXPECT_EQ(trailerOf(ClipPlace::ClipboardArea, 0)->colour, colorRef(255, 255, 192));
}

TEST_F(ClipRenameFixture, RecolorNumbersInIndexOrderAndKeepsWhatIsNotChosen)
{
    for (const int cell : {3, 7, 9}) {
        writeClip(Sheet, cell, clipText(cell), Pink);
    }
    // A new clip's caption runs on into the colour field.
    writeClip(Sheet, 11, QString(50, QLatin1Char('n')));
    store.loadSheet(Sheet);

    // Numbers follow ascending cell index, not the order given: cells 3, 7, 9 and 11 get 001 to
    // 004. A nullopt colour keeps each clip's Pink, and cell 20, which has no clip, is skipped and
    // not created.
    rename.recolor({9, 3, 7, 11, 20}, {std::nullopt, QStringLiteral("Holiday")});

    EXPECT_EQ(trailerOf(Sheet, 3)->caption, QStringLiteral("Holiday 001"));
    EXPECT_EQ(trailerOf(Sheet, 7)->caption, QStringLiteral("Holiday 002"));
    EXPECT_EQ(trailerOf(Sheet, 9)->caption, QStringLiteral("Holiday 003"));
    EXPECT_EQ(trailerOf(Sheet, 9)->colour, Pink);
    EXPECT_EQ(PreviewFile::trailerText(previewOf(Sheet, 11)), QStringLiteral("Holiday 004"));
    EXPECT_FALSE(exists(Sheet, 20));

    // An empty name root leaves the captions alone, so only the chosen colour changes, in the file
    // and in the model.
    rename.recolor({3, 7}, {DateStamp::colourButtonOf(Blue), QString()});
    EXPECT_EQ(trailerOf(Sheet, 3)->caption, QStringLiteral("Holiday 001"));
    EXPECT_EQ(trailerOf(Sheet, 7)->colour, Blue);
    EXPECT_EQ(store.model().library[7].colour, CellPalette::toRgb(Blue));

    // Nothing chosen changes nothing.
    const QByteArray before = previewOf(Sheet, 9);
    rename.recolor({9}, {});
    EXPECT_EQ(previewOf(Sheet, 9), before);
}
