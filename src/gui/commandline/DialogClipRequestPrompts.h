#pragma once

#include "commandline/ClipRequestPrompts.h"

#include <QString>

class QMessageBox;
class QWidget;

namespace corvane {

class DialogPasswordPrompts;

// A command-line program's request for an encrypted clip, put to the user in modal dialogs over the main
// window: a Yes/No question while the key is held, else the log-on prompt saying who asks.
class DialogClipRequestPrompts : public ClipRequestPrompts
{
public:
    static inline const QString QuestionName = QStringLiteral("A program asks for an encrypted clip");

    DialogClipRequestPrompts(DialogPasswordPrompts& passwordPrompts, QString productName, QWidget* mainWindow);

    bool allowClip(const ClipRequest& request) override;
    bool logOnForClip(const ClipRequest& request) override;

private:
    DialogPasswordPrompts& m_passwordPrompts;
    QString m_productName;
    QWidget* m_mainWindow;
};

} // namespace corvane
