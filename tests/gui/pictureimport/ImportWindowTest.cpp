/*
 * Runs the picture import form inside the full program. Each test registers a whenModal callback
 * and then runs the menu command. The form is modal and blocks that call, so all the form work
 * happens inside the callback. The checks cover the slot and found texts, whether Import and Stop
 * are enabled, and the captions and files written. They also cover command-line adds from another
 * process, made while the form is open and while pictures are being written. Every cell count
 * follows from the sheet's first free cell, which lies after its last occupied one.
 */
#include "CommandLineRequests.h"
#include "MainWindowFixture.h"
#include "PictureFolder.h"
#include "gui/menubar/MenuBarController.h"
#include "gui/pictureimport/PictureImportController.h"
#include "gui/pictureimport/PictureImportForm.h"
#include "gui/shell/MainServices.h"
#include "gui/shell/ViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace corvane;
using namespace corvane::test;

namespace {

class ImportWindow : public MainWindowFixture
{
protected:
    // The trailing slash matters because the helpers add file names to this path by plain
    // concatenation.
    const QString folder = root.file(QStringLiteral("pictures/"));
};

} // namespace

TEST_F(ImportWindow, AMixedFolderImportsItsPicturesAfterTheLastClipAndTellsWhatWasSkipped)
{
    writeMixedFolder(folder);
    // A clip in cell 7 makes cell 8 the first free one, which leaves 533 - 8 = 525 cells, the
    // number the form states.
    writeClip(0, 7, QStringLiteral("kept clip"));
    start();
    // Only the clipboard's item count is kept, as text, to compare after the import.
    const QByteArray clipboardBefore = QByteArray::number(clipboard.content().size());

    QString summary;
    whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<PictureImportForm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Graphics Import"));
        EXPECT_EQ(form->slotsLine()->text(), QStringLiteral("You can import up to 525 images to this sheet."));
        // Import stays off until a folder has been scanned.
        EXPECT_FALSE(form->importButton()->isEnabled());
        form->scanFolder(folder);
        EXPECT_EQ(form->foundLine()->text(), QStringLiteral("There are 4 importable image files in this folder."));
        EXPECT_TRUE(form->importButton()->isEnabled());
        EXPECT_FALSE(form->stopButton()->isEnabled());
        EXPECT_FALSE(form->warningLine()->isVisible());
        // The spaces around the name root are dropped, as the captions Trip 001 to Trip 004 below
        // show.
        form->nameRoot()->setText(QStringLiteral("  Trip  "));
        // This is registered before the click because the summary box opens modally inside the
        // click.
        whenDialog<QMessageBox>([&](QMessageBox* box) {
            summary = box->text();
            box->accept();
        });
        form->importButton()->click();
    });
    // Opens the form. Everything in the whenModal callback runs while this call is blocked.
    program->menus()->run(MenuCommand::ImportPictures);

    // Of the eight listed files, e, f, g and h make up the skipped four. That includes h.jpg, even
    // though it holds a PNG.
    EXPECT_EQ(summary,
              QStringLiteral("4 pictures were imported.\n\n4 files could not be read as pictures and were skipped."));
    const SheetModel& model = program->services().store->model();
    EXPECT_EQ(model.library[7].caption, QStringLiteral("kept clip"));
    // The pictures go into cells 8 to 11 in folder order, and cell 12 stays empty.
    EXPECT_EQ(model.library[8].caption, QStringLiteral("Trip 001"));
    EXPECT_EQ(model.library[11].caption, QStringLiteral("Trip 004"));
    EXPECT_FALSE(model.library[12].occupied);
    // Group.9 is the data file for cell 9, which took b.png, the second picture, byte for byte.
    EXPECT_EQ(readFile(dataFolder() + QStringLiteral("Group0/Group.9")), readFile(folder + QStringLiteral("b.png")));
    // The user's clipboard is left as it was, and capturing runs again.
    EXPECT_EQ(QByteArray::number(clipboard.content().size()), clipboardBefore);
    // The clipboard watcher must be running again once the import has finished.
    EXPECT_FALSE(program->services().watcher->isStopped());
}

