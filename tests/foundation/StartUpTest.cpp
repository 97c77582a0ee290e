/*
 * Drives runStartUp with fake platform services, a fixed clock and recording steps, then compares
 * the order of the requested steps and the options written to the data folder. The fixture builds
 * a fresh AppContext on each start. It keeps the same data folder, SingleInstance and steps object
 * across starts. Repeated starts in one test therefore see the files earlier starts wrote and the
 * lock the first start claimed. Second instances are made on the same runtime path and key to meet
 * that held lock. Other tests check the screen-scale formula and that only the lock holder rolls
 * back a cut-short sheet swap.
 */
#include "foundation/StartUp.h"

#include "TestSupport.h"
#include "WaitUntil.h"
#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/Settings.h"
#include "foundation/SheetNames.h"
#include "foundation/SheetSwap.h"
#include "foundation/SingleInstance.h"
#include "foundation/StartUpSteps.h"
#include "platform/fake/FakeShell.h"
#include "platform/fake/FakeWindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Returns the same moment on every call, with ticks fixed at 0, so whatever start-up stamps from
// the clock is identical from run to run.
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 11), QTime(17, 7)); }
    std::int64_t ticks() const override { return 0; }
};

// Records the steps in the order start-up asks for them.
class RecordingSteps : public StartUpSteps, public ViewSteps
{
public:
    void showNotU3() override { log << "NotU3"; }
    // Always reports that there was no cut-short restore to put back.
    bool putBackCutShortRestore() override { return false; }
    void resetSelection(bool restart) override { log << (restart ? "resetSelection(restart)" : "resetSelection"); }
    // Returns itself as the view, so the view steps start-up runs on the new window land in the
    // same log with a "view:" prefix.
    ViewSteps& createMainWindow() override
    {
        log << "createMainWindow";
        return *this;
    }
    void loadCleanUpOptions() override { log << "loadCleanUpOptions"; }
    void loadExcludedPrograms() override { log << "loadExcludedPrograms"; }
    void prepareTrayIcon() override { log << "prepareTrayIcon"; }
    void createKeyboardAids() override { log << "createKeyboardAids"; }
    void loadSheet() override { log << "loadSheet"; }
    void registerClipboardFormats() override { log << "registerClipboardFormats"; }
    void placePreviewContents() override { log << "placePreviewContents"; }
    void installHotKeys() override { log << "installHotKeys"; }
    void addTrayIcon() override { log << "addTrayIcon"; }
    void minimizeMainWindow() override { log << "minimize"; }
    void showMainWindow() override { log << "showMainWindow"; }
    void startPlanner(int start) override { log << QStringLiteral("startPlanner(%1)").arg(start); }
    void showWelcome() override { log << "showWelcome"; }

    void suspendDrawing() override { log << "view:suspend"; }
    void resumeDrawing() override { log << "view:resume"; }
    void updateCaption() override { log << "view:caption"; }
    void setClipboardAreaVertical(bool) override { log << "view:layout"; }
    void rebuildKeyTables() override { log << "view:keyTables"; }
    void placePasteLetters() override { log << "view:letters"; }
    void renumberClipboardArea(bool) override { log << "view:renumber"; }
    void placePreviewWindow() override { log << "view:preview"; }
    // Always reports success. The expected first-start log shows start-up calling it twice.
    bool applyGeometry() override
    {
        log << "view:geometry";
        return true;
    }
    void showKeyboardMarker() override { log << "view:marker"; }
    void tickViewMenu(int) override { log << "view:menu"; }

    // Cleared by the fixture's start() before each run, so it holds only that run's steps.
    QStringList log;
};

class StartUpSequence : public ::testing::Test
{
protected:
    // Builds a new context on each call and runs start-up with the shared environment, instance
    // and steps. It copies out the options the context ended with, because the context dies at the
    // end of the call.
    StartUpResult start(bool restart = false)
    {
        AppContext context(Services {Platform {windows, shell}, files, fatal, messages, clock});
        context.restartFlag = restart;
        steps.log.clear();
        const StartUpResult result = runStartUp(context, environment, instance, steps);
        options = context.options;
        return result;
    }

    // The data folder start-up is expected to use: Corvane_Data under the environment's
    // application path.
    QString dataFolder() const { return root.file(QStringLiteral("app/Corvane_Data/")); }

    TempFolder root;
    TempFolder runtime;
    // Only the application path is set; the other two paths stay empty.
    FolderEnvironment environment {root.file(QStringLiteral("app/")), QString(), QString()};
    FakeWindows windows;
    FakeShell shell;
    ThrowingFatal fatal;
    RecordingMessages messages;
    DataFiles files {fatal, messages};
    FixedClock clock;
    // Claimed by the first start and held for the fixture's whole life. Any other SingleInstance
    // on the same runtime path and key finds the lock taken.
    SingleInstance instance {runtime.path(), QStringLiteral("PO")};
    RecordingSteps steps;
    OptionsRecord options;

