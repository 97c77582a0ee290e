#pragma once

#include "capture/ClipboardWatcher.h"
#include "gui/common/FormStyle.h"

#include <QDialog>

class QButtonGroup;
class QPlainTextEdit;

namespace corvane {

// "The multi-cliboard is now full." with "OK", "Go to clipboard" and "Turn off reminder".
class RemindForm : public QDialog
{
    Q_OBJECT
public:
    enum Choice { Ok = 0, GoToClipboard = 1, TurnOffReminder = 2 };
    RemindForm(const QString& productName, const FormStyle& style, QWidget* parent = nullptr);
};

// The clipboard has been locked for 15 seconds: who holds it, and what to do. "Allow more time" is chosen
// at first; Esc and the close box choose it too, so only an explicit choice of "Close the faulty program"
// followed by OK ends another program.
class ReporterForm : public QDialog
{
    Q_OBJECT
public:
    ReporterForm(const QString& productName,
                 const ClipboardOwner& owner,
                 const FormStyle& style,
                 QWidget* parent = nullptr);
    LockedChoice choice() const;

private:
    QButtonGroup* m_choices = nullptr;
};

// The programs whose copies are not captured, as typed.
class ExcludeForm : public QDialog
{
    Q_OBJECT
public:
    ExcludeForm(const QString& productName, const QString& text, const FormStyle& style, QWidget* parent = nullptr);
    QString text() const;

private:
    QPlainTextEdit* m_text = nullptr;
};

} // namespace corvane
