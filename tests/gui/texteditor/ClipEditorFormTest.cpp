/*
 * Drives the clip text editor form through its own widgets, keys and clicks, then checks the box,
 * the clip files on disk and what the editor asked of its host. Each test writes a clip with the
 * fixture, opens a ClipEditor through openEditor, and then saves, cancels or closes it. The host's
 * callbacks only record into the fixture's fields (puts, shown, asked, alerts, optionsSaved) or
 * read from them (clipboard, answerSave). So a test sets a field before the action that reads it,
 * and checks the counters after. Find and replace use the fixture's search state, which the editor
 * shares, while the find dialog test builds its own.
 */
#include "EditorFixture.h"
#include "foundation/AnsiText.h"
#include "gui/texteditor/ClipEditor.h"
#include "gui/texteditor/ClipTextBox.h"
#include "gui/texteditor/FindForms.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace corvane;
using namespace corvane::test;

namespace {

// The box with its drag and selection data in reach.
class OpenTextBox : public ClipTextBox
{
public:
    using ClipTextBox::createMimeDataFromSelection;
};

// One text the editor handed to the host's putText, kept in call order with the secret flag
// exactly as passed.
struct PutText
{
    QString text;
    bool secret;
};

} // namespace

class ClipEditorFormTest : public EditorFixture
{
protected:
    // Opens a session over the given place and cell and builds an editor on it. It returns nullptr
    // when the session will not open, which is why callers assert on the result. The session stays
    // in m_session so it is still held while the returned editor lives; a second call replaces it.
    std::unique_ptr<ClipEditor> openEditor(int place, int cell, EditKind kind = EditKind::Edit)
    {
        m_session = session(place, cell, kind);
        if (!m_session->open()) {
            return nullptr;
        }
        ClipEditorHost host;
        host.putText = [this](const QString& text, bool secret) { puts.push_back({text, secret}); };
        // Read at call time, so a test may set clipboard after the editor is open, as the paste
        // test does.
        host.clipboardText = [this] { return clipboard; };
        host.saveOptions = [this] { ++optionsSaved; };
        // Counts each save prompt and answers with answerSave as it stands at that moment, not as
        // it was when the editor was opened.
        host.askSaveChanges = [this] {
            ++asked;
            return answerSave;
        };
        host.alert = [this] { ++alerts; };
        host.showMessage = [this](const QString& text) { shown.append(text); };
        return std::make_unique<ClipEditor>(*m_session, options, search, host);
    }

    std::unique_ptr<ClipEditSession> m_session;
    SearchState search;
    std::vector<PutText> puts;
    std::optional<QString> clipboard;
    QStringList shown;
    int optionsSaved = 0;
    int asked = 0;
    bool answerSave = false;
    int alerts = 0;
};

