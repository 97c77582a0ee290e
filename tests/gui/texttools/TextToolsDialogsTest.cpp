/*
 * Drives the text-options dialog and the date/time stamp clip form through real widgets and Qt
 * Test key and mouse events. It then checks both what the widgets show and the bytes the dialogs
 * write into a temporary data folder. Each fixture builds the file layer from a folder, a fatal
 * handler and a message recorder. The date stamp fixture adds a clip store, a clock that only
 * moves when a test moves it, and counters standing in for the save question and the saved notice.
 * Tests that send keys first make the window active, because key events only reach a focused
 * widget.
 */
#include "QStringPrinter.h"
#include "TestSupport.h"
#include "foundation/ClipStore.h"
#include "foundation/Clock.h"
#include "foundation/DataFiles.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"
#include "foundation/Settings.h"
#include "gui/texttools/DateStampForm.h"
#include "gui/texttools/TxtOptionsDialog.h"
#include "texttools/TxtOptionsFiles.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Returns a settable time so rendered stamps are predictable; the tick count is always 0.
class FixedClock : public Clock
{
public:
    QDateTime now() const override { return time; }
    std::int64_t ticks() const override { return 0; }
    QDateTime time {QDate(2009, 3, 2), QTime(19, 7, 9)};
};

class DialogTest : public ::testing::Test
{
protected:
    // Fails the test at once if the window never becomes active, since every later key click would
    // otherwise reach nothing.
    static void showActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    test::TempFolder folder;
    test::ThrowingFatal fatal;
    test::RecordingMessages messages;
    // Declared after fatal and messages because members are built in declaration order and
    // DataFiles takes both.
    DataFiles files {fatal, messages};
};

