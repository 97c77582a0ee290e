#pragma once

#include <QObject>

namespace corvane {

// Makes every question or dialog that has a parent window modal to that window alone instead of to the
// whole program. An application-modal dialog blocks the tray icon as well, and a tray click must still
// reach the program to bring the waiting dialog forward.
class WindowModalDialogs : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace corvane
