#include "planner/PlannerEntries.h"

#include "TestSupport.h"
#include "foundation/DataFiles.h"
#include "planner/PlannerRecord.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

class PlannerEntriesTest : public ::testing::Test
{
protected:
    QString folder() const { return m_temp.path() + QStringLiteral("Group97/"); }
    QString path(const char* name) const { return folder() + QString::fromLatin1(name); }
    bool exists(const char* name) const { return QFileInfo::exists(path(name)); }
    void put(const char* name, const PlannerEntry& entry)
    {
        QDir().mkpath(folder());
        writeFile(path(name), entry.encode());
    }
    PlannerEntry read(const char* name) const { return PlannerEntry::decode(readFile(path(name))); }

    TempFolder m_temp;
    ThrowingFatal m_fatal;
    RecordingMessages m_messages;
    DataFiles m_files {m_fatal, m_messages};
    PlannerEntries m_entries {m_files, folder()};
    const QDate m_christmas {2026, 12, 25};
    const PlannerEntry m_yearly {QStringLiteral("Every year"), QStringLiteral("Yearly"), colorRef(255, 192, 192)};
    const PlannerEntry m_once {QStringLiteral("Only 2026"), QStringLiteral("Once"), colorRef(192, 255, 192)};
};

} // namespace

TEST_F(PlannerEntriesTest, EveryYearFileIsShownAndEditedWhenBothExist)
{
    put("25-12", m_yearly);
    put("25-12-2026", m_once);
    EXPECT_EQ(m_entries.shownKind(m_christmas), EntryKind::EveryYear);
    const LoadedEntry loaded = m_entries.load(m_christmas);
    EXPECT_EQ(loaded.kind, EntryKind::EveryYear);
    EXPECT_EQ(loaded.entry, m_yearly);
    EXPECT_EQ(m_entries.previewText(m_christmas), m_yearly.text);
}

TEST_F(PlannerEntriesTest, SavingTheShownEntryKeepsTheOtherFile)
{
    put("25-12", m_yearly);
    put("25-12-2026", m_once);
    const PlannerEntry edited {QStringLiteral("Edited"), QStringLiteral("Edited"), 0};
    EXPECT_FALSE(m_entries.replacesHidden(m_christmas, EntryKind::EveryYear, EntryKind::EveryYear));
    m_entries.save(m_christmas, EntryKind::EveryYear, EntryKind::EveryYear, edited);
    EXPECT_EQ(read("25-12"), edited);
    EXPECT_EQ(read("25-12-2026"), m_once);
}

TEST_F(PlannerEntriesTest, MovingTheShownEntryToThisYearReplacesTheHiddenOneOnlyWhenAsked)
{
    put("25-12", m_yearly);
    put("25-12-2026", m_once);
    // The controller asks before this: the one-date file would be replaced.
    EXPECT_TRUE(m_entries.replacesHidden(m_christmas, EntryKind::ThisYear, EntryKind::EveryYear));
    const PlannerEntry edited {QStringLiteral("Moved"), QStringLiteral("Moved"), 0};
    m_entries.save(m_christmas, EntryKind::ThisYear, EntryKind::EveryYear, edited);
    EXPECT_FALSE(exists("25-12"));
    EXPECT_EQ(read("25-12-2026"), edited);
}

TEST_F(PlannerEntriesTest, MovingBetweenKindsRemovesTheLoadedFileAfterWriting)
{
    put("25-12-2026", m_once);
    EXPECT_FALSE(m_entries.replacesHidden(m_christmas, EntryKind::EveryYear, EntryKind::ThisYear));
    m_entries.save(m_christmas, EntryKind::EveryYear, EntryKind::ThisYear, m_once);
    EXPECT_EQ(read("25-12"), m_once);
    EXPECT_FALSE(exists("25-12-2026"));
}

TEST_F(PlannerEntriesTest, SavingIntoAMissingFolderCreatesIt)
{
    ASSERT_FALSE(QFileInfo::exists(folder()));
    m_entries.save(m_christmas, EntryKind::ThisYear, EntryKind::None, m_once);
    EXPECT_EQ(read("25-12-2026"), m_once);
    // Nothing but the entry is left behind (the atomic write's temporary file is gone).
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("25-12-2026")});
}

TEST_F(PlannerEntriesTest, DeletingRemovesOnlyTheShownFile)
{
    put("25-12", m_yearly);
    put("25-12-2026", m_once);
    EXPECT_EQ(m_entries.removeShown(m_christmas), EntryKind::EveryYear);
    EXPECT_FALSE(exists("25-12"));
    EXPECT_TRUE(exists("25-12-2026"));
    EXPECT_EQ(m_entries.load(m_christmas).entry, m_once);
    EXPECT_EQ(m_entries.removeShown(m_christmas), EntryKind::ThisYear);
    EXPECT_EQ(m_entries.removeShown(m_christmas), EntryKind::None);
    EXPECT_EQ(m_entries.shownKind(m_christmas), EntryKind::None);
}

