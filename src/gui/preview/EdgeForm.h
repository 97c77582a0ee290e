#pragma once

#include <QWidget>

namespace corvane {

// The strip that pops up where the mouse touches a screen edge: its button brings up the main window.
// Borderless, on top, out of the task bar, and it never takes the focus from the working program.
class EdgeForm : public QWidget
{
    Q_OBJECT

public:
    static inline const QString ClipboardCaption = QStringLiteral("Clipboard");

    // buttonSize: one button, in pixels.
    explicit EdgeForm(QSize buttonSize, QWidget* owner = nullptr);

signals:
    void clipboardChosen();
};

} // namespace corvane
