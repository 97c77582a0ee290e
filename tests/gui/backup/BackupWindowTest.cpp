// The " Backup and Restore" window driven through the whole program, on the offscreen platform.

#include "BackupFixture.h"
#include "CommandLineRequests.h"
#include "MainWindowFixture.h"
#include "backup/DataFolderWriters.h"
#include "capture/MacroTable.h"
#include "cli/CommandLine.h"
#include "gui/backup/BackupController.h"
#include "gui/backup/BackupForm.h"
#include "gui/grid/CellGrid.h"
#include "gui/menubar/MenuBarController.h"
#include "gui/planner/PlannerController.h"
#include "gui/shell/MainWindow.h"
#include "gui/texteditor/EditorController.h"
#include "planner/PlannerRecord.h"
#include "safety/EncryptionSession.h"
#include "safety/SecureKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// Builds on MainWindowFixture and adds to the data folder a sheet-one clip and a Keys.dat with
// known text. Tests can then tell which folder's copy a file came from.
class BackupWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        QDir().mkpath(dataFolder() + QStringLiteral("Group0"));
        writeFile(dataFolder() + QStringLiteral("Group0/Group.0"), "a clip of sheet one");
        writeFile(dataFolder() + QStringLiteral("Keys.dat"), "the keys of this folder");
    }

    // Finds a named child widget, recording a test failure without stopping the test when there is
    // none. Callers use the pointer directly.
    template <typename T>
    static T* child(QWidget* parent, const char* name)
    {
        T* found = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Types a folder into the window and confirms it.
    static void enterFolder(BackupForm* form, const QString& folder)
    {
        // The form decides whether the confirmed folder is taken. A refused folder leaves
        // FolderLabel as it was.
        child<QPushButton>(form, "EnterBtn")->click();
        child<QLineEdit>(form, "FolderBox")->setText(folder);
        child<QPushButton>(form, "FolderOKBtn")->click();
    }

    // Opens the window from the Tools menu and runs steps while it is open.
    void withWindow(MainController& controller, const std::function<void(BackupForm*)>& steps)
    {
        // The steps are queued on a zero timer, so they run once the window is open. The check on
        // ran relies on the menu command returning only after the window has closed.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            BackupForm* form = controller.backup()->form();
            ASSERT_NE(form, nullptr);
            steps(form);
            ran = true;
            // Steps that end on an OK button may already have closed the window. Otherwise it is
            // closed here so the menu command can return.
            if (form->isVisible()) {
                form->close();
            }
        });
        controller.menus()->run(MenuCommand::BackupAndRestore);
        EXPECT_TRUE(ran);
    }

    // Moves the data into a new folder through the window, as far as "Move Complete !"; gives the new folder.
    QString moveThroughTheWindow(MainController& controller)
    {
        // The new home must exist before it is typed in. The move creates Corvane_Data inside it,
        // and that is the path returned.
        const QString home = root.file(QStringLiteral("home"));
        QDir().mkpath(home);
        withWindow(controller, [&](BackupForm* form) {
            enterFolder(form, home);
            child<QPushButton>(form, "MoveBtn")->click();
            EXPECT_EQ(child<QLabel>(form, "EndMessage")->text(), QStringLiteral("Move Complete !"));
            child<QPushButton>(form, "EndOKBtn")->click();
        });
        return home + QStringLiteral("/Corvane_Data/");
    }

    // Restores all data from the backup folder through the window, as far as "Restore Complete !" and OK.
    void restoreAllDataThroughTheWindow(MainController& controller, const QString& backup)
    {
        withWindow(controller, [&](BackupForm* form) {
            enterFolder(form, backup);
            // The restore asks two questions. The kind is answered "All Data", and a 50 ms timer
            // answers the next one with "Continue" while the Restore click is still being handled.
            answerQuestion(QStringLiteral("All Data"));
            QTimer::singleShot(50, [] { answerQuestion(QStringLiteral("Continue")); });
            child<QPushButton>(form, "RestoreBtn")->click();
            EXPECT_EQ(child<QLabel>(form, "EndMessage")->text(), QStringLiteral("Restore Complete !"));
            child<QPushButton>(form, "EndOKBtn")->click();
        });
    }

    // Whether any file below the folder holds these bytes.
    static bool anyFileHolds(const QString& folder, const QByteArray& bytes)
    {
        // Searches the contents of every file in the snapshot, so text written anywhere below the
        // folder is found.
        const FolderSnapshot files = snapshot(folder);
        return std::any_of(files.cbegin(), files.cend(), [&](const QByteArray& file) { return file.contains(bytes); });
    }
};