    // Creates the application folder before any start, so the data folder below it can be made.
    void SetUp() override { QDir().mkpath(environment.applicationPath); }
};

} // namespace

TEST_F(StartUpSequence, FirstStartRunsEveryStepInOrderAndWelcomes)
{
    ASSERT_EQ(start(), StartUpResult::Running);
    // On a first start the view steps run between installHotKeys and addTrayIcon. Geometry is
    // applied once inside them and again before the window is shown. The welcome comes last, after
    // startPlanner(2).
    const QStringList expected {
        "resetSelection",       "createMainWindow",   "loadCleanUpOptions", "loadExcludedPrograms",
        "prepareTrayIcon",      "createKeyboardAids", "loadSheet",          "registerClipboardFormats",
        "placePreviewContents", "installHotKeys",     "view:suspend",       "view:caption",
        "view:layout",          "view:keyTables",     "view:letters",       "view:preview",
        "view:resume",          "view:geometry",      "view:marker",        "view:menu",
        "addTrayIcon",          "view:geometry",      "showMainWindow",     "startPlanner(2)",
        "showWelcome"};
    EXPECT_EQ(steps.log, expected);
    // A first start marks itself done and sets later starts to be minimised, both in memory and in
    // the saved options file.
    EXPECT_EQ(options.firstRunDone, 1);
    EXPECT_EQ(options.startMinimized, 1);
    const OptionsRecord saved = OptionsRecord::decode(readFile(dataFolder() + Settings::OptionsFile));
    EXPECT_EQ(saved.firstRunDone, 1);
    EXPECT_EQ(saved.startMinimized, 1);
}

TEST_F(StartUpSequence, LaterStartsAreMinimisedButARestartIsNot)
{
    ASSERT_EQ(start(), StartUpResult::Running);
    // The second start reads the options the first one saved, so it minimises and skips the
    // welcome.
    ASSERT_EQ(start(), StartUpResult::Running);
    EXPECT_TRUE(steps.log.contains("minimize"));
    EXPECT_FALSE(steps.log.contains("showWelcome"));

    // A restart is not minimised even though startMinimized is set, and it tells resetSelection
    // that it is a restart.
    ASSERT_EQ(start(true), StartUpResult::Running);
    EXPECT_FALSE(steps.log.contains("minimize"));
    EXPECT_EQ(steps.log.first(), "resetSelection(restart)");
}

TEST_F(StartUpSequence, SecondInstanceStopsBeforeAnyWindowAndActivatesTheFirst)
{
    ASSERT_EQ(start(), StartUpResult::Running);
    // The spy is attached after the first start, on the instance holding the lock, so it catches
    // the request the second start sends.
    QSignalSpy activation(&instance, &SingleInstance::activationRequested);

    SingleInstance second(runtime.path(), QStringLiteral("PO"));
    AppContext context(Services {Platform {windows, shell}, files, fatal, messages, clock});
    RecordingSteps secondSteps;
    // The second start finds the lock held and asks the first instance to come forward. It then
    // returns before any window is created.
    EXPECT_EQ(runStartUp(context, environment, second, secondSteps), StartUpResult::AnotherInstanceRuns);
    EXPECT_FALSE(secondSteps.log.contains("createMainWindow"));

    // The activation arrives through the event loop, so the test waits up to three seconds for it.
    waitUntil([&] { return !activation.isEmpty(); }, 3000);
    EXPECT_EQ(activation.size(), 1);
}

TEST_F(StartUpSequence, ALockErrorOtherThanARunningInstanceIsReportedAndEndsTheStart)
{
    // Runtime folders that cannot take the lock file: a file in the folder's place, and a folder without write
    // permission (where the permissions bind the user that runs the test).
    const QString fileInPlace = runtime.file(QStringLiteral("file"));
    writeFile(fileInPlace, "x");
    const QString readOnly = runtime.file(QStringLiteral("read-only"));
    QDir().mkpath(readOnly);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QStringList folders {fileInPlace};
    // isWritable reports whether this run can still write the folder. Where it can, the folder
    // cannot show the failure and is left out.
    if (!QFileInfo(readOnly).isWritable()) {
        folders.append(readOnly);
    }
    for (const QString& folder : folders) {
        SingleInstance broken(folder, QStringLiteral("PO"));
        AppContext context(Services {Platform {windows, shell}, files, fatal, messages, clock});
        RecordingSteps brokenSteps;
        // warnings belongs to the fixture, so it is cleared for each folder to count only this
        // start's single warning.
        messages.warnings.clear();
        EXPECT_EQ(runStartUp(context, environment, broken, brokenSteps), StartUpResult::Refused);
        EXPECT_FALSE(brokenSteps.log.contains("createMainWindow"));
        ASSERT_EQ(messages.warnings.size(), 1) << folder.toStdString();
        // The reason names the folder: not one, or one where the lock file cannot be created.
        EXPECT_TRUE(messages.warnings.first().startsWith(context.productName + QStringLiteral(" cannot start.\n")))
            << messages.warnings.first().toStdString();
        EXPECT_TRUE(messages.warnings.first().contains(folder)) << messages.warnings.first().toStdString();
    }
}

