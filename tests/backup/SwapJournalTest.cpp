/*
 * Checks the swap journal's round trip from its fields to bytes and back, and what decoding
 * refuses. encode writes a header line, a staging line, a holding line and one line for each
 * entry. decode reads those lines against the target data folder and gives an empty optional when
 * any of them could name a place outside the target's own side folders.
 */
#include "backup/SwapJournal.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// The target, and journal lines that match it: staging and holding are hidden side folders beside
// the target. Header is the older form, read without unescaping, and EscapedHeader is the form
// whose names are percent-escaped.
const QString Target = QStringLiteral("/home/user/Corvane_Data/");
const QByteArray Staging = "staging /home/user/.Corvane_Data.staging-0a1b2c3d/\n";
const QByteArray Holding = "holding /home/user/.Corvane_Data.old-4e5f6a7b/\n";
const QByteArray Header = "corvane swap journal 1\n";
const QByteArray EscapedHeader = "corvane swap journal 2\n";

} // namespace

TEST(SwapJournal, WritesAndReadsBackItsEntries)
{
    SwapJournal journal;
    journal.staging = QStringLiteral("/home/user/.Corvane_Data.staging-0a1b2c3d/");
    journal.holding = QStringLiteral("/home/user/.Corvane_Data.old-4e5f6a7b/");
    journal.entries = {{QStringLiteral("Group0"), true},
                       {QStringLiteral("Clips"), false},
                       {QStringLiteral("Ünïcode name.dat"), true}};
    const std::optional<SwapJournal> read = SwapJournal::decode(journal.encode(), Target);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->staging, journal.staging);
    EXPECT_EQ(read->holding, journal.holding);
    ASSERT_EQ(read->entries.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(read->entries[i].name, journal.entries[i].name);
        EXPECT_EQ(read->entries[i].hadOld, journal.entries[i].hadOld);
    }
    // The journal lies beside the target, not inside it: "/home/user/Corvane_Data/" gives the
    // hidden file "/home/user/.Corvane_Data.swap-journal".
    EXPECT_EQ(SwapJournal::pathFor(Target), QStringLiteral("/home/user/.Corvane_Data.swap-journal"));
}

// Each name stays on its line whatever it holds, and a journal left by the program before this one is still read.
TEST(SwapJournal, NamesWithLineBreaksAndEscapesReadBackAsTheyWere)
{
    SwapJournal journal;
    journal.staging = QStringLiteral("/home/user/new\nline/.Corvane_Data.staging-0a1b2c3d/");
    journal.holding = QStringLiteral("/home/user/new\nline/.Corvane_Data.old-4e5f6a7b/");
    const QStringList names {QStringLiteral("two\nlines"),
                             QStringLiteral("new Group0"),
                             QStringLiteral("100%2F done"),
                             QStringLiteral("tab\tand\rreturn\x7f"),
                             QStringLiteral("-leading dash"),
                             QString(127, QChar(0xe9)) + QLatin1Char('x')};
    // hadOld follows each name's length. For example, "two\nlines" has 9 characters, so hadOld is
    // false and the entry is written as a "new" line.
    for (const QString& name : names) {
        journal.entries.append({name, name.size() % 2 == 0});
    }
    const QByteArray bytes = journal.encode();
    // Header, staging and holding take three line breaks, and each of the six entries takes one
    // more, nine in all. The break inside "two\nlines" is written as %0A, so it adds none.
    EXPECT_EQ(bytes.count('\n'), 3 + names.size()) << "one line for each entry";
    EXPECT_TRUE(bytes.contains("\nnew two%0Alines\n")) << bytes.toStdString();

    const std::optional<SwapJournal> read
        = SwapJournal::decode(bytes, QStringLiteral("/home/user/new\nline/Corvane_Data/"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->staging, journal.staging);
    ASSERT_EQ(read->entries.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(read->entries[i].name, names[i]);
        EXPECT_EQ(read->entries[i].hadOld, journal.entries[i].hadOld);
    }

    // Under the version 1 header no name is unescaped, so "%2F" stays three characters and is not
    // turned into a slash.
    const std::optional<SwapJournal> older
        = SwapJournal::decode(Header + Staging + Holding + "replaced 100%2F done\n", Target);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->entries.value(0).name, QStringLiteral("100%2F done")) << "the older journal is read as written";
}