TEST_F(BackupWindowTest, BackupToATypedFolderCopiesEverythingAndSaysSoAtTheEnd)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    const QString usb = root.file(QStringLiteral("usb"));
    QDir().mkpath(usb);
    QStringList editorCalls;
    // A registered data-folder writer logs when it is asked to release the folder and when it
    // resumes, along with whether the folder was replaced. Returning true lets the operation go
    // on.
    const auto editor = controller.services().dataFolderWriters->add(
        {QStringLiteral("clip editor"),
         [&] {
             editorCalls << QStringLiteral("release");
             return true;
         },
         [&](bool replaced) { editorCalls << QStringLiteral("resume %1").arg(replaced); }});

    withWindow(controller, [&](BackupForm* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral(" Backup and Restore"));
        EXPECT_EQ(child<QLabel>(form, "FolderLabel")->text(), dataFolder());
        // While the window is open, capture is stopped and every action button stays disabled
        // until a folder is taken.
        EXPECT_TRUE(controller.services().watcher->isStopped()) << "no capture while the window is open";
        for (const char* name : {"MoveBtn", "UseBtn", "BackupBtn", "RestoreBtn", "LastBtn", "OriginalBtn"}) {
            EXPECT_FALSE(child<QPushButton>(form, name)->isEnabled()) << name;
        }
        // A folder that does not exist is not taken, nor one relative to wherever the program runs.
        enterFolder(form, root.file(QStringLiteral("nowhere")));
        enterFolder(form, QStringLiteral("."));
        EXPECT_EQ(child<QLabel>(form, "FolderLabel")->text(), dataFolder());
        // Each of the two refused folders raised its own alert through the fake shell.
        EXPECT_EQ(shell.alertCount(), 2);

        enterFolder(form, usb);
        // The label shows the Corvane_Data folder inside the chosen one, which is where the backup
        // writes.
        EXPECT_EQ(child<QLabel>(form, "FolderLabel")->text(), usb + QStringLiteral("/Corvane_Data/"));
        EXPECT_TRUE(child<QPushButton>(form, "BackupBtn")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(form, "MoveBtn")->isEnabled());
        child<QPushButton>(form, "BackupBtn")->click();
        EXPECT_EQ(child<QLabel>(form, "EndMessage")->text(), QStringLiteral("Backup Complete !"));
        // arg prints false as 0, so "resume 0" shows the backup did not replace the data folder.
        EXPECT_EQ(editorCalls, (QStringList {QStringLiteral("release"), QStringLiteral("resume 0")}))
            << "the editor holds its writes during the copy only";
        child<QPushButton>(form, "EndOKBtn")->click();
    });
    EXPECT_FALSE(controller.services().watcher->isStopped()) << "capturing runs again";
    const QString backup = usb + QStringLiteral("/Corvane_Data/");
    EXPECT_EQ(readFile(backup + QStringLiteral("Group0/Group.0")), QByteArray("a clip of sheet one"));
    // The backup ends with FullDone.chk in the copy. Backup.fdr in the data folder holds the
    // copy's cleaned path, which the next opening offers through LastBtn.
    EXPECT_TRUE(QFileInfo::exists(backup + QStringLiteral("FullDone.chk")));
    EXPECT_EQ(readFile(dataFolder() + QStringLiteral("Backup.fdr")), QDir::cleanPath(backup).toUtf8());
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(QLatin1Char('\n')).toStdString();

    // The second time the last folder is offered and the kind is asked.
    withWindow(controller, [&](BackupForm* form) {
        ASSERT_TRUE(child<QPushButton>(form, "LastBtn")->isEnabled());
        child<QPushButton>(form, "LastBtn")->click();
        EXPECT_EQ(child<QLabel>(form, "FolderLabel")->text(), backup);
        // Cancel is queued before the click, so it answers the question the backup asks.
        answerQuestion(QStringLiteral("Cancel"));
        child<QPushButton>(form, "BackupBtn")->click();
        EXPECT_TRUE(child<QPushButton>(form, "BackupBtn")->isEnabled()) << "back to choosing after a cancel";
    });

    // A Backup.fdr that names no whole path (edited, or damaged) offers no last folder.
    writeFile(dataFolder() + QStringLiteral("Backup.fdr"), "usb/Corvane_Data");
    // A relative path in Backup.fdr disables LastBtn. Even a raised lastFolderRequested signal
    // leaves the label on the data folder and the actions disabled.
    withWindow(controller, [&](BackupForm* form) {
        EXPECT_FALSE(child<QPushButton>(form, "LastBtn")->isEnabled());
        emit form->lastFolderRequested();
        EXPECT_EQ(child<QLabel>(form, "FolderLabel")->text(), dataFolder());
        EXPECT_FALSE(child<QPushButton>(form, "BackupBtn")->isEnabled());
    });
}

