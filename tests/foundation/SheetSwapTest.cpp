/*
 * Tests SheetSwap against the fixture's data folder. It covers a normal swap of sheets 2 and 5, a
 * crash simulated by an exception at each step, a crash during the roll-back itself, a real
 * process killed at each step, failing folder renames, refused swaps, and journals of unusual
 * shape. A step observer throws or kills at a chosen step, and setFolderRename replaces the folder
 * move so renames can be counted or made to fail. rollBack on a newly made SheetSwap stands for
 * the next program start. After each run the disk must be either wholly swapped or wholly as
 * before, with no leftovers.
 */
#include "foundation/SheetSwap.h"

#include "SheetSwapFixture.h"
#include "TestSupport.h"
#include "foundation/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

using Step = SheetSwap::Step;

struct Crash
{ };

// The steps at which a crash is tried; the loops below run the whole scenario once for each.
const std::vector<Step> AllSteps {
    Step::SettingsCopied,
    Step::Opened,
    Step::FoldersTagged,
    Step::FirstRename,
    Step::SecondRename,
    Step::ThirdRename,
    Step::NamesWritten,
    Step::ViewsWritten,
    Step::OptionsWritten,
    Step::Committed,
    Step::Closed,
};

bool doneBy(Step crashed)
{
    // Only a crash at Committed or Closed leaves a swap that the roll-back keeps; a crash at any
    // earlier step must be undone.
    return crashed == Step::Committed || crashed == Step::Closed;
}

} // namespace

TEST_F(SheetSwapFixture, SwapExchangesFoldersNamesEveryViewAndTheCurrentSheet)
{
    SheetSwap swap = makeSwap();
    ASSERT_TRUE(swap.swap(2, 5, state));

    EXPECT_EQ(contentOf(2), QByteArray("five"));
    EXPECT_EQ(contentOf(5), QByteArray("two"));
    EXPECT_EQ(contentOf(7), QByteArray("seven"));
    const SwapSnapshot disk = readDisk();
    EXPECT_EQ(disk.names.name(2), QStringLiteral("Five"));
    EXPECT_EQ(disk.names.name(5), QStringLiteral("Two"));
    // Views 1..8 swap their references; the current view (4, in memory and on disk) exactly once.
    EXPECT_EQ(disk.sheets, (std::vector<int> {5, 2, 7, 5, 2, 5, 0, 2, 20, 21}));
    // The current sheet, 2 before the swap, follows the "two" content to 5, both on disk and in
    // state. Index 3 started at 2, so swapping it both in memory and on disk would have turned it
    // back to 2.
    EXPECT_EQ(disk.currentSheet, 5);
    EXPECT_EQ(state.view.sheet, 5);
    EXPECT_EQ(state.options.currentSheet, 5);
    EXPECT_EQ(state.names.name(2), QStringLiteral("Five"));
    // The current view's unsaved layout reached the disk with the swap.
    EXPECT_EQ(disk.currentViewTop, CurrentViewTop);
    expectConsistent();
    expectNoLeftovers();
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(SheetSwapFixture, ACrashAfterAnyStepIsRolledBackAtTheNextStart)
{
    for (const Step crashAt : AllSteps) {
        SCOPED_TRACE(static_cast<int>(crashAt));
        resetData();
        SheetSwap swap = makeSwap();
        swap.setStepObserver([crashAt](Step step) {
            if (step == crashAt) {
                throw Crash {};
            }
        });
        // The throw stops the swap at crashAt with no clean-up, leaving the files as a crash at
        // that moment would.
        EXPECT_THROW(swap.swap(2, 5, state), Crash);

        // A new SheetSwap knows nothing of the failed one, so rollBack can go only by what is on
        // disk.
        makeSwap().rollBack();

        const SwapSnapshot disk = readDisk();
        if (doneBy(crashAt)) {
            EXPECT_EQ(contentOf(2), QByteArray("five"));
            EXPECT_EQ(disk.names.name(2), QStringLiteral("Five"));
        } else {
            EXPECT_EQ(contentOf(2), QByteArray("two"));
            EXPECT_EQ(contentOf(5), QByteArray("five"));
            EXPECT_EQ(disk.names.name(2), QStringLiteral("Two"));
            EXPECT_EQ(disk.sheets, (std::vector<int> {2, 5, 7, 2, 5, 2, 0, 5, 20, 21}));
            EXPECT_EQ(disk.currentSheet, 2);
        }
        expectConsistent();
        expectNoLeftovers();
    }
}

TEST_F(SheetSwapFixture, ACrashDuringTheRollBackIsRolledBackAgain)
{
    for (const Step crashAt : {Step::FirstRename, Step::SecondRename, Step::ThirdRename, Step::OptionsWritten}) {
        // failingMove picks which of the roll-back's first three folder moves throws, leaving a
        // half-done roll-back for the next one to finish.
        for (int failingMove = 1; failingMove <= 3; ++failingMove) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(static_cast<int>(crashAt)).arg(failingMove).toStdString());
            resetData();
            SheetSwap swap = makeSwap();
            swap.setStepObserver([crashAt](Step step) {
                if (step == crashAt) {
                    throw Crash {};
                }
            });
            EXPECT_THROW(swap.swap(2, 5, state), Crash);

            SheetSwap interrupted = makeSwap();
            int moves = 0;
            // Moves before the failing one really rename; the failing one throws instead of
            // returning.
            interrupted.setFolderRename([&moves, failingMove](const QString& from, const QString& to) {
                if (++moves == failingMove) {
                    throw Crash {};
                }
                return QDir().rename(from, to);
            });
            try {
                interrupted.rollBack();
            } catch (const Crash&) { }
            // A second roll-back with real renames must finish from whatever state the first one
            // left.
            makeSwap().rollBack();

            EXPECT_EQ(contentOf(2), QByteArray("two"));
            EXPECT_EQ(contentOf(5), QByteArray("five"));
            expectConsistent();
            expectNoLeftovers();
        }
    }
}

