// The commands on the grid's cells on the whole program: cell buttons, clicks, drops and deletes, and the
// copies that arrive while their questions are open.

#include "MainWindowFixture.h"
#include "capture/ClipPaste.h"
#include "capture/ClipboardWatcher.h"
#include "foundation/ClipDataFile.h"
#include "foundation/ClipStore.h"
#include "gui/grid/CellGrid.h"
#include "gui/grid/CellSelection.h"
#include "gui/menubar/MenuBar.h"
#include "gui/menubar/MenuBarController.h"
#include "gui/shell/MainServices.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/ViewController.h"
#include "picture/Dib.h"
#include "platform/ClipboardMapping.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

// With capturing stored as off (-1) at start, one click on the off label turns the option back to
// 0.
TEST_F(ControllerFixture, TheOffLabelTurnsCapturingBackOn)
{
    writeOptions(dataFolder(), [](OptionsRecord& options) { options.captureOff = -1; });
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    ASSERT_NE(context.options.captureOff, 0);
    CellGrid* grid = controller.mainWindow()->grid();
    grid->resize(800, 600);
    // The label sits centred on clipboard cell 11 at that cell's top.
    const QRect cell = grid->cellRect({CellArea::Clipboard, 11});
    // The click lands at the cell's horizontal centre, two pixels below its top, where the label
    // sits.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.center().x(), cell.top() + 2));
    EXPECT_EQ(context.options.captureOff, 0);
}

// Each of the four picture buttons pastes clip 0. Pic2 and Pic4 paste a narrower image, Pic3 and
// Pic4 add the HTML format, and the stored paste option stays 4 throughout.
TEST_F(ControllerFixture, PictureButtonsPasteWithTheImageOptionTheirLabelsName)
{
    // At 2000 pixels wide, a reduced paste is detectable as a narrower width.
    QImage picture(2000, 100, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // The Clips folder must exist before Clip0.img can be written into it.
    QDir().mkpath(dataFolder() + QStringLiteral("Clips"));
    writeFile(dataFolder() + QStringLiteral("Clips/Clip0.img"),
              ClipDataFile::encodeFormatList({{{ClipFormatId::Dib, QString()}, imageToDib(picture)}}));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // Set to 4 so the check below shows that no button overwrote the stored choice.
    context.options.picturePasteOption = 4;
    const struct
    {
        CellButton button;
        bool reduced;
        bool html;
    } cases[] = {
        {CellButton::Pic1, false, false}, // "Format one full size"
        {CellButton::Pic2, true, false}, // "Format one with reduction"
        {CellButton::Pic3, false, true}, // "Format two full size"
        {CellButton::Pic4, true, true}, // "Format two with reduction"
    };
    for (const auto& c : cases) {
        emit controller.mainWindow()->grid()->buttonClicked(c.button, Qt::LeftButton, {CellArea::Clipboard, 0});
        QImage pasted;
        bool html = false;
        // The pasted image is taken from the Dib format, and html becomes true if any format
        // carries the HTML name.
        for (const ClipFormatData& data : clipboard.content()) {
            if (data.format.id == ClipFormatId::Dib) {
                pasted = dibToImage(data.bytes);
            }
            html = html || data.format.name == ClipboardNames::HtmlFormat;
        }
        // The button's number counted from Pic1, used only in the failure messages.
        const int label = static_cast<int>(c.button) - static_cast<int>(CellButton::Pic1) + 1;
        EXPECT_EQ(pasted.width() < picture.width(), c.reduced) << "button " << label;
        EXPECT_EQ(html, c.html) << "button " << label;
        EXPECT_EQ(context.options.picturePasteOption, 4);
    }
}

// While the clipboard is locked, no text or picture button and no paste request sends keys. Each
// of them shows the locked outcome in the status bar. Once the clipboard is unlocked, the same
// paste request sends keys and puts the text on the clipboard.
TEST_F(ControllerFixture, NoCellButtonNorClickPastesAClipThatCouldNotBeRestored)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("some text"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    // Window 100 is made both foreground and target so a paste would have somewhere to go.
    windows.addWindow(100, QStringLiteral("Editor"));
    windows.setForeground(100);
    context.targetWindow = 100;
    CellGrid* grid = controller.mainWindow()->grid();
    clipboard.setLocked(true);
    const CellRef cell {CellArea::Clipboard, 0};
    for (const CellButton button : {CellButton::Txt,
                                    CellButton::Uc,
                                    CellButton::Lc,
                                    CellButton::Dos,
                                    CellButton::FF,
                                    CellButton::Pic1,
                                    CellButton::Pic2,
                                    CellButton::Pic3,
                                    CellButton::Pic4}) {
        // Clearing the status bar first ensures the message checked comes from this button.
        controller.mainWindow()->statusBar()->clearMessage();
        emit grid->buttonClicked(button, Qt::LeftButton, cell);
        EXPECT_TRUE(keyboard.events().isEmpty()) << static_cast<int>(button);
        EXPECT_EQ(controller.mainWindow()->statusBar()->currentMessage(),
                  pasteOutcomeText(PasteOutcome::ClipboardLocked));
    }
    emit grid->pasteRequested(cell, false);
    EXPECT_TRUE(keyboard.events().isEmpty());
    // The refused paste leaves the main window unminimised.
    EXPECT_FALSE(controller.mainWindow()->isMinimized());

    clipboard.setLocked(false);
    emit grid->pasteRequested(cell, false);
    EXPECT_FALSE(keyboard.events().isEmpty());
    EXPECT_EQ(clipboardText(), QStringLiteral("some text"));
}

// A copy made while a delete or overwrite question is open is taken only after the command ends.
// The command therefore still acts on the cells chosen before the copy.
TEST_F(ControllerFixture, CommandsActOnTheSelectedClipsWhateverIsCopiedWhileTheirQuestionIsOpen)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("keep me"));
    writeClip(ClipPlace::ClipboardArea, 1, QStringLiteral("delete me"));
    writeClip(0, 5, QStringLiteral("target"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    const SheetModel& model = controller.services().store->model();
    // Builds a callback that puts text on the clipboard as a foreign owner, in both Unicode and
    // narrow text formats. It is handed to answerQuestion together with the button to press.
    const auto copyMeanwhile = [this](const QString& text) {
        return [this, text] {
            clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(text)},
                                  {{ClipFormatId::Text, {}}, narrowTextRecord(text)}});
        };
    };
    // Reads the trimmed captions of clipboard entries 0 through clipboardCount inclusive.
    const auto clipboardCaptions = [&model] {
        QStringList captions;
        for (int k = 0; k <= model.clipboardCount; ++k) {
            captions.append(model.clipboard[static_cast<std::size_t>(k)].caption.trimmed());
        }
        return captions;
    };

    // These options make the delete ask its question before acting.
    context.options.noTrash = -1;
    context.options.noDeleteConfirm = 0;
    controller.mainWindow()->grid()->selection().select({CellArea::Clipboard, 1});
    answerQuestion(QStringLiteral("Delete"), copyMeanwhile(QStringLiteral("first copy meanwhile")));
    controller.menus()->run(MenuCommand::Delete);
    // Only "keep me" is left, and the copy made meanwhile has not entered the area yet.
    EXPECT_EQ(clipboardCaptions(), QStringList {QStringLiteral("keep me")});
    // The copy is taken once the command is over.
    controller.services().watcher->tick();
    EXPECT_EQ(clipboardCaptions(), (QStringList {QStringLiteral("first copy meanwhile"), QStringLiteral("keep me")}));

    // Overwriting library cell 5 with clipboard clip 1 ("keep me") keeps the target's caption.
    answerQuestion(QStringLiteral("Yes"), copyMeanwhile(QStringLiteral("second copy meanwhile")));
    // After the tick the area has shifted, so clipboard cell 1 now holds "keep me", which is
    // dropped onto library cell 5.
    emit controller.mainWindow()->grid()->dropRequested({{CellArea::Clipboard, 1}}, false, 5);
    EXPECT_EQ(readClipText(readFile(dataFolder() + QStringLiteral("Group0/Group.5"))), QStringLiteral("keep me"));
    EXPECT_EQ(model.library[5].caption.trimmed(), QStringLiteral("target"));
}

