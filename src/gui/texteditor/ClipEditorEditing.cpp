// Editing the text: the undo list and its timers, the clean-up tools, and cut, copy and paste.
#include "gui/texteditor/ClipEditor.h"
#include "gui/texteditor/ClipTextBox.h"
#include "texteditor/ClipEditSession.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace corvane {

void ClipEditor::takeSnapshot()
{
    m_undo.take(currentText(), caret());
}

void ClipEditor::undoTimerTick()
{
    // Typing stops this timer and key release restarts it, so ticks come about a second after the
    // last release; the undo list decides whether to take a state.
    m_undo.timerTick(currentText(), caret());
}

void ClipEditor::updateUndoButtons()
{
    m_undoButton->setEnabled(m_undo.canUndo(currentText()));
    m_redoButton->setEnabled(m_undo.canRedo());
}

void ClipEditor::undo()
{
    if (const auto restored = m_undo.undo(currentText(), caret())) {
        setTextAndCaret(restored->text, restored->caret);
    }
    updateUndoButtons();
}

void ClipEditor::redo()
{
    if (const auto restored = m_undo.redo()) {
        setTextAndCaret(restored->text, restored->caret);
    }
    updateUndoButtons();
}

void ClipEditor::runTool(EditorTool tool)
{
    const QTextCursor cursor = m_text->textCursor();
    EditorText before;
    before.text = currentText();
    before.selectionStart = cursor.selectionStart();
    before.selectionLength = cursor.selectionEnd() - cursor.selectionStart();
    // Tools see the whole text and the selection; the result replaces all the text, and a
    // selection is reapplied only when the tool returns a non-empty one.
    const EditorText after = EditorTools::run(tool, before);
    m_text->setPlainText(after.text);
    if (after.selectionLength > 0) {
        select(after.selectionStart, after.selectionLength);
    }
    // The caption also passes through the tool; the snapshot afterwards records the new text and
    // caret.
    m_caption->setText(EditorTools::captionAfter(tool, m_caption->text()));
    takeSnapshot();
    updateUndoButtons();
}

void ClipEditor::onEditMenu()
{
    const bool selection = m_text->textCursor().hasSelection();
    // Actions are found by the object names buildMenus gives them; an action renamed there is no
    // longer enabled or disabled here.
    const auto enable = [this](const char* name, bool enabled) {
        for (QAction* action : m_editMenu->actions()) {
            if (action->objectName() == QLatin1String(name)) {
                action->setEnabled(enabled);
            }
        }
    };
    enable("cut", selection);
    enable("copy", selection);
    enable("paste", m_host.clipboardText && m_host.clipboardText().has_value());
    enable("undo", m_undo.canUndo(currentText()));
    enable("redo", m_undo.canRedo());
}

void ClipEditor::cut()
{
    QTextCursor cursor = m_text->textCursor();
    if (!cursor.hasSelection()) {
        return;
    }
    // Copy runs first so the clipboard gets the text before it is removed; without putText the
    // text is still removed.
    copy();
    cursor.removeSelectedText();
    m_text->setTextCursor(cursor);
}

void ClipEditor::copy()
{
    const QTextCursor cursor = m_text->textCursor();
    if (!cursor.hasSelection() || !m_host.putText) {
        return;
    }
    // A selection from an encrypted clip goes out flagged as secret.
    m_host.putText(selectedText(), m_session.content().encrypted);
}

void ClipEditor::paste()
{
    if (!m_host.clipboardText) {
        return;
    }
    const std::optional<QString> text = m_host.clipboardText();
    // No value or an empty text inserts nothing and takes no snapshot.
    if (!text || text->isEmpty()) {
        return;
    }
    m_text->insertPlainText(*text);
    takeSnapshot();
}

void ClipEditor::insertTab()
{
    m_text->insertPlainText(QStringLiteral("\t"));
}

} // namespace corvane
