/*
 * Builds the clip editor window and carries one clip's edit from loading to its end. The
 * constructor loads the session's content into the widgets and starts three timers: undo states,
 * undo-button state and storing the window's place. Save, Cancel and every close path end in
 * finish(), which stops the timers, stores the place, wipes the text and undo list, hides the
 * window and emits finished(); m_finished then makes later calls do nothing. currentText() caches
 * the plain text until the document's contentsChanged clears the cache.
 */
#include "gui/texteditor/ClipEditor.h"

#include "foundation/OptionsRecord.h"
#include "gui/common/HelpPanel.h"
#include "gui/texteditor/ClipTextBox.h"
#include "texteditor/ClipEditSession.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTextBlock>
#include <QToolButton>

namespace corvane {

ClipEditor::ClipEditor(ClipEditSession& session,
                       OptionsRecord& options,
                       SearchState& search,
                       ClipEditorHost host,
                       QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_session(session)
    , m_options(options)
    , m_search(search)
    , m_host(std::move(host))
    , m_placement(m_host.twips)
    , m_help(new HelpPanel(this))
{
    setWindowTitle(Title);
    // Closing never deletes the editor; finish() only hides it, so the object stays valid after
    // finished() is emitted.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::WindowStaysOnTopHint, m_host.keepOnTop);
    // buildControls comes first: it makes the layout and the text box that buildMenus and
    // buildLogonPanel use.
    buildControls();
    buildMenus();
    buildLogonPanel();

    const EditContent& content = m_session.content();
    // Line breaks come back as they were: a clip written with CR LF keeps them, and so does a logon set.
    m_crlf = content.text.contains(QStringLiteral("\r\n")) || (content.encrypted && content.text.isEmpty());
    m_text->setSecret(content.encrypted);
    m_text->setPlainText(content.text);
    m_caption->setText(content.caption);
    // The stored button index is clamped to 0..14, so 20 checks the last colour and -3 the first.
    m_colours[static_cast<std::size_t>(std::clamp(content.colourButton, 0, ColourCount - 1))]->setChecked(true);
    applyFont();
    setUseToolsBar(m_options.editorUseTools != 0);
    // The loaded text, with the caret at 0, is the undo list's first state.
    m_undo.reset(currentText(), 0);
    updateLogonPanel();

    connect(m_text->document(), &QTextDocument::contentsChanged, this, [this] {
        m_textCacheValid = false;
        updateLogonPanel();
    });
    m_undoTimer.setInterval(UndoTimerMs);
    connect(&m_undoTimer, &QTimer::timeout, this, &ClipEditor::undoTimerTick);
    m_undoTimer.start();
    m_undoButtonsTimer.setInterval(UndoButtonsTimerMs);
    connect(&m_undoButtonsTimer, &QTimer::timeout, this, &ClipEditor::updateUndoButtons);
    m_undoButtonsTimer.start();
    m_positionTimer.setInterval(PositionTimerMs);
    connect(&m_positionTimer, &QTimer::timeout, this, &ClipEditor::storePosition);
    restoreWindow();
    m_positionTimer.start();
    updateUndoButtons();
    m_text->setFocus();
}

ClipEditor::~ClipEditor()
{
    // The QPointer is null once the Replace form is gone, so only a living form is deleted.
    if (m_replace) {
        delete m_replace;
    }
}

void ClipEditor::changeEvent(QEvent* event)
{
    // While the Replace dialog is open it stays above the editor.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_replace) {
        m_replace->raise();
    }
    QWidget::changeEvent(event);
}

QPushButton* ClipEditor::toolButton(EditorTool tool) const
{
    return m_tools.value(static_cast<int>(tool));
}

const QString& ClipEditor::currentText() const
{
    // The whole document is read at most once per change; contentsChanged clears the flag.
    if (!m_textCacheValid) {
        m_textCache = m_text->toPlainText();
        m_textCacheValid = true;
    }
    return m_textCache;
}

QString ClipEditor::storedText() const
{
    if (!m_crlf) {
        return currentText();
    }
    QString text = currentText();
    // For example a\nb is stored as a\r\nb when the clip had CR LF.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString ClipEditor::selectedText() const
{
    // The document marks line breaks with the paragraph separator.
    QString selected = m_text->textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return selected;
}

int ClipEditor::caret() const
{
    return m_text->textCursor().position();
}

void ClipEditor::setTextAndCaret(const QString& text, int position)
{
    m_text->setPlainText(text);
    QTextCursor cursor = m_text->textCursor();
    // characterCount counts the final paragraph separator, so for abc it is 4 and the caret may go
    // 0..3.
    cursor.setPosition(std::clamp(position, 0, static_cast<int>(m_text->document()->characterCount()) - 1));
    m_text->setTextCursor(cursor);
}

void ClipEditor::select(int start, int length)
{
    QTextCursor cursor = m_text->textCursor();
    const int last = static_cast<int>(m_text->document()->characterCount()) - 1;
    cursor.setPosition(std::clamp(start, 0, last));
    // The anchor is set first and the end kept with KeepAnchor; both are clamped, so a length
    // running past the text stops at its end.
    cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
}

int ClipEditor::chosenColourButton() const
{
    // checkedId is -1 only when no colour is checked; the constructor always checks one.
    return m_colourGroup->checkedId();
}

void ClipEditor::restoreWindow()
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.append(screen->geometry());
    }
    // The screen comes from the parent window if there is one, else the editor, else the primary
    // screen; with none, no work area is passed.
    const QWidget* anchor = parentWidget() ? parentWidget() : this;
    const QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    const std::optional<QRect> workArea = screen ? std::optional(screen->availableGeometry()) : std::nullopt;
    const ClipEditorPlacement::Opening place = m_placement.opening(m_options, screens, workArea);
    resize(place.rect.size());
    move(place.rect.topLeft());
    if (place.maximized) {
        setWindowState(Qt::WindowMaximized);
    }
}