TEST_F(PlannerEntriesTest, RecolourChangesTheShownFileOrStartsAOneDateFile)
{
    put("25-12", m_yearly);
    put("25-12-2026", m_once);
    const ColorRef blue = colorRef(192, 192, 255);
    m_entries.recolour(m_christmas, std::nullopt, blue);
    EXPECT_EQ(read("25-12").colour, blue);
    EXPECT_EQ(read("25-12").caption, m_yearly.caption);
    EXPECT_EQ(read("25-12-2026"), m_once);

    const QDate newYear(2026, 1, 1);
    m_entries.recolour(newYear, QStringLiteral("Holiday"), blue);
    EXPECT_EQ(readFile(path("1-1-2026")).size(), 50);
    EXPECT_EQ(read("1-1-2026").caption, QStringLiteral("Holiday"));
}

TEST_F(PlannerEntriesTest, CellsShowTheRightEntryAndIgnoreWhatIsNotTheirs)
{
    put("29-2", {QStringLiteral("leap"), QStringLiteral("Leap day"), colorRef(255, 192, 192)});
    put("25-12", m_yearly);
    put("25-12-2026", m_once);
    put("3-5-2025", m_once); // a one-date entry of another year
    put("4-5-2026", {QStringLiteral("x"), QStringLiteral("Fourth"), 0x7F7F7F7F}); // no palette colour
    put("not-a-date", m_once);
    put("31-2", m_once);
    writeFile(path("6-6-2026"), QByteArray("short")); // shorter than a trailer
    QDir().mkpath(path("7-7-2026")); // a folder of a day's name is no entry

    const YearLayout year2026(2026, PlannerAlignment::Monthdays);
    const auto cells = m_entries.cellsOf(year2026);
    ASSERT_EQ(cells.size(), 365U);
    int shown = 0;
    for (const auto& cell : cells) {
        shown += cell.has_value() ? 1 : 0;
    }
    EXPECT_EQ(shown, 3);
    const auto cellOf
        = [&](const YearLayout& layout, QDate date) { return cells[static_cast<std::size_t>(layout.indexOf(date))]; };
    ASSERT_TRUE(cellOf(year2026, m_christmas));
    EXPECT_EQ(cellOf(year2026, m_christmas)->caption, m_yearly.caption);
    EXPECT_TRUE(cellOf(year2026, m_christmas)->text.isEmpty());
    EXPECT_FALSE(cellOf(year2026, QDate(2026, 5, 3)));
    EXPECT_EQ(cellOf(year2026, QDate(2026, 5, 4))->cellColour(), CellPalette::SheetDefault);
    ASSERT_TRUE(cellOf(year2026, QDate(2026, 6, 6)));
    EXPECT_TRUE(cellOf(year2026, QDate(2026, 6, 6))->caption.isEmpty());
    EXPECT_EQ(cellOf(year2026, QDate(2026, 6, 6))->cellColour(), CellPalette::SheetDefault);
    EXPECT_EQ(m_entries.previewText(QDate(2026, 6, 6)), QString());

    // The every-year leap day shows only in a leap year.
    const YearLayout year2024(2024, PlannerAlignment::Weekdays);
    const auto leapCells = m_entries.cellsOf(year2024);
    EXPECT_EQ(leapCells[static_cast<std::size_t>(year2024.indexOf(QDate(2024, 2, 29)))]->caption,
              QStringLiteral("Leap day"));
}

TEST_F(PlannerEntriesTest, DeletingPreviousYearsKeepsEveryYearAndLastYear)
{
    put("3-5-2024", m_once);
    put("3-5-2025", m_once);
    put("3-5", m_yearly);
    put("notes2020", m_once);
    put("1-1-1999", m_once);
    EXPECT_EQ(m_entries.removeYearsBefore(2025), 2);
    EXPECT_FALSE(exists("3-5-2024"));
    EXPECT_FALSE(exists("1-1-1999"));
    EXPECT_TRUE(exists("3-5-2025"));
    EXPECT_TRUE(exists("3-5"));
    EXPECT_TRUE(exists("notes2020"));
}

TEST_F(PlannerEntriesTest, LongEntriesPreviewTheirBeginning)
{
    // 100 000 two-byte characters: the preview stops at a character boundary near 64 KiB.
    const QString text = QString(100000, QChar(0x00E9));
    put("25-12", {text, QStringLiteral("Long"), 0});
    const QString preview = m_entries.previewText(m_christmas);
    EXPECT_EQ(preview, QString(static_cast<qsizetype>(PlannerEntries::PreviewBytes / 2), QChar(0x00E9)));
    // The editor still gets it whole.
    EXPECT_EQ(m_entries.load(m_christmas).entry.text, text);

    const QString odd = QStringLiteral("ab") + QString(40000, QChar(0x20AC)); // three bytes each, cut inside one
    put("25-12", {odd, QStringLiteral("Long"), 0});
    const QString cut = m_entries.previewText(m_christmas);
    EXPECT_TRUE(odd.startsWith(cut));
    EXPECT_EQ(cut.size(), 2 + (PlannerEntries::PreviewBytes - 2) / 3);
}