TEST_F(BackupWindowTest, AllDataRestoreReloadsTheProgramAndLogsOff)
{
    const QString backup = root.file(QStringLiteral("usb/Corvane_Data/"));
    QDir().mkpath(backup + QStringLiteral("Group0"));
    writeFile(backup + QStringLiteral("Group0/Group.0"), "the clip of the backup");
    writeFile(backup + QStringLiteral("Keys.dat"), "the keys of the backup");
    // The backup gets the live folder's ClipHollin.def, so it differs from the live data only in
    // the known clip and keys.
    writeFile(backup + QStringLiteral("ClipHollin.def"), readFile(dataFolder() + QStringLiteral("ClipHollin.def")));

    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    EncryptionSession* session = controller.services().encryption.get();
    // Adopting a random key logs the session on. The handler records whether the restore logs it
    // off.
    session->adopt(SecureKey::random());
    bool loggedOffBeforeReload = false;
    session->setLogOffHandler([&] { loggedOffBeforeReload = true; });
    // A QPointer turns null once the old main window is deleted, and that is how the reload is
    // detected.
    const QPointer<MainWindow> before = controller.mainWindow();

    restoreAllDataThroughTheWindow(controller, backup);
    // The log-off happens before the window closes, while the reload comes afterwards through the
    // event loop.
    EXPECT_TRUE(loggedOffBeforeReload);
    waitUntil([&] { return before.isNull() && controller.mainWindow(); }, 5000);
    EXPECT_TRUE(before.isNull()) << "the program reloads on the restored data";
    EXPECT_FALSE(controller.services().encryption->isLoggedOn());
    EXPECT_EQ(readFile(dataFolder() + QStringLiteral("Group0/Group.0")), QByteArray("the clip of the backup"));
    EXPECT_EQ(readFile(dataFolder() + QStringLiteral("Keys.dat")), QByteArray("the keys of the backup"));
}

TEST_F(BackupWindowTest, MoveSwitchesTheProgramToTheNewFolder)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    const QString target = moveThroughTheWindow(controller);
    // The switch to the new folder comes after the window closes, so the test waits for
    // context.dataFolder to change.
    waitUntil([&] { return context.dataFolder == target; }, 5000);
    EXPECT_EQ(context.dataFolder, target);
    // Data.dir in the old folder now holds the new folder's path, and the clip has left the old
    // folder.
    EXPECT_EQ(readFile(dataFolder() + QStringLiteral("Data.dir")), target.toUtf8());
    EXPECT_EQ(readFile(target + QStringLiteral("Group0/Group.0")), QByteArray("a clip of sheet one"));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("Group0/Group.0")));
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(QLatin1Char('\n')).toStdString();
}