TEST_F(SheetSwapFixture, AKilledSwapIsRolledBackAtTheNextStart)
{
    // The real program dies at each step without unwinding anything; the next start puts the data back.
    const QString helper = QStringLiteral(CORVANE_BINARY_DIR "/tests/foundation/sheet_swap_killer");
    ASSERT_TRUE(QFileInfo(helper).isExecutable()) << helper.toStdString();
    for (const Step killAt : AllSteps) {
        SCOPED_TRACE(static_cast<int>(killAt));
        resetData();
        QProcess process;
        process.start(helper, {data(), QString::number(static_cast<int>(killAt))});
        // The test waits at most twenty seconds. The helper raises SIGKILL at the step, which
        // QProcess reports as CrashExit.
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);

        makeSwap().rollBack();

        EXPECT_EQ(contentOf(2), doneBy(killAt) ? QByteArray("five") : QByteArray("two"));
        expectConsistent();
        expectNoLeftovers();
    }
}

TEST_F(SheetSwapFixture, AFailingRenameIsRetriedThenReportedAndUndone)
{
    struct Case
    {
        int failingRename; // 1..3: which rename of the swap fails
        int failures;
        bool swapped;
    };
    // With RenameAttempts - 1 failures, the last attempt succeeds and the swap goes through; with
    // RenameAttempts failures, every attempt at that rename fails and the swap is undone. The 100
    // failures on rename 3 hit only that pair, because the undo's renames are new pairs and so
    // count as rename 4 and later.
    const Case cases[] {
        {1, SheetSwap::RenameAttempts - 1, true},
        {3, 2, true},
        {1, SheetSwap::RenameAttempts, false},
        {2, SheetSwap::RenameAttempts, false},
        {3, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("rename %1, %2 failures").arg(c.failingRename).arg(c.failures).toStdString());
        resetData();
        SheetSwap swap = makeSwap();
        // Retries repeat the same rename; a new pair of folders is the next rename.
        QString lastPair;
        int renames = 0;
        int failed = 0;
        // A retry repeats the same from and to, so only a change of pair counts as the next
        // rename. The first c.failures calls for rename c.failingRename return false.
        swap.setFolderRename([&](const QString& from, const QString& to) {
            const QString pair = from + QLatin1Char('>') + to;
            if (pair != lastPair) {
                ++renames;
                lastPair = pair;
            }
            if (renames == c.failingRename && failed < c.failures) {
                ++failed;
                return false;
            }
            return QDir().rename(from, to);
        });

        EXPECT_EQ(swap.swap(2, 5, state), c.swapped);

        if (c.swapped) {
            EXPECT_TRUE(messages.warnings.isEmpty());
            EXPECT_EQ(contentOf(2), QByteArray("five"));
            EXPECT_EQ(state.view.sheet, 5);
        } else {
            // A failed swap gives exactly one warning, and both the disk and the in-memory state
            // show the sheets as they were.
            ASSERT_EQ(messages.warnings.size(), 1);
            EXPECT_TRUE(messages.warnings.first().startsWith(QStringLiteral("The sheets could not be swapped")));
            EXPECT_EQ(contentOf(2), QByteArray("two"));
            EXPECT_EQ(contentOf(5), QByteArray("five"));
            EXPECT_EQ(readDisk().names.name(2), QStringLiteral("Two"));
            EXPECT_EQ(state.view.sheet, 2);
            EXPECT_EQ(state.names.name(2), QStringLiteral("Two"));
        }
        expectConsistent();
        expectNoLeftovers();
    }
}