// The journal names what the start of the program renames and removes: only the target's own side folders
// and plain names within it are taken, and a journal cut short while written is none.
TEST(SwapJournal, RefusesWhatCouldReachBeyondItsTarget)
{
    // Each case would otherwise let decode accept something it must refuse: a side folder above,
    // below or beside the target's own, an entry that is not one plain level, or a journal whose
    // last line has no break. Under EscapedHeader an escape is checked like a raw byte: a decoded
    // slash, nul or invalid UTF-8 is refused, and a bare tab must be escaped. The same header,
    // staging and holding with well-formed entries are accepted.
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut short while written", Header + Staging + Holding + "replaced Gro"},
        {"no header", Staging + Holding},
        {"another header", "corvane swap journal 3\n" + Staging + Holding},
        {"staging elsewhere", Header + "staging /etc/.Corvane_Data.staging-0a1b2c3d/\n" + Holding},
        {"holding of another target", Header + Staging + "holding /home/user/.Other_Data.old-4e5f6a7b/\n"},
        {"side folder below the target", Header + "staging /home/user/.Corvane_Data.staging-x/y/\n" + Holding},
        {"side folder climbing up", Header + "staging /home/user/.Corvane_Data.staging-../\n" + Holding},
        {"entry with a slash", Header + Staging + Holding + "replaced ../../.ssh\n"},
        {"entry that is the parent", Header + Staging + Holding + "new ..\n"},
        {"empty entry", Header + Staging + Holding + "new \n"},
        {"unknown kind of entry", Header + Staging + Holding + "moved Group0\n"},
        {"entry not valid UTF-8", Header + Staging + Holding + "new Group\xff\n"},
        {"escape cut short", EscapedHeader + Staging + Holding + "new Group%4\n"},
        {"escape that is no hex", EscapedHeader + Staging + Holding + "new Group%zz\n"},
        {"escape of a slash", EscapedHeader + Staging + Holding + "new ..%2F..%2F.ssh\n"},
        {"escape of a nul", EscapedHeader + Staging + Holding + "new Group%00\n"},
        {"escape of bytes not valid UTF-8", EscapedHeader + Staging + Holding + "new Group%FF\n"},
        {"bare control character", EscapedHeader + Staging + Holding + "new Group\t1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only whether decode gives a value is judged here.
        EXPECT_FALSE(SwapJournal::decode(c.bytes, Target));
    }
    EXPECT_TRUE(SwapJournal::decode(Header + Staging + Holding + "replaced Group0\nnew Clips\n", Target));
}

TEST(SwapJournal, SideFoldersWrittenThroughALinkAreTheTargetsOwn)
{
    // An older program wrote the journal with the data folder's path as it was given, through a link.
    const corvane::test::TempFolder root;
    // The target is reached through a link: "link" points at "real", and the journal names its
    // side folders by the link path.
    QDir().mkpath(root.file(QStringLiteral("real/Corvane_Data")));
    ASSERT_TRUE(QFile::link(root.file(QStringLiteral("real")), root.file(QStringLiteral("link"))));
    const QByteArray link = root.file(QStringLiteral("link/")).toUtf8();
    const QByteArray bytes = Header + "staging " + link + ".Corvane_Data.staging-0a1b2c3d/\nholding " + link
        + ".Corvane_Data.old-4e5f6a7b/\nreplaced Group0\n";
    // The side folders are accepted because they resolve beside the real target, and holding reads
    // back as written, through the link. The same bytes read against a target named Other_Data are
    // refused.
    const std::optional<SwapJournal> read = SwapJournal::decode(bytes, root.file(QStringLiteral("real/Corvane_Data/")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->holding, QString::fromUtf8(link) + QStringLiteral(".Corvane_Data.old-4e5f6a7b/"));
    EXPECT_FALSE(SwapJournal::decode(bytes, root.file(QStringLiteral("real/Other_Data/"))));
}