// With View 10 shown, the labels typed there go into the folder before it is moved; after a restore the
// macro table is the restored one, and after either the program runs on (nothing is written into the folder
// that was replaced or moved away).
TEST_F(BackupWindowTest, WithTheMacroViewShownARestoreOrAMoveKeepsTheRightMacroTable)
{
    struct Case
    {
        const char* name;
        bool restore;
    };
    for (const Case& c : {Case {"restore", true}, Case {"move", false}}) {
        SCOPED_TRACE(c.name);
        writeViewsOnFirstSheet();
        writeClip(ClipPlace::MacroSheet, 100, QStringLiteral("macro body"));
        writeClip(ClipPlace::MacroSheet, 101, QStringLiteral("other body"));
        // The live table names clip 100 "old". The restore case's backup names the same clip
        // "restored", so the result shows which table survived.
        writeFile(macroFilePath(dataFolder()), encodeMacroRecords({{QStringLiteral("old"), 100, 1}}));
        const QString backup = root.file(QStringLiteral("usb%1/Corvane_Data/").arg(c.name));
        if (c.restore) {
            QDir().mkpath(backup + QStringLiteral("Group0"));
            writeFile(backup + QStringLiteral("Group0/Group.0"), "the clip of the backup");
            writeFile(backup + QStringLiteral("ClipHollin.def"),
                      readFile(dataFolder() + QStringLiteral("ClipHollin.def")));
            test::writeClip(backup, ClipPlace::MacroSheet, 100, QStringLiteral("macro body"));
            writeFile(macroFilePath(backup), encodeMacroRecords({{QStringLiteral("restored"), 100, 1}}));
        }
        MainController controller(context, instance, clipboard, keyboard);
        ASSERT_EQ(controller.start(environment), StartUpResult::Running);
        controller.views()->switchView(ViewRecord::MacroView);
        CellGrid* grid = controller.mainWindow()->grid();
        QStringList labels = grid->hotKeyLabels();
        // The label typed into slot 2 lives only in the grid. A move must write it into the
        // folder, while a restore must drop it in favour of the backup's table.
        labels[2] = QStringLiteral("typed");
        grid->setHotKeyLabels(labels);
        const QPointer<MainWindow> before = controller.mainWindow();

        QString target;
        if (c.restore) {
            restoreAllDataThroughTheWindow(controller, backup);
            // A restore keeps the program on the same data folder; a move points it at the new
            // one.
            target = dataFolder();
        } else {
            target = moveThroughTheWindow(controller);
        }
        ASSERT_TRUE(waitUntil([&] { return before.isNull() && controller.mainWindow(); }, 5000));
        EXPECT_EQ(context.dataFolder, target);
        const QList<MacroRecord> expected = c.restore
            ? QList<MacroRecord> {{QStringLiteral("restored"), 100, 1}}
            : QList<MacroRecord> {{QStringLiteral("old"), 100, 1}, {QStringLiteral("typed"), 101, 2}};
        // After a move, "typed" joins the table in the new folder as clip 101 at 2. After a
        // restore, only the backup's record remains.
        EXPECT_EQ(decodeMacroRecords(readFile(macroFilePath(target))), expected);
        if (!c.restore) {
            // The moved-away folder has no macro file, so nothing was written there after the
            // move.
            EXPECT_FALSE(QFileInfo::exists(macroFilePath(dataFolder())));
        }
        EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(QLatin1Char('\n')).toStdString();
        // Switching back to sheet 0 on the reloaded window shows the program still runs. The
        // warnings are then cleared for the next case.
        controller.views()->switchView(0);
        ASSERT_NE(controller.mainWindow(), nullptr) << "the program runs on";
        messages.warnings.clear();
    }
}