TEST_F(ClipEditorFormTest, TypingSavingAndCancellingThroughTheForm)
{
    writeClip(0, 0, QStringLiteral("line one\r\nline two"), QStringLiteral("Two lines"));
    // Bytes of both files before any edit, so an abandoned change can be compared byte for byte.
    const QByteArray data = readFile(store.paths().files(0, 0).data);
    const QByteArray preview = readFile(store.paths().files(0, 0).preview);

    auto editor = openEditor(0, 0);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral(" Clip Edit"));
    EXPECT_EQ(editor->captionBox()->text(), QStringLiteral("Two lines"));
    // Line breaks as the clip had them.
    EXPECT_EQ(editor->storedText(), QStringLiteral("line one\r\nline two"));
    // Ctrl+End puts the caret after the last line, so typed text appends; later "line two" becomes
    // "line two and three".
    QTest::keyClick(editor->textBox(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor->textBox(), QStringLiteral("!"));
    // Abandoning the change leaves both files byte for byte.
    answerSave = false;
    // The unsaved change makes the close ask once; with answerSave false the editor finishes
    // without writing anything.
    editor->requestClose();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(editor->isFinished());
    EXPECT_EQ(readFile(store.paths().files(0, 0).data), data);
    EXPECT_EQ(readFile(store.paths().files(0, 0).preview), preview);

    // The grid follows the store: the saved clip's cell is announced.
    int announced = 0;
    // Connected before the second editor opens, so the announcement of its save is counted; any
    // change set naming cell (0, 0) adds one.
    QObject::connect(&store, &ClipStore::cellsChanged, [&announced](const ChangedCells& cells) {
        announced += cells.contains(ChangedCell {0, 0}) ? 1 : 0;
    });
    editor = openEditor(0, 0);
    QTest::keyClick(editor->textBox(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor->textBox(), QStringLiteral(" and three"));
    // The test expects this colour button to give the saved clip's trailer colorRef(255, 0, 0).
    editor->colourButton(11)->click();
    answerSave = true;
    // With answerSave true the same close path saves the text and the colour together.
    editor->requestClose();
    EXPECT_EQ(textOf(0, 0), QStringLiteral("line one\r\nline two and three"));
    EXPECT_EQ(trailerOf(0, 0)->colour, colorRef(255, 0, 0));
    EXPECT_GE(announced, 1);
}

TEST_F(ClipEditorFormTest, UndoRedoFromTheKeyboardAndTheToolButtons)
{
    writeClip(0, 0, QStringLiteral("hello"));
    auto editor = openEditor(0, 0);
    ClipTextBox* box = editor->textBox();
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral(" world"));
    // The tick falls between the typing and the tool, so they are separate undo steps. The first
    // Ctrl+Z undoes only the upper case and the second removes " world".
    editor->undoTimerTick();
    editor->toolButton(EditorTool::UpperCase)->click();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("HELLO WORLD"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("hello world"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("hello"));
    // Undo leaves the caret at 5, the end of "hello".
    EXPECT_EQ(box->textCursor().position(), 5);
    // Button states are only refreshed on request, so they are updated before being read.
    editor->updateUndoButtons();
    EXPECT_FALSE(editor->undoButton()->isEnabled());
    EXPECT_TRUE(editor->redoButton()->isEnabled());
    editor->redoButton()->click();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("hello world"));

    // A right click on the two-way buttons gives their other form.
    box->setPlainText(QStringLiteral("a\nb"));
    // A left click doubles each line feed: "a\nb" gives "a\n\nb".
    QTest::mouseClick(editor->toolButton(EditorTool::AddLineFeeds), Qt::LeftButton);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("a\n\nb"));
    // A right button press alone runs the reverse, taking "a\n\nb" back to "a\nb".
    QTest::mousePress(editor->toolButton(EditorTool::AddLineFeeds), Qt::RightButton);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("a\nb"));
    editor->cancel();
}

TEST_F(ClipEditorFormTest, PasteInsertsTheClipboardTextAtTheCaret)
{
    writeClip(0, 0, QStringLiteral("before after"));
    auto editor = openEditor(0, 0);
    ClipTextBox* box = editor->textBox();
    QTextCursor cursor = box->textCursor();
    // Position 7 is just after "before " (six letters and a space), so the paste lands between the
    // two words.
    cursor.setPosition(7);
    box->setTextCursor(cursor);
    clipboard = QStringLiteral("{pasted} ^v +x");
    // The clipboard text goes in as written; braces, ^ and + are not read as keys.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("before {pasted} ^v +xafter"));
    editor->cancel();
}