TEST_F(DialogTest, TxtDialogKeysMoveToBoxesAndCtrlEnterSetsAllViews)
{
    TxtOptionsFiles store(files, folder.path());
    TxtOptions record;
    // Edits the Txt button's options with 5 as the editor's last argument; the record is edited in
    // place, so the test reads changes straight from it.
    TxtOptionsEditor editor(TxtOptionsEditor::Target::ViewTxt, record, store, 5);
    TxtOptionsDialog dialog(editor);
    showActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), " Txt Button Options");

    // A letter key jumps to the box it belongs to, here H to the Html box.
    QTest::keyClick(&dialog, Qt::Key_H);
    ASSERT_TRUE(dialog.checkBox(TxtOptions::Html)->hasFocus());
    // Ctrl+Enter sets the option and writes it into every view record, not just this one.
    QTest::keyClick(dialog.checkBox(TxtOptions::Html), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(record.isOn(TxtOptions::Html));
    // The views file holds eight records of TxtOptions::Size bytes, one byte per option, so view
    // n's Html byte sits at n * Size + Html.
    const QByteArray views2 = test::readFile(folder.file(Settings::Views2File));
    for (int view = 0; view < 8; ++view) {
        EXPECT_EQ(views2[view * TxtOptions::Size + TxtOptions::Html], 1) << view;
    }

    QTest::keyClick(dialog.checkBox(TxtOptions::Html), Qt::Key_End);
    EXPECT_TRUE(dialog.checkBox(TxtOptions::Proper)->hasFocus());
    // Clicks 5 pixels in from the left edge at mid height, inside the box's area.
    QTest::mouseClick(dialog.checkBox(TxtOptions::Proper),
                      Qt::LeftButton,
                      Qt::NoModifier,
                      QPoint(5, dialog.checkBox(TxtOptions::Proper)->height() / 2));
    EXPECT_TRUE(record.isOn(TxtOptions::Proper));
    // A plain click changes the record only: view 0's Proper byte is still 0, unlike the
    // Ctrl+Enter case above.
    EXPECT_EQ(test::readFile(folder.file(Settings::Views2File))[0 * TxtOptions::Size + TxtOptions::Proper], 0);

    QTest::keyClick(dialog.checkBox(TxtOptions::Proper), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DialogTest, AutoCleanDialogWritesAutoCleanDat)
{
    TxtOptionsFiles store(files, folder.path());
    TxtOptions record;
    TxtOptionsEditor editor(TxtOptionsEditor::Target::AutoClean, record, store, 0);
    TxtOptionsDialog dialog(editor);
    // Only click() is used below, so the window does not need keyboard focus.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), " Auto Cleaning Options");
    dialog.checkBox(TxtOptions::WordWrap)->click();
    // The auto-clean file holds a single record, so the option's index is its byte offset.
    EXPECT_EQ(test::readFile(folder.file(TxtOptionsFiles::AutoCleanFile))[TxtOptions::WordWrap], 1);
}

class DateStampFormTest : public DialogTest
{
protected:
    // Declared before store because ClipStore takes it and members are constructed in declaration
    // order.
    OptionsRecord options = OptionsRecord::defaults();
    ClipStore store {files, folder.path(), folder.path(), options};
    // The files of clipboard-area slot 0, used to read back what the form saved.
    ClipFiles paths = store.paths().files(ClipPlace::ClipboardArea, 0);
    DateStampClipFiles clipFiles {store, files, ClipPlace::ClipboardArea, 0};
    FixedClock clock;
    int savedCalls = 0;
    int questions = 0;
    bool answerSave = false;
    // The first hook counts the save question and answers with answerSave; the second counts saved
    // notices.
    DateStampForm::Hooks hooks {[this] {
                                    ++questions;
                                    return answerSave;
                                },
                                [this] { ++savedCalls; }};
};

TEST_F(DateStampFormTest, CodesGoInAtTheCaretAndThePreviewFollows)
{
    DateStampForm form(clipFiles, clock, hooks);
    showActive(form);
    form.textBox()->setPlainText("Sent  ok");
    QTextCursor cursor = form.textBox()->textCursor();
    // Puts the caret between the two spaces of "Sent  ok", so the inserted code lands there.
    cursor.setPosition(5);
    form.textBox()->setTextCursor(cursor);
    // The code goes in at the caret and focus returns to the text box for more typing.
    form.codeButton(2)->click();
    EXPECT_EQ(form.textBox()->toPlainText(), "Sent [D3] ok");
    EXPECT_TRUE(form.textBox()->hasFocus());

    // The preview is refreshed on a timer, so the wait is one interval plus a margin.
    QTest::qWait(DateStampForm::PreviewIntervalMs + 100);
    EXPECT_EQ(form.preview()->text(), "Sent 2nd ok");
    // Moving the clock on a day changes the rendered text, showing the timer renders again each
    // interval rather than once.
    clock.time = clock.time.addDays(1);
    QTest::qWait(DateStampForm::PreviewIntervalMs + 100);
    EXPECT_EQ(form.preview()->text(), "Sent 3rd ok");
}

TEST_F(DateStampFormTest, ExamplesAndBackToMyClip)
{
    DateStampForm form(clipFiles, clock, hooks);
    form.show();
    form.textBox()->setPlainText("mine");
    form.showNextExample();
    EXPECT_EQ(form.textBox()->toPlainText(), DateStamp::examples()[0]);
    EXPECT_TRUE(form.backLink()->isVisible());
    EXPECT_TRUE(form.exampleLink()->text().contains("Show me another example."));
    form.showNextExample();
    // Two examples in a row still go back to the text from before the first one, not to the first
    // example.
    form.backToClip();
    EXPECT_EQ(form.textBox()->toPlainText(), "mine");
    EXPECT_FALSE(form.backLink()->isVisible());
}

TEST_F(DateStampFormTest, SaveWritesTheClipAndAnEmptyCaptionGetsTheDefault)
{
    DateStampForm form(clipFiles, clock, hooks);
    showActive(form);
    EXPECT_EQ(form.captionBox()->text(), "Date/Time Stamp Clip");
    form.textBox()->setPlainText("[H2]:[m1]");
    // An empty caption is saved as the default caption checked below.
    form.captionBox()->clear();
    // Colour button 11 is the one read back as red in the trailer.
    form.colourButton(11)->click();
    // Ctrl+S saves, calls the saved hook once and accepts the dialog.
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(savedCalls, 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const auto trailer = PreviewFile::readTrailer(test::readFile(paths.preview));
    ASSERT_TRUE(trailer.has_value());
    EXPECT_EQ(trailer->caption, "Date/Time Stamp Clip");
    EXPECT_EQ(trailer->colour, colorRef(255, 0, 0));
    // The clip text follows the date stamp marker at the end of the data file.
    EXPECT_TRUE(test::readFile(paths.data).endsWith("$$DateStampClip$$[H2]:[m1]"));
}

TEST_F(DateStampFormTest, KeyboardCursorMovesOverTheItems)
{
    DateStampForm form(clipFiles, clock, hooks);
    showActive(form);
    form.textBox()->setFocus();
    // F3 moves focus from the text box to code button 4.
    QTest::keyClick(form.textBox(), Qt::Key_F3);
    ASSERT_TRUE(form.codeButton(4)->hasFocus());
    // Right goes from button 4 to button 15, eleven on, and Enter then inserts that button's code.
    QTest::keyClick(form.codeButton(4), Qt::Key_Right);
    ASSERT_TRUE(form.codeButton(15)->hasFocus());
    QTest::keyClick(form.codeButton(15), Qt::Key_Return);
    EXPECT_EQ(form.textBox()->toPlainText(), "[H5]");

    // F2 moves focus to the first colour button, which shows "[?]" while it has focus.
    QTest::keyClick(form.textBox(), Qt::Key_F2);
    ASSERT_TRUE(form.colourButton(0)->hasFocus());
    EXPECT_EQ(form.colourButton(0)->text(), "[?]");
    QTest::keyClick(form.colourButton(0), Qt::Key_Down);
    ASSERT_TRUE(form.colourButton(5)->hasFocus());
    // The "[?]" mark follows focus: button 0 loses it when Down moves to button 5, five on.
    EXPECT_EQ(form.colourButton(0)->text(), "");
    QTest::keyClick(form.colourButton(5), Qt::Key_Return);
    EXPECT_TRUE(form.colourButton(5)->isChecked());
    QTest::keyClick(form.colourButton(5), Qt::Key_Tab);
    EXPECT_TRUE(form.textBox()->hasFocus());
}

TEST_F(DateStampFormTest, ClosingAnEditedClipAsksFirst)
{
    DateStampForm form(clipFiles, clock, hooks);
    form.show();
    // An unchanged form closes without asking.
    form.reject();
    EXPECT_EQ(questions, 0);

    DateStampForm edited(clipFiles, clock, hooks);
    edited.show();
    edited.textBox()->setPlainText("changed");
    edited.reject();
    EXPECT_EQ(questions, 1);
    // Answering no discards the edit, so no data file is written.
    EXPECT_FALSE(QFile::exists(paths.data));

    // Answering yes saves before closing, and the text loads back from the same clip files.
    answerSave = true;
    DateStampForm saving(clipFiles, clock, hooks);
    saving.show();
    saving.textBox()->setPlainText("kept");
    saving.reject();
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(clipFiles.load().text, "kept");
}

} // namespace
} // namespace corvane
