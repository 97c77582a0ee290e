/*
 * Tests the macro table: fixed 24-byte records with a space-padded 20-byte abbreviation followed
 * by a 16-bit cell and a 16-bit label, their decoding and encoding, saving and loading through
 * DataFiles in a temporary folder, the slot cell for each label, and the TypedBuffer that keeps
 * recent typing and finds the abbreviation it ends with.
 */
#include "capture/MacroTable.h"

#include "TestSupport.h"
#include "capture/TypedBuffer.h"
#include "foundation/ByteIO.h"
#include "foundation/DataFiles.h"
#include "foundation/ViewRecord.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

QByteArray record(const QByteArray& abbreviation, int cell, int label)
{
    ByteWriter writer;
    // leftJustified with truncation makes the abbreviation exactly 20 bytes, so each record is 24
    // bytes.
    writer.raw(abbreviation.leftJustified(20, ' ', true));
    writer.i16(static_cast<std::int16_t>(cell));
    writer.i16(static_cast<std::int16_t>(label));
    return writer.bytes();
}

TypedBuffer typed(const QString& text)
{
    TypedBuffer buffer;
    for (uint c : text.toUcs4()) {
        buffer.add(c);
    }
    return buffer;
}

class MacroFiles : public ::testing::Test
{
protected:
    MacroFiles()
        : files(fatal, messages)
    {
        QDir().mkpath(folder.path() + QStringLiteral("Group21"));
        files.setDataFolder(folder.path());
    }

    TempFolder folder;
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files;
};

} // namespace

TEST(MacroTable, SlotCellsOfLabels)
{
    const struct
    {
        int label;
        int cell;
    } cases[] = {{0, 0},
                 {1, 100},
                 {5, 104},
                 {35, 134},
                 {36, 0},
                 {37, 224},
                 {71, 258},
                 {72, 0},
                 {73, 348},
                 {107, 382},
                 {108, 0},
                 {109, 472},
                 {143, 506},
                 {144, 0},
                 {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(macroSlotCell(c.label), c.cell) << c.label;
    }
}

TEST(MacroTable, ReaderKeepsOnlyUsableRecords)
{
    // These are dropped: cells outside 1 to 532, labels 0 and 144, and empty or all-blank
    // abbreviations. Trailing spaces are trimmed but leading ones are kept, Latin-1 bytes decode
    // to é, and the trailing bytes too short for a record are ignored.
    const QByteArray bytes = record("xyz", 104, 5) + record("cell", 533, 5) + record("neg", -1, 5)
        + record("label0", 104, 0) + record("label144", 104, 144) + record("", 104, 5) + record("   ", 105, 6)
        + record(" ab  ", 532, 143) + record("\xe9t\xe9", 100, 1) + QByteArray("partial record");
    const QList<MacroRecord> expected {{QStringLiteral("xyz"), 104, 5},
                                       {QStringLiteral(" ab"), 532, 143},
                                       {QStringLiteral("été"), 100, 1}};
    EXPECT_EQ(decodeMacroRecords(bytes), expected);
}

TEST(MacroTable, ReaderSurvivesHostileBytes)
{
    // Only checks that arbitrary bytes decode without failing and never give an empty
    // abbreviation.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray(23, '\xff'), QByteArray(24, '\0'), QByteArray(24 * 3 + 7, '\x80')}) {
        const QList<MacroRecord> records = decodeMacroRecords(bytes);
        for (const MacroRecord& r : records) {
            EXPECT_FALSE(r.abbreviation.isEmpty());
        }
    }
}

TEST(MacroTable, WriterRoundTrips)
{
    const QList<MacroRecord> records {{QStringLiteral("sig"), 100, 1}, {QStringLiteral("grüße"), 506, 143}};
    const QByteArray bytes = encodeMacroRecords(records);
    // Two records take 48 bytes, and grüße comes back unchanged, so each of its characters is
    // stored in one byte.
    EXPECT_EQ(bytes.size(), 48);
    EXPECT_EQ(bytes.left(20), QByteArray("sig").leftJustified(20, ' '));
    EXPECT_EQ(decodeMacroRecords(bytes), records);
}

TEST_F(MacroFiles, SaveWritesSlotsWithTextAndClipThenLoadReadsThem)
{
    const auto labelText = [](int label) {
        switch (label) {
        case 5:
            return QStringLiteral("xyz");
        case 6:
            return QStringLiteral("noclip");
        case 7:
            return QStringLiteral("   ");
        case 36:
            return QStringLiteral("heading");
        case 143:
            return QStringLiteral("last");
        default:
            return QString();
        }
    };
    // Label 5 is saved. Label 6 is skipped because cell 105 holds no clip, label 7 because its
    // text is blank, and label 36 because it has no slot cell. Loading in MacroView gives an empty
    // table.
    const auto holdsClip = [](int cell) { return cell != 105; };
    saveMacros(files, folder.path(), labelText, holdsClip);

    const QByteArray written = readFile(macroFilePath(folder.path()));
    EXPECT_EQ(written, record("xyz", 104, 5) + record("last", 506, 143));
    const QList<MacroRecord> expected {{QStringLiteral("xyz"), 104, 5}, {QStringLiteral("last"), 506, 143}};
    EXPECT_EQ(loadMacros(files, folder.path(), 0), expected);
    EXPECT_TRUE(loadMacros(files, folder.path(), ViewRecord::MacroView).isEmpty());
}

TEST_F(MacroFiles, MissingFileLoadsAnEmptyTable)
{
    EXPECT_TRUE(loadMacros(files, folder.path(), 0).isEmpty());
}

TEST(TypedBuffer, KeepsTheLastTwentyCharacters)
{
    // 26 letters keep only the last 20, g to z; removeLast on an empty buffer leaves it empty.
    TypedBuffer buffer = typed(QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(buffer.text(), QStringLiteral("ghijklmnopqrstuvwxyz"));
    buffer.removeLast();
    EXPECT_EQ(buffer.text(), QStringLiteral("ghijklmnopqrstuvwxy"));
    buffer.clear();
    buffer.removeLast();
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(TypedBuffer, MatchesOnlyAnAbbreviationAtTheEnd)
{
    // The abbreviation must end the buffer and match case exactly. For axyz both entries end the
    // text, and the xyz one (104) is returned. A 21-character abbreviation cannot match, because
    // the buffer holds only 20.
    const QList<MacroRecord> table {{QStringLiteral("xyz"), 104, 5}, {QStringLiteral("yz"), 105, 6}};
    const struct
    {
        QString typed;
        int cell; // 0 for no match
    } cases[] = {
        {QStringLiteral("axyz"), 104},
        {QStringLiteral("xyz"), 104},
        {QStringLiteral("ayz"), 105},
        {QStringLiteral("xyza"), 0},
        {QStringLiteral("xy"), 0},
        {QStringLiteral("XYZ"), 0},
        {QString(), 0},
    };
    for (const auto& c : cases) {
        const MacroRecord* match = matchingMacro(table, typed(c.typed));
        EXPECT_EQ(match ? match->cell : 0, c.cell) << c.typed.toStdString();
    }
    const QList<MacroRecord> tooLong {{QStringLiteral("abcdefghijklmnopqrstu"), 100, 1}};
    EXPECT_EQ(matchingMacro(tooLong, typed(QStringLiteral("abcdefghijklmnopqrstu"))), nullptr);
}
