/*
 * Runs the whole program on the offscreen platform, started through MainController, to test the
 * text editor's controller together with the rest of it. The tests cover find across full sheets,
 * a single edit that follows its clip and blocks closing, an encrypted edit's clipboard and files,
 * and the font option. Tests act through the menus, the clip menu and the editor's widgets. They
 * answer modal dialogs with zero-delay timers queued before the dialog opens, then check the
 * store's model, the data folder's files and the recorded warnings. startController must run
 * before any of the controller's parts are used.
 */
#include "gui/texteditor/EditorController.h"

#include "MainWindowFixture.h"
#include "capture/ClipboardFormats.h"
#include "foundation/ClipDataFile.h"
#include "foundation/OptionsRecord.h"
#include "gui/clipmenu/ClipMenuController.h"
#include "gui/grid/CellGrid.h"
#include "gui/menubar/MenuBar.h"
#include "gui/shell/MainWindow.h"
#include "gui/texteditor/ClipEditor.h"
#include "gui/texteditor/ClipTextBox.h"
#include "platform/ClipboardMapping.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

const QString InProgress = ClipEditSession::EditInProgressCaption;

// The whole main window on the offscreen platform, over a data folder whose first start is done.
class EditorControllerTest : public MainWindowFixture
{
protected:
    // Reads a clip's text from a file named relative to the data folder.
    QString textOf(const QString& relativePath) const { return readClipText(readFile(dataFolder() + relativePath)); }

    void copy(const QString& text)
    {
        // Puts text on the clipboard as foreign content in both a Unicode and a narrow text
        // format, the way another program's copy would appear.
        clipboard.setForeign({{{ClipFormatId::UnicodeText, {}}, unicodeTextRecord(text)},
                              {{ClipFormatId::Text, {}}, narrowTextRecord(text)}});
    }

    // Fills the Find dialog when it opens and presses its Find button.
    static void answerFind(const QString& text)
    {
        // The zero-delay timer only runs once the modal Find dialog's own event loop is going, so
        // it is queued before the menu action. A failed ASSERT here only leaves the lambda.
        QTimer::singleShot(0, [text] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Find"));
            dialog->findChild<QLineEdit*>()->setText(text);
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
                // Every button whose text starts with "Find" is clicked.
                if (button->text().startsWith(QStringLiteral("Find"))) {
                    button->click();
                }
            }
        });
    }

    MainController& startController()
    {
        // Kept in the fixture so the controller lives to the end of the test.
        m_controller = std::make_unique<MainController>(context, instance, clipboard, keyboard);
        EXPECT_EQ(m_controller->start(environment), StartUpResult::Running);
        return *m_controller;
    }

    std::unique_ptr<MainController> m_controller;
};

} // namespace

TEST_F(EditorControllerTest, FindGoesThroughTwentyFullSheetsAndFindNextGoesOnFromTheHit)
{
    // 20 sheets of 533 clips each, none of them holding the word looked for.
    for (int sheet = 0; sheet < 20; ++sheet) {
        for (int cell = 0; cell < 533; ++cell) {
            writeClip(sheet, cell, QStringLiteral("sheet %1 cell %2 ordinary words").arg(sheet).arg(cell));
        }
    }
    // Only two clips hold it, one capitalised, so the search must ignore case to find both.
    writeClip(12, 400, QStringLiteral("where the Zebra crossing is"));
    writeClip(17, 5, QStringLiteral("a zebra again"));
    MainController& controller = startController();
    MenuBar& menus = controller.mainWindow()->menus();
    CellGrid* grid = controller.mainWindow()->grid();
    // True when the grid's marker is on the given library cell, found by its number in the grid's
    // cell map.
    const auto markerOn = [grid](int cell) {
        return grid->markerCell() == grid->cellMap().numberOf({CellArea::Library, cell});
    };
    // Nothing has been looked for yet, so Find Next is off.
    EXPECT_FALSE(menus.action(MenuCommand::FindNext)->isEnabled());

    answerFind(QStringLiteral("zebra"));
    menus.action(MenuCommand::Find)->trigger();
    EXPECT_EQ(controller.services().store->model().sheet, 12);
    EXPECT_TRUE(markerOn(400));
    EXPECT_TRUE(menus.action(MenuCommand::FindNext)->isEnabled());

    menus.action(MenuCommand::FindNext)->trigger();
    EXPECT_EQ(controller.services().store->model().sheet, 17);
    EXPECT_TRUE(markerOn(5));

    // The third step finds no more hits: the complete message is shown, the view goes back to
    // sheet 0 and Find Next is turned off.
    menus.action(MenuCommand::FindNext)->trigger();
    EXPECT_EQ(messages.warnings, QStringList({QStringLiteral("      Search complete !      ")}));
    EXPECT_EQ(controller.services().store->model().sheet, 0);
    EXPECT_FALSE(menus.action(MenuCommand::FindNext)->isEnabled());
    // The text looked for in the main window is the editor's too.
    EXPECT_EQ(controller.services().search.text, QStringLiteral("zebra"));
}

