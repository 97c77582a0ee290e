#include "planner/PlannerEntry.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

struct GoldenCase
{
    const char* file;
    QString text;
    QString caption;
    ColorRef colour;
    ColorRef cellColour;
};

} // namespace

// Files written by hand (tests/data/planner/make_golden.py) read correctly and are written back byte for byte.
TEST(PlannerEntry, GoldenFilesReadAndWriteBack)
{
    const GoldenCase cases[] = {
        {"25-12",
         QStringLiteral("Christmas dinner\r\nat Anna's, 7 pm"),
         QStringLiteral("Christmas"),
         colorRef(255, 192, 192),
         colorRef(255, 192, 192)},
        {"3-5-2026",
         QStringLiteral("Geburtstag – Jürgen"),
         QStringLiteral("Jürgen"),
         0x123456,
         CellPalette::SheetDefault},
        {"1-1", QString(), QStringLiteral("New year"), 0xFFFFFF, colorRef(255, 255, 255)},
    };
    for (const GoldenCase& c : cases) {
        const QByteArray bytes = testData(QStringLiteral("planner/") + QString::fromLatin1(c.file));
        ASSERT_FALSE(bytes.isEmpty()) << c.file;
        const PlannerEntry entry = PlannerEntry::decode(bytes);
        EXPECT_EQ(entry.text, c.text) << c.file;
        EXPECT_EQ(entry.caption, c.caption) << c.file;
        EXPECT_EQ(entry.colour, c.colour) << c.file;
        EXPECT_EQ(entry.cellColour(), c.cellColour) << c.file;
        EXPECT_EQ(entry.encode(), bytes) << c.file;
    }
}

TEST(PlannerEntry, FilesShorterThanATrailerHoldNothing)
{
    for (const QByteArray& bytes : {testData(QStringLiteral("planner/short")), QByteArray(), QByteArray(49, 'x')}) {
        const PlannerEntry entry = PlannerEntry::decode(bytes);
        EXPECT_TRUE(entry.text.isEmpty());
        EXPECT_TRUE(entry.caption.isEmpty());
        EXPECT_EQ(entry.cellColour(), CellPalette::SheetDefault);
    }
    // Exactly a trailer: an empty text.
    const PlannerEntry blank = PlannerEntry::decode(QByteArray(50, ' '));
    EXPECT_TRUE(blank.text.isEmpty());
    EXPECT_TRUE(blank.caption.isEmpty());
}

TEST(PlannerEntry, RecolourKeepsTextAndOptionallyTheCaption)
{
    const QByteArray christmas = testData(QStringLiteral("planner/25-12"));
    const ColorRef green = colorRef(192, 255, 192);

    const PlannerEntry kept = PlannerEntry::decode(PlannerEntry::recoloured(christmas, std::nullopt, green));
    EXPECT_EQ(kept.text, QStringLiteral("Christmas dinner\r\nat Anna's, 7 pm"));
    EXPECT_EQ(kept.caption, QStringLiteral("Christmas"));
    EXPECT_EQ(kept.colour, green);

    const PlannerEntry renamed
        = PlannerEntry::decode(PlannerEntry::recoloured(christmas, QStringLiteral("Xmas"), green));
    EXPECT_EQ(renamed.caption, QStringLiteral("Xmas"));
    EXPECT_EQ(renamed.text, kept.text);

    // A short file keeps its bytes in front of a new trailer; a missing one is a bare trailer.
    const QByteArray shortFile = testData(QStringLiteral("planner/short"));
    const QByteArray grown = PlannerEntry::recoloured(shortFile, std::nullopt, green);
    ASSERT_EQ(grown.size(), shortFile.size() + 50);
    EXPECT_TRUE(grown.startsWith(shortFile));
    EXPECT_EQ(PlannerEntry::decode(grown).colour, green);
    EXPECT_EQ(PlannerEntry::recoloured({}, QStringLiteral("Dentist"), green).size(), 50);
}

TEST(PlannerEntry, CaptionFromText)
{
    EXPECT_EQ(PlannerEntry::captionFromText(QStringLiteral("  Dentist at 9\r\nbring card")),
              QStringLiteral("Dentist at 9"));
    EXPECT_EQ(PlannerEntry::captionFromText(QString(60, QLatin1Char('a'))), QString(46, QLatin1Char('a')));
    // Cut at 46 characters, never inside a character.
    const QString emoji = QString(45, QLatin1Char('a')) + QString::fromUtf8("😀b");
    EXPECT_EQ(PlannerEntry::captionFromText(emoji), QString(45, QLatin1Char('a')));
    // The caption field holds 46 bytes: a longer UTF-8 caption is cut at a character boundary.
    PlannerEntry entry {QStringLiteral("t"), QString(30, QChar(0x00FC)), 0};
    const QByteArray bytes = entry.encode();
    EXPECT_EQ(bytes.size(), 1 + 50);
    EXPECT_EQ(PlannerEntry::decode(bytes).caption, QString(23, QChar(0x00FC)));
}