TEST_F(SheetSwapFixture, AnUnfinishedSwapOrAStrayTempFolderBlocksANewOne)
{
    // A TempFolder with content is what an interrupted swap leaves behind. The swap must refuse
    // with busyText and leave that folder untouched.
    QDir().mkpath(data() + QStringLiteral("TempFolder/inner"));
    SheetSwap swap = makeSwap();
    EXPECT_FALSE(swap.swap(2, 5, state));
    EXPECT_EQ(messages.warnings, QStringList {SheetSwap::busyText()});
    EXPECT_EQ(contentOf(2), QByteArray("two"));
    EXPECT_TRUE(QFileInfo(data() + QStringLiteral("TempFolder/inner")).isDir());

    // Sheets outside A to T, or a sheet onto itself, are not swapped and nothing is said.
    messages.warnings.clear();
    QDir(data() + QStringLiteral("TempFolder")).removeRecursively();
    // The valid sheets run from 0 to 19, so 20 and -1 are refused, as is swapping a sheet onto
    // itself, all without a warning.
    EXPECT_FALSE(swap.swap(2, 2, state));
    EXPECT_FALSE(swap.swap(2, 20, state));
    EXPECT_FALSE(swap.swap(-1, 5, state));
    EXPECT_TRUE(messages.warnings.isEmpty());
    expectNoLeftovers();
}

TEST_F(SheetSwapFixture, AnInterruptedSwapWithoutTagsIsPutBackByWhereItsFoldersAre)
{
    // A data folder from a program that wrote no tags: after the first rename, and after the second.
    for (int renamesDone : {1, 2}) {
        resetData();
        // The journal files hold the full paths of the two folders, with no tag files written.
        // Group5 moves to TempFolder for the first rename, and Group2 moves to Group5 for the
        // second.
        writeFile(data() + QStringLiteral("Tempfrom"), (data() + QStringLiteral("Group2")).toUtf8());
        writeFile(data() + QStringLiteral("TempTo"), (data() + QStringLiteral("Group5")).toUtf8());
        QDir dir;
        ASSERT_TRUE(dir.rename(data() + QStringLiteral("Group5"), data() + QStringLiteral("TempFolder")));
        if (renamesDone == 2) {
            ASSERT_TRUE(dir.rename(data() + QStringLiteral("Group2"), data() + QStringLiteral("Group5")));
        }

        // With no tags, rollBack must tell how far the swap got from which folders exist: after
        // one rename Group2 is still there, and after two it is gone.
        makeSwap().rollBack();

        EXPECT_EQ(contentOf(2), QByteArray("two")) << renamesDone;
        EXPECT_EQ(contentOf(5), QByteArray("five")) << renamesDone;
        expectNoLeftovers();
    }
}

TEST_F(SheetSwapFixture, RollBackIgnoresRecordsNamingAnythingButASheetFolder)
{
    QDir().mkpath(data() + QStringLiteral("TempFolder"));
    QDir().mkpath(data() + QStringLiteral("Other"));
    // Tempfrom names a path outside the data folder and TempTo a folder that is not a GroupN
    // folder. rollBack must move neither and leave TempFolder and Other in place.
    writeFile(data() + QStringLiteral("Tempfrom"), "/etc");
    writeFile(data() + QStringLiteral("TempTo"), (data() + QStringLiteral("Other")).toUtf8());
    makeSwap().rollBack();
    EXPECT_TRUE(QFileInfo(data() + QStringLiteral("TempFolder")).isDir());
    EXPECT_TRUE(QFileInfo(data() + QStringLiteral("Other")).isDir());
    EXPECT_EQ(contentOf(2), QByteArray("two"));
}

TEST_F(SheetSwapFixture, ARollBackThatCannotMoveAFolderEndsTheProgramAndKeepsItsJournal)
{
    SheetSwap swap = makeSwap();
    swap.setStepObserver([](Step step) {
        if (step == Step::SecondRename) {
            throw Crash {};
        }
    });
    EXPECT_THROW(swap.swap(2, 5, state), Crash);

    SheetSwap blocked = makeSwap();
    int attempts = 0;
    // Every move fails, so the attempts stop at RenameAttempts and the roll-back reports through
    // fatal, which in these tests throws FatalError.
    blocked.setFolderRename([&attempts](const QString&, const QString&) {
        ++attempts;
        return false;
    });
    EXPECT_THROW(blocked.rollBack(), FatalError);
    EXPECT_EQ(attempts, SheetSwap::RenameAttempts);
    // Tempfrom is kept so that the next start still knows the swap is unfinished.
    EXPECT_TRUE(QFileInfo::exists(data() + QStringLiteral("Tempfrom")));

    // The next start can still put everything back.
    makeSwap().rollBack();
    EXPECT_EQ(contentOf(2), QByteArray("two"));
    expectConsistent();
    expectNoLeftovers();
}