// A command-line add while a restore or a move copies, and after it ended but before the program reloaded,
// is answered "busy" and writes nothing; once the program runs on the new data the same add works there.
TEST_F(BackupWindowTest, TheCommandLineIsAnsweredBusyUntilTheReloadAfterARestoreOrMove)
{
    struct Case
    {
        const char* name;
        const char* button;
        const char* end;
        const char* running;
    };
    for (const Case& c : {Case {"restore", "RestoreBtn", "Restore Complete !", "a restore is running"},
                          Case {"move", "MoveBtn", "Move Complete !", "a move of the data folder is running"}}) {
        SCOPED_TRACE(c.name);
        const bool restore = QByteArray(c.name) == "restore";
        // Each case has its own folder. The restore reads the backup below it, and the move takes
        // the folder itself as its new home.
        const QString folder = root.file(QStringLiteral("%1/").arg(c.name));
        QDir().mkpath(folder);
        const QString backup = folder + QStringLiteral("Corvane_Data/");
        if (restore) {
            // Only the restore needs content in its source; the move's target starts empty.
            fillDataFolder(backup, 1, 2);
        }
        MainController controller(context, instance, clipboard, keyboard);
        ASSERT_EQ(controller.start(environment), StartUpResult::Running);
        const QPointer<MainWindow> before = controller.mainWindow();
        const QString oldFolder = context.dataFolder;
        // A client that reaches the running instance over the fixture's runtime path and key.
        const CommandLineRequests commandLine(runtime.path(), QStringLiteral("PO"));

        // The copy thread asks while its second file is on the way, and waits for the answer.
        std::optional<InstanceClient::Result> during;
        FaultyFileOps disk;
        // Index 1 is the second file. The optional limits the add to a single request even if the
        // hook runs again.
        disk.beforeCopy = [&](int index) {
            if (index == 1 && !during) {
                during = commandLine.add("added during the copy");
            }
        };
        BackupController::Hooks hooks;
        hooks.fileOps = &disk;
        // The fake file operations stand in for the disk. reload calls the controller's
        // reloadData, so the program reloads when the operation ends.
        hooks.reload = [&controller] { controller.reloadData(); };
        BackupController backupWindow(context,
                                      *controller.services().encryption,
                                      *controller.services().watcher,
                                      *controller.mainWindow(),
                                      *controller.services().dataFolderWriters,
                                      controller.dataFolderGate(),
                                      hooks);
        std::optional<InstanceClient::Result> beforeOk;
        // The steps run from a zero timer inside the loop that open starts. enterFolder gets the
        // cleaned path, without a trailing slash.
        QTimer::singleShot(0, [&] {
            BackupForm* form = backupWindow.form();
            enterFolder(form, restore ? QDir::cleanPath(backup) : QDir::cleanPath(folder));
            if (restore) {
                answerQuestion(QStringLiteral("All Data"));
                QTimer::singleShot(50, [] { answerQuestion(QStringLiteral("Continue")); });
            }
            child<QPushButton>(form, c.button)->click();
            EXPECT_EQ(child<QLabel>(form, "EndMessage")->text(), QString::fromLatin1(c.end));
            // Asked while the end message is shown and before OK, so also before the reload.
            beforeOk = commandLine.addServing("added before OK");
            child<QPushButton>(form, "EndOKBtn")->click();
        });
        backupWindow.open();
        // open returns once the window closes. The reload then runs from the event loop, so the
        // test waits for the new window.
        ASSERT_TRUE(waitUntil([&] { return before.isNull() && controller.mainWindow(); }, 5000));

        // Both early adds must have reached the instance and got Busy, with a reason naming the
        // running operation. Neither text may appear in the new or the old data folder.
        for (const auto& [answer, text] :
             {std::pair {during, "added during the copy"}, std::pair {beforeOk, "added before OK"}}) {
            SCOPED_TRACE(text);
            ASSERT_TRUE(answer.has_value());
            ASSERT_EQ(answer->status, InstanceClient::Status::Answered);
            EXPECT_EQ(answer->reply.exitCode, CliExit::Busy);
            EXPECT_TRUE(answer->reply.error.contains(QString::fromLatin1(c.running)))
                << answer->reply.error.toStdString();
            EXPECT_FALSE(anyFileHolds(context.dataFolder, text));
            EXPECT_FALSE(anyFileHolds(oldFolder, text));
        }
        // After the reload, the same kind of add succeeds and lands under Clips/ of the folder now
        // in use.
        const InstanceClient::Result after = commandLine.addServing("added after the reload");
        EXPECT_EQ(after.reply.exitCode, CliExit::Done) << after.reply.error.toStdString();
        EXPECT_TRUE(anyFileHolds(context.dataFolder + QStringLiteral("Clips/"), "added after the reload"));
        // A restore leaves the program on its old folder; a move puts it on the Corvane_Data
        // folder inside the chosen one.
        EXPECT_EQ(context.dataFolder, restore ? oldFolder : backup);
    }
}