void ClipEditor::storePosition()
{
    using State = ClipEditorPlacement::State;
    const State state = isMaximized() ? State::Maximized : isMinimized() ? State::Minimized : State::Normal;
    // Options are written only when store returns true and the host gave a saveOptions callback.
    if (m_placement.store(m_options, QRect(x(), y(), width(), height()), state) && m_host.saveOptions) {
        m_host.saveOptions();
    }
}

void ClipEditor::placeBesideEditor(QWidget& form) const
{
    // adjustSize runs first, so formPlace works from the form's laid-out size.
    form.adjustSize();
    form.move(m_placement.formPlace(frameGeometry(), form.size()));
}

void ClipEditor::save()
{
    if (m_finished) {
        return;
    }
    const SaveResult result = m_session.save(storedText(), m_caption->text(), chosenColourButton());
    // NotSaved leaves the editor open, its timers running, for further edits.
    if (result == SaveResult::NotSaved) {
        return;
    }
    finish();
}

void ClipEditor::cancel()
{
    if (m_finished) {
        return;
    }
    m_session.cancel();
    finish();
}

void ClipEditor::requestClose()
{
    if (m_finished) {
        return;
    }
    // The host is asked only when the text differs from the session's; with no asker or a no, the
    // edit is cancelled.
    if (m_session.isModified(storedText()) && m_host.askSaveChanges && m_host.askSaveChanges()) {
        save();
        return;
    }
    cancel();
}

void ClipEditor::finish()
{
    // Set first, so any save, cancel or close reached during this teardown returns at once.
    m_finished = true;
    if (m_replace) {
        m_replace->close();
    }
    m_undoTimer.stop();
    m_undoButtonsTimer.stop();
    m_positionTimer.stop();
    // The place is stored while the window is still shown, before hide().
    storePosition();
    m_undo.clear();
    // The decrypted text does not outlive the edit in the widget's memory either.
    m_text->clear();
    m_textCache.clear();
    m_textCacheValid = false;
    hide();
    emit finished();
}

void ClipEditor::closeEvent(QCloseEvent* event)
{
    if (!m_finished) {
        // The close box does not close directly: requestClose decides, and finish() hides the
        // window.
        event->ignore();
        requestClose();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace corvane