// The window loses stays-on-top while the overwrite question is up and gets it back once the
// question is answered "No".
TEST_F(ControllerFixture, KeepOnTopIsDroppedWhileTheOverwriteQuestionIsOpen)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("source"));
    writeClip(0, 5, QStringLiteral("target"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    MainWindow* window = controller.mainWindow();
    context.view.onTop = -1;
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->show();
    bool onTopDuringQuestion = true;
    answerQuestion(QStringLiteral("No"),
                   [&] { onTopDuringQuestion = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); });
    emit window->grid()->dropRequested({{CellArea::Clipboard, 0}}, false, 5);
    EXPECT_FALSE(onTopDuringQuestion);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// On the history sheet, delete asks the permanent-delete question even though noTrash is 0. It
// then empties the library cell and leaves no Thumb files in Group98.
TEST_F(ControllerFixture, DeleteOnTheHistorySheetDeletesForGoodAsItsQuestionSays)
{
    writeClip(ClipPlace::HistorySheet, 0, QStringLiteral("history clip"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    ASSERT_EQ(context.options.noTrash, 0);
    context.options.noDeleteConfirm = 0;
    controller.views()->switchSheet(ClipPlace::HistorySheet);
    controller.mainWindow()->grid()->selection().select({CellArea::Library, 0});
    QString question;
    answerQuestion(QStringLiteral("Delete"),
                   [&question] { question = QApplication::activeModalWidget()->windowTitle(); });
    controller.menus()->run(MenuCommand::Delete);
    EXPECT_EQ(question, QStringLiteral("Permanently delete this clip?"));
    EXPECT_FALSE(controller.services().store->model().library[0].occupied);
    EXPECT_TRUE(QDir(dataFolder() + QStringLiteral("Group98")).entryList({QStringLiteral("Thumb.*")}).isEmpty());
}

// A copy keeps a library selection but clears a clipboard-area selection.
TEST_F(ControllerFixture, ACopyClearsASelectionInTheClipboardAreaBeforeTheAreaShifts)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("first"));
    writeClip(ClipPlace::ClipboardArea, 1, QStringLiteral("second"));
    writeClip(0, 3, QStringLiteral("library clip"));
    MainController controller(context, instance, clipboard, keyboard);
    ASSERT_EQ(controller.start(environment), StartUpResult::Running);
    CellSelection& selection = controller.mainWindow()->grid()->selection();
    const auto copy = [this](const QString& text) {
        clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(text)},
                              {{ClipFormatId::Text, {}}, narrowTextRecord(text)}});
    };

    selection.select({CellArea::Library, 3});
    copy(QStringLiteral("a copy"));
    // The library cell numbers do not move when a copy arrives, so its selection stays valid.
    EXPECT_TRUE(selection.contains({CellArea::Library, 3}));

    // The selected numbers would name other clips once the area has shifted.
    selection.clear();
    selection.select({CellArea::Clipboard, 1});
    copy(QStringLiteral("another copy"));
    EXPECT_TRUE(selection.isEmpty());
}