// A command-line add into the sheet while the user chooses the folder takes the cell the import counted as
// its first: the import steps over it. While the pictures are written, an add is answered "busy" and writes
// nothing; afterwards it works again.
TEST_F(ImportWindow, TheCommandLineMeanwhileNeitherLosesAClipNorWritesDuringTheImport)
{
    writeMixedFolder(folder);
    // With cells 0 to 7 filled, the import counts cell 8 as its first.
    for (int cell = 0; cell < 8; ++cell) {
        writeClip(0, cell, QStringLiteral("clip %1").arg(cell));
    }
    start();
    const CommandLineRequests commandLine(runtime.path(), QStringLiteral("PO"));
    InstanceClient::Result whileChoosing;
    std::optional<InstanceClient::Result> whileImporting;
    // Asks once the import holds the folder, from inside the import's own event processing.
    QTimer asker;
    // A zero interval fires on every pass of the event loop. The check on whileImporting makes it
    // ask only once, and only while the data folder gate is held.
    asker.setInterval(0);
    QObject::connect(&asker, &QTimer::timeout, [&] {
        if (!whileImporting && program->dataFolderGate().isHeld()) {
            whileImporting = commandLine.addServing("added during the import", QStringLiteral("1"));
        }
    });
    whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<PictureImportForm*>(modal);
        ASSERT_NE(form, nullptr);
        form->scanFolder(folder);
        // This add comes after the form counted the free cells but before the import starts, so it
        // takes cell 8.
        whileChoosing = commandLine.addServing("added while choosing", QStringLiteral("1"));
        whenDialog<QMessageBox>([](QMessageBox* box) { box->accept(); });
        // The timer is started just before the click, so its timeouts run only inside the import's
        // event processing. It is stopped once the click returns.
        asker.start();
        form->importButton()->click();
        asker.stop();
    });
    program->menus()->run(MenuCommand::ImportPictures);

    EXPECT_EQ(whileChoosing.reply.exitCode, CliExit::Done) << whileChoosing.reply.error.toStdString();
    // The reply gives 9 for index 8, so its cell numbers count from one.
    EXPECT_EQ(whileChoosing.reply.output, QByteArray("1:9\n"));
    ASSERT_TRUE(whileImporting.has_value()) << "the import held the folder while it wrote";
    EXPECT_EQ(whileImporting->reply.exitCode, CliExit::Busy);
    EXPECT_TRUE(whileImporting->reply.error.contains(QStringLiteral("a picture import is running")));
    const SheetModel& model = program->services().store->model();
    EXPECT_EQ(model.library[8].caption, QStringLiteral("added while choosing"));
    // The four pictures moved one cell along, into cells 9 to 12.
    for (int cell = 9; cell < 13; ++cell) {
        EXPECT_TRUE(model.library[static_cast<std::size_t>(cell)].occupied) << cell;
    }
    // Checking every cell's data file confirms that the add refused as busy wrote nothing
    // anywhere.
    for (int cell = 0; cell < SheetModel::LibraryCells; ++cell) {
        EXPECT_FALSE(
            readFile(dataFolder() + QStringLiteral("Group0/Group.%1").arg(cell)).contains("added during the import"));
    }
    const InstanceClient::Result after = commandLine.addServing("added afterwards", QStringLiteral("1"));
    // After the import the next free index is 13, which the reply gives as 14.
    EXPECT_EQ(after.reply.output, QByteArray("1:14\n"));
}

TEST_F(ImportWindow, TooManyPicturesForTheFreeCellsKeepImportOff)
{
    QDir().mkpath(folder);
    const QByteArray small = pngOf(testPicture(4, 3, Qt::gray));
    for (int n = 0; n < 5; ++n) {
        writeFile(folder + QStringLiteral("p%1.png").arg(n), small);
    }
    // A clip in cell 530 leaves cells 531 and 532 free, which is the two the slots line states.
    writeClip(0, 530, QStringLiteral("near the end"));
    start();
    whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<PictureImportForm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->slotsLine()->text(), QStringLiteral("You can import up to 2 images to this sheet."));
        form->scanFolder(folder);
        EXPECT_FALSE(form->importButton()->isEnabled());
        EXPECT_TRUE(form->warningLine()->isVisibleTo(form));
        // The count stops at three of the five pictures, already more than the two free cells.
        EXPECT_EQ(form->foundLine()->text(), QStringLiteral("There are 3 importable image files in this folder."));
        form->reject();
    });
    program->menus()->run(MenuCommand::ImportPictures);
    // Cancelling the form writes nothing into the free cells.
    EXPECT_FALSE(program->services().store->model().library[531].occupied);
}

TEST_F(ImportWindow, ASheetWithItsLastCellTakenIsFullAndTheRingsTakeNothing)
{
    // Cell 532 is the last. With it taken, no cell counts as free, even though cells 0 to 531 are
    // empty.
    writeClip(0, 532, QStringLiteral("last cell"));
    start();
    whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<PictureImportForm*>(modal);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->slotsLine()->text(), QStringLiteral("This Sheet is now full."));
        form->reject();
    });
    program->menus()->run(MenuCommand::ImportPictures);

    program->views()->switchSheet(99);
    // On sheet 99 the controller reports that no import is possible.
    EXPECT_FALSE(program->pictureImport()->canImport());
}

TEST_F(ImportWindow, StopDuringTheScanLeavesNothingToImport)
{
    writeMixedFolder(folder);
    start();
    whenModal([&](QWidget* modal) {
        auto* form = qobject_cast<PictureImportForm*>(modal);
        ASSERT_NE(form, nullptr);
        // Stop pressed while the first file is looked at.
        QTimer::singleShot(0, form, [form] { form->stopButton()->click(); });
        form->scanFolder(folder);
        EXPECT_FALSE(form->importButton()->isEnabled());
        // A stopped scan leaves the found line empty rather than showing a partial count.
        EXPECT_TRUE(form->foundLine()->text().isEmpty());
        EXPECT_FALSE(form->stopButton()->isEnabled());
        form->reject();
    });
    program->menus()->run(MenuCommand::ImportPictures);
    // Cancelling after the stopped scan leaves the sheet untouched.
    EXPECT_FALSE(program->services().store->model().library[0].occupied);
}
