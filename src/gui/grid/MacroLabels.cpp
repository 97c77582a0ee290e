/*
 * Keeps the macro slot names, always padded to SpecialViewLabels::Count entries, and owns one
 * MacroNameEditor on the viewport that is created on first use. edit places that editor over a
 * label and writes each edit straight back into the list, emitting nameEdited. closeEditor and
 * moveEditorBy do nothing until the editor exists.
 */
#include "gui/grid/MacroLabels.h"

#include "gui/grid/GridMetrics.h"
#include "gui/grid/MacroNameEditor.h"
#include "gui/grid/SpecialViewLabels.h"

namespace corvane {

MacroLabels::MacroLabels(QWidget* viewport)
    : QObject(viewport)
    , m_viewport(viewport)
{
    // Padding to Count blank names makes indexes 0 to Count-1 valid from the start.
    setNames({});
}

void MacroLabels::setNames(const QStringList& names)
{
    m_names = names;
    while (m_names.size() < SpecialViewLabels::Count) {
        m_names.append(QString());
    }
}

void MacroLabels::edit(int label, const QRect& labelRect, const GridMetrics& metrics)
{
    if (!m_editor) {
        // The editor is parented to the viewport, so Qt deletes it, and the connections below are
        // made only once.
        m_editor = new MacroNameEditor(m_viewport);
        connect(m_editor, &MacroNameEditor::nameEdited, this, [this](int edited, const QString& name) {
            // An index outside the list is dropped and no signal is sent.
            if (edited >= 0 && edited < m_names.size()) {
                m_names[edited] = name;
                emit nameEdited();
            }
        });
        connect(m_editor, &MacroNameEditor::finished, this, &MacroLabels::editingFinished);
    }
    // The editor is lifted macroEditorLift pixels above the label and takes the button height;
    // QStringList::value gives an empty name for a label outside the list.
    m_editor->edit(
        label,
        QRect(labelRect.left(), labelRect.top() - metrics.macroEditorLift, labelRect.width(), metrics.buttons.height),
        m_names.value(label));
}

void MacroLabels::closeEditor()
{
    if (m_editor) {
        m_editor->hide();
    }
}

void MacroLabels::moveEditorBy(QPoint delta)
{
    if (m_editor) {
        m_editor->move(m_editor->pos() + delta);
    }
}

} // namespace corvane
