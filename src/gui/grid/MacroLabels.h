#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QWidget;

namespace corvane {

class MacroNameEditor;
struct GridMetrics;

// The names beside the macro slots of view 10 and their editing in place: a click on a slot's label opens
// an editor over it on the grid's viewport, and every change of its text is a change of the name at once.
class MacroLabels : public QObject
{
    Q_OBJECT

public:
    explicit MacroLabels(QWidget* viewport);

    const QStringList& names() const { return m_names; }
    // Takes the names of all labels; missing ones are blank.
    void setNames(const QStringList& names);

    // Opens the editor over a label's place (viewport pixels).
    void edit(int label, const QRect& labelRect, const GridMetrics& metrics);
    void closeEditor();
    // Keeps an open editor over its label while the grid scrolls.
    void moveEditorBy(QPoint delta);

signals:
    void nameEdited();
    // Enter or Escape ended the editing.
    void editingFinished();

private:
    QWidget* m_viewport;
    QStringList m_names;
    MacroNameEditor* m_editor = nullptr;
};

} // namespace corvane
