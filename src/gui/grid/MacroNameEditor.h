#pragma once

#include <QLineEdit>

namespace corvane {

// The in-place editor of a macro name in view 10: at most 20 characters, typed in lower case, with Shift
// held only letters; Enter or Escape ends the editing.
class MacroNameEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit MacroNameEditor(QWidget* parent);

    // Opens over a label's place with its name, wholly selected, and takes the focus.
    void edit(int label, const QRect& place, const QString& name);

signals:
    // Every change of the text, at once.
    void nameEdited(int label, const QString& name);
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_label = -1;
};

} // namespace corvane
