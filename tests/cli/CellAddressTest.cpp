/*
 * Tests parsing of cell addresses and resolving of sheet names for the command line. Numbers are
 * one-based on input and zero-based in the result, so cell 25 is index 24 and sheet 20 is 19.
 */
#include "cli/CellAddress.h"

#include "foundation/ClipPaths.h"
#include "foundation/SheetNames.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(CellAddress, NamesTheClipboardAreaOrASheet)
{
    const CellAddressParse plain = parseCellAddress(QStringLiteral("25"));
    ASSERT_TRUE(plain.ok());
    EXPECT_TRUE(plain.address.sheet.isEmpty());
    EXPECT_EQ(plain.address.index(), 24);

    const CellAddressParse clipboard = parseCellAddress(QStringLiteral("Clipboard:1"));
    ASSERT_TRUE(clipboard.ok());
    EXPECT_TRUE(clipboard.address.sheet.isEmpty());

    // The sheet part runs to the last colon, so a name holding ": " keeps it, and 533 gives index
    // 532.
    const CellAddressParse sheet = parseCellAddress(QStringLiteral("To do: later:533"));
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.address.sheet, QStringLiteral("To do: later"));
    EXPECT_EQ(sheet.address.index(), 532);
}

TEST(CellAddress, ResolvesSheetsByNumberThenName)
{
    SheetNames names;
    names.setName(1, QStringLiteral("Work"));
    names.setName(4, QStringLiteral("7"));
    EXPECT_EQ(resolveSheet(QStringLiteral("clipboard"), names), ClipPlace::ClipboardArea);
    // Sheets run from 1 to 20, so 0 and 21 are refused; names compare without regard to case, and
    // "Sheet 3" gives index 2 though no name was set for it.
    EXPECT_EQ(resolveSheet(QStringLiteral("1"), names), 0);
    EXPECT_EQ(resolveSheet(QStringLiteral("20"), names), 19);
    EXPECT_EQ(resolveSheet(QStringLiteral("wORK"), names), 1);
    EXPECT_EQ(resolveSheet(QStringLiteral("Sheet 3"), names), 2);
    // A number names the sheet of that number, whatever another sheet is called.
    EXPECT_EQ(resolveSheet(QStringLiteral("7"), names), 6);
    for (const char* unknown : {"0", "21", "99", "Nothing", ""}) {
        EXPECT_FALSE(resolveSheet(QString::fromUtf8(unknown), names)) << unknown;
    }
}
