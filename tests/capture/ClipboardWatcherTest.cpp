/*
 * Tests ClipboardWatcher by calling clipboardChanged and tick directly instead of waiting for real
 * events. A stepped clock moves only when told, and the fake windows hold our main window (1), an
 * editor (2) and a panel (3), with the editor in front. The host's hooks count program ends,
 * locked-clipboard reports and caption refreshes. The tests check how the target window is chosen,
 * when copies are captured, when a stalled clipboard owner is reported or closed, and how copies
 * queue while capturing is stopped or the data folder is held.
 */
#include "capture/ClipboardWatcher.h"

#include "CaptureFixture.h"
#include "WaitUntil.h"
#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/DataFolderGate.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeWindows.h"

#include <QCoreApplication>

using namespace corvane;
using namespace corvane::test;

namespace {

// The wall time is fixed and ticks start at 1000 ms, moving only through advance, so every timed
// rule is deterministic.
class SteppedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 13), QTime(9, 0)); }
    std::int64_t ticks() const override { return m_ticks; }
    void advance(std::int64_t ms) { m_ticks += ms; }

private:
    std::int64_t m_ticks = 1000;
};

class WatcherFixture : public CaptureFixture
{
protected:
    WatcherFixture()
    {
        windows.addWindow(1, QStringLiteral("Corvane main window"), true);
        windows.addWindow(2, QStringLiteral("Letter - Editor"));
        windows.addWindow(3, QStringLiteral("Panel"));
        windows.setForeground(2);
        host.endProgram = [this] { ++ends; };
        // Counts each report and always answers AllowMoreTime, so no program is closed unless a
        // test swaps the hook.
        host.reportLocked = [this](const ClipboardOwner&) {
            ++reports;
            return LockedChoice::AllowMoreTime;
        };
        host.refreshCaption = [this] { ++captions; };
    }

    // Built on first use, after the fixture and test setup have run; later calls return the same
    // watcher.
    ClipboardWatcher& watcher()
    {
        if (!m_watcher) {
            m_watcher = std::make_unique<ClipboardWatcher>(context, clipboard, capture, clock, gate, host);
        }
        return *m_watcher;
    }

    FakeWindows windows;
    FakeShell shell;
    SteppedClock clock;
    AppContext context {Services {Platform {windows, shell}, files, fatal, messages, clock}};
    DataFolderGate gate;
    WatcherHost host;
    int ends = 0;
    int reports = 0;
    int captions = 0;

private:
    std::unique_ptr<ClipboardWatcher> m_watcher;
};

} // namespace

TEST_F(WatcherFixture, AChangeIsCapturedAtOnceAndTheForeignForegroundBecomesTheTarget)
{
    clipboard.setForeign({narrow(QStringLiteral("prompt")), text(QStringLiteral("prompt"))});
    watcher().clipboardChanged();
    EXPECT_EQ(store.model().clipboardCount, 0);
    EXPECT_EQ(context.targetWindow, 2u);
    // The target's title is kept in upper case.
    EXPECT_EQ(context.targetTitle, QStringLiteral("LETTER - EDITOR"));

    // Our own windows and the tray's window never become the target.
    windows.setForeground(1);
    // Time is advanced before each tick so the tick looks at the foreground again.
    clock.advance(1000);
    watcher().tick();
    EXPECT_EQ(context.targetWindow, 2u);
    // Once window 3 is known as the tray's click window, bringing it to the front leaves the
    // target unchanged.
    watcher().setTrayClickWindow(3);
    windows.setForeground(3);
    clock.advance(1000);
    watcher().tick();
    EXPECT_EQ(context.targetWindow, 2u);
}

TEST_F(WatcherFixture, EveryTickFollowsTheWorkingProgramWithoutACopy)
{
    windows.addWindow(4, QStringLiteral("Mail - Client"));
    watcher().tick();
    EXPECT_EQ(context.targetWindow, 2u);
    windows.setForeground(4);
    clock.advance(1000);
    watcher().tick();
    EXPECT_EQ(context.targetWindow, 4u);
    EXPECT_EQ(context.targetTitle, QStringLiteral("MAIL - CLIENT"));
}

TEST_F(WatcherFixture, HeldCopyKeysPostponeTheCaptureUntilTheyAreReleased)
{
    copyKeyDown = true;
    clipboard.setForeign({narrow(QStringLiteral("held")), text(QStringLiteral("held"))});
    watcher().clipboardChanged();
    // While a copy key is held, the change is not captured yet.
    EXPECT_EQ(store.model().clipboardCount, -1);
    copyKeyDown = false;
    // The capture happens later on its own, so the test polls for up to 2000 ms.
    waitUntil([&] { return store.model().clipboardCount >= 0; }, 2000);
    EXPECT_EQ(store.model().clipboardCount, 0);
}