TEST_F(EditorControllerTest, OneEditAtATimeFollowsItsClipAndHoldsTheProgramOpen)
{
    writeClip(ClipPlace::ClipboardArea, 0, QStringLiteral("reply text"));
    writeClip(0, 2, QStringLiteral("library text"));
    MainController& controller = startController();
    ClipMenuController& menu = *controller.clipMenu();
    EditorController& editors = *controller.editor();
    // Editing a clip marks its caption as in progress in the store's model.
    menu.run(QStringLiteral("edit"), {CellArea::Clipboard, 0});
    ClipEditor* editor = editors.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(controller.services().store->model().clipboard[0].caption, InProgress);

    // While an edit is open, a second edit and a new clip are both refused, each with its own
    // warning, and the first editor stays.
    menu.run(QStringLiteral("edit"), {CellArea::Library, 2});
    menu.run(QStringLiteral("new text clip"), {CellArea::Clipboard, 0});
    EXPECT_EQ(messages.warnings, QStringList({EditorController::BusyLibraryText, EditorController::BusyClipboardText}));
    EXPECT_EQ(editors.editor(), editor);

    // The close is refused with a warning, and the main window stays up.
    controller.mainWindow()->close();
    EXPECT_EQ(messages.warnings.back(), EditorController::CloseRefusedText);
    EXPECT_TRUE(controller.mainWindow()->isVisible());

    // Copies arrive while the clip is open: the edit follows its clip.
    copy(QStringLiteral("newer copy"));
    // Two new copies push the edited clip from place 0 to place 2, and the in-progress caption
    // moves with it.
    copy(QStringLiteral("newest copy"));
    EXPECT_EQ(controller.services().store->model().clipboard[2].caption, InProgress);

    // Paste puts the clipboard's text into the box itself; no key goes anywhere.
    editor->textBox()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor->textBox(), Qt::Key_V, Qt::ControlModifier);
    // Paste writes into the box directly, so no key events are sent.
    EXPECT_TRUE(keyboard.events().isEmpty());
    EXPECT_EQ(editor->textBox()->toPlainText(), QStringLiteral("reply textnewest copy"));
    editor->save();
    // Saving writes to the clip's new place, Clip2, and leaves the newer copies in Clip0 and
    // Clip1.
    EXPECT_EQ(textOf(QStringLiteral("Clips/Clip2.img")), QStringLiteral("reply textnewest copy"));
    EXPECT_EQ(textOf(QStringLiteral("Clips/Clip0.img")), QStringLiteral("newest copy"));
    EXPECT_EQ(textOf(QStringLiteral("Clips/Clip1.img")), QStringLiteral("newer copy"));
    EXPECT_NE(controller.services().store->model().clipboard[2].caption, InProgress);
    EXPECT_FALSE(editors.isOpen());
    EXPECT_FALSE(controller.mainWindow()->closeState().editorHasUnsavedEdit);
}

TEST_F(EditorControllerTest, AnEncryptedEditCopiesWithTheHintAndTheMarkerAndWritesNoPlainText)
{
    MainController& controller = startController();
    // The master password must be set before an encrypted clip can be made.
    ASSERT_EQ(controller.services().encryption->setMasterPassword(QStringLiteral("vault door")),
              EncryptionSession::Change::Done);
    controller.clipMenu()->run(QStringLiteral("new encrypted clip"), {CellArea::Library, 7});
    ClipEditor* editor = controller.editor()->editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor->textBox(), QStringLiteral("routing 998877"));
    editor->textBox()->selectAll();
    // Ctrl+C copies the selected secret through the program's own clipboard.
    QTest::keyClick(editor->textBox(), Qt::Key_C, Qt::ControlModifier);
    QStringList names;
    for (const ClipFormatData& data : clipboard.content()) {
        names.append(clipboard.formatName(data.format.id));
    }
    // Besides the text, the copy carries the password hint format and the program's marker format.
    EXPECT_TRUE(names.contains(ClipboardNames::PasswordHint));
    EXPECT_TRUE(names.contains(controller.services().formats->markerRecord().format.name));
    // Copies of our own are never taken as new clips.
    EXPECT_EQ(controller.services().store->model().clipboardCount, -1);
    editor->save();
    // Walks every file, hidden ones and subfolders included; none may hold the typed digits.
    QDirIterator it(dataFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_FALSE(readFile(path).contains("998877")) << path.toStdString();
    }
    // The clip's file under Group0 starts with the encrypted header.
    EXPECT_TRUE(textOf(QStringLiteral("Group0/Group.7")).startsWith(QStringLiteral(" $$Encrypted$$ ")));
}

TEST_F(EditorControllerTest, ChangeFontStoresTheChosenNamePaddedInTheOptions)
{
    MainController& controller = startController();
    // The font dialog is modal, so a queued timer presses its Reset Default button.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->text() == QStringLiteral("Reset Default")) {
                button->click();
            }
        }
    });
    controller.mainWindow()->menus().action(MenuCommand::ChangeFont)->trigger();
    const QByteArray stored = readOptions(dataFolder()).listFontName;
    // The name is stored padded with spaces to 127 bytes: 13 characters and 114 spaces.
    EXPECT_EQ(stored, QByteArray("MS Sans Serif") + QByteArray(127 - 13, ' '));
    // Read back through the options, the name has no padding.
    EXPECT_EQ(context.options.listFont(), QStringLiteral("MS Sans Serif"));
}
