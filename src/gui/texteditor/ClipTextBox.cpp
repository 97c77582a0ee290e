/*
 * Wraps QPlainTextEdit so that Cut, Copy, Paste, Undo and Redo keys become signals for the editor
 * instead of acting on the box. It also reports non-repeating key presses and releases, replaces
 * the context menu with a menuRequested signal, and gives empty MIME data to drags and selections
 * while the text is secret.
 */
#include "gui/texteditor/ClipTextBox.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace corvane {

ClipTextBox::ClipTextBox(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // The editor keeps its own undo list.
    setUndoRedoEnabled(false);
    // Tab moves the focus on, so a tab character cannot be typed.
    setTabChangesFocus(true);
}

QMimeData* ClipTextBox::createMimeDataFromSelection() const
{
    if (m_secret) {
        return new QMimeData;
    }
    return QPlainTextEdit::createMimeDataFromSelection();
}

void ClipTextBox::keyPressEvent(QKeyEvent* event)
{
    // Matching standard keys routes every platform binding of each action. Routed keys neither
    // emit keyPressed nor reach the base class.
    const std::pair<QKeySequence::StandardKey, void (ClipTextBox::*)()> routed[] = {
        {QKeySequence::Cut, &ClipTextBox::cutRequested},
        {QKeySequence::Copy, &ClipTextBox::copyRequested},
        {QKeySequence::Paste, &ClipTextBox::pasteRequested},
        {QKeySequence::Undo, &ClipTextBox::undoRequested},
        {QKeySequence::Redo, &ClipTextBox::redoRequested},
    };
    for (const auto& [key, signal] : routed) {
        if (event->matches(key)) {
            (this->*signal)();
            event->accept();
            return;
        }
    }
    // Auto-repeats are skipped, so a held key gives one pressed and one released signal.
    if (!event->isAutoRepeat()) {
        emit keyPressed();
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ClipTextBox::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat()) {
        emit keyReleased();
    }
    QPlainTextEdit::keyReleaseEvent(event);
}

void ClipTextBox::contextMenuEvent(QContextMenuEvent* event)
{
    emit menuRequested(event->globalPos());
    // Accepting the event means the built-in menu never shows.
    event->accept();
}

} // namespace corvane