TEST_F(WatcherFixture, TickHousekeeping)
{
    for (int i = 0; i < 12; ++i) {
        watcher().tick();
    }
    // Twelve ticks refresh the caption twice.
    EXPECT_EQ(captions, 2);
    context.trayExitRequested = true;
    watcher().tick();
    EXPECT_EQ(ends, 1);
}

TEST_F(WatcherFixture, AStalledOwnerIsReportedAfterFifteenSecondsWhileItHoldsTheClipboard)
{
    clipboard.setStalledOwner();
    watcher().clipboardChanged();
    // 14000 ms gives no report and 1000 ms more reaches 15000 ms, which gives exactly one.
    clock.advance(14000);
    watcher().tick();
    EXPECT_EQ(reports, 0);
    clock.advance(1000);
    watcher().tick();
    EXPECT_EQ(reports, 1);

    clipboard.setForeign({narrow(QStringLiteral("free again")), text(QStringLiteral("free again"))});
    watcher().clipboardChanged();
    // A free change is captured at once and clears the stalled state, so 20000 ms more gives no
    // second report.
    EXPECT_EQ(store.model().clipboardCount, 0);
    clock.advance(20000);
    watcher().tick();
    EXPECT_EQ(reports, 1);
}

TEST_F(WatcherFixture, AStalledOwnerThatLosesTheClipboardIsNeverReported)
{
    clipboard.setStalledOwner();
    watcher().clipboardChanged();
    clock.advance(5000);
    // New content replaces the stalled owner after 5000 ms, well before the report is due.
    clipboard.setForeign({narrow(QStringLiteral("next")), text(QStringLiteral("next"))});
    clock.advance(20000);
    watcher().tick();
    EXPECT_EQ(reports, 0);
    // The tick itself captures the new content, even without clipboardChanged being called for it.
    EXPECT_EQ(store.model().clipboardCount, 0);
}

TEST_F(WatcherFixture, OnlyAnExplicitChoiceClosesTheFaultyProgram)
{
    struct Case
    {
        LockedChoice choice;
        int terminated;
    };
    for (const Case& c : {Case {LockedChoice::AllowMoreTime, 0}, Case {LockedChoice::CloseFaultyProgram, 1}}) {
        // The terminated list grows across cases, so each case counts only its own additions.
        const qsizetype before = windows.terminated().size();
        host.reportLocked = [&c](const ClipboardOwner&) { return c.choice; };
        ClipboardWatcher watcher(context, clipboard, capture, clock, gate, host);
        clipboard.setStalledOwner();
        watcher.clipboardChanged();
        clock.advance(ClipboardWatcher::LockReportMs);
        watcher.tick();
        EXPECT_EQ(windows.terminated().size() - before, c.terminated);
    }
}

// Copies made while the watcher is stopped, or while an operation holds the data folder, wait in the
// clipboard's queue and are all captured, in order, once both are over; none is written meanwhile.
TEST_F(WatcherFixture, CopiesMadeWhileStoppedOrWhileTheFolderIsHeldAreAllCapturedInOrderAfterwards)
{
    struct Case
    {
        const char* name;
        const char* mark;
        bool stop;
        bool hold;
    };
    // Each case gives its copies a different suffix so captions from earlier cases cannot satisfy
    // later checks.
    for (const Case& c : {Case {"stopped", " s", true, false},
                          Case {"folder held", " h", false, true},
                          Case {"stopped and folder held", " sh", true, true}}) {
        SCOPED_TRACE(c.name);
        ClipboardWatcher watcher(context, clipboard, capture, clock, gate, host);
        const int before = store.model().clipboardCount;
        DataFolderGate::Hold hold;
        if (c.stop) {
            watcher.stop();
        }
        if (c.hold) {
            hold = gate.hold(QStringLiteral("a restore"));
        }
        for (const QString& value : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}) {
            clipboard.setForeign({narrow(value + QLatin1String(c.mark)), text(value + QLatin1String(c.mark))});
            watcher.clipboardChanged();
        }
        clock.advance(ClipboardWatcher::TickMs);
        watcher.tick();
        QCoreApplication::processEvents();
        // Nothing has been captured yet after a tick and pending events have run.
        EXPECT_EQ(store.model().clipboardCount, before);
        hold.release();
        QCoreApplication::processEvents();
        if (c.stop) {
            // Releasing the hold alone does not resume a stopped watcher; start does.
            EXPECT_EQ(store.model().clipboardCount, before) << "a stopped watcher waits for its start";
            watcher.start();
        }
        // A loaded machine may work the copies off in more than one slice.
        waitUntil([&] { return store.model().clipboardCount == before + 3; }, 5000);
        ASSERT_EQ(store.model().clipboardCount, before + 3);
        // Preview 0 is the newest, so "three" first and "one" third shows the queue was captured
        // in copy order.
        EXPECT_EQ(preview(0)->caption, QStringLiteral("three") + QLatin1String(c.mark));
        EXPECT_EQ(preview(2)->caption, QStringLiteral("one") + QLatin1String(c.mark));
    }
}
