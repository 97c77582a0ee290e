#pragma once

#include "safety/PasswordLogOn.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace corvane {

// The log-on prompt. Accepted when the password was right; rejected (the user logged off) on "Cancel". A
// reason, when given, says above the box why the password is asked (who asks for which clip).
class GetPassword : public QDialog
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Corvane Encryption Password");

    GetPassword(PasswordLogOn& logOn, QWidget* mainWindow = nullptr, const QString& reason = {});

    QLineEdit* passwordBox() const { return m_box; }
    // Nothing when no reason was given.
    QLabel* reasonLabel() const { return m_reason; }
    void pressOk();
    void reject() override;

private:
    PasswordLogOn& m_logOn;
    QLineEdit* m_box;
    QLabel* m_reason = nullptr;
};

} // namespace corvane
