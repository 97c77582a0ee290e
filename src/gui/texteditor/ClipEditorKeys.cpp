// The editor's keyboard: Enter and Ctrl+Enter on its buttons and colours, right clicks on the tools with two
// forms, and letters that move the keyboard cursor.
#include "gui/texteditor/ClipEditor.h"
#include "gui/texteditor/ClipTextBox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace corvane {

// Any focus other than the text box moves to the text box.
void ClipEditor::toggleTextAndCaption()
{
    if (m_text->hasFocus()) {
        m_caption->setFocus();
    } else {
        m_text->setFocus();
    }
}

// A right click on a watched widget that carries an otherTool property runs that widget's second
// tool and consumes the press. Key presses go to handleKey, and everything else gets the base
// handling.
bool ClipEditor::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && widget->property("otherTool").isValid()) {
            // The property holds an EditorTool as an int.
            runTool(static_cast<EditorTool>(widget->property("otherTool").toInt()));
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (handleKey(watched, static_cast<QKeyEvent*>(event))) {
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool ClipEditor::handleKey(QObject* watched, QKeyEvent* key)
{
    // Only Return and Enter are handled; any other key returns false and goes on to the widget.
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter) {
        return false;
    }
    // Enter in the caption saves the clip, as the Save button does.
    if (watched == m_caption) {
        save();
        return true;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Any modifier, not only Ctrl, picks the second tool. Plain Enter returns false here, so the
    // button handles the key itself.
    if (widget && widget->property("otherTool").isValid() && key->modifiers() != Qt::NoModifier) {
        runTool(static_cast<EditorTool>(widget->property("otherTool").toInt()));
        return true;
    }
    // id() is -1 for a button outside the colour group, so only colour buttons are checked by
    // Enter.
    if (auto* colour = qobject_cast<QToolButton*>(watched); colour && m_colourGroup->id(colour) >= 0) {
        colour->setChecked(true);
        return true;
    }
    return false;
}

void ClipEditor::keyPressEvent(QKeyEvent* event)
{
    QWidget* focus = QApplication::focusWidget();
    // Letters act only when the focus is outside the text and the caption and no modifier is held,
    // so typing is never taken over.
    if (focus == m_text || focus == m_caption || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Rebuilt on each press from the current widgets. A letter only moves the focus; it does not
    // press the button.
    const QHash<int, QWidget*> letters {
        {Qt::Key_A, toolButton(EditorTool::Spaces)},
        {Qt::Key_B, toolButton(EditorTool::BlankLines)},
        {Qt::Key_C, m_cancel},
        {Qt::Key_D, m_undoButton},
        {Qt::Key_E, toolButton(EditorTool::EmailChevrons)},
        {Qt::Key_F, toolButton(EditorTool::AddLineFeeds)},
        {Qt::Key_H, toolButton(EditorTool::Html)},
        {Qt::Key_I, toolButton(EditorTool::Ascii)},
        {Qt::Key_L, toolButton(EditorTool::LowerCase)},
        {Qt::Key_N, toolButton(EditorTool::SentenceCase)},
        {Qt::Key_P, toolButton(EditorTool::ProperCase)},
        {Qt::Key_R, m_redoButton},
        {Qt::Key_S, m_save},
        {Qt::Key_U, toolButton(EditorTool::UpperCase)},
        {Qt::Key_W, toolButton(EditorTool::WordWrapLongLines)},
        {Qt::Key_Home, m_text},
        {Qt::Key_End, m_colours.back()},
    };
    QWidget* target = letters.value(event->key());
    // A hidden or disabled target, such as a bar button while the Tools menu is used, is skipped,
    // and the key gets the default handling.
    if (target && target->isVisible() && target->isEnabled()) {
        target->setFocus(Qt::ShortcutFocusReason);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace corvane
