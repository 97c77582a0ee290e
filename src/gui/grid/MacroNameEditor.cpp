/*
 * A QLineEdit that edits one macro name at a time. edit remembers the label index and opens over
 * the label. Each edit by the user is turned to lower case and reported with that index.
 * keyPressEvent drops keys refused under Shift and ends the editing on Enter or Escape.
 */
#include "gui/grid/MacroNameEditor.h"

#include "gui/grid/SpecialViewLabels.h"

#include <QKeyEvent>

namespace corvane {

MacroNameEditor::MacroNameEditor(QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("MakroText"));
    setMaxLength(SpecialViewLabels::MacroNameLength);
    // textEdited fires only for user edits, so the setText below does not run this handler again;
    // the cursor is put back because setText moves it to the end.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString lower = text.toLower();
        if (lower != text) {
            const int cursor = cursorPosition();
            setText(lower);
            setCursorPosition(cursor);
        }
        emit nameEdited(m_label, lower);
    });
}

void MacroNameEditor::edit(int label, const QRect& place, const QString& name)
{
    m_label = label;
    setGeometry(place);
    setText(name);
    selectAll();
    show();
    raise();
    setFocus();
}

void MacroNameEditor::keyPressEvent(QKeyEvent* event)
{
    // A refused key is swallowed whole, so a digit or symbol typed with Shift never reaches the
    // text.
    if (!SpecialViewLabels::takesTyped(event->text(), event->modifiers().testFlag(Qt::ShiftModifier))) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        // Hiding comes before finished, so whoever reacts to finished already sees the editor
        // closed.
        hide();
        emit finished();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace corvane