// The planner lets go of the old folder for the move and opens again, as it was, on the new one only.
TEST_F(BackupWindowTest, APlannerOpenDuringAMoveOpensAgainOnTheNewFolder)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // startNow opens the planner, which writes its record file into the data folder.
    controller.planner()->startNow();
    ASSERT_TRUE(controller.planner()->isOpen());
    const QString record = QString::fromLatin1(PlannerRecord::FileName);
    ASSERT_TRUE(QFileInfo::exists(dataFolder() + record));
    const QString target = moveThroughTheWindow(controller);
    // The planner opens again only after the reload, so the test waits for both the new folder and
    // an open planner.
    waitUntil([&] { return context.dataFolder == target && controller.planner() && controller.planner()->isOpen(); },
              5000);
    ASSERT_NE(controller.planner(), nullptr);
    EXPECT_TRUE(controller.planner()->isOpen());
    EXPECT_TRUE(QFileInfo::exists(target + record));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + record)) << "nothing is written into the folder moved away from";
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join(QLatin1Char('\n')).toStdString();
}

// The program died while a restore swapped its copy into the data folder: the next start puts the folder
// back as it was, says so, and runs on it.
TEST_F(BackupWindowTest, ARestoreCutShortIsPutBackAtTheNextStart)
{
    const QString backup = root.file(QStringLiteral("usb/Corvane_Data/"));
    fillDataFolder(backup, 2, 3);
    const FolderSnapshot before = snapshot(dataFolder());
    QProcess restore;
    // restore_killer runs a restore of the backup into the data folder in a separate process. The
    // test requires that process to end in a crash.
    restore.start(QStringLiteral(CORVANE_BINARY_DIR "/tests/backup/restore_killer"),
                  {dataFolder(), backup, QStringLiteral("3")});
    ASSERT_TRUE(restore.waitForFinished(60000));
    ASSERT_EQ(restore.exitStatus(), QProcess::CrashExit);
    ASSERT_FALSE(sameTree(snapshot(dataFolder()), before)) << "the restore was cut short in the middle";

    MainController controller(context, instance, clipboard, keyboard);
    // Start-up finds the cut-short restore and puts the folder back, raising exactly one warning.
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    ASSERT_EQ(messages.warnings.size(), 1) << messages.warnings.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages.warnings.first().startsWith(QStringLiteral("A restore into ")));
    EXPECT_TRUE(messages.warnings.first().contains(QStringLiteral("has been put back as it was")))
        << messages.warnings.first().toStdString();
    // Every file is back as it was; the start adds its default files to a folder that lacks them.
    const FolderSnapshot after = snapshot(dataFolder());
    for (auto entry = before.cbegin(); entry != before.cend(); ++entry) {
        EXPECT_TRUE(after.contains(entry.key())) << entry.key().toStdString();
        EXPECT_EQ(after.value(entry.key()), entry.value()) << entry.key().toStdString();
    }
    EXPECT_FALSE(after.contains(QStringLiteral("Group1/Group.0"))) << "nothing of the backup stays";
    // Only Corvane_Data remains in the application folder, so no folder from the cut-short restore
    // is left beside it.
    EXPECT_EQ(namesIn(environment.applicationPath), QStringList {QStringLiteral("Corvane_Data")});
}