TEST_F(ClipEditorFormTest, AnEncryptedEditGivesTheClipboardOnlySecretsAndTheSelectionNothing)
{
    // A password is set first so that a new encrypted edit can open.
    setPassword(QStringLiteral("pass word"));
    auto editor = openEditor(0, 4, EditKind::NewEncrypted);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->logonPanel()->isVisibleTo(editor.get()));
    // The logon button writes the logon template into the box and hides the panel.
    editor->logonButton()->click();
    EXPECT_TRUE(editor->textBox()->toPlainText().startsWith(QStringLiteral("-Begin Logon Clip-\nURL=")));
    EXPECT_FALSE(editor->logonPanel()->isVisibleTo(editor.get()));
    editor->textBox()->selectAll();
    // A copy from an encrypted edit reaches the host exactly once, flagged secret.
    QTest::keyClick(editor->textBox(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(puts.size(), 1U);
    EXPECT_TRUE(puts.front().secret);
    editor->save();
    // The logon set keeps CR LF line ends, and only its encrypted form is on disk.
    EXPECT_FALSE(allBytes().contains(QByteArrayLiteral("Logon")));

    // A bare box, apart from any editor, so its drag data can be tested on its own.
    OpenTextBox box;
    box.setPlainText(QStringLiteral("a secret"));
    box.selectAll();
    box.setSecret(true);
    // With secret set, the selection yields data with no formats at all, so nothing can be dragged
    // out. Once secret is cleared, the same selection gives its plain text.
    std::unique_ptr<QMimeData> secretData(box.createMimeDataFromSelection());
    EXPECT_FALSE(secretData->hasText());
    EXPECT_TRUE(secretData->formats().isEmpty());
    box.setSecret(false);
    std::unique_ptr<QMimeData> plainData(box.createMimeDataFromSelection());
    EXPECT_EQ(plainData->text(), QStringLiteral("a secret"));
}

TEST_F(ClipEditorFormTest, FindAndReplaceWorkOnTheTextWithTheSharedSearch)
{
    writeClip(0, 0, QStringLiteral("The cat. the dog. THE end"));
    auto editor = openEditor(0, 0);
    // The shared search is set after opening; findNext reads it each time it is called.
    search = {QStringLiteral("the"), 1};
    // Matches ignore case: "The" at 0, "the" at 9, "THE" at 18. The fourth call finds nothing and
    // shows the complete message once.
    editor->findNext();
    EXPECT_EQ(editor->textBox()->textCursor().selectionStart(), 0);
    editor->findNext();
    EXPECT_EQ(editor->textBox()->textCursor().selectionStart(), 9);
    editor->findNext();
    editor->findNext();
    EXPECT_EQ(shown, QStringList({QStringLiteral("      Search complete !      ")}));

    editor->openReplace();
    ReplaceForm* replace = editor->replaceForm();
    ASSERT_NE(replace, nullptr);
    replace->findBox()->setText(QStringLiteral("the"));
    replace->replaceBox()->setText(QStringLiteral("a"));
    EXPECT_TRUE(replace->replaceAllButton()->isEnabled());
    // Each replacement takes the case of its match: "The" and "THE" become "A", and "the" becomes
    // "a".
    replace->replaceAllButton()->click();
    EXPECT_EQ(editor->textBox()->toPlainText(), QStringLiteral("A cat. a dog. A end"));

    // Replace: only the selection, then on to the next one.
    editor->textBox()->setPlainText(QStringLiteral("one two one"));
    replace->findBox()->setText(QStringLiteral("one"));
    replace->replaceBox()->setText(QStringLiteral("1"));
    // Nothing is selected yet, so Replace changes nothing.
    replace->replaceButton()->click();
    EXPECT_EQ(editor->textBox()->toPlainText(), QStringLiteral("one two one"));
    // Find selects the first "one", and the button turns into Find Next.
    replace->findButton()->click();
    EXPECT_EQ(replace->findButton()->text(), QStringLiteral("&Find Next"));
    // Replace now changes the selected match and selects the next one, leaving that one as it was.
    replace->replaceButton()->click();
    EXPECT_EQ(editor->textBox()->toPlainText(), QStringLiteral("1 two one"));
    EXPECT_EQ(editor->textBox()->textCursor().selectedText(), QStringLiteral("one"));
    // Editing the find text sets the button back to a fresh Find.
    replace->findBox()->setText(QStringLiteral("two"));
    EXPECT_EQ(replace->findButton()->text(), QStringLiteral("&Find"));
    EXPECT_EQ(search.start, 1);
    editor->cancel();
    // The form is only destroyed once deferred deletes are delivered; after that the editor no
    // longer reports a replace form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor->replaceForm(), nullptr);
}

TEST_F(ClipEditorFormTest, TheFindDialogsKeepTheirTextAndCancelStopsTheSearch)
{
    SearchState shared;
    // A main window find dialog over shared, whose alert callback only counts.
    FindForm main(FindForm::Kind::MainWindow, shared, [this] { ++alerts; });
    // With an empty box, a find alerts and requests nothing.
    main.find();
    EXPECT_EQ(alerts, 1);
    EXPECT_FALSE(main.requested());
    main.box()->setText(QStringLiteral("needle"));
    // F12 in the box runs the find: the find is then requested and its text is written to the
    // shared state.
    QTest::keyClick(main.box(), Qt::Key_F12);
    EXPECT_TRUE(main.requested());
    EXPECT_EQ(shared.text, QStringLiteral("needle"));

    // An editor find dialog starts with the shared text.
    FindForm editorFind(FindForm::Kind::Editor, shared, {}, QString());
    EXPECT_EQ(editorFind.box()->text(), QStringLiteral("needle"));
    QTest::keyClick(editorFind.box(), Qt::Key_End);
    // Ctrl+T puts a tab into the box at the caret.
    QTest::keyClick(editorFind.box(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(editorFind.box()->text(), QStringLiteral("needle\t"));
    // Cancelling leaves the shared text and start as they were.
    editorFind.reject();
    EXPECT_EQ(shared.start, 0);
    EXPECT_EQ(shared.text, QStringLiteral("needle"));
}

TEST_F(ClipEditorFormTest, PrintsTheTextToAPdfFile)
{
    QString text;
    // 120 lines, enough to run over several pages.
    for (int line = 1; line <= 120; ++line) {
        text += QStringLiteral("Printed line number %1 of the clip\r\n").arg(line);
    }
    // One word of 400 letters with no break points, wider than any line.
    text += QString(400, QLatin1Char('W'));
    writeClip(0, 0, text);
    auto editor = openEditor(0, 0);
    const QString pdf = temp.file(QStringLiteral("clip.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(editor->printTo(printer));
    editor->cancel();

    QProcess pdftotext;
    // pdftotext with -layout writes the PDF's text to standard output, named "-".
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits up to 20 seconds for the tool to finish.
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Printed line number 1 of the clip")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Printed line number 120 of the clip")));
    // Several pages, and the word wider than a line broken so that all of it is printed.
    EXPECT_GE(printed.count(QLatin1Char('\f')), 2);
    // Only the long word holds the letter W, so keeping just the W's counts its letters; 400 means
    // none was lost at a line end.
    EXPECT_EQ(QString(printed).remove(QRegularExpression(QStringLiteral("[^W]"))).size(), 400);
}

TEST_F(ClipEditorFormTest, ATenMegabyteClipOpensAndSaves)
{
    QString text;
    // The size is counted in QChars, so the clip holds about ten million characters, not bytes.
    text.reserve(10 * 1024 * 1024);
    while (text.size() < 10 * 1024 * 1024) {
        text += QStringLiteral("A long clip line that repeats over and over to fill ten megabytes.\r\n");
    }
    writeClip(0, 0, text);
    auto editor = openEditor(0, 0);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->storedText().size(), text.size());
    QTest::keyClick(editor->textBox(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(editor->textBox(), QStringLiteral(">"));
    // The tick and the refresh close the edit's undo step before saving.
    editor->undoTimerTick();
    editor->updateUndoButtons();
    editor->save();
    // The typed ">" is at the very start, so the saved text is ">" followed by the whole clip.
    EXPECT_EQ(readClipText(readFile(store.paths().files(0, 0).data)), QStringLiteral(">") + text);
}

TEST_F(ClipEditorFormTest, TheWindowPlaceAndToolChoiceAreStoredInTheOptions)
{
    writeClip(0, 0, QStringLiteral("x"));
    options.editorUseTools = 1;
    auto editor = openEditor(0, 0);
    // Turning the tool bar off writes 0 to the options and hides the tool buttons, Html among
    // them.
    editor->setUseToolsBar(false);
    EXPECT_EQ(options.editorUseTools, 0);
    EXPECT_FALSE(editor->toolButton(EditorTool::Html)->isVisibleTo(editor.get()));
    // Cancelling still records the window's size, and the options are saved through the host.
    editor->cancel();
    EXPECT_GT(options.editorWidth, 0);
    EXPECT_GT(optionsSaved, 0);
}

TEST_F(ClipEditorFormTest, LettersMoveTheKeyboardCursorOutsideTheTextAndCaption)
{
    writeClip(0, 0, QStringLiteral("text"));
    auto editor = openEditor(0, 0);
    // Shown and made active so that focus changes really happen and focusWidget reports them.
    editor->show();
    QApplication::setActiveWindow(editor.get());
    struct KeyCase
    {
        Qt::Key key;
        QWidget* expected;
    };
    const std::vector<KeyCase> cases {
        {Qt::Key_H, editor->toolButton(EditorTool::Html)},
        {Qt::Key_S, editor->saveButton()},
        {Qt::Key_W, editor->toolButton(EditorTool::WordWrapLongLines)},
        {Qt::Key_End, editor->colourButton(14)},
        {Qt::Key_C, editor->cancelButton()},
        {Qt::Key_Home, editor->textBox()},
    };
    // Each key goes to whatever has focus after the previous key, so the order of the cases
    // matters. From Save, H goes to Html, S back to Save, W to the wrap tool, End to colour button
    // 14, C to Cancel and Home into the text.
    editor->saveButton()->setFocus();
    for (const KeyCase& c : cases) {
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(QApplication::focusWidget(), c.expected) << c.key;
    }
    // In the text a letter is typed.
    QTest::keyClick(editor->textBox(), Qt::Key_S);
    EXPECT_EQ(QApplication::focusWidget(), editor->textBox());
    // The caret is at the start, so the typed s comes before "text".
    EXPECT_EQ(editor->textBox()->toPlainText(), QStringLiteral("stext"));
    editor->cancel();
}
