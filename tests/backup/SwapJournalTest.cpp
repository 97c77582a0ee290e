#include "backup/SwapJournal.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

const QString Target = QStringLiteral("/home/user/Corvane_Data/");
const QByteArray Staging = "staging /home/user/.Corvane_Data.staging-0a1b2c3d/\n";
const QByteArray Holding = "holding /home/user/.Corvane_Data.old-4e5f6a7b/\n";
const QByteArray Header = "corvane swap journal 1\n";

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
    EXPECT_EQ(SwapJournal::pathFor(Target), QStringLiteral("/home/user/.Corvane_Data.swap-journal"));
}

// The journal names what the start of the program renames and removes: only the target's own side folders
// and plain names within it are taken, and a journal cut short while written is none.
TEST(SwapJournal, RefusesWhatCouldReachBeyondItsTarget)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut short while written", Header + Staging + Holding + "replaced Gro"},
        {"no header", Staging + Holding},
        {"another header", "corvane swap journal 2\n" + Staging + Holding},
        {"staging elsewhere", Header + "staging /etc/.Corvane_Data.staging-0a1b2c3d/\n" + Holding},
        {"holding of another target", Header + Staging + "holding /home/user/.Other_Data.old-4e5f6a7b/\n"},
        {"side folder below the target", Header + "staging /home/user/.Corvane_Data.staging-x/y/\n" + Holding},
        {"side folder climbing up", Header + "staging /home/user/.Corvane_Data.staging-../\n" + Holding},
        {"entry with a slash", Header + Staging + Holding + "replaced ../../.ssh\n"},
        {"entry that is the parent", Header + Staging + Holding + "new ..\n"},
        {"empty entry", Header + Staging + Holding + "new \n"},
        {"unknown kind of entry", Header + Staging + Holding + "moved Group0\n"},
        {"entry not valid UTF-8", Header + Staging + Holding + "new Group\xff\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(SwapJournal::decode(c.bytes, Target));
    }
    EXPECT_TRUE(SwapJournal::decode(Header + Staging + Holding + "replaced Group0\nnew Clips\n", Target));
}