TEST_F(BackupWindowTest, StopDuringTheCopyLeavesTheOldBackupAsItWas)
{
    fillDataFolder(dataFolder(), 3, 4);
    const QString backup = root.file(QStringLiteral("usb/Corvane_Data/"));
    fillDataFolder(backup, 1, 2);
    // The backup folder already holds full content and FullDone.chk, which a stopped backup must
    // leave exactly as they were.
    writeFile(backup + QStringLiteral("FullDone.chk"), {});
    const FolderSnapshot backupBefore = snapshot(backup);

    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    const FolderSnapshot dataBefore = snapshot(dataFolder());
    // The copy waits at its fourth file until Stop has been pressed in the window.
    std::atomic<bool> copying {false};
    std::atomic<bool> stopPressed {false};
    FaultyFileOps slowDisk;
    slowDisk.beforeCopy = [&](int index) {
        if (index == 3) {
            copying = true;
            // The copy thread spins at the fourth file until Stop is pressed, so Stop is sure to
            // arrive during the copy.
            while (!stopPressed) {
                QThread::msleep(1);
            }
        }
    };
    BackupController::Hooks hooks;
    hooks.fileOps = &slowDisk;
    BackupController backupWindow(context,
                                  *controller.services().encryption,
                                  *controller.services().watcher,
                                  *controller.mainWindow(),
                                  *controller.services().dataFolderWriters,
                                  controller.dataFolderGate(),
                                  hooks);
    // Stop is pressed as soon as the copy is under way, from the window's own event loop.
    QTimer stopper;
    stopper.setInterval(5);
    bool stopWasOffered = false;
    // Every 5 ms the timer checks whether the copy has reached the fourth file. When it has, the
    // timer stops itself and records whether Stop was shown, enabled and the form busy, then
    // clicks Stop.
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (!copying) {
            return;
        }
        stopper.stop();
        QPushButton* stop = child<QPushButton>(backupWindow.form(), "StopBtn");
        stopWasOffered = stop->isVisible() && stop->isEnabled() && backupWindow.form()->busy();
        stop->click();
        // The copy thread is released only after the click, so the stop request is already in
        // place when the copy goes on.
        stopPressed = true;
    });
    bool ran = false;
    QTimer::singleShot(0, [&] {
        BackupForm* form = backupWindow.form();
        enterFolder(form, QDir::cleanPath(backup));
        answerQuestion(QStringLiteral("All Data"));
        QTimer::singleShot(50, [] { answerQuestion(QStringLiteral("Continue")); });
        stopper.start();
        child<QPushButton>(form, "BackupBtn")->click();
        // The BackupBtn click returns once the operation is over; after a stop the form is no
        // longer busy.
        EXPECT_FALSE(form->busy()) << "back to choosing a folder";
        ran = true;
        form->close();
    });
    backupWindow.open();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(stopWasOffered);
    // The single warning says nothing changed. The old backup, the data folder and the usb
    // folder's listing all match their earlier state.
    EXPECT_EQ(messages.warnings, QStringList {QStringLiteral("Stopped. Nothing was changed.")});
    EXPECT_TRUE(sameTree(snapshot(backup), backupBefore));
    EXPECT_TRUE(sameTree(snapshot(dataFolder()), dataBefore));
    EXPECT_EQ(namesIn(root.file(QStringLiteral("usb"))), QStringList {QStringLiteral("Corvane_Data")});
}

// An edit left open in the clip editor keeps the folder where it is until the user saves or cancels it.
TEST_F(BackupWindowTest, AnOpenClipEditStopsTheOperation)
{
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // An edit of the first Library cell keeps the clip editor open while the move is tried.
    controller.editor()->edit(CellRef {CellArea::Library, 0}, EditKind::Edit);
    ASSERT_TRUE(controller.editor()->isOpen());
    const QString home = root.file(QStringLiteral("home"));
    QDir().mkpath(home);

    withWindow(controller, [&](BackupForm* form) {
        enterFolder(form, home);
        child<QPushButton>(form, "MoveBtn")->click();
        // The move is refused with a warning, and MoveBtn stays enabled so the user can try again
        // after closing the editor.
        EXPECT_TRUE(child<QPushButton>(form, "MoveBtn")->isEnabled());
    });
    EXPECT_EQ(messages.warnings,
              QStringList {QStringLiteral("Please close the clip editor first; nothing was changed.")});
    // No Corvane_Data was made in home, and the clip is still in the old folder.
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/Corvane_Data")));
    EXPECT_EQ(readFile(dataFolder() + QStringLiteral("Group0/Group.0")), QByteArray("a clip of sheet one"));
}

} // namespace