TEST_F(StartUpSequence, U3WithoutItsLauncherIsRefused)
{
    AppContext context(Services {Platform {windows, shell}, files, fatal, messages, clock});
    // With the U3 edition, start-up resets the selection, reports NotU3 and stops; the exact
    // two-entry log shows nothing else ran.
    context.edition = Edition::U3;
    EXPECT_EQ(runStartUp(context, environment, instance, steps), StartUpResult::Refused);
    EXPECT_EQ(steps.log, QStringList({"resetSelection", "NotU3"}));
}

TEST_F(StartUpSequence, ScreenScaleFollowsTheDpiOnTheNewestFamily)
{
    ScreenMetrics metrics = windows.screenMetrics();
    metrics.dpiX = 120;
    // At dpiX 120 the VI family scales by 120 / 96 = 1.25. XP stays at 1.0 at that dpi, and VI at
    // 96 dpi is 1.0.
    EXPECT_DOUBLE_EQ(computeScreenScale({QStringLiteral("VI"), 2}, metrics), 1.25);
    EXPECT_DOUBLE_EQ(computeScreenScale({QStringLiteral("XP"), 2}, metrics), 1.0);
    metrics.dpiX = 96;
    EXPECT_DOUBLE_EQ(computeScreenScale({QStringLiteral("VI"), 2}, metrics), 1.0);
}

TEST_F(StartUpSequence, OnlyTheRunningInstanceRollsBackASwapAndReadsWhatItPutBack)
{
    ASSERT_EQ(start(), StartUpResult::Running);
    // A swap of sheets 0 and 1 cut short after its folders moved and the names were written: the copies hold
    // the names from before.
    const QString data = dataFolder();
    // Lays down what the cut-short swap leaves behind. The copies hold the state from before, the
    // names file is already swapped, and Tempfrom and TempTo name the two group folders.
    QByteArray before = readFile(data + SheetNames::FileName);
    writeFile(data + SheetSwap::GroupsCopy, before);
    writeFile(data + SheetSwap::ViewsCopy, readFile(data + Settings::ViewsFile));
    writeFile(data + SheetSwap::OptionsCopy, readFile(data + Settings::OptionsFile));
    SheetNames swapped = SheetNames::decode(before);
    swapped.setName(0, QStringLiteral("Sheet 2"));
    swapped.setName(1, QStringLiteral("Sheet 1"));
    writeFile(data + SheetNames::FileName, swapped.encode());
    writeFile(data + QStringLiteral("Tempfrom"), (data + QStringLiteral("Group0")).toUtf8());
    writeFile(data + QStringLiteral("TempTo"), (data + QStringLiteral("Group1")).toUtf8());

    // A second start while the first runs leaves the swap alone.
    SingleInstance second(runtime.path(), QStringLiteral("PO"));
    AppContext secondContext(Services {Platform {windows, shell}, files, fatal, messages, clock});
    RecordingSteps secondSteps;
    // The second instance stops at the lock and must leave the swap untouched. The Tempfrom marker
    // stays, and name 0 is still the swapped one.
    ASSERT_EQ(runStartUp(secondContext, environment, second, secondSteps), StartUpResult::AnotherInstanceRuns);
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("Tempfrom")));
    EXPECT_EQ(SheetNames::decode(readFile(data + SheetNames::FileName)).name(0), QStringLiteral("Sheet 2"));

    // The instance that runs puts it back and shows the names from before.
    AppContext restarted(Services {Platform {windows, shell}, files, fatal, messages, clock});
    // Start-up runs again on the lock holder with restartFlag set. It rolls the swap back, so name
    // 0 returns to "Sheet 1" and the marker and copies are removed.
    restarted.restartFlag = true;
    ASSERT_EQ(runStartUp(restarted, environment, instance, steps), StartUpResult::Running);
    EXPECT_EQ(restarted.sheetNames.name(0), QStringLiteral("Sheet 1"));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("Tempfrom")));
    EXPECT_FALSE(QFileInfo::exists(data + SheetSwap::GroupsCopy));
}
